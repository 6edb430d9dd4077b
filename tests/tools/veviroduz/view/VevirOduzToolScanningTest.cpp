/*
 * Plays whole scans of the Space Map against its view model: starting, cancelling, failing,
 * waiting for disk access and reopening a saved map. The tests stand in for the scan engine by
 * sending events into the queue that `scanner->last()` returns, and they move time by hand through
 * `clock`. The model takes those events in asynchronously, so a test waits for the first effect
 * with waitUntil and then reads the rest directly. Tests that run a table of cases call TearDown
 * at the end of each pass and make a new model in the next, resetting the shared counters they
 * compare.
 */
#include "tools/veviroduz/view/VevirOduzViewFixture.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "tools/veviroduz/view/VevirOduzMapReopen.h"

#include <QSignalSpy>

using namespace corvane;
using namespace corvane::test;

namespace {

using State = VevirOduzToolViewModel::State;
using Persistence = VevirOduzToolViewModel::Persistence;

// A progress value left at its defaults is what the model must show as waiting for the disk, so
// the first test below rests on those defaults.
VevirOduzProgress waitingForDisk()
{
    return VevirOduzProgress{};
}

// The folder count travels as `scannedItemCount`. The tests send this mainly to take the model
// from preparing to scanning.
VevirOduzProgress scanningProgress(qint64 folders)
{
    VevirOduzProgress progress;
    progress.phase = VevirOduzProgress::Phase::scanning;
    progress.scannedItemCount = folders;
    progress.currentLocation = QStringLiteral("/usr");
    return progress;
}

class SpaceMapScanningTest : public SpaceMapViewTest {
protected:
    // Compares the whole list of active tokens, so it is true for exactly one token of this
    // feature. A second token left over from an earlier scan makes the list two long and the
    // answer false.
    bool holdsToken() const
    {
        const QList<PerformanceCacheFeature> features = activity.activeTokens().values();
        return features == QList<PerformanceCacheFeature>{PerformanceCacheFeature::vevirOduz};
    }

    // A finished map saved for the scan `age` before now, recorded in the history.
    VevirOduzSavedMap saveMap(const VevirOduzMapHandle& map, std::chrono::seconds age, bool writesFile = true)
    {
        // With `writesFile` false the history still lists the map but nothing can be opened for
        // it, which is how the tests get a saved map whose file is gone.
        if (writesFile)
            snapshots.write(map);
        InventoryScanSession session;
        session.id = map.scanIdentifier();
        session.authorizedRootIdentifier = vevirOduzRootID;
        session.status = InventoryScanStatus::completed;
        // The age counts back from the test clock: 60 seconds gives a map completed a minute ago
        // and started 660 seconds ago. A negative age puts the completion in the future.
        session.completedAt = clock.now().addSecs(-age.count());
        session.startedAt = session.completedAt->addSecs(-600);
        inventory->setSessions({session});
        // Built from the same session that the history received, so a test can compare it whole
        // with what the model finds.
        return VevirOduzSavedMap{session.id, *session.completedAt, session.startedAt};
    }

