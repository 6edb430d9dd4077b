/*
 * Exercises the status model with a settable host and a hand-moved clock: what a refresh
 * publishes, which figures survive a failed reading, how a cleanup notice is filled and when it
 * disappears. A test typically changes the host, starts refresh or showCleanupNotice, and waits on
 * the returned future before it looks at the results. Time stands still unless a test advances it,
 * so timestamps and the ten-second dismissal can be checked exactly. Two tests destroy the model
 * while work is outstanding.
 */
#include "status/StorageStatusModel.h"

#include "platform/concurrency/ManualClock.h"
#include "status/StorageStatusFakeHost.h"
#include "status/StorageStatusReader.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/FutureWait.h"
#include "support/TestConstants.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {

using corvane::test::GB;

// False means the future did not finish, so callers assert on it before reading the model.
bool finishes(const QFuture<void>& future)
{
    return finishesThroughEventLoop(future);
}

class StorageStatusModelTest : public ::testing::Test {
protected:
    StorageStatusModelTest()
    {
        // This runs after the model member was built, which works because the sources ask the host
        // only when a reading is made. The model reports the first figure, 50 GB, as available and
        // not the second.
        host->setVolume(StorageStatusFakeHost::VolumeCapacities{50 * GB, 40 * GB, 500 * GB});
        host->setMemory(HostMemoryStatistics{16 * quint64(GB), 1, 1, 1, 1, 1});
        host->setApplications({regularApplication(7, QStringLiteral("com.example.seven"), QStringLiteral("Seven"))});
        host->setResident(7, 1000);
    }

    // The clock and host come before the model, which is built from them and must be destroyed
    // first.
    ManualClock clock;
    std::shared_ptr<StorageStatusFakeHost> host = std::make_shared<StorageStatusFakeHost>();
    test::WaitingStorageStatusModel model{StorageStatusReader(host->sources(clock)), clock};
};

TEST_F(StorageStatusModelTest, StartsEmptyAndIdle)
{
    EXPECT_EQ(model.snapshot(), std::nullopt);
    EXPECT_EQ(model.memorySnapshot(), std::nullopt);
    EXPECT_TRUE(model.memoryConsumers().isEmpty());
    EXPECT_EQ(model.cleanupNotice(), std::nullopt);
    EXPECT_EQ(model.activity(), std::nullopt);
    EXPECT_EQ(model.memoryAnalysisState(), MemoryAnalysisState::idle());
    EXPECT_EQ(model.knownRecoveryVaultBytes(), 0);
    EXPECT_FALSE(model.property("hasSnapshot").toBool());
    EXPECT_FALSE(model.property("hasCleanupNotice").toBool());
}

TEST_F(StorageStatusModelTest, RefreshPublishesOnlyWhatChanged)
{
    QSignalSpy storageSpy(&model, &StorageStatusModel::snapshotChanged);
    QSignalSpy memorySpy(&model, &StorageStatusModel::memorySnapshotChanged);
    QSignalSpy consumersSpy(&model, &StorageStatusModel::memoryConsumersChanged);

    ASSERT_TRUE(finishes(model.refresh()));
    EXPECT_EQ(model.snapshot(), (StorageCapacitySnapshot{50 * GB, 500 * GB, 0, clock.now()}));
    ASSERT_TRUE(model.memorySnapshot().has_value());
    EXPECT_EQ(model.memorySnapshot()->totalBytes, 16 * GB);
    EXPECT_EQ(model.memoryConsumers(), (QList<MemoryConsumer>{{"com.example.seven-7", "Seven", 1000}}));
    // The counts stand for storage, memory and consumers, in that order, so one comparison shows
    // which signals fired.
    EXPECT_EQ((QList<int>{int(storageSpy.count()), int(memorySpy.count()), int(consumersSpy.count())}),
              (QList<int>{1, 1, 1}));

    // The same readings at the same moment change nothing.
    ASSERT_TRUE(finishes(model.refresh()));
    // The clock has not moved, so refreshedAt is equal too; a later time would make the snapshots
    // differ.
    EXPECT_EQ((QList<int>{int(storageSpy.count()), int(memorySpy.count()), int(consumersSpy.count())}),
              (QList<int>{1, 1, 1}));

    // Touches the consumer list alone, so only the third count may rise.
    host->setResident(7, 2000);
    ASSERT_TRUE(finishes(model.refresh()));
    EXPECT_EQ((QList<int>{int(storageSpy.count()), int(memorySpy.count()), int(consumersSpy.count())}),
              (QList<int>{1, 1, 2}));

    EXPECT_TRUE(model.property("hasSnapshot").toBool());
    const QVariant forQml = model.property("snapshot");
    ASSERT_TRUE(forQml.canConvert<StorageCapacitySnapshot>());
    EXPECT_EQ(forQml.value<StorageCapacitySnapshot>().availableBytes, 50 * GB);
}

