/*
 * Checks the Duplicates view model from the start of a scan to its result: phases, progress,
 * stopping and replacing scans, filtering, ticks, ignore rules and folder pairs. Most tests load
 * the four fixture groups, change one thing and compare the model with figures that follow from
 * those groups. Work runs in the background and its results reach the model through the event
 * loop, so the tests wait for a condition instead of assuming a result is there. To show that
 * something does not happen, they first let the background work finish, then process pending
 * events, then count signals or calls.
 */
#include "tools/duplicates/DuplicateFinderViewModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/Gate.h"
#include "support/ItemModelCheck.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/duplicates/DuplicateFinderFixture.h"
#include "tools/duplicates/DuplicateFolderPairs.h"
#include "tools/duplicates/DuplicateGroupListModel.h"
#include "tools/duplicates/DuplicateGroupOrder.h"
#include "tools/duplicates/DuplicateIgnoreRules.h"
#include "tools/duplicates/DuplicateTestSupport.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace corvane {
namespace {

using test::duplicateCopy;
using test::duplicateGroup;
using test::scanFixture;
using test::waitUntil;
using Phase = DuplicateFinderViewModel::Phase;
using DuplicateFinderViewModelTest = test::DuplicateFinderFixture;

TEST_F(DuplicateFinderViewModelTest, AScanRunsInItsTurnFromTheFirstProgressLineToTheLoadedResult)
{
    scan.groups = scanFixture(home);
    // Holds the first scan at the gate, so that the state in the middle of the scan can be
    // examined without racing it.
    scan.waitingCall = 0;
    scan.preparationReports = {{12345, QStringLiteral("Photos")}};
    scan.detectionReports = {{0.5, QStringLiteral("Comparing 3 files…")}};
    DuplicateFinderViewModel model(environment());
    // Deep mode shows up in the minimum size handed to the preparation: 1024 here, against 1000000
    // in the default mode.
    model.setScanMode(DuplicateFinderViewModel::ScanMode::deep);
    const AuthorizedScanRoot photos = makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Photos"),
                                                          dir.makeDirectory(QStringLiteral("Photos")), test::fixedNow);

    model.startScan({makeApplicationsRoot(SystemLocations::production(), test::fixedNow), photos});
    // Checked without waiting: `startScan` sets the first progress line and takes the activity
    // token before it returns.
    EXPECT_EQ(model.state(), DuplicateFinderState::scanning(0.01, QStringLiteral("Indexing your files…")));
    EXPECT_EQ(center.activeTokens().values(), QList<PerformanceCacheFeature>{PerformanceCacheFeature::duplicateFinder});
    // From here the scan is known to be inside the preparation, so it must hold the disk turn, and
    // the roots it was given can be read.
    ASSERT_TRUE(waitUntil([&] { return scan.waiting.load(); }));
    EXPECT_TRUE(diskWork.isOccupied());
    EXPECT_EQ(scan.preparedRoots(), QList<AuthorizedScanRoot>{photos}); // never the Applications folder
    EXPECT_EQ(scan.minimum(), 1024);
    ASSERT_TRUE(waitUntil([&] { return model.currentFile() == QStringLiteral("Indexed 12,345 items · Photos"); }));
    // A preparation report carries a count of items and no fraction, so it changes the line shown
    // but leaves the progress where it was.
    EXPECT_EQ(model.progress(), 0.01);

    scan.gate.open();
    ASSERT_TRUE(waitUntil([&] { return model.phase() == Phase::loaded; }));
    // `groups()` keeps the order of the detection; only the filtered list further down is sorted.
    EXPECT_EQ(keysOf(model.groups()), keysOf(scan.groups));
    EXPECT_EQ(model.state(), DuplicateFinderState::loaded(scan.groups));
    // The first group found is selected, although the song heads the list once it is sorted by
    // size.
    EXPECT_EQ(model.selectedGroupIdentifier(), std::make_optional(QStringLiteral("4096:photo")));
    EXPECT_TRUE(model.selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(model.selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::deselectAll);
    EXPECT_EQ(model.scanAuthorizedRoots(), QList<AuthorizedScanRoot>{photos});
    // The photo frees one of its two copies, 4096; the song two of three, 2 × 3000; the report
    // one, 1000. That makes 11096 bytes.
    EXPECT_EQ(model.totalReclaimableBytes(), 4096 + 6000 + 1000); // the clip's hard link frees nothing
    EXPECT_EQ(model.freeingCopyCount(), 1 + 2 + 1); // the photo, two songs, the report
    // Everything the scan held goes back.
    EXPECT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0 && !diskWork.isOccupied(); }));
    EXPECT_EQ(scan.stoppedAccess(), 1);
    // Sorting is a separate background step after loading, so the rows may not be there yet when
    // the phase changes.
    ASSERT_TRUE(waitUntil([&] { return model.filteredGroupsModel()->rowCount() == 4; }));
    // By size, the clip (its hard link counting nothing) and the report tied by size, by name.
    EXPECT_EQ(keysOf(model.filteredGroups()),
              (QStringList{QStringLiteral("3000:song"), QStringLiteral("4096:photo"), QStringLiteral("2000:clip"),
                           QStringLiteral("1000:report")}));
}