    // The lookup of the saved map begins in handleAppear and answers later; settling first lets a
    // test check that something was found and, just as well, that nothing was.
    void restore(VevirOduzToolViewModel& model)
    {
        model.handleAppear();
        settle();
    }
};

TEST_F(SpaceMapScanningTest, AScanEndsCompletedWithWhatBecameOfItsMap)
{
    // No event stands for success: a scan that completes with neither a skipped nor a failed
    // message counts its map as saved. Failing to write the map still ends in the completed state,
    // with the reason as the operation error.
    const struct {
        const char* name;
        std::optional<VevirOduzScanEvent> persistence; // between snapshot and completed
        Persistence expected;
        std::optional<QString> error;
    } cases[] = {
        {"written", std::nullopt, Persistence::saved, std::nullopt},
        {"not kept", VevirOduzScanEvent::persistenceSkipped(), Persistence::sessionOnly, std::nullopt},
        {"not written", VevirOduzScanEvent::persistenceFailed(QStringLiteral("The map is ready, but no.")),
         Persistence::failed, QStringLiteral("The map is ready, but no.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VevirOduzToolViewModel& model = make();
        // The clock stands still until it is advanced further down, so the start can be compared
        // exactly.
        const QDateTime started = clock.now();
        model.startScan();
        EXPECT_EQ(model.stateCase(), State::preparing);
        EXPECT_TRUE(holdsToken());
        VevirOduzScanEventQueue& events = scanner->last();
        EXPECT_EQ(scanner->volumes.back().displayName, QStringLiteral("Data"));

        events.send(VevirOduzScanEvent::progress(waitingForDisk()));
        ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::scanning; }));
        EXPECT_EQ(model.progressPhase(), VevirOduzToolViewModel::ProgressPhase::waitingForDisk);
        EXPECT_EQ(model.statusMessage(), QStringLiteral("Waiting for another disk operation to finish…"));

        // The map is on screen from the snapshot on, while it is still being written.
        const VevirOduzMapHandle map = diskMap();
        // The map goes into the cache before the snapshot event, because the event carries just
        // the scan's identifier and the model has to find the map by it. In the other order the
        // model could miss the cache and turn to the file or the stored folders.
        events.publishMap(mapCache, map.scanIdentifier(), map);
        events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
        ASSERT_TRUE(waitUntil([&] { return model.hasMap(); }));
        EXPECT_EQ(model.persistenceCase(), Persistence::saving);
        EXPECT_EQ(model.loadedScanIdentifier(), map.scanIdentifier());
        EXPECT_EQ(model.mapStartedAt(), started);

        // Two minutes set the completion apart from the start, so a model that reported the
        // starting time as `mappedAt` would fail below.
        clock.advance(std::chrono::minutes(2));
        if (c.persistence)
            events.send(*c.persistence);
        events.send(VevirOduzScanEvent::completed(result(map.scanIdentifier())));
        ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::completed; }));
        EXPECT_EQ(model.persistenceCase(), c.expected);
        EXPECT_EQ(model.operationError(), c.error);
        EXPECT_EQ(model.mappedAt(), clock.now());
        EXPECT_EQ(model.lastMappedAt(), clock.now());
        EXPECT_EQ(model.statusMessage(), QStringLiteral("Storage map complete"));
        EXPECT_TRUE(activity.activeTokens().isEmpty());
        EXPECT_EQ(model.loadedScanIdentifier(), map.scanIdentifier());

        // The root is listed from the disk.
        ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
        EXPECT_EQ(namesOf(model.entries()), (QStringList{"a", "home"}));
        // Called by hand to end this case before the next one makes its model. GoogleTest calls it
        // again after the body, so it has to bear being run more than once.
        TearDown();
    }
}

TEST_F(SpaceMapScanningTest, ARequestWhileAScanRunsDoesNothingAtAll)
{
    VevirOduzToolViewModel& model = make();
    model.requestScan();
    ASSERT_EQ(scanner->scans(), 1);
    // Taken after the first request, so that request's own look at the access does not count
    // against the later ones.
    const int checks = access->checks;
    // The first pass repeats the request while the scan is still preparing, the second once
    // progress has made it scanning.
    for (const bool progressed : {false, true}) {
        if (progressed) {
            scanner->last().send(VevirOduzScanEvent::progress(scanningProgress(3)));
            ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::scanning; }));
        }
        model.requestScan();
        // An unchanged count shows that the request is turned away before access is even looked
        // at.
        EXPECT_EQ(access->checks, checks);
        EXPECT_EQ(scanner->scans(), 1);
        EXPECT_EQ(scanner->consumersLeft, 0);
    }
}

