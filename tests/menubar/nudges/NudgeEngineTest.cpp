/*
 * Drives the nudge engine pass by pass on a hand-moved clock, with every reading of the machine
 * replaced by a value the test sets. A pass samples the machine, reads free space and the Trash
 * when their periods are over, and shows at most one card, which stays pending until it is
 * performed, turned off, withdrawn or expired. History, switches and the ledger of showings live
 * in a preferences file, so a test prepares them there before it builds the engine. The last tests
 * use real files and a real process to check the Trash size and quitting.
 */
#include "menubar/nudges/NudgeEngine.h"

#include "menubar/nudges/NudgeApplicationQuit.h"
#include "menubar/nudges/NudgeMessages.h"
#include "menubar/nudges/NudgeTrashSize.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "status/StorageStatusReader.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/FutureWait.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <mutex>

namespace corvane {
namespace {

using test::GB;

constexpr qint64 diskTotal = 500 * GB;
constexpr qint64 lowFree = 20 * GB; // 4 %: low
// Large enough that the Trash alone brings up a nudge, with no history needed.
constexpr qint64 largeTrash = 6 * GB;

// What the machine reports; the engine's workers read it.
struct FakeNudgeHost {
    // Guards the four plain values below. The counters are atomic, so a test can read them without
    // the lock.
    std::mutex mutex;
    std::optional<StorageStatusReader::VolumeCapacities> volume;
    SystemStatsReading reading;
    bool fullDiskAccess = true;
    qint64 trash = 0;
    std::atomic<int> volumeReads = 0;
    std::atomic<int> samples = 0;
    std::atomic<int> trashMeasures = 0;
};

// Values captured through the fixture have no lock, unlike those in the host. Change them between
// passes, not during one.
class NudgeEngineTest : public ::testing::Test {
protected:
    NudgeEngineTest()
    {
        StorageStatusReader::Sources sources;
        sources.homePath = [] { return QStringLiteral("/home/tester"); };
        // The lambda keeps its own share of the host, so a read still running on a worker has a
        // living object even after the fixture is gone. The call is counted even if no volume has
        // been set.
        sources.volumeCapacities = [host = host](const QString&) {
            ++host->volumeReads;
            std::lock_guard lock(host->mutex);
            return host->volume;
        };
        sources.memoryStatistics = [] { return std::optional<HostMemoryStatistics>(); };
        sources.memoryPressureLevel = [] { return MemoryPressureLevel::normal; };
        sources.runningApplications = [] { return QList<RunningApplication>(); };
        sources.residentBytes = [](qint64) { return std::optional<quint64>(); };
        sources.clock = &clock;
        storage = std::make_unique<test::WaitingStorageStatusModel>(StorageStatusReader(sources), clock);
    }

    void setVolumeFree(qint64 freeBytes)
    {
        std::lock_guard lock(host->mutex);
        // Both free figures get the same value, so the outcome does not depend on which of the two
        // the reader uses.
        host->volume = StorageStatusReader::VolumeCapacities{freeBytes, freeBytes, diskTotal};
    }
    void setTrash(qint64 bytes)
    {
        std::lock_guard lock(host->mutex);
        host->trash = bytes;
    }
    void setReading(const SystemStatsReading& reading)
    {
        std::lock_guard lock(host->mutex);
        host->reading = reading;
    }
    // A low sample long enough ago that the disk counts as low at the next reading.
    void storeLowHistory()
    {
        // Call this before makeEngine(): the engine takes in the stored history when it is built.
        // The sample lies 400 seconds back, so one more low reading now is enough for the storage
        // nudge.
        defaults.setValue(NudgeEngine::storageHistoryKey(),
                          nudgeStorageHistoryValue({{clock.now().addSecs(-400), lowFree, diskTotal}}));
    }