TEST_F(DuplicateFinderViewModelTest, ThePersonalFilesStandInWhenNoFolderIsLeft)
{
    // `loadedWith` starts the scan with an empty list of roots, which is the case where the
    // personal files take over.
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith({});
    ASSERT_EQ(scan.preparedRoots().size(), 1);
    EXPECT_EQ(scan.preparedRoots().constFirst().id, personalFilesRootID);
    EXPECT_EQ(scan.preparedRoots().constFirst().displayName, QStringLiteral("My Mac — Personal Files"));
    EXPECT_EQ(scan.minimum(), 1000000);
}

TEST_F(DuplicateFinderViewModelTest, APreparationThatFindsNothingEndsLoadedWithNoGroup)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith({});
    // Finding nothing is a result and not a failure: the phase is loaded, no group is selected,
    // and `selectedGroup()` gives null.
    EXPECT_EQ(model->state(), DuplicateFinderState::loaded({}));
    EXPECT_EQ(model->groupCount(), 0);
    EXPECT_EQ(model->selectedGroupIdentifier(), std::nullopt);
    EXPECT_EQ(model->selectedGroup(), nullptr);
}

TEST_F(DuplicateFinderViewModelTest, AFailedDetectionShowsItsSentenceAndGivesEverythingBack)
{
    // The script throws this text from the detection, after the preparation has already resolved
    // its root.
    scan.detectionFailure = "The disk went away.";
    DuplicateFinderViewModel model(environment());
    model.startScan({});
    ASSERT_TRUE(waitUntil([&] { return model.phase() == Phase::failed; }));
    EXPECT_EQ(model.state(), DuplicateFinderState::failed(QStringLiteral("The disk went away.")));
    // A failure has to release the activity token and the disk turn just as a success does, or
    // later disk work would find the coordinator occupied.
    EXPECT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0 && !diskWork.isOccupied(); }));
    // The access opened by the preparation ends even though the detection threw.
    EXPECT_EQ(scan.stoppedAccess(), 1);
}

TEST_F(DuplicateFinderViewModelTest, StoppingWhileTheTurnIsAwaitedNeverTakesIt)
{
    // The test takes the only turn itself, so the model's scan has to queue behind it.
    std::optional<DiskWorkTurn> otherJob = diskWork.tryAcquire();
    ASSERT_TRUE(otherJob.has_value());
    DuplicateFinderViewModel model(environment());
    model.startScan({});
    // The activity token is taken when the scan starts, before it has its turn on the disk.
    EXPECT_EQ(center.activeTokenCount(), 1);

    model.stopScan();
    EXPECT_EQ(model.phase(), Phase::idle); // at once
    ASSERT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0; }));
    // The stopped scan has also left the queue. A waiter left behind would be handed the turn as
    // soon as the other job releases it.
    EXPECT_EQ(diskWork.waiterCount(), 0);
    otherJob->release();
    EXPECT_FALSE(diskWork.isOccupied());
    // Gives anything still queued for this thread a chance to run, so that the zero below is not
    // merely a matter of checking too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(scan.preparations.load(), 0);
    EXPECT_EQ(model.phase(), Phase::idle);
}