TEST_F(SpaceMapScanningTest, WithAMapOnScreenARequestScansAfreshAndTheOldMapStaysUntilTheNewSnapshot)
{
    VevirOduzToolViewModel& model = make();
    const VevirOduzMapHandle old = diskMap();
    completeScan(model, old);
    // Even a recent saved map does not stand in for the map on screen.
    saveMap(diskMap(), std::chrono::seconds(60));
    restore(model);
    ASSERT_FALSE(model.savedMap()); // not looked up with a map on screen
    model.openDirectory(QStringLiteral("a"));

    // A saved map one minute old would be reopened if the screen were empty. With a map shown the
    // request has to reach the scanner, which makes this the second scan.
    model.requestScan();
    ASSERT_EQ(scanner->scans(), 2);
    EXPECT_EQ(model.stateCase(), State::preparing);
    VevirOduzScanEventQueue& events = scanner->last();
    events.send(VevirOduzScanEvent::progress(scanningProgress(10)));
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::scanning; }));
    // Still browsable.
    EXPECT_EQ(model.loadedScanIdentifier(), old.scanIdentifier());
    model.openDirectory(QStringLiteral("a/b"));
    EXPECT_EQ(model.selectedDirectoryPath(), QStringLiteral("a/b"));
    // The history runs oldest first: the root, left for a, and then a, left for a/b.
    EXPECT_EQ(model.backPaths(), (QStringList{"", "a"}));

    const VevirOduzMapHandle fresh = diskMap();
    events.publishMap(mapCache, fresh.scanIdentifier(), fresh);
    events.send(VevirOduzScanEvent::snapshot(fresh.scanIdentifier()));
    ASSERT_TRUE(waitUntil([&] { return model.loadedScanIdentifier() == fresh.scanIdentifier(); }));
    // A new map starts at its root with no history.
    EXPECT_EQ(model.selectedDirectoryPath(), QString());
    EXPECT_TRUE(model.backPaths().isEmpty());
    EXPECT_TRUE(model.forwardPaths().isEmpty());
}

TEST_F(SpaceMapScanningTest, WithoutFullDiskAccessTheScanWaitsForTheNextActivationWithAccess)
{
    const struct {
        const char* name;
        bool opensSettings;
        bool dismissesGuide;
        int expectedScans;
    } cases[] = {
        {"granted outside the application", false, false, 1},
        {"granted after opening the settings", true, false, 1},
        {"guide dismissed first", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before ended with access granted, and both the queues and the count of scanners
        // carry over, so all three are set back before the model is made.
        access->granted = false;
        scanner->queues.clear();
        scannersMade = 0;
        VevirOduzToolViewModel& model = make();
        QSignalSpy accessChanges(&model, &VevirOduzToolViewModel::hasFullDiskAccessChanged);

        model.requestScan();
        EXPECT_TRUE(model.presentsFullDiskAccessGuide());
        EXPECT_TRUE(model.shouldScanAfterAccessIsGranted());
        EXPECT_EQ(model.stateCase(), State::idle);
        EXPECT_EQ(scannersMade, 0);
        // The same answer again announces nothing.
        model.refreshFullDiskAccess();
        EXPECT_EQ(accessChanges.count(), 0);

        if (c.opensSettings) {
            model.openFullDiskAccessSettings();
            EXPECT_EQ(settings->opened, 1);
            EXPECT_TRUE(model.presentsFullDiskAccessGuide());
        }
        // Closing the guide also gives up the scan that was waiting for access, which is why this
        // case expects no scan once access arrives.
        if (c.dismissesGuide)
            model.setPresentsFullDiskAccessGuide(false);

        // Coming back without access changes nothing.
        model.applicationBecameActive();
        EXPECT_EQ(scanner->scans(), 0);
        EXPECT_EQ(model.presentsFullDiskAccessGuide(), !c.dismissesGuide);

        access->granted = true;
        // Two activations in a row show that the waiting scan is used up by the first: one scan is
        // started and one change of access announced, not two.
        model.applicationBecameActive();
        model.applicationBecameActive();
        EXPECT_TRUE(model.hasFullDiskAccess());
        EXPECT_EQ(accessChanges.count(), 1);
        EXPECT_FALSE(model.presentsFullDiskAccessGuide());
        EXPECT_FALSE(model.shouldScanAfterAccessIsGranted());
        EXPECT_EQ(scanner->scans(), c.expectedScans);
        TearDown();
        // The count of openings is compared with exactly 1, so it must start from zero in
        // whichever case opens the settings.
        settings->opened = 0;
    }
}

TEST_F(SpaceMapScanningTest, CancellingAScanAsksTheEngineAndItsAnswerLeavesNoMap)
{
    VevirOduzToolViewModel& model = make();
    // The record has no file behind it. It is there to show that the cancelled scan also clears
    // the saved map the model had found.
    const VevirOduzSavedMap saved = saveMap(diskMap(), std::chrono::hours(30), false);
    restore(model);
    ASSERT_EQ(model.savedMap(), saved);

    model.startScan();
    VevirOduzScanEventQueue& events = scanner->last();
    const VevirOduzMapHandle map = diskMap();
    events.publishMap(mapCache, map.scanIdentifier(), map);
    events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
    ASSERT_TRUE(waitUntil([&] { return model.hasMap(); }));

    model.cancelScan();
    EXPECT_EQ(scanner->cancels, 1);
    // Nothing changes until the engine answers.
    EXPECT_EQ(model.stateCase(), State::preparing);
    EXPECT_TRUE(model.hasMap());
    events.send(VevirOduzScanEvent::cancelled(map.scanIdentifier()));
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::idle; }));
    EXPECT_FALSE(model.hasMap());
    EXPECT_FALSE(model.savedMap());
    EXPECT_FALSE(model.loadedScanIdentifier());
    EXPECT_TRUE(model.entries().isEmpty());
    EXPECT_TRUE(activity.activeTokens().isEmpty());

    // Cancelling with nothing running asks nothing.
    model.cancelScan();
    EXPECT_EQ(scanner->cancels, 1);
}