    // Builds a new engine over the same preferences, which is how the tests imitate a restart of
    // the application. Cards and counters from the engine before are not reset.
    NudgeEngine& makeEngine()
    {
        NudgeEngine::Environment environment;
        environment.clock = &clock;
        environment.calendar = QTimeZone::utc();
        environment.sample = [host = host] {
            ++host->samples;
            std::lock_guard lock(host->mutex);
            return host->reading;
        };
        environment.frontmostApplicationPath = [] { return std::optional<QString>(); };
        environment.frontmostProcessIdentifier = [this] { return frontmostProcess; };
        environment.onScreenWindows = [this] { return windows; };
        environment.screenSizes = [this] { return screens; };
        environment.applicationIsActive = [this] { return applicationActive; };
        environment.screenIsLocked = [this] { return screenLocked; };
        // Notes only the free bytes handed over and returns a finished future, so a pass never
        // waits here.
        environment.recordWeeklySpace = [this](qint64 freeBytes, const QDateTime&) {
            weeklyRecords.append(freeBytes);
            return QtFuture::makeReadyFuture();
        };
        environment.hasFullDiskAccess = [host = host] {
            std::lock_guard lock(host->mutex);
            return host->fullDiskAccess;
        };
        environment.measureTrash = [host = host] {
            ++host->trashMeasures;
            std::lock_guard lock(host->mutex);
            return host->trash;
        };
        // Copied at this moment, unlike the members read through the fixture above. A test that
        // wants its own quit function must set it before calling makeEngine().
        environment.quitApplication = quitApplication;
        environment.bringMainWindowForward = [this] { ++windowsBroughtForward; };
        // The new engine is complete before the old one is destroyed, so for a moment both exist
        // on the same storage model and preferences.
        engine = std::make_unique<NudgeEngine>(*storage, appModel, defaults, std::move(environment));
        engine->showCard = [this](const Nudge& nudge) { cards.append(nudge); };
        engine->hideCard = [this] { ++cardsHidden; };
        return *engine;
    }

    // Needs an engine made beforehand. A failed wait is recorded as a failure but leaves only this
    // helper; the calling test goes on with its next line.
    void pass() { ASSERT_TRUE(test::finishesThroughEventLoop(engine->tick())); }

    std::shared_ptr<FakeNudgeHost> host = std::make_shared<FakeNudgeHost>();
    ManualClock clock{test::fixedNow};
    test::TemporaryDirectory folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.plist"))};
    AppModel appModel;
    std::unique_ptr<StorageStatusModel> storage;

    bool applicationActive = false;
    bool screenLocked = false;
    std::optional<qint64> frontmostProcess;
    std::optional<QList<DesktopWindow>> windows;
    // Two screens of different size, so that a window can fill the smaller one without filling the
    // larger.
    QList<QSizeF> screens{QSizeF(2560, 1440), QSizeF(1920, 1080)};
    std::function<void(qint64, const std::optional<QString>&)> quitApplication = [](qint64,
                                                                                    const std::optional<QString>&) {};
    QList<qint64> weeklyRecords;
    int windowsBroughtForward = 0;