TEST_F(DuplicateFinderViewModelTest, WhatAStoppedScanStillReportsChangesNothing)
{
    scan.groups = scanFixture(home);
    scan.waitingCall = 0;
    // Sent once the gate opens, which is after the scan has been stopped.
    scan.reportsAfterGate = {{99, QStringLiteral("late")}};
    DuplicateFinderViewModel model(environment());
    model.startScan({});
    ASSERT_TRUE(waitUntil([&] { return scan.waiting.load(); }));

    model.stopScan();
    EXPECT_EQ(model.phase(), Phase::idle);
    // Created after the stop, so the change to idle is not counted and any signal caught here
    // comes from the stopped scan.
    QSignalSpy states(&model, &DuplicateFinderViewModel::stateChanged);
    scan.gate.open();
    // The released token and turn show that the worker has ended. The events processed next would
    // deliver whatever it had still queued.
    ASSERT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0 && !diskWork.isOccupied(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(model.phase(), Phase::idle);
    EXPECT_EQ(scan.detections.load(), 0); // stopped before the detection
    // Stopping comes after the root was resolved, so its access must still be given back.
    EXPECT_EQ(scan.stoppedAccess(), 1);
    EXPECT_EQ(model.groupCount(), 0);
}

TEST_F(DuplicateFinderViewModelTest, ANewScanReplacesTheRunningOneWhoseReportsAreDropped)
{
    scan.groups = scanFixture(home);
    // Only call 0 waits. The replacing scan is call 1 and passes the gate, so its number tells the
    // two scans' reports apart.
    scan.waitingCall = 0;
    scan.reportsAfterGate = {{7, QStringLiteral("late")}};
    DuplicateFinderViewModel model(environment());
    QStringList shownFiles;
    // Records each line as it is shown, because a late report could be overwritten again before
    // the test gets to look.
    QObject::connect(&model, &DuplicateFinderViewModel::stateChanged, &model, [&] {
        if (model.phase() == Phase::scanning)
            shownFiles.append(model.currentFile());
    });
    model.startScan({});
    ASSERT_TRUE(waitUntil([&] { return scan.waiting.load(); }));

    // Started while the first scan still stands at the gate; the model has to give up that scan
    // without waiting for it.
    model.startScan({});
    EXPECT_EQ(model.phase(), Phase::scanning);
    scan.gate.open();
    ASSERT_TRUE(waitUntil([&] { return model.phase() == Phase::loaded; }));
    ASSERT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0 && !diskWork.isOccupied(); }));
    EXPECT_EQ(scan.preparations.load(), 2);
    // The second scan's own report went through; the replaced scan's report never did.
    EXPECT_TRUE(shownFiles.contains(QStringLiteral("Indexed 7 items · late 1")));
    EXPECT_FALSE(shownFiles.contains(QStringLiteral("Indexed 7 items · late 0")));
    // One root for each scan: the replaced scan gives its access back as well.
    EXPECT_EQ(scan.stoppedAccess(), 2);
}