TEST_F(SpaceMapScanningTest, AFailedScanShowsItsSentenceAndLetsTheTokenGo)
{
    VevirOduzToolViewModel& model = make();
    model.startScan();
    // The engine's sentence is shown word for word, both as the reason of the failed state and as
    // the operation error.
    scanner->last().send(VevirOduzScanEvent::failed(QStringLiteral("The startup volume could not be mapped.")));
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::failed; }));
    EXPECT_EQ(model.failureMessage(), QStringLiteral("The startup volume could not be mapped."));
    EXPECT_EQ(model.operationError(), QStringLiteral("The startup volume could not be mapped."));
    EXPECT_TRUE(activity.activeTokens().isEmpty());

    // A new scan clears the sentence.
    model.startScan();
    EXPECT_FALSE(model.hasOperationError());
    EXPECT_EQ(scanner->scans(), 2);
}

TEST_F(SpaceMapScanningTest, AVolumeThatCannotBeReadFailsTheStateAndStartsNothing)
{
    volumes->refuses = true;
    VevirOduzToolViewModel& model = make();
    model.handleAppear();
    EXPECT_EQ(model.stateCase(), State::failed);
    EXPECT_EQ(model.failureMessage(), QStringLiteral("The state database is busy."));
    settle();
    // Without a volume the model does not go on to the history, so no sessions are read.
    EXPECT_EQ(inventory->sessionReads(), 0);

    model.startScan();
    EXPECT_EQ(model.stateCase(), State::failed);
    // The scan fails before a scanner is made or a token taken, so there is nothing to let go
    // afterwards.
    EXPECT_EQ(scannersMade, 0);
    EXPECT_TRUE(activity.activeTokens().isEmpty());
}