    // Declared after the clock, the preferences, the application model and the storage model,
    // which it refers to, and therefore destroyed before them.
    std::unique_ptr<NudgeEngine> engine;
    QList<Nudge> cards;
    int cardsHidden = 0;
};

TEST_F(NudgeEngineTest, AKindTurnedOffGivesWayToTheNextAndReachesTheSavedLedger)
{
    storeLowHistory();
    setVolumeFree(lowFree);
    setTrash(largeTrash);
    // Low disk space and a large Trash are both true at this point. With storage switched off, its
    // nudge must not use up the pass, and the Trash gets its turn.
    defaults.setValue(NudgeEngine::kindKey(NudgeKind::storage), false);
    makeEngine();
    pass();

    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first().kind, NudgeKind::trash);
    ASSERT_TRUE(engine->pending());
    EXPECT_EQ(engine->pending()->key, QStringLiteral("trash"));
    // The switch is stored under its own key; the saved ledger shows that it was also carried over
    // when the card was shown.
    EXPECT_EQ(loadNudgeLedger(defaults).disabled, QSet<NudgeKind>{NudgeKind::storage});
    // The free space still goes to the weekly log, although nudges about storage are switched off.
    EXPECT_EQ(weeklyRecords, QList<qint64>{lowFree});
}

TEST_F(NudgeEngineTest, StaysQuietWhileTheUserIsBusy)
{
    constexpr qint64 front = 4242;
    // The first window belongs to another process and always fills the smaller screen. The rows
    // that do show a card prove that only windows of the frontmost process are looked at.
    const auto windowOf = [](double width, double height) {
        return QList<DesktopWindow>{{front + 1, 0, 1920.0, 1080.0}, {front, 0, width, height}};
    };
    struct Case {
        const char* name;
        bool camera = false;
        bool microphone = false;
        bool active = false;
        bool locked = false;
        std::optional<QList<DesktopWindow>> windows;
        bool shown = false;
    };
    // A window keeps the engine quiet when it reaches a screen in both width and height: 1920 x
    // 1080 does, 1919 x 1080 and 1920 x 1079 do not. It must also lie in layer 0 and have a known
    // owner.
    const Case cases[] = {
        {"camera in use", true, false, false, false, std::nullopt, false},
        {"microphone in use", false, true, false, false, std::nullopt, false},
        {"this application active", false, false, true, false, std::nullopt, false},
        {"screen locked", false, false, false, true, std::nullopt, false},
        {"a window as large as a screen", false, false, false, false, windowOf(1920, 1080), false},
        {"a window as large as the other screen", false, false, false, false, windowOf(2560, 1440), false},
        {"a window one pixel narrower", false, false, false, false, windowOf(1919, 1080), true},
        {"a window one pixel lower", false, false, false, false, windowOf(1920, 1079), true},
        {"a full-screen window above the ordinary layer", false, false, false, false,
         QList<DesktopWindow>{{front, 3, 1920.0, 1080.0}}, true},
        {"a full-screen window of no known owner", false, false, false, false,
         QList<DesktopWindow>{{std::nullopt, 0, 1920.0, 1080.0}}, true},
        {"nothing holds", false, false, false, false, std::nullopt, true},
    };
    setTrash(largeTrash);
    // Stays set for all rows, so in those without windows it is the missing window list, not a
    // missing process, that lets the card through.
    frontmostProcess = front;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that showed a card leaves a ledger behind. Removing it gives every row the state
        // of a first showing and makes the last check of the loop meaningful.
        defaults.removeValue(nudgeLedgerKey());
        SystemStatsReading reading;
        reading.cameraInUse = c.camera;
        reading.microphoneInUse = c.microphone;
        setReading(reading);
        applicationActive = c.active;
        screenLocked = c.locked;
        windows = c.windows;
        cards.clear();
        makeEngine();
        pass();
        EXPECT_EQ(engine->pending().has_value(), c.shown);
        EXPECT_EQ(cards.size(), c.shown ? 1 : 0);
        EXPECT_EQ(defaults.contains(nudgeLedgerKey()), c.shown) << "the ledger is saved only by a showing";
    }
}

TEST_F(NudgeEngineTest, OneNudgeAtATimeAndRunSmartScanBringsTheWindowForward)
{
    storeLowHistory();
    setVolumeFree(lowFree);
    makeEngine();
    pass();
    ASSERT_EQ(cards.size(), 1);
    ASSERT_EQ(cards.first().key, QStringLiteral("storage.low"));
    // Attached after the first card, so it counts only the change made by performing the nudge.
    QSignalSpy pendingChanges(engine.get(), &NudgeEngine::pendingChanged);

    setTrash(largeTrash);
    // Half an hour is enough for the Trash to be measured again but far less than the two hours a
    // nudge stays pending. The second card is thus held back by the first nudge and not by a
    // missing measurement.
    clock.advance(std::chrono::seconds(NudgeEngine::trashPeriodSeconds));
    pass();
    EXPECT_EQ(host->trashMeasures.load(), 2) << "the Trash was measured again";
    EXPECT_EQ(cards.size(), 1) << "no second card while one nudge is pending";
    EXPECT_EQ(engine->pending()->key, QStringLiteral("storage.low"));

    // Performing a nudge also ends it: the card is hidden and nothing stays pending, with a single
    // change signal for both.
    engine->perform(*engine->pending());
    EXPECT_EQ(windowsBroughtForward, 1);
    EXPECT_EQ(appModel.smartScanRequests(), 1);
    EXPECT_EQ(cardsHidden, 1);
    EXPECT_FALSE(engine->pending());
    EXPECT_EQ(pendingChanges.count(), 1);
}

TEST_F(NudgeEngineTest, OpenSelectsTheRouteAndTurnOffStoresOnlyTheKind)
{
    setTrash(largeTrash);
    makeEngine();
    pass();
    ASSERT_TRUE(engine->pending());
    // Kept as raw bytes, so the comparison below would notice any rewriting of the ledger with
    // different content.
    const QByteArray savedLedger = defaults.dataValue(nudgeLedgerKey()).value_or(QByteArray());

    // Switching off a kind also withdraws its pending nudge at once and hides the card; no further
    // pass is needed.
    engine->turnOff(NudgeKind::trash);
    EXPECT_EQ(defaults.boolValue(NudgeEngine::kindKey(NudgeKind::trash)), false);
    EXPECT_EQ(defaults.dataValue(nudgeLedgerKey()), savedLedger);
    EXPECT_FALSE(engine->pending());
    EXPECT_EQ(cardsHidden, 1);

    // Nothing is pending any more, yet performing still selects the route, brings the window
    // forward and hides the card a second time. The action comes from the nudge passed in.
    engine->perform(*trashNudge(largeTrash));
    EXPECT_EQ(appModel.selection(), AppRoute::junkCleanup);
    EXPECT_EQ(windowsBroughtForward, 1);
    EXPECT_EQ(cardsHidden, 2);
}