TEST_F(DuplicateFinderViewModelTest, OnlyTheLastOfTwoQuickRefreshesIsPublished)
{
    // Declared before the guard below and therefore destroyed after it, so the slow worker never
    // touches a dead gate or flag.
    test::Gate slowDocuments;
    std::atomic<bool> documentsDone{false};
    // However the test ends, the slow worker is let go and gone before what it uses.
    const auto release = qScopeGuard([&] {
        slowDocuments.open();
        corvane::backgroundPool().waitForDone();
    });
    DuplicateFinderViewModel::Environment slow = environment();
    // Uses the real filter and holds back just one case. The second refresh is also for documents
    // but has a search text, so it passes while the first is stuck.
    slow.filterAndSort = [&](const DuplicateResultGroups& groups, DuplicateCategory category, const QString& search,
                             DuplicateSortOption option, const std::stop_token&) {
        std::vector<std::size_t> positions =
            filteredAndSortedPositions(groups.groups(), groups.orderKeys(), category, search, option);
        // The documents refresh takes long and ignores that it was stopped.
        if (category == DuplicateCategory::documents && search.isEmpty()) {
            slowDocuments.wait();
            documentsDone = true;
        }
        return positions;
    };
    scan.groups = scanFixture(home);
    DuplicateFinderViewModel model(slow);
    model.startScan({});
    ASSERT_TRUE(
        waitUntil([&] { return model.phase() == Phase::loaded && model.filteredGroupsModel()->rowCount() == 4; }));
    // Watches the list for broken model signals while the refreshes overtake each other; its
    // findings are checked at the end.
    test::ItemModelCheck check(model.filteredGroupsModel());
    QSignalSpy published(&model, &DuplicateFinderViewModel::filteredGroupsChanged);

    model.setSelectedCategory(DuplicateFinderViewModel::Category::documents); // slow
    model.setSearchText(QStringLiteral("  pictures  ")); // replaces it
    // This one signal must be from the second refresh, since the first is still waiting at its
    // gate.
    ASSERT_TRUE(waitUntil([&] { return published.count() == 1; }));
    slowDocuments.open();
    ASSERT_TRUE(waitUntil([&] { return documentsDone.load(); }));
    // Waiting for the pool lets the late refresh finish, and processing events would deliver its
    // result. Without both steps the unchanged count would prove nothing.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(published.count(), 1);
    // Documents in Pictures: none; the stopped refresh's report.pdf group never came.
    EXPECT_TRUE(model.filteredGroups().empty());
    // With no group listed there is nothing left to select, so the selection is cleared.
    EXPECT_EQ(model.selectedGroupIdentifier(), std::nullopt);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(DuplicateFinderViewModelTest, ARefreshThatEndedBeforeANewerOneStartedIsDroppedToo)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    // Created after loading, so the refresh that filled the list is not counted.
    QSignalSpy published(model.get(), &DuplicateFinderViewModel::filteredGroupsChanged);
    model->setSelectedCategory(DuplicateFinderViewModel::Category::documents);
    // Its result is on its way to the page when the next refresh starts.
    corvane::backgroundPool().waitForDone();
    // `waitForDone` does not run this thread's event loop, so the finished documents result is
    // still undelivered when this newer refresh starts. It has to be recognised as outdated on
    // arrival, since it is too late to stop it.
    model->setSelectedCategory(DuplicateFinderViewModel::Category::audio);
    // Accepts more than one signal, so that a wrongly published first result shows up in the exact
    // count below instead of as a timeout.
    ASSERT_TRUE(waitUntil([&] { return published.count() >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(keysOf(model->filteredGroups()), QStringList{QStringLiteral("3000:song")});
}

TEST_F(DuplicateFinderViewModelTest, FilteringKeepsTheSelectedGroupListed)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    model->setSelectedGroupIdentifier(QStringLiteral("1000:report"));
    // The photo, the song and the report each have a copy in Downloads, and the clip has none. The
    // capitals show that case does not matter.
    model->setSearchText(QStringLiteral("DOWNLOADS"));
    ASSERT_TRUE(waitUntil([&] { return !model->filteredGroups().empty(); }));
    EXPECT_EQ(model->selectedGroupIdentifier(), std::make_optional(QStringLiteral("1000:report")));
    ASSERT_NE(model->selectedGroup(), nullptr);
    EXPECT_EQ(model->selectedGroup()->id, QStringLiteral("1000:report"));

    // The search still applies, so only the song is left. The selected report is no longer listed,
    // and the selection moves to the group that is.
    model->setSelectedCategory(DuplicateFinderViewModel::Category::audio);
    ASSERT_TRUE(waitUntil([&] { return model->filteredGroups().size() == 1; }));
    EXPECT_EQ(model->selectedGroupIdentifier(), std::make_optional(QStringLiteral("3000:song")));
}

TEST_F(DuplicateFinderViewModelTest, StartingOverKeepsCategoryAndOrderButNotTheSearch)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    model->setSelectedCategory(DuplicateFinderViewModel::Category::audio);
    model->setSortOption(DuplicateFinderViewModel::SortOption::name);
    model->setSearchText(QStringLiteral("song"));
    // Ticks one copy, so that starting over has a selection to clear.
    model->toggleItem(home + "/Desktop/song.mp3", QStringLiteral("3000:song"));
    ASSERT_EQ(model->selectedItemCount(), 1);

    model->startOver();
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_EQ(model->groupCount(), 0);
    EXPECT_EQ(model->filteredGroupsModel()->rowCount(), 0);
    EXPECT_EQ(model->selectedItemCount(), 0);
    EXPECT_EQ(model->totalWastedBytes(), 0);
    EXPECT_EQ(model->searchText(), QString());
    EXPECT_EQ(model->selectedCategory(), DuplicateFinderViewModel::Category::audio);
    EXPECT_EQ(model->sortOption(), DuplicateFinderViewModel::SortOption::name);
    EXPECT_EQ(model->selectedGroupIdentifier(), std::nullopt);
    // Starting over empties the groups shown but keeps what the last scan detected, which ignore
    // rules can still be applied to.
    EXPECT_EQ(model->allDetectedGroups().size(), 4u);
}

TEST_F(DuplicateFinderViewModelTest, TicksKeepACopyOfEveryGroupAndNeverTickAHardLink)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    const QString song = QStringLiteral("3000:song");
    const QString first = home + "/Music/song.mp3";
    const QString second = home + "/Desktop/song.mp3";
    const QString third = home + "/Downloads/song.mp3";
    const QString link = home + "/Movies/Old/clip.mov";
    // Counts the changes of the ticks. A refused tick must emit nothing, so the count also shows
    // which calls were turned down.
    QSignalSpy selection(model.get(), &DuplicateFinderViewModel::selectionChanged);

    model->toggleItem(link, QStringLiteral("2000:clip")); // removing a hard link frees nothing
    EXPECT_EQ(selection.count(), 0);
    model->toggleItem(first, song);
    model->toggleItem(second, song);
    model->toggleItem(third, song); // refused: the last copy of the group
    EXPECT_EQ(model->selectedItemIdentifiers(), (QSet<QString>{first, second}));
    EXPECT_EQ(model->totalWastedBytes(), 6000);
    // Neither an unknown copy nor a copy paired with the wrong group is accepted. The count stays
    // at 2, from the first two songs.
    model->toggleItem(QStringLiteral("nowhere"), song);
    model->toggleItem(first, QStringLiteral("4096:photo")); // not a copy of that group
    EXPECT_EQ(selection.count(), 2);

    // A group's id is not the id of a copy, and the link cannot be ticked, so nothing in this set
    // takes effect.
    model->setSelection({QStringLiteral("4096:photo"), link}, true);
    EXPECT_EQ(selection.count(), 2);
    // In the group's order, whatever the order given: the first copy is ticked, the other stays.
    model->setSelection({home + "/Downloads/IMG_2.jpg", home + "/Pictures/IMG_2.jpg"}, true);
    EXPECT_TRUE(model->selectedItemIdentifiers().contains(home + "/Pictures/IMG_2.jpg"));
    EXPECT_FALSE(model->selectedItemIdentifiers().contains(home + "/Downloads/IMG_2.jpg"));
    EXPECT_EQ(model->totalWastedBytes(), 6000 + 4096);

    // With the first song unticked, the third may be ticked: again two of three, so the total
    // stays 6000 for the songs plus 4096 for the photo.
    model->toggleItem(first, song);
    model->toggleItem(third, song); // one unticked, another may go
    EXPECT_EQ(model->selectedItemIdentifiers(), (QSet<QString>{second, third, home + "/Pictures/IMG_2.jpg"}));
    EXPECT_EQ(model->totalWastedBytes(), 6000 + 4096);
    // Unticking needs no copy held back, and naming the link, which was never ticked, does no
    // harm.
    model->setSelection({second, third, link}, false);
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{home + "/Pictures/IMG_2.jpg"});
    EXPECT_EQ(model->totalWastedBytes(), 4096);
    EXPECT_EQ(model->selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::deselectAll);

    // As the page writes them: an id of no copy counts nothing.
    model->setSelectedItemIdentifiers({first, home + "/Documents/report.pdf", QStringLiteral("gone")});
    // The set is replaced as a whole, so the photo's tick is gone: one song at 3000 and one report
    // at 1000.
    EXPECT_EQ(model->totalWastedBytes(), 3000 + 1000);
}