TEST_F(StorageStatusModelTest, FailedReadingsAfterGoodOnes)
{
    ASSERT_TRUE(finishes(model.refresh()));
    const std::optional<StorageCapacitySnapshot> good = model.snapshot();
    ASSERT_TRUE(good.has_value());
    // Created after the good refresh, so the spies count only what the failed one changes.
    QSignalSpy memorySpy(&model, &StorageStatusModel::memorySnapshotChanged);
    QSignalSpy consumersSpy(&model, &StorageStatusModel::memoryConsumersChanged);

    host->setVolume(std::nullopt);
    host->setMemory(std::nullopt);
    host->setApplications({});
    // Moves the time on, so a snapshot rebuilt from old figures would carry another refreshedAt
    // and fail the comparison with good.
    clock.advance(1s);
    ASSERT_TRUE(finishes(model.refresh()));

    // The last storage snapshot stays when the volume cannot be read, whereas memory figures are
    // dropped.
    EXPECT_EQ(model.snapshot(), good);
    EXPECT_EQ(model.memorySnapshot(), std::nullopt);
    EXPECT_TRUE(model.memoryConsumers().isEmpty());
    EXPECT_EQ(memorySpy.count(), 1);
    EXPECT_EQ(consumersSpy.count(), 1);
}

TEST_F(StorageStatusModelTest, VaultFigureIsKeptForLaterReadings)
{
    // Steps build on each other: no figure keeps the last one, a negative one becomes 0, and that
    // 0 is then kept in turn.
    const struct {
        std::optional<qint64> given;
        qint64 kept;
    } steps[] = {{7 * GB, 7 * GB}, {std::nullopt, 7 * GB}, {-3, 0}, {std::nullopt, 0}, {5, 5}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.given.value_or(-999));
        const QFuture<void> done = model.refresh(step.given);
        // Checked before the wait: the figure must be in place as soon as refresh returns, not
        // only once the readings arrive.
        EXPECT_EQ(model.knownRecoveryVaultBytes(), step.kept);
        ASSERT_TRUE(finishes(done));
        ASSERT_TRUE(model.snapshot().has_value());
        EXPECT_EQ(model.snapshot()->recoveryVaultBytes, step.kept);
    }
}