TEST_F(SpaceMapScanningTest, OnlyASavedMapOfTheLastDayIsReopened)
{
    // The limit is strict: 86,399 seconds is still within the day and 86,400 is not. A date ahead
    // of the clock, as after the clock was set back, counts as recent.
    const struct {
        const char* name;
        std::chrono::seconds age;
        bool reopens;
    } cases[] = {
        {"a second short of a day", std::chrono::seconds(86399), true},
        {"a day", std::chrono::seconds(86400), false},
        {"dated in the future", std::chrono::seconds(-60), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scanner->queues.clear();
        VevirOduzToolViewModel& model = make();
        saveMap(diskMap(), c.age);
        restore(model);
        ASSERT_TRUE(model.savedMap());
        // The age decides reopening alone; a map too old for that is still found and still dates
        // the disk's last mapping.
        EXPECT_EQ(model.lastMappedAt(), model.savedMap()->date);

        model.requestScan();
        EXPECT_EQ(model.isReopeningSavedMap(), c.reopens);
        EXPECT_EQ(scanner->scans(), c.reopens ? 0 : 1);
        EXPECT_EQ(model.stateCase(), State::preparing);
        TearDown();
    }
}

TEST_F(SpaceMapScanningTest, AReopenShowsFourteenFramesThenTheMapAtRest)
{
    VevirOduzCompactMapBuilder rootAlone(QStringLiteral("Data"));
    // With 1,400 bytes over fourteen frames, each frame adds exactly 100: the first shows 100, the
    // last 1,400, with no rounding to allow for.
    rootAlone.addLooseBytes(1400, 0);
    const VevirOduzMapHandle map = rootAlone.finish(QUuid::createUuid());
    VevirOduzToolViewModel& model = make();
    const VevirOduzSavedMap saved = saveMap(map, std::chrono::seconds(60));
    restore(model);
    model.requestScan();

    for (int frame = 1; frame <= VevirOduzMapReopen::frameCount; ++frame) {
        ASSERT_TRUE(waitUntil([&] { return model.discoveredBytes() == 100 * frame; })) << frame;
        EXPECT_EQ(model.stateCase(), State::scanning);
        EXPECT_EQ(model.scannedItemCount(), 0);
        EXPECT_EQ(model.currentLocation(), QStringLiteral("Opening the map from 1 minute ago"));
        EXPECT_FALSE(model.hasMap());
        // The clock may move only once the reopening is asleep on it. Advanced earlier, the time
        // would pass before the sleep began and the frame would never end.
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(VevirOduzMapReopen::frameInterval);
    }
    // A reopened map comes to rest as idle, not completed, since no scan took place. Both
    // conditions are awaited together.
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::idle && model.hasMap(); }));
    EXPECT_FALSE(model.isReopeningSavedMap());
    EXPECT_EQ(model.persistenceCase(), Persistence::saved);
    // The times are those of the saved scan, although the clock has moved on during the frames.
    EXPECT_EQ(model.mappedAt(), saved.date);
    EXPECT_EQ(model.mapStartedAt(), saved.startedAt);
    EXPECT_EQ(model.loadedScanIdentifier(), saved.id);
    EXPECT_EQ(model.mappedFolderCount(), 0);
    EXPECT_EQ(model.mappedTotalBytes(), 1400);
    EXPECT_EQ(scannersMade, 0);
}

TEST_F(SpaceMapScanningTest, CancellingAReopenStopsItAtOnceWithoutTheEngine)
{
    VevirOduzToolViewModel& model = make();
    const VevirOduzSavedMap saved = saveMap(diskMap(), std::chrono::seconds(60));
    restore(model);
    model.requestScan();
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::scanning; }));
    ASSERT_TRUE(clock.waitForSleepers(1));
    // The first frame's own figure is the measure, so the test does not depend on how many bytes
    // diskMap holds.
    const qint64 firstFrameBytes = model.discoveredBytes();
    clock.advance(VevirOduzMapReopen::frameInterval);
    ASSERT_TRUE(waitUntil([&] { return model.discoveredBytes() == 2 * firstFrameBytes; }));
    // Makes sure the cancellation arrives while the reopening sleeps between two frames.
    ASSERT_TRUE(clock.waitForSleepers(1));

    model.cancelScan();
    EXPECT_EQ(model.stateCase(), State::idle);
    EXPECT_FALSE(model.isReopeningSavedMap());
    // The rest of the frames never come.
    clock.advance(std::chrono::seconds(5));
    settle();
    EXPECT_EQ(model.stateCase(), State::idle);
    EXPECT_FALSE(model.hasMap());
    // Unlike a cancelled scan, a cancelled reopening leaves the saved map on offer.
    EXPECT_EQ(model.savedMap(), saved);
    EXPECT_EQ(scannersMade, 0);
}

TEST_F(SpaceMapScanningTest, ASavedMapWhoseFileIsGoneGivesWayToAFreshScan)
{
    VevirOduzToolViewModel& model = make();
    saveMap(diskMap(), std::chrono::seconds(60), false);
    restore(model);
    model.requestScan();
    // One request is enough: the failed reopening turns into a scan by itself, later than the
    // call, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return scanner->scans() == 1; }));
    EXPECT_EQ(model.stateCase(), State::preparing);
    EXPECT_FALSE(model.isReopeningSavedMap());
    EXPECT_FALSE(model.savedMap());
    // The missing file is not reported, as the new scan replaces what was lost; the saved map is
    // dropped so it is not tried again.
    EXPECT_FALSE(model.hasOperationError());
    EXPECT_TRUE(holdsToken());
}