TEST_F(DuplicateFinderViewModelTest, IgnoringAPlaceHidesOnlyThatCopyAndIsKeptAcrossLaunches)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    // A tick in a group the rule does not touch, to show that a new rule clears all ticks and not
    // just those of its own group.
    model->toggleItem(home + "/Pictures/IMG_2.jpg", QStringLiteral("4096:photo"));
    QSignalSpy states(model.get(), &DuplicateFinderViewModel::stateChanged);

    // Copied out of the model, because the groups it comes from are replaced by the change and the
    // same place is used again further down.
    const DuplicateFileItem desktopSong = model->groups()[1].items[1];
    // The ticks go at once, the groups follow from the background.
    ASSERT_TRUE(shownUnderRules(*model, [&] {
        model->ignoreLocation(desktopSong);
        EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    }));
    // The song keeps its other copies, the photo's tick goes all the same.
    EXPECT_EQ(model->groups()[1].items.size(), 2u);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(model->totalWastedBytes(), 0);
    EXPECT_EQ(model->selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::deselectAll);
    // The loaded state carries the groups itself, so it has to be renewed along with them or the
    // two would differ.
    EXPECT_EQ(model->state(), DuplicateFinderState::loaded(model->groups()));
    EXPECT_GE(states.count(), 1);

    // A copy of the pair: the pair is no group any more.
    ASSERT_TRUE(shownUnderRules(*model, [&] { model->ignoreLocation(model->groups()[0].items[1]); }));
    EXPECT_EQ(keysOf(model->groups()),
              (QStringList{QStringLiteral("3000:song"), QStringLiteral("1000:report"), QStringLiteral("2000:clip")}));
    // The filtered list is worked out again after the groups, so it is awaited on its own.
    ASSERT_TRUE(waitUntil([&] { return model->filteredGroups().size() == 3; }));
    EXPECT_EQ(model->ignoreRules().front().key, home + "/Downloads/IMG_2.jpg"); // newest first

    // The same place again changes nothing, not even the ticks.
    model->toggleItem(home + "/Documents/report.pdf", QStringLiteral("1000:report"));
    // The rule exists already, so no new one is added: there are still two rules, and the tick
    // just set survives.
    model->ignoreLocation(desktopSong);
    EXPECT_EQ(model->ignoreRuleCount(), 2);
    EXPECT_EQ(model->selectedItemCount(), 1);

    // The next launch reads them back.
    DuplicateFinderViewModel later(environment());
    // The second model shares the same defaults, and reads the rules when it is built, without a
    // scan.
    EXPECT_EQ(later.ignoreRules(), model->ignoreRules());
    later.clearIgnoreRules();
    // Clearing removes the key altogether instead of storing an empty list.
    EXPECT_FALSE(defaults.contains(QStringLiteral("DuplicateFinderIgnoreRules.v1")));
}