TEST_F(StorageStatusModelTest, CleanupNoticeFigures)
{
    // Rows share one model, so the second also shows that a notice without a vault figure reads 0
    // and does not repeat the 500 before it.
    const struct {
        const char* name;
        qint64 itemCount;
        std::optional<qint64> permanentlyDeleted;
        std::optional<qint64> vault;
        qint64 expectedCount;
        qint64 expectedPermanent;
        qint64 expectedVault;
    } cases[] = {
        {"all given", 12, 400, 500, 12, 400, 500},
        // Trash and vault removals pass no permanent figure: nothing was deleted for good.
        {"no figures show none deleted for good", 3, std::nullopt, std::nullopt, 3, 0, 0},
        {"negatives show as zero", -4, -1, -2, 0, 0, 0},
        {"vault figure without permanent figure", 1, std::nullopt, 10, 1, 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Remembers the last notice's id, since each call must produce a new one even under the
        // same title.
        const std::optional<QUuid> previous =
            model.cleanupNotice() ? std::optional(model.cleanupNotice()->id) : std::nullopt;
        ASSERT_TRUE(
            finishes(model.showCleanupNotice(QStringLiteral("Cleaned"), c.itemCount, c.permanentlyDeleted, c.vault)));
        ASSERT_TRUE(model.cleanupNotice().has_value());
        const CleanupResultNotice& notice = *model.cleanupNotice();
        EXPECT_EQ(notice.title, QStringLiteral("Cleaned"));
        EXPECT_EQ(notice.itemCount, c.expectedCount);
        EXPECT_EQ(notice.permanentlyDeletedBytes, c.expectedPermanent);
        EXPECT_EQ(notice.recoveryVaultBytes, c.expectedVault);
        EXPECT_EQ(notice.availableBytes, 50 * GB);
        EXPECT_FALSE(notice.id.isNull());
        EXPECT_NE(std::optional(notice.id), previous);
    }
}

TEST_F(StorageStatusModelTest, CleanupNoticeReadsFreeSpaceAfterTheCleanup)
{
    ASSERT_TRUE(finishes(model.refresh()));
    // Changed after a good refresh: a notice that reused the model's snapshot would still say 50
    // GB.
    host->setVolume(StorageStatusFakeHost::VolumeCapacities{80 * GB, 80 * GB, 500 * GB});
    ASSERT_TRUE(finishes(model.showCleanupNotice(QStringLiteral("Done"), 1, 30 * GB)));
    EXPECT_EQ(model.cleanupNotice()->availableBytes, 80 * GB);
    EXPECT_TRUE(model.property("hasCleanupNotice").toBool());
    EXPECT_EQ(model.property("cleanupNotice").value<CleanupResultNotice>().availableBytes, 80 * GB);
}

TEST_F(StorageStatusModelTest, CleanupNoticeWithoutAnyStorageReadingShowsZeroFree)
{
    host->setVolume(std::nullopt);
    ASSERT_TRUE(finishes(model.showCleanupNotice(QStringLiteral("Done"), 1, 30)));
    ASSERT_TRUE(model.cleanupNotice().has_value());
    // With no new reading and no earlier snapshot there is nothing to fall back on, but the notice
    // appears all the same.
    EXPECT_EQ(model.cleanupNotice()->availableBytes, 0);
}

TEST_F(StorageStatusModelTest, NoticeGoesTenSecondsAfterTheLatestCall)
{
    QSignalSpy noticeSpy(&model, &StorageStatusModel::cleanupNoticeChanged);
    ASSERT_TRUE(finishes(model.showCleanupNotice(QStringLiteral("First"), 1, 1)));
    // The dismissal has to be asleep before the clock moves, or its ten seconds would start from
    // the later time.
    ASSERT_TRUE(clock.waitForSleepers(1));

    clock.advance(6s);
    // The second notice starts at 6 s, so its dismissal is due at 16 s; the steps below look at
    // 10, 15 and 16.
    ASSERT_TRUE(finishes(model.showCleanupNotice(QStringLiteral("Second"), 2, 2)));
    ASSERT_EQ(noticeSpy.count(), 2);

    // Ten seconds after the first call: its dismissal was cancelled by the second.
    clock.advance(4s);
    ASSERT_TRUE(clock.waitForSleepers(1));
    // Delivers anything already queued, so a dismissal that had fired would show here.
    QCoreApplication::processEvents();
    ASSERT_TRUE(model.cleanupNotice().has_value());
    EXPECT_EQ(model.cleanupNotice()->title, QStringLiteral("Second"));

    clock.advance(5s);
    ASSERT_TRUE(clock.waitForSleepers(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.cleanupNotice().has_value());

    clock.advance(1s);
    ASSERT_TRUE(noticeSpy.wait(10000));
    EXPECT_EQ(model.cleanupNotice(), std::nullopt);
    EXPECT_EQ(noticeSpy.count(), 3);
}

TEST_F(StorageStatusModelTest, ModelGoesWithADismissalPending)
{
    // A separate model, so the test can destroy it while the fixture's clock and host live on.
    auto owned = std::make_unique<test::WaitingStorageStatusModel>(StorageStatusReader(host->sources(clock)), clock);
    ASSERT_TRUE(finishes(owned->showCleanupNotice(QStringLiteral("Done"), 1, 1)));
    ASSERT_TRUE(clock.waitForSleepers(1));
    owned.reset();
    clock.advance(20s);
    QCoreApplication::processEvents();
    // The pending sleep must be gone once the model is destroyed and its time has passed.
    EXPECT_EQ(clock.sleeperCount(), 0);
}

TEST_F(StorageStatusModelTest, ActivityAndAnalysisState)
{
    const MenuBarActivityStatus working{QStringLiteral("System Junk"), QStringLiteral("Scanning caches"), 0.25};
    model.setActivity(working);
    EXPECT_EQ(model.activity(), working);
    model.setActivity(std::nullopt);
    EXPECT_EQ(model.activity(), std::nullopt);

    QSignalSpy spy(&model, &StorageStatusModel::memoryAnalysisStateChanged);
    const MemoryAnalysisState done = MemoryAnalysisState::completed({MemoryPressureLevel::warning, 5, 6});
    model.setMemoryAnalysisState(done);
    model.setMemoryAnalysisState(done);
    EXPECT_EQ(spy.count(), 1);
    // Equality covers the carried figures and the failure message, not just the kind of state.
    EXPECT_NE(done, MemoryAnalysisState::completed({MemoryPressureLevel::warning, 5, 7}));
    EXPECT_NE(MemoryAnalysisState::failed(QStringLiteral("a")), MemoryAnalysisState::failed(QStringLiteral("b")));
}

} // namespace

namespace {

TEST(StorageStatusModelLifetime, AModelGoneBeforeItsReadingsArriveFinishesTheRefreshWithoutThem)
{
    ManualClock clock;
    auto host = std::make_shared<StorageStatusFakeHost>();
    host->setVolume(StorageStatusFakeHost::VolumeCapacities{50 * GB, 40 * GB, 500 * GB});
    auto model = std::make_unique<test::WaitingStorageStatusModel>(StorageStatusReader(host->sources(clock)), clock);
    const QFuture<void> refreshing = model->refresh();
    const QFuture<void> noticing = model->showCleanupNotice(QStringLiteral("Junk Cleanup"), 1, 10);

    // Destroyed before the test waits on either future. Both must still finish, or a caller
    // waiting on them would hang.
    model.reset();

    EXPECT_TRUE(finishes(refreshing));
    EXPECT_TRUE(finishes(noticing));
}

} // namespace