TEST_F(NudgeEngineTest, StoredHistoryKeepsOnlyReadableSamples)
{
    const QDateTime t = clock.now().addSecs(-900);
    const QDateTime t2 = clock.now().addSecs(-800);
    const QDateTime t3 = clock.now().addSecs(-700);
    // Stored moments are seconds since 1970 with a fraction. The weekly log counts from 2001
    // instead, so the two formats cannot be mixed.
    const auto seconds = [](const QDateTime& date) { return double(date.toMSecsSinceEpoch()) / 1000.0; };
    const auto row = [](std::initializer_list<QVariant> numbers) { return QVariant(QVariantList(numbers)); };
    struct Case {
        const char* name;
        QVariant stored;
        QList<StorageSample> loaded;
    };
    // There are two grades of damage. A row of numbers with the wrong length, or with a value that
    // is not a number or too large for 64 bits such as 1e30, is dropped alone; an element of the
    // wrong type empties the whole history.
    const Case cases[] = {
        {"lengths other than three and numbers out of range are skipped",
         QVariantList{row({seconds(t), 1e10, 5e11, 1.0}), row({seconds(t2), 1e10, 1e30}),
                      row({seconds(t3), 2e10, 5e11})},
         {{t3, 20 * GB, 500 * GB}}},
        {"fractions are cut toward zero", QVariantList{row({seconds(t), 1.9, -2.9})}, {{t, 1, -2}}},
        {"a not-a-number is skipped",
         QVariantList{row({seconds(t), qQNaN(), 1.0}), row({seconds(t2), 2.0, 3.0})},
         {{t2, 2, 3}}},
        {"one element not a list empties the history", QVariantList{row({seconds(t), 1.0, 2.0}), QVariant(3.0)}, {}},
        {"one element holding text empties the history",
         QVariantList{row({seconds(t), 1.0, 2.0}), row({seconds(t2), QStringLiteral("2"), 3.0})},
         {}},
        {"a value that is no list", QVariant(QStringLiteral("history")), {}},
        {"absent", QVariant(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.setValue(NudgeEngine::storageHistoryKey(), c.stored);
        // No pass is run, so these are exactly the samples the engine read while it was being
        // built.
        EXPECT_EQ(makeEngine().storageSamples(), c.loaded);
    }
}

TEST_F(NudgeEngineTest, ARecentSmartScanNamesWhatItFound)
{
    // One second below the limit. A scan exactly fourteen days old, 1,209,600 seconds, already
    // counts as too old, as the second row shows.
    constexpr qint64 youngest = NudgeEngine::recentSmartScanSeconds - 1;
    const QString found = QStringLiteral("Only 20 GB left. Smart Scan found about 600 MB you can clear.");
    const QString plain = QStringLiteral("Only 20 GB left. Smart Scan finds what you can clear.");
    struct Case {
        const char* name;
        qint64 age;
        QVariant bytes;
        QString message;
    };
    const Case cases[] = {
        {"just young enough", youngest, QVariant(qint64(600'000'000)), found},
        {"fourteen days old", NudgeEngine::recentSmartScanSeconds, QVariant(qint64(600'000'000)), plain},
        {"stored as a floating-point number", youngest, QVariant(600'000'000.7), found},
        {"nothing found", youngest, QVariant(qint64(0)), plain},
        {"no bytes stored", youngest, QVariant(), plain},
    };
    const QDateTime t3 = clock.now().addSecs(-700);
    setVolumeFree(lowFree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.removeValue(nudgeLedgerKey());
        // Every pass adds its own reading to the stored history. Writing it afresh gives each row
        // the same start, one low sample from 700 seconds ago.
        defaults.setValue(NudgeEngine::storageHistoryKey(),
                          QVariantList{QVariant(QVariantList{double(t3.toMSecsSinceEpoch()) / 1000.0, 2e10, 5e11})});
        defaults.setValue(NudgeEngine::lastSmartScanDateKey(), clock.now().addSecs(-c.age));
        defaults.setValue(NudgeEngine::lastSmartScanBytesKey(), c.bytes);
        makeEngine();
        pass();
        ASSERT_TRUE(engine->pending());
        EXPECT_EQ(engine->pending()->key, QStringLiteral("storage.low"));
        // Both wordings belong to the same nudge key. Only the sentence about the scan changes,
        // and a result of zero or none at all falls back to the general one.
        EXPECT_EQ(engine->pending()->message, c.message);
    }
}

TEST_F(NudgeEngineTest, FreeSpaceAndTheTrashWaitForTheirPeriods)
{
    setVolumeFree(100 * GB);
    makeEngine();
    struct Step {
        qint64 advance;
        int volumeReads;
        int trashMeasures;
    };
    // Each boundary counts: exactly 300 s and 1,800 s after the last look are enough.
    const Step steps[] = {{0, 1, 1}, {299, 1, 1}, {1, 2, 1}, {1499, 3, 1}, {1, 3, 2}};
    // The clock stands at 0, 299, 300, 1,799 and 1,800 seconds. At 1,799 free space is read for
    // the third time, 1,499 seconds after the second; one second later only the Trash is due.
    for (const Step& step : steps) {
        clock.advance(std::chrono::seconds(step.advance));
        pass();
        EXPECT_EQ(host->volumeReads.load(), step.volumeReads) << "after " << step.advance;
        EXPECT_EQ(host->trashMeasures.load(), step.trashMeasures) << "after " << step.advance;
    }
    // Each of the three reads of free space gives one weekly record and one history sample; the
    // two passes in between add neither.
    EXPECT_EQ(weeklyRecords.size(), 3);
    EXPECT_EQ(engine->storageSamples().size(), 3);
    EXPECT_EQ(nudgeStorageHistoryFromValue(defaults.value(NudgeEngine::storageHistoryKey())), engine->storageSamples());
}

TEST_F(NudgeEngineTest, TheFreeSpaceHistoryKeepsTwentySixHours)
{
    // Exactly 26 hours old, which is still inside the span. The next sample is one second older
    // and has to go.
    const QDateTime kept = clock.now().addSecs(-NudgeEngine::storageHistorySpanSeconds);
    const QDateTime dropped = clock.now().addSecs(-NudgeEngine::storageHistorySpanSeconds - 1);
    defaults.setValue(NudgeEngine::storageHistoryKey(),
                      nudgeStorageHistoryValue({{dropped, 300 * GB, diskTotal}, {kept, 250 * GB, diskTotal}}));
    setVolumeFree(200 * GB);
    makeEngine();
    EXPECT_EQ(engine->storageSamples().size(), 2) << "nothing is pruned at load";
    // The pass adds its own reading, drops what has become too old and stores the result, so
    // memory and preferences agree again.
    pass();

    const QList<StorageSample> expected{{kept, 250 * GB, diskTotal}, {clock.now(), 200 * GB, diskTotal}};
    EXPECT_EQ(engine->storageSamples(), expected);
    EXPECT_EQ(nudgeStorageHistoryFromValue(defaults.value(NudgeEngine::storageHistoryKey())), expected);
}

TEST_F(NudgeEngineTest, LoadSamplesLastSixHundredSeconds)
{
    makeEngine();
    pass();
    clock.advance(std::chrono::seconds(NudgeEngine::loadWindowSeconds));
    pass();
    EXPECT_EQ(engine->loadSamples().size(), 2) << "a sample exactly 600 s old stays";
    // At 601 seconds the first sample is 601 seconds old and drops out. The one taken at 600 is
    // then the oldest, just one second old.
    clock.advance(std::chrono::seconds(1));
    pass();
    ASSERT_EQ(engine->loadSamples().size(), 2);
    EXPECT_EQ(engine->loadSamples().first().at, clock.now().addSecs(-1));
}

TEST_F(NudgeEngineTest, WithoutFullDiskAccessThereIsNoTrashSize)
{
    setTrash(largeTrash);
    host->fullDiskAccess = false;
    makeEngine();
    pass();
    // No value at all, as opposed to a size of zero: without access the measurement is not even
    // tried.
    EXPECT_FALSE(engine->trashBytes());
    EXPECT_EQ(host->trashMeasures.load(), 0);
    EXPECT_FALSE(engine->pending());
}

TEST_F(NudgeEngineTest, APendingNudgeExpiresAfterTwoHoursWithoutHidingTheCard)
{
    setTrash(largeTrash);
    makeEngine();
    pass();
    ASSERT_TRUE(engine->pending());
    // The Trash is measured again in the passes below. Were it still large, a fresh nudge could
    // take the place of the expired one and hide the expiry.
    setTrash(0);
    clock.advance(std::chrono::seconds(NudgeEngine::pendingExpirySeconds));
    pass();
    EXPECT_TRUE(engine->pending()) << "exactly two hours on it is still pending";
    clock.advance(std::chrono::seconds(1));
    pass();
    EXPECT_FALSE(engine->pending());
    // Expiry only clears the pending nudge. Performing it, turning it off or stopping the engine
    // does hide the card.
    EXPECT_EQ(cardsHidden, 0);
}

TEST_F(NudgeEngineTest, NudgesTurnedOffWithdrawThePendingOneAndSampleNothing)
{
    setTrash(largeTrash);
    makeEngine();
    pass();
    ASSERT_TRUE(engine->pending());
    // Changed while the engine exists, so the switch has to be read in each pass and not just when
    // the engine is built.
    defaults.setValue(NudgeEngine::enabledKey(), false);
    pass();
    EXPECT_FALSE(engine->pending());
    EXPECT_EQ(cardsHidden, 1);
    // The only sample is from the first pass; the second one ended before it looked at the
    // machine.
    EXPECT_EQ(host->samples.load(), 1);
}

TEST_F(NudgeEngineTest, TheLoopRunsOnePassAtOnceThenOneEveryThirtySeconds)
{
    makeEngine();
    engine->start();
    engine->start();
    // A sleeper on the clock means that the first pass is over and the loop is waiting for its
    // next turn. The clock must not be moved before that, or the loop would begin its wait at the
    // later time.
    ASSERT_TRUE(test::waitUntil([&] { return clock.sleeperCount() == 1; }));
    EXPECT_EQ(host->samples.load(), 1);
    EXPECT_EQ(clock.sleeperCount(), 1) << "starting twice gives one loop";

    clock.advance(std::chrono::seconds(NudgeEngine::passPeriodSeconds));
    // Waits for the sample and for the new sleep, since the sample alone would only show that the
    // second pass had begun.
    ASSERT_TRUE(test::waitUntil([&] { return host->samples.load() == 2 && clock.sleeperCount() == 1; }));

    // Hides the card even though no nudge was shown, and wakes the sleeping loop so that it ends
    // without the clock moving.
    engine->stop();
    EXPECT_EQ(cardsHidden, 1);
    ASSERT_TRUE(test::waitUntil([&] { return clock.sleeperCount() == 0; }));
    EXPECT_FALSE(engine->isRunning());

    engine->start();
    ASSERT_TRUE(test::waitUntil([&] { return host->samples.load() == 3 && clock.sleeperCount() == 1; }))
        << "a restart begins with a pass";
    // Only 30 of the 300 seconds have passed since free space was read. Stopping does not forget
    // when that was.
    EXPECT_EQ(host->volumeReads.load(), 1) << "free space waits for its period across a restart";
    engine->stop();
}

TEST_F(NudgeEngineTest, PassesAskedForTogetherRunOneAfterTheOther)
{
    makeEngine();
    // The second request is made before the event loop has run, so the first pass cannot have been
    // completed by it yet.
    const QFuture<void> first = engine->tick();
    const QFuture<void> second = engine->tick();
    // Waiting for the second alone is enough: if the first is finished by then as well, the two
    // ran in order.
    ASSERT_TRUE(test::finishesThroughEventLoop(second));
    EXPECT_TRUE(first.isFinished());
    EXPECT_EQ(host->samples.load(), 2);
    // Both samples carry the same time, because the clock did not move. They are kept as two and
    // not merged.
    EXPECT_EQ(engine->loadSamples().size(), 2);
}

TEST(NudgeTrashSize, OnlyTheTrashItselfIsMeasured)
{
    test::HomeFixture home;
    // Given real blocks on disk, because the expected size is worked out from the blocks and not
    // from the length of the file.
    const QString file =
        home.addFile(QStringLiteral(".Trash/report.pdf"), test::MiB, test::HomeFixture::Allocation::Real);
    home.addFile(QStringLiteral("Elsewhere/big.bin"), 10 * test::MiB, test::HomeFixture::Allocation::Real);
    // A link inside the Trash to a folder holding 10 MiB. If it were followed, the result would be
    // far above the size of the one file.
    home.addSymlink(QStringLiteral(".Trash/elsewhere"), home.path(QStringLiteral("Elsewhere")));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);

    // Both candidates exist for this home, and the .Trash folder in the home is the one chosen.
    const QString desktopTrash = home.addDirectory(QStringLiteral(".local/share/Trash/files"));
    const QString trash = nudgeTrashFolder(home.homePath(), desktopTrash);
    EXPECT_EQ(trash, home.path(QStringLiteral(".Trash")));
    EXPECT_EQ(measureNudgeTrash(trash), qint64(status.st_blocks) * 512) << "the file's blocks, as du counts them";

    test::HomeFixture plainHome;
    // This home has no .Trash, so the second path is returned just as it was given.
    EXPECT_EQ(nudgeTrashFolder(plainHome.homePath(), desktopTrash), desktopTrash);
    // A missing Trash counts as empty and gives 0, unlike the weekly log's folder sizing, where a
    // missing folder gives no value.
    EXPECT_EQ(measureNudgeTrash(plainHome.path(QStringLiteral("missing"))), 0);
}

class NudgeQuitTest : public NudgeEngineTest {
protected:
    QString addApp(const QString& name)
    {
        test::AppBundleDescription app;
        app.name = name;
        app.bundleIdentifier = QStringLiteral("com.example.") + name.toLower();
        // The script ends when it is asked to terminate, so a quit request that arrives can be
        // seen as the end of the process.
        app.script = test::fixtureAppScript(signal.path(), test::OnTerminate::quit);
        return QFileInfo(home.addApplication(app)).canonicalFilePath();
    }
    static QString executableOf(const QString& bundle)
    {
        // The executable has the name of the bundle without its extension: Notes.app gives
        // Notes.app/Contents/MacOS/Notes.
        return bundle + QStringLiteral("/Contents/MacOS/") + QFileInfo(bundle).completeBaseName();
    }
    static Nudge memoryNudgeFor(qint64 processIdentifier, const QString& appPath)
    {
        Nudge nudge;
        nudge.kind = NudgeKind::memory;
        nudge.key = QStringLiteral("memory.") + appPath;
        // The name is the same for every nudge made here, even for Notes. It plays no part in
        // deciding what is asked to quit; the process number and the bundle path do.
        nudge.action = NudgeQuitAction{processIdentifier, QStringLiteral("Mail")};
        nudge.appPath = appPath;
        return nudge;
    }

    // Must be declared before the signal, whose pipe lies inside this home.
    test::HomeFixture home;
    test::FakeToolSignal signal{home.path(QStringLiteral("ready.pipe"))};
};

TEST_F(NudgeQuitTest, AReusedProcessNumberIsNotAskedToQuit)
{
    const QString mail = addApp(QStringLiteral("Mail"));
    const QString notes = addApp(QStringLiteral("Notes"));
    // Only Notes is started. Mail needs to exist just as a bundle, to give the nudge a path that
    // does not match the running process.
    test::FixtureAppProcess notesProcess(executableOf(notes), {}, signal);
    // Puts the real quit function in place of the one that does nothing. This has to come before
    // makeEngine(), which copies it.
    quitApplication = [](qint64 pid, const std::optional<QString>& appPath) { quitNudgeApplication(pid, appPath); };
    makeEngine();

    // The nudge saw Mail under the number Notes has now.
    engine->perform(memoryNudgeFor(notesProcess.processIdentifier(), mail));
    EXPECT_FALSE(notesProcess.hasExited());
    EXPECT_EQ(cardsHidden, 1) << "the nudge is dismissed all the same";
    EXPECT_EQ(windowsBroughtForward, 0);

    // Reached through a link, the same bundle is the one running.
    const QString link = home.addSymlink(QStringLiteral("Notes link.app"), notes);
    // The process number is the same as before; only the path differs. Once the link is resolved
    // it names the bundle of the running process, so this time the request is sent.
    engine->perform(memoryNudgeFor(notesProcess.processIdentifier(), link));
    EXPECT_TRUE(notesProcess.waitForExit());
    EXPECT_EQ(windowsBroughtForward, 0) << "quitting brings nothing forward";
}

} // namespace
} // namespace corvane