TEST_F(DuplicateFinderViewModelTest, RulesRecomputeTheGroupsButLeaveAnIdleOrFailedStateAlone)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    // Leaves the model idle with the detected groups still in memory, so a rule has something to
    // work on.
    model->startOver();
    QSignalSpy states(model.get(), &DuplicateFinderViewModel::stateChanged);

    ASSERT_TRUE(shownUnderRules(
        *model, [&] { model->addIgnoreRule(makeGroupIgnoreRule(model->allDetectedGroups()[0], test::fixedNow)); }));
    EXPECT_EQ(keysOf(model->groups()),
              (QStringList{QStringLiteral("3000:song"), QStringLiteral("1000:report"), QStringLiteral("2000:clip")}));
    // The groups change but the phase does not: a rule must not turn an idle page into a loaded
    // one, nor report a change of state.
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_EQ(states.count(), 0);

    // Taking the rule back forgets it at once and brings the group back.
    ASSERT_TRUE(shownUnderRules(*model, [&] {
        model->removeIgnoreRule(model->ignoreRules().front().id);
        EXPECT_EQ(model->ignoreRuleCount(), 0);
    }));
    EXPECT_EQ(model->groupCount(), 4);
    EXPECT_EQ(states.count(), 0);

    // The script reads this at the next detection, so the same model now fails after an earlier
    // success.
    scan.detectionFailure = "No disk.";
    model->startScan({});
    ASSERT_TRUE(waitUntil([&] { return model->phase() == Phase::failed; }));
    // Drops the signals of the failed scan itself, so that only those caused by the rule are
    // counted.
    states.clear();
    ASSERT_TRUE(shownUnderRules(
        *model, [&] { model->addIgnoreRule(makeGroupIgnoreRule(model->allDetectedGroups()[2], test::fixedNow)); }));
    // The failed scan left the four groups found earlier in place; ignoring the report leaves
    // three.
    EXPECT_EQ(model->groupCount(), 3);
    EXPECT_EQ(model->phase(), Phase::failed);
    EXPECT_EQ(states.count(), 0);
}

