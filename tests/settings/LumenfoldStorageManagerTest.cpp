/*
 * Tests how the app's own storage is measured, capped and cleared, first on the manager directly
 * and then through the settings model that runs it as background work. The fixture supplies
 * separate support, cache, map and scratch folders, a fingerprint cache and a registry of activity
 * tokens; a held token means that a tool is using the cache. Tests place files of known sizes, run
 * one operation and check both the reported result and what is left on disk. The model tests also
 * cover the hand-over back to the event loop, where results are shown or dropped.
 */
#include "storage/owned/LumenfoldStorageManager.h"
#include "settings/LumenfoldStorageSettingsModel.h"
#include "storage/owned/OwnedStorageError.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"

#include "storage/fingerprints/ContentFingerprintCache.h"

#include "OwnedStorageFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace corvane;

namespace {

using corvane::test::MiB;
using corvane::test::OwnedStorageFixture;
// Has the shape of a full hash, 64 hexadecimal digits. The tests only ask whether its entry is
// still in the cache.
const QString sha = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

using LumenfoldStorageManagerTest = OwnedStorageFixture;

TEST_F(LumenfoldStorageManagerTest, WithNothingOfItsOwnEveryFigureIsZero)
{
    EXPECT_EQ(manager.ownedStorageSnapshot(), LumenfoldOwnedStorageSnapshot{});
}

// Each size is distinct enough for a misplaced file to show in the sums. History is 1000 + 200 +
// 30 = 1230, recovery 100 + 50 + 5 = 155, durable 7 + 11 + 3 = 21, and fingerprints 40 + 2 = 42.
TEST_F(LumenfoldStorageManagerTest, EachKindOfDataCountsInItsOwnFigureOnly)
{
    sparse(support() + QStringLiteral("/State.sqlite"), 1000);
    sparse(support() + QStringLiteral("/State.sqlite-wal"), 200);
    sparse(support() + QStringLiteral("/State.sqlite-shm"), 30);
    sparse(support() + QStringLiteral("/Recovery.sqlite"), 100);
    sparse(support() + QStringLiteral("/Recovery Vault/a"), 50);
    sparse(support() + QStringLiteral("/Recovery Vault/sub/b"), 5);
    sparse(support() + QStringLiteral("/DuplicateFinderResults.json"), 7);
    sparse(support() + QStringLiteral("/Inventory.sqlite"), 11);
    sparse(support() + QStringLiteral("/folder/x"), 3);
    // Hidden files and folders directly under the support folder count nowhere; their large size
    // would stand out in any figure.
    sparse(support() + QStringLiteral("/.hidden"), 100000);
    sparse(support() + QStringLiteral("/.hidden-folder/y"), 100000);
    sparse(caches() + QStringLiteral("/Fingerprints-v2.sqlite"), 40);
    sparse(caches() + QStringLiteral("/Fingerprints-v2.sqlite-wal"), 2);
    // The disk index lives in the caches folder but belongs to no figure here, so its 999999 bytes
    // must not appear.
    sparse(caches() + QStringLiteral("/DiskIndex/home.lfindex"), 999999);
    sparse(maps() + QStringLiteral("/any.lflens"), 60);
    sparse(scratch() + QStringLiteral("/a"), 4);
    // A link in the scratch folder adds nothing, however large what it points at.
    ASSERT_EQ(::symlink(QFile::encodeName(support()).constData(),
                        QFile::encodeName(scratch() + QStringLiteral("/support-link")).constData()),
              0);

    EXPECT_EQ(manager.ownedStorageSnapshot(),
              (LumenfoldOwnedStorageSnapshot{.durableBytes = 21,
                                             .fingerprintBytes = 42,
                                             .vevirOduzBytes = 60,
                                             .temporaryBytes = 4,
                                             .historyBytes = 1230,
                                             .recoveryBytes = 155}));
}

// Balanced allows 64 MiB in all: 44 + 20 fits exactly and keeps the maps, while 50 + 20 exceeds it
// and deletes them. The fingerprint cap is the smaller of the mode's own cap and the budget left
// beside the maps that remain. With 40 MiB that can't be deleted, 64 - 40 leaves 24 instead of 32,
// and the cap stops at 0 when such maps exceed the whole budget.
TEST_F(LumenfoldStorageManagerTest, ApplyingAModeCapsFingerprintsAndDeletesMapsOverTheBudget)
{
    const struct {
        const char* name;
        PerformanceCacheMode mode;
        qint64 fingerprintBytes;
        qint64 mapBytes;
        qint64 undeletableMapBytes; // map files not named by a scan, which stay
        qint64 expectedCap;
        bool mapsDeleted;
    } cases[] = {
        {"balanced, 50 + 20 MiB", PerformanceCacheMode::balanced, 50 * MiB, 20 * MiB, 0, 32 * MiB, true},
        {"faster, 100 + 100 MiB", PerformanceCacheMode::faster, 100 * MiB, 100 * MiB, 0, 160 * MiB, false},
        {"balanced within budget", PerformanceCacheMode::balanced, 10 * MiB, 20 * MiB, 0, 32 * MiB, false},
        {"balanced exactly at budget", PerformanceCacheMode::balanced, 44 * MiB, 20 * MiB, 0, 32 * MiB, false},
        {"minimal, whatever the size", PerformanceCacheMode::minimal, 1 * MiB, 1 * MiB, 0, 0, true},
        {"maps that stay shrink the cap", PerformanceCacheMode::balanced, 50 * MiB, 20 * MiB, 40 * MiB, 24 * MiB, true},
        {"maps that stay beyond the budget", PerformanceCacheMode::faster, 0, 0, 300 * MiB, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty cache folder, and the odd cap of 999 MiB makes sure that
        // a cap left by the previous case can't pass for a new one.
        QDir(caches()).removeRecursively();
        fingerprints->updateMaximumPhysicalBytes(999 * MiB);
        sparse(caches() + QStringLiteral("/Fingerprints-v2.sqlite"), c.fingerprintBytes);
        // The second argument is the total for all 20 maps, not the size of each.
        if (c.mapBytes > 0)
            placeMaps(20, c.mapBytes);
        if (c.undeletableMapBytes > 0)
            sparse(maps() + QStringLiteral("/notes.lflens"), c.undeletableMapBytes);

        manager.applyPerformanceCacheMode(c.mode);

        EXPECT_EQ(fingerprints->maximumPhysicalBytes(), c.expectedCap);
        // The notes file is also counted as a map file, so it is taken off to leave only the maps
        // that a scan named.
        const int scanMaps = mapFileCount() - (c.undeletableMapBytes > 0 ? 1 : 0);
        EXPECT_EQ(scanMaps, c.mapsDeleted || c.mapBytes == 0 ? 0 : 20);
        EXPECT_EQ(QFileInfo::exists(maps() + QStringLiteral("/notes.lflens")), c.undeletableMapBytes > 0);
    }
}

TEST_F(LumenfoldStorageManagerTest, ClearingEmptiesThePerformanceCacheButNothingElse)
{
    // Fills everything that clearing covers (fingerprints, maps and the duplicate results) next to
    // a history database and a disk index, which must both survive.
    fingerprints->storeFullHashes({{QStringLiteral("k"), sha}});
    placeMaps(3, 3 * MiB);
    sparse(support() + QStringLiteral("/DuplicateFinderResults.json"), 10);
    sparse(support() + QStringLiteral("/State.sqlite"), 10);
    sparse(caches() + QStringLiteral("/DiskIndex/home.lfindex"), 10);

    EXPECT_TRUE(manager.clearPerformanceCache());

    EXPECT_TRUE(fingerprints->fullHashes({QStringLiteral("k")}).isEmpty());
    EXPECT_EQ(mapFileCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(support() + QStringLiteral("/DuplicateFinderResults.json")));
    EXPECT_TRUE(QFileInfo::exists(support() + QStringLiteral("/State.sqlite")));
    EXPECT_TRUE(QFileInfo::exists(caches() + QStringLiteral("/DiskIndex/home.lfindex")));
    // Nothing left to delete is not a failure.
    EXPECT_TRUE(manager.clearPerformanceCache());
}

// A held token must stop the clearing before its first deletion; a partial clear would pull data
// from under the running tool. All three kinds of data are therefore checked.
TEST_F(LumenfoldStorageManagerTest, ClearingIsRefusedWhileAToolHoldsAToken)
{
    fingerprints->storeFullHashes({{QStringLiteral("k"), sha}});
    placeMaps(2, 2 * MiB);
    sparse(support() + QStringLiteral("/DuplicateFinderResults.json"), 10);
    const QUuid token = QUuid::createUuid();
    activity.insertToken(token, PerformanceCacheFeature::vevirOduz);

    EXPECT_FALSE(manager.clearPerformanceCache());
    EXPECT_EQ(fingerprints->fullHashes({QStringLiteral("k")}).size(), 1);
    EXPECT_EQ(mapFileCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(support() + QStringLiteral("/DuplicateFinderResults.json")));

    activity.removeToken(token);
    // The same call succeeds once the token is gone, so the refusal came from the token and left
    // no lasting state.
    EXPECT_TRUE(manager.clearPerformanceCache());
}

// Three outcomes are told apart: true when the folder was removed, false when there was none, and
// an exception when a symbolic link has taken its name.
TEST_F(LumenfoldStorageManagerTest, RemovingTheScratchFolderLeavesItsParentAndRefusesALink)
{
    sparse(scratch() + QStringLiteral("/scan-1/part"), 10);
    EXPECT_TRUE(manager.removeTemporaryRoot());
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    EXPECT_TRUE(QFileInfo::exists(directory.filePath(QStringLiteral("private"))));
    EXPECT_FALSE(manager.removeTemporaryRoot());

    sparse(directory.filePath(QStringLiteral("elsewhere/file")), 10);
    ASSERT_EQ(::symlink(QFile::encodeName(directory.filePath(QStringLiteral("elsewhere"))).constData(),
                        QFile::encodeName(scratch()).constData()),
              0);
    // Following the link would delete files outside the scratch folder, so the file behind it is
    // checked as well.
    EXPECT_THROW(manager.removeTemporaryRoot(), OwnedStorageError);
    EXPECT_TRUE(QFileInfo::exists(directory.filePath(QStringLiteral("elsewhere/file"))));
}

TEST_F(LumenfoldStorageManagerTest, TidyingWaitsForTheScanAndStillAppliesTheModeWhenTheScratchCannotGo)
{
    placeMaps(2, 2 * MiB);
    sparse(scratch() + QStringLiteral("/scan-1/part"), 10);
    const QUuid token = QUuid::createUuid();
    activity.insertToken(token, PerformanceCacheFeature::duplicateFinder);
    // False means that nothing was attempted: neither the maps nor the scratch folder may change
    // while a scan holds a token.
    EXPECT_FALSE(manager.tidyUnlessInUse(PerformanceCacheMode::minimal));
    EXPECT_EQ(mapFileCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(scratch() + QStringLiteral("/scan-1/part")));
    activity.removeToken(token);

    // A link at the scratch folder's name is refused, and the mode applies all the same.
    ASSERT_TRUE(QDir(scratch()).removeRecursively());
    sparse(directory.filePath(QStringLiteral("elsewhere/file")), 10);
    ASSERT_EQ(::symlink(QFile::encodeName(directory.filePath(QStringLiteral("elsewhere"))).constData(),
                        QFile::encodeName(scratch()).constData()),
              0);
    // The return value reports that tidying ran, not that the scratch folder was removed. The
    // refusal is contained, so the minimal mode still deletes the maps and sets the cap to 0.
    EXPECT_TRUE(manager.tidyUnlessInUse(PerformanceCacheMode::minimal));
    EXPECT_EQ(mapFileCount(), 0);
    EXPECT_EQ(fingerprints->maximumPhysicalBytes(), 0);
    EXPECT_TRUE(QFileInfo::exists(directory.filePath(QStringLiteral("elsewhere/file"))));
}

TEST_F(LumenfoldStorageManagerTest, WithoutAPrivateTemporaryFolderThereIsNoScratchToMeasureOrRemove)
{
    // Same folders as the fixture's manager but with an empty scratch path. No token is active, so
    // a running scan can't be what makes the removal return false.
    LumenfoldStorageManager noScratch(
        LumenfoldStorageManager::Locations{support(), caches(), QString()},
        LumenfoldStorageManager::Services{
            .fingerprintCache = [this]() -> ContentFingerprintCache& { return *fingerprints; },
            .activeTokenCount = [] { return 0; },
            .fileBytes = {},
        });
    EXPECT_EQ(noScratch.ownedStorageSnapshot().temporaryBytes, 0);
    EXPECT_FALSE(noScratch.removeTemporaryRoot());
}

// --- The Settings section's model ---

class LumenfoldStorageSettingsModelTest : public OwnedStorageFixture {
protected:
    // Waits until the model has shown the outcome of its running operation.
    ::testing::AssertionResult waitForOperation(LumenfoldStorageSettingsModel& model)
    {
        // The spy is created after the operation was started, which works because the outcome
        // arrives through the event loop that wait() runs. Call this before anything else
        // processes events, or the signal is missed and the wait runs its full 30 seconds.
        QSignalSpy finished(&model, &LumenfoldStorageSettingsModel::operationFinished);
        if (!finished.wait(30000))
            return ::testing::AssertionFailure() << "the operation never finished";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(LumenfoldStorageSettingsModelTest, ClearingWhileAScanRunsAsksToWaitAndDeletesNothing)
{
    placeMaps(2, 2 * MiB);
    activity.insertToken(QUuid::createUuid(), PerformanceCacheFeature::vevirOduz);
    // The model starts without a message and idle; it doesn't measure anything that these checks
    // could see until an operation runs.
    LumenfoldStorageSettingsModel model(manager);
    QSignalSpy working(&model, &LumenfoldStorageSettingsModel::isWorkingChanged);
    EXPECT_FALSE(model.isWorking());
    EXPECT_FALSE(model.message());

    model.clearPerformanceCache();
    EXPECT_TRUE(model.isWorking());
    ASSERT_TRUE(waitForOperation(model));

    EXPECT_FALSE(model.isWorking());
    // One change to working and one back, with no extra signal in between.
    EXPECT_EQ(working.count(), 2);
    EXPECT_EQ(model.message(), QStringLiteral("Wait for the active scan to finish before clearing performance cache."));
    // A refused clearing still refreshes the figures, so the 2 MiB of maps now show although
    // nothing was deleted.
    EXPECT_EQ(model.vevirOduzBytes(), 2 * MiB);
    EXPECT_EQ(mapFileCount(), 2);
}

TEST_F(LumenfoldStorageSettingsModelTest, ClearingReportsSuccessAndShowsTheFreshFigures)
{
    placeMaps(2, 2 * MiB);
    LumenfoldStorageSettingsModel model(manager);
    // The model's figures are zero before its first operation although 2 MiB of maps are on disk.
    // It measures after clearing, finds zero again and has no change to report.
    QSignalSpy snapshotChanged(&model, &LumenfoldStorageSettingsModel::snapshotChanged);

    model.clearPerformanceCache();
    ASSERT_TRUE(waitForOperation(model));

    EXPECT_EQ(model.message(), QStringLiteral("Performance cache cleared. Scans will rebuild it when needed."));
    EXPECT_EQ(model.snapshot(), LumenfoldOwnedStorageSnapshot{});
    EXPECT_EQ(snapshotChanged.count(), 0); // all zero before and after
    EXPECT_EQ(mapFileCount(), 0);
}

TEST_F(LumenfoldStorageSettingsModelTest, ApplyingAModeShowsTheFiguresAndKeepsTheMessage)
{
    LumenfoldStorageSettingsModel model(manager);
    // This token is held to the end of the test. It makes the clearing fail and so leaves a
    // message to keep, and it also shows that applying a mode isn't blocked by a running tool.
    activity.insertToken(QUuid::createUuid(), PerformanceCacheFeature::duplicateFinder);
    model.clearPerformanceCache();
    ASSERT_TRUE(waitForOperation(model));
    // The message is optional, so it must be present here for the later comparison to mean
    // anything.
    const std::optional<QString> shown = model.message();
    ASSERT_TRUE(shown);

    placeMaps(4, 4 * MiB);
    model.applyPerformanceCacheModeNamed(QStringLiteral("minimal"));
    ASSERT_TRUE(waitForOperation(model));

    // Applying a mode refreshes the figures but neither replaces nor clears the message of the
    // earlier clearing.
    EXPECT_EQ(model.message(), shown);
    EXPECT_EQ(fingerprints->maximumPhysicalBytes(), 0);
    EXPECT_EQ(model.vevirOduzBytes(), 0);

    model.applyPerformanceCacheModeNamed(QStringLiteral("turbo"));
    // An unknown mode name starts no operation, so there is nothing to wait for.
    EXPECT_FALSE(model.isWorking());
}

TEST_F(LumenfoldStorageSettingsModelTest, StaysWorkingUntilTheLastOfTwoOperationsEnds)
{
    std::vector<std::function<void()>> pending;
    // The last argument replaces the background runner: work is only collected, and the test
    // decides when each piece runs.
    LumenfoldStorageSettingsModel model(manager, nullptr, [&](std::function<void()> work) { pending.push_back(work); });

    model.applyPerformanceCacheMode(PerformanceCacheMode::faster);
    model.clearPerformanceCache();
    // Both operations must be queued before either runs, or they would never overlap.
    ASSERT_EQ(pending.size(), 2u);

    pending[0]();
    ASSERT_TRUE(waitForOperation(model));
    // The first one has finished and reported, yet the second is still open. A plain flag would be
    // cleared here, so the model has to keep track of how many operations are outstanding.
    EXPECT_TRUE(model.isWorking());
    pending[1]();
    ASSERT_TRUE(waitForOperation(model));
    EXPECT_FALSE(model.isWorking());
}

TEST_F(LumenfoldStorageSettingsModelTest, WorkThatEndsAfterTheSettingsWindowClosedIsDropped)
{
    std::vector<std::function<void()>> pending;
    // Held by a pointer so that the test can destroy the model while its work is still waiting in
    // the list.
    auto model = std::make_unique<LumenfoldStorageSettingsModel>(
        manager, nullptr, [&](std::function<void()> work) { pending.push_back(work); });
    model->applyPerformanceCacheMode(PerformanceCacheMode::minimal);
    model.reset();

    ASSERT_EQ(pending.size(), 1u);
    // The work runs after the model is gone, so it may rely on the manager but not on the model.
    pending[0]();
    // Delivers any result posted to the event loop, which is where a late update would reach the
    // destroyed model.
    QCoreApplication::processEvents();
    // The manager still did its work; only showing it was dropped.
    EXPECT_EQ(fingerprints->maximumPhysicalBytes(), 0);
}

} // namespace