TEST_F(SpaceMapScanningTest, AMapMissingFromTheCacheComesFromItsFileOrTheStoredFolders)
{
    // The cases follow the order of the search: the file first, then the folders in the store,
    // then an error. The map is never published to the cache here, so the first source always
    // misses.
    const struct {
        const char* name;
        bool writesFile;
        bool storesFolders;
        bool storeRefuses;
        bool installs;
        QString error; // its beginning, and for the store's own refusal all of it
    } cases[] = {
        {"the file", true, false, false, true, {}},
        {"the stored folders", false, true, false, true, {}},
        // The reason is the file's: it cannot be opened.
        {"nothing", false, false, false, false, QStringLiteral("The Vevir Oduz map could not be loaded. ")},
        {"a refusing store", false, false, true, false,
         QStringLiteral("The Vevir Oduz map could not be loaded. The state database is busy.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VevirOduzToolViewModel& model = make();
        const VevirOduzMapHandle map = diskMap();
        const QUuid scan = map.scanIdentifier();
        if (c.writesFile)
            snapshots.write(map);
        if (c.storesFolders) {
            // The stored root is named "/", yet the map built from it must call its root Data, as
            // the check on record 0 shows. Its 900 bytes include those of x and are not added
            // twice.
            inventory->setDirectoryNodes(
                scan,
                {StorageDirectoryNode{scan, QString(), std::nullopt, QStringLiteral("/"), 0, 900, 0, 1, {}},
                 StorageDirectoryNode{scan, QStringLiteral("x"), QString(), QStringLiteral("x"), 0, 900, 0, 0, {}}});
        }
        inventory->setRefusesDirectoryNodes(c.storeRefuses);

        model.startScan();
        scanner->last().send(VevirOduzScanEvent::snapshot(scan));
        // Waits for either outcome, so a case that goes the wrong way fails at the checks below
        // rather than at the time limit.
        ASSERT_TRUE(waitUntil([&] { return model.hasMap() || model.hasOperationError(); }));
        EXPECT_EQ(model.hasMap(), c.installs);
        // Loading the map and running the scan are separate: whether or not the map could be
        // shown, the scan goes on and its map counts as still being written.
        EXPECT_EQ(model.persistenceCase(), Persistence::saving);
        EXPECT_EQ(model.stateCase(), State::preparing);
        if (c.installs) {
            EXPECT_EQ(model.loadedScanIdentifier(), scan);
            ASSERT_TRUE(model.map()->record(0));
            EXPECT_EQ(model.map()->name(*model.map()->record(0)), QStringLiteral("Data"));
            ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
            EXPECT_FALSE(model.hasOperationError()) << model.operationErrorText().toStdString();
        } else {
            EXPECT_FALSE(model.loadedScanIdentifier());
            EXPECT_TRUE(model.operationErrorText().startsWith(c.error)) << model.operationErrorText().toStdString();
            if (c.storeRefuses)
                EXPECT_EQ(model.operationErrorText(), c.error);
            else
                EXPECT_TRUE(model.operationErrorText().contains(snapshots.snapshotPath(scan)))
                    << model.operationErrorText().toStdString();
        }
        if (c.storesFolders) {
            EXPECT_EQ(model.mappedTotalBytes(), 900);
        }
        TearDown();
        inventory->setRefusesDirectoryNodes(false);
    }
}

TEST_F(SpaceMapScanningTest, TheSavedMapIsLookedUpOnlyWithNoMapAndNoScan)
{
    VevirOduzToolViewModel& model = make();
    saveMap(diskMap(), std::chrono::hours(30));
    model.startScan();
    restore(model);
    // The running scan keeps the history from being read at all, not merely its answer from being
    // shown.
    EXPECT_EQ(inventory->sessionReads(), 0);
    EXPECT_FALSE(model.savedMap());

    const VevirOduzMapHandle map = diskMap();
    scanner->last().publishMap(mapCache, map.scanIdentifier(), map);
    scanner->last().send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
    scanner->last().send(VevirOduzScanEvent::completed(result(map.scanIdentifier())));
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == State::completed; }));
    restore(model);
    EXPECT_EQ(inventory->sessionReads(), 0);

    model.startOver();
    restore(model);
    // Starting over clears the map, so the next appearance reads the history once and finds the
    // map of thirty hours ago, which is too old to reopen but not to be found.
    EXPECT_EQ(inventory->sessionReads(), 1);
    EXPECT_TRUE(model.savedMap());
}

} // namespace