TEST_F(DuplicateFinderViewModelTest, StoredRulesThatDoNotReadCountAsNoneAndAreReplacedAtTheNextChange)
{
    const QString key = QStringLiteral("DuplicateFinderIgnoreRules.v1");
    // Well-formed JSON, but not a list of rules the store can read.
    defaults.setValue(key, QByteArray("[{\"id\":1}]"));
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    EXPECT_EQ(model->ignoreRuleCount(), 0);
    EXPECT_EQ(model->groupCount(), 4);
    // Loading leaves the unreadable bytes as they are; only a change of the rules writes over
    // them.
    EXPECT_EQ(defaults.value(key), QVariant(QByteArray("[{\"id\":1}]")));

    // The first change stores the complete current list, which has to decode to exactly what the
    // model holds.
    model->ignoreLocation(model->groups()[2].items[0]);
    const std::optional<std::vector<DuplicateIgnoreRule>> stored =
        DuplicateIgnoreRuleStore::decode(defaults.dataValue(key).value_or(QByteArray()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, model->ignoreRules());
}

TEST_F(DuplicateFinderViewModelTest, ListsPassTheModelTesterThroughScansRulesAndStartingOver)
{
    scan.groups = scanFixture(home);
    DuplicateFinderViewModel model(environment());
    // Attached before the first scan, so it sees the list fill, shrink under a rule, fill again
    // and empty.
    test::ItemModelCheck groupsCheck(model.groupsModel());
    model.startScan({});
    ASSERT_TRUE(waitUntil([&] { return model.filteredGroupsModel()->rowCount() == 4; }));
    EXPECT_EQ(model.groupsModel()->rowCount(), 4);
    // Row 1 is the song, since this list keeps the order of the detection: three copies, in the
    // audio category.
    EXPECT_EQ(model.groupsModel()->data(model.groupsModel()->index(1),
                                        static_cast<int>(DuplicateGroupListModel::Role::copyCount)),
              QVariant(3));
    EXPECT_EQ(model.groupsModel()->data(model.groupsModel()->index(1),
                                        static_cast<int>(DuplicateGroupListModel::Role::category)),
              QVariant(QStringLiteral("Audio")));
    // Ignoring one photo leaves a single copy, which is no group, so the rows go from 4 to 3.
    ASSERT_TRUE(shownUnderRules(model, [&] { model.ignoreLocation(model.groups()[0].items[0]); }));
    EXPECT_EQ(model.groupsModel()->rowCount(), 3);
    model.startScan({});
    ASSERT_TRUE(waitUntil([&] { return model.phase() == Phase::loaded; }));
    model.startOver();
    EXPECT_EQ(model.groupsModel()->rowCount(), 0);
    EXPECT_TRUE(groupsCheck.failures().isEmpty()) << groupsCheck.text();
}

TEST_F(DuplicateFinderViewModelTest, FolderPairsAreKeptUntilTheGroupsChange)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    // Held as a reference on purpose: the second call must return the same object, which shows
    // that the pairs are not worked out again.
    const std::vector<DuplicateFolderPair>& pairs = model->folderPairs();
    EXPECT_EQ(pairs, DuplicateFolderPairs::pairs(model->groups(), home));
    EXPECT_EQ(&model->folderPairs(), &pairs);
    // The size is noted now, because the reference would show whatever the model holds after the
    // change.
    const std::size_t before = pairs.size();

    // The report is the only group with a copy in Documents, so ignoring it must leave fewer
    // pairs.
    ASSERT_TRUE(shownUnderRules(
        *model, [&] { model->addIgnoreRule(makeGroupIgnoreRule(model->groups()[2], test::fixedNow)); }));
    EXPECT_LT(model->folderPairs().size(), before);
    EXPECT_EQ(model->folderPairs(), DuplicateFolderPairs::pairs(model->groups(), home));
}

// Working them out grows with the copies: the GUI thread only hears that they are in.
TEST_F(DuplicateFinderViewModelTest, FolderPairsAreWorkedOutInTheBackgroundAfterEachChangeOfTheGroups)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    ASSERT_TRUE(waitUntil([&] { return model->hasFolderPairs(); }));
    EXPECT_EQ(model->folderPairs(), DuplicateFolderPairs::pairs(model->groups(), home));

    // Created after the first pairs are in, so it catches only those that follow from the rule.
    QSignalSpy pairsIn(model.get(), &DuplicateFinderViewModel::folderPairsChanged);
    ASSERT_TRUE(shownUnderRules(
        *model, [&] { model->addIgnoreRule(makeGroupIgnoreRule(model->groups()[2], test::fixedNow)); }));
    // The new groups are announced before their pairs are ready. Until then the model says it has
    // none, so the outdated pairs are not taken for current ones.
    EXPECT_FALSE(model->hasFolderPairs());
    ASSERT_TRUE(pairsIn.wait());
    // One change of the groups brings exactly one announcement.
    EXPECT_EQ(pairsIn.count(), 1);
    EXPECT_EQ(model->folderPairs(), DuplicateFolderPairs::pairs(model->groups(), home));
}

} // namespace
} // namespace corvane
