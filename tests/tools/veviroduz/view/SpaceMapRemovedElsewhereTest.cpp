// What another tool removed comes off the Space Map whenever its map is on screen, a saved map
// reopened later included; and a folder the disk shows empty, unreadable or gone says so, with
// the size the disk gives it.

#include "tools/veviroduz/view/SpaceMapRemovalFixture.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/PathText.h"
#include "tools/veviroduz/VevirOduzScanEvent.h"
#include "tools/veviroduz/VevirOduzScanResult.h"
#include "tools/veviroduz/view/SpaceMapPlantedHome.h"
#include "tools/veviroduz/view/VevirOduzMapReopen.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <optional>

using namespace corvane;
using namespace corvane::test;

namespace {

// A planted home, its map and what the tools took from it, one for each case.
struct ElsewhereHome {
    // The bytes the disk's reader gives everything below the home folder's `relative`.
    qint64 measured(const QString& relative) const
    {
        return NativeTreeSizer(makeStandardDirectoryReader())
            .measure(pathBytes(disk.files.path(relative)))
            .allocatedBytes;
    }

    // A home with a film beside another, a cache folder, and two pictures, mapped as the disk's
    // walk measured them; the home a little larger, so that its rows never add up to more.
    VevirOduzMapHandle plantAndMap()
    {
        disk.files.addFile(QStringLiteral("Movies/caf\u00e9-film.mov"), 200 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral("Movies/holiday.mov"), 100 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral(".npm/_cacache/blob"), 60 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral(".npm/config"), 8 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral("Pictures/one.png"), 40 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral("Pictures/two.png"), 30 * 1024, HomeFixture::Allocation::Real);
        VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
        const auto folder = [&](const QString& relative, qint64 bytes) {
            builder.setMeasuredTotal(quint64(bytes),
                                     builder.nodeIndex(inPlantedHome(relative).split(QLatin1Char('/'))));
        };
        movies = measured(QStringLiteral("Movies"));
        cache = measured(QStringLiteral(".npm/_cacache"));
        npm = measured(QStringLiteral(".npm"));
        pictures = measured(QStringLiteral("Pictures"));
        homeBytes = measured(QString()) + 1'000'000;
        builder.setMeasuredTotal(quint64(homeBytes), builder.nodeIndex(plantedHomeFolder().split(QLatin1Char('/'))));
        folder(QStringLiteral("Movies"), movies);
        folder(QStringLiteral(".npm"), npm);
        folder(QStringLiteral(".npm/_cacache"), cache);
        folder(QStringLiteral("Pictures"), pictures);
        return builder.finish(QUuid::createUuid());
    }

    // Saved a minute ago, its scan begun ten minutes before that, and looked up as the page shows.
    void save(const VevirOduzMapHandle& map)
    {
        disk.snapshots.write(map);
        InventoryScanSession session;
        session.id = map.scanIdentifier();
        session.authorizedRootIdentifier = vevirOduzRootID;
        session.status = InventoryScanStatus::completed;
        session.completedAt = disk.clock.now().addSecs(-60);
        session.startedAt = session.completedAt->addSecs(-600);
        disk.inventory->setSessions({session});
    }

    // "Map my disk" with no map on screen: the saved map, through its frames.
    void reopen(VevirOduzToolViewModel& model)
    {
        model.requestScan();
        ASSERT_TRUE(model.isReopeningSavedMap());
        for (int frame = 1; frame <= VevirOduzMapReopen::frameCount; ++frame) {
            // Each frame is shown on this thread before its pause begins.
            ASSERT_TRUE(waitUntil([&] { return disk.clock.sleeperCount() >= 1; })) << frame;
            disk.clock.advance(VevirOduzMapReopen::frameInterval);
        }
        ASSERT_TRUE(waitUntil([&] { return model.hasMap() && !model.isLoadingDirectory(); }));
    }

    // The mark the saved map's file holds of the removals already off its sizes; none for a file
    // that cannot be read or holds none.
    std::optional<QDateTime> savedMark(const QUuid& scan)
    {
        try {
            return disk.snapshots.readSnapshot(disk.snapshots.snapshotPath(scan), scan).removalsTakenOffThrough();
        } catch (...) {
            return std::nullopt;
        }
    }

    // What Large & Old Files and Developer Files took: the film, the cache folder and a picture.
    RemovedPaths removeElsewhere()
    {
        const QStringList gone{disk.files.path(QStringLiteral("Movies/caf\u00e9-film.mov")),
                               disk.files.path(QStringLiteral(".npm/_cacache")),
                               disk.files.path(QStringLiteral("Pictures/one.png"))};
        for (const QString& path : gone) {
            const bool removed = QFile::remove(path) || QDir(path).removeRecursively();
            EXPECT_TRUE(removed) << qPrintable(path);
        }
        filmBytes = movies - measured(QStringLiteral("Movies"));
        pictureBytes = pictures - measured(QStringLiteral("Pictures"));
        return RemovedPaths(gone);
    }

    // The home's rows by name, its header and its row in the folder above, once every size has
    // settled to `left`.
    void expectHome(VevirOduzToolViewModel& model, qint64 left)
    {
        disk.show(plantedHomeFolder());
        EXPECT_TRUE(waitUntil([&] { return model.currentFolderBytes() == left; }))
            << model.currentFolderBytes() << " for " << left;
        EXPECT_EQ(disk.shown(QStringLiteral("Movies")).allocatedSize, movies - filmBytes);
        EXPECT_EQ(disk.shown(QStringLiteral(".npm")).allocatedSize, npm - cache);
        EXPECT_EQ(disk.shown(QStringLiteral("Pictures")).allocatedSize, pictures - pictureBytes);
        disk.show(QStringLiteral("Users"));
        EXPECT_EQ(disk.shown(QStringLiteral("tester")).allocatedSize, left);
    }

    SpaceMapRemovalDisk disk;
    qint64 homeBytes = 0;
    qint64 movies = 0;
    qint64 cache = 0;
    qint64 npm = 0;
    qint64 pictures = 0;
    qint64 filmBytes = 0;
    qint64 pictureBytes = 0;
};

TEST(SpaceMapRemovedElsewhereTest, WhatAnotherToolRemovedComesOffTheMapHeldOrReopenedLater)
{
    enum class When { beforeTheSavedMapOpens, whileTheMapIsHeldUnlisted };
    for (const When when : {When::beforeTheSavedMapOpens, When::whileTheMapIsHeldUnlisted}) {
        SCOPED_TRACE(int(when));
        ElsewhereHome home;
        const VevirOduzMapHandle map = home.plantAndMap();
        const qint64 mappedHome = home.homeBytes;
        home.save(map);
        VevirOduzToolViewModel& model = home.disk.make();
        model.handleAppear();
        ASSERT_TRUE(waitUntil([&] { return model.savedMap().has_value(); }));

        if (when == When::beforeTheSavedMapOpens) {
            // The page was never opened on a map: nothing is held when the removals are told.
            model.forgetRemoved(home.removeElsewhere());
            home.reopen(model);
        } else {
            home.reopen(model);
            model.forgetRemoved(home.removeElsewhere());
        }
        const qint64 left = mappedHome - home.filmBytes - home.cache - home.pictureBytes;
        home.expectHome(model, left);

        // The map dropped and the saved one opened again in this run: they stay off.
        model.startOver();
        model.handleAppear();
        ASSERT_TRUE(waitUntil([&] { return model.savedMap().has_value(); }));
        home.reopen(model);
        home.expectHome(model, left);
    }
}

TEST(SpaceMapRemovedElsewhereTest, ASpaceMapOfItsOwnRemovalOpenedAgainLaterStillLacksIt)
{
    ElsewhereHome home;
    const VevirOduzMapHandle map = home.plantAndMap();
    home.save(map);
    VevirOduzToolViewModel& model = home.disk.make();
    model.handleAppear();
    ASSERT_TRUE(waitUntil([&] { return model.savedMap().has_value(); }));
    home.reopen(model);
    home.disk.show(inPlantedHome(QStringLiteral("Movies")));
    model.toggleItem(inPlantedHome(QStringLiteral("Movies/holiday.mov")));
    ASSERT_EQ(model.selectedCount(), 1);
    ASSERT_TRUE(home.disk.waitForMove(model.moveSelectedItems(false, true)));
    ASSERT_FALSE(QFileInfo::exists(home.disk.files.path(QStringLiteral("Movies/holiday.mov"))));
    const qint64 holiday = home.movies - home.measured(QStringLiteral("Movies"));

    model.startOver();
    model.handleAppear();
    ASSERT_TRUE(waitUntil([&] { return model.savedMap().has_value(); }));
    home.reopen(model);
    home.disk.show(plantedHomeFolder());
    EXPECT_TRUE(waitUntil([&] { return model.currentFolderBytes() == home.homeBytes - holiday; }))
        << model.currentFolderBytes();
    EXPECT_EQ(home.disk.shown(QStringLiteral("Movies")).allocatedSize, home.movies - holiday);
}

TEST(SpaceMapRemovedElsewhereTest, TheSavedMapLacksWhatWentAfterARelaunchAndSaysWhenItWasMapped)
{
    enum class When { withThePageNeverShown, whileTheSavedMapIsOnScreen };
    for (const When when : {When::withThePageNeverShown, When::whileTheSavedMapIsOnScreen}) {
        SCOPED_TRACE(int(when));
        ElsewhereHome home;
        const VevirOduzMapHandle map = home.plantAndMap();
        home.save(map);
        const QDateTime mappedAt = home.disk.clock.now().addSecs(-60);
        VevirOduzToolViewModel& model = home.disk.make();
        if (when == When::whileTheSavedMapIsOnScreen) {
            model.handleAppear();
            ASSERT_TRUE(waitUntil([&] { return model.savedMap().has_value(); }));
            home.reopen(model);
        }
        // Told in two announcements at once: the second must not undo what the first saved.
        const RemovedPaths removed = home.removeElsewhere();
        const QString film = home.disk.files.path(QStringLiteral("Movies/caf\u00e9-film.mov"));
        model.forgetRemoved(RemovedPaths(QStringList{film}));
        QStringList others(removed.paths().cbegin(), removed.paths().cend());
        others.removeAll(film);
        model.forgetRemoved(RemovedPaths(others));
        ASSERT_TRUE(waitUntil([&] { return home.savedMark(map.scanIdentifier()).has_value(); }));

        VevirOduzToolViewModel& relaunched = home.disk.relaunch();
        relaunched.handleAppear();
        ASSERT_TRUE(waitUntil([&] { return relaunched.savedMap().has_value(); }));
        home.reopen(relaunched);
        const qint64 left = home.homeBytes - home.filmBytes - home.cache - home.pictureBytes;
        EXPECT_EQ(relaunched.mappedTotalBytes(), left);
        EXPECT_EQ(relaunched.mappedAt(), mappedAt);
        EXPECT_EQ(relaunched.loadedScanIdentifier(), map.scanIdentifier());
        home.expectHome(relaunched, left);
    }
}

TEST(SpaceMapRemovedElsewhereTest, AMapSavedAfterRemovalsWereHeardDuringItsScanLosesThemOnceTheScanEnds)
{
    ElsewhereHome home;
    SpaceMapRemovalDisk& disk = home.disk;
    const VevirOduzMapHandle map = home.plantAndMap();
    VevirOduzToolViewModel& model = disk.make();
    model.startScan();
    // Heard before the engine saved anything: there is no saved map to lower yet.
    model.forgetRemoved(home.removeElsewhere());
    // The engine saves the map as its walk found it and completes the session, then says so.
    home.save(map);
    VevirOduzScanEventQueue& events = disk.scanner->last();
    events.publishMap(disk.mapCache, map.scanIdentifier(), map);
    events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
    VevirOduzScanResult result;
    result.scanIdentifier = map.scanIdentifier();
    result.volume = disk.volumes->volume;
    result.completedAt = disk.clock.now();
    events.send(VevirOduzScanEvent::completed(result));
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == VevirOduzToolViewModel::State::completed; }));
    ASSERT_TRUE(waitUntil([&] { return home.savedMark(map.scanIdentifier()).has_value(); }));

    VevirOduzToolViewModel& relaunched = disk.relaunch();
    relaunched.handleAppear();
    ASSERT_TRUE(waitUntil([&] { return relaunched.savedMap().has_value(); }));
    home.reopen(relaunched);
    home.expectHome(relaunched, home.homeBytes - home.filmBytes - home.cache - home.pictureBytes);
}

TEST(SpaceMapRemovedElsewhereTest, WhatTheSavedMapLacksAlreadyIsNotTakenOffItAgainInTheSameRun)
{
    ElsewhereHome home;
    const VevirOduzMapHandle map = home.plantAndMap();
    home.save(map);
    VevirOduzToolViewModel& model = home.disk.make();
    model.forgetRemoved(home.removeElsewhere());
    ASSERT_TRUE(waitUntil([&] { return home.savedMark(map.scanIdentifier()).has_value(); }));
    corvane::backgroundPool().waitForDone();
    const qint64 left = home.homeBytes - home.filmBytes - home.cache - home.pictureBytes;

    // The run's own list still holds the removals; the lowered file says it lacks them already,
    // so the folder of the film is not read again to take it off once more.
    const QByteArray movies = pathBytes(home.disk.files.path(QStringLiteral("Movies")));
    std::atomic<int> moviesListed = 0;
    home.disk.reader->beforeListing = [&](const QByteArray& folder) {
        if (folder == movies)
            ++moviesListed;
    };
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        model.startOver();
        model.handleAppear();
        ASSERT_TRUE(waitUntil([&] { return model.savedMap().has_value(); }));
        home.reopen(model);
        EXPECT_EQ(model.mappedTotalBytes(), left);
        home.expectHome(model, left);
        corvane::backgroundPool().waitForDone();
        EXPECT_EQ(moviesListed, 0);
    }
    home.disk.reader->beforeListing = nullptr;
}

TEST(SpaceMapRemovedElsewhereTest, AFolderSaysWhatTheDiskShowedOfItAndHoldsWhatTheDiskGivesIt)
{
    using Reading = VevirOduzFolderReading;
    enum class Disk { emptiedByHand, refused, gone };
    const struct {
        Disk disk;
        Reading reading;
        bool sizedByTheDisk;
    } cases[] = {
        {Disk::emptiedByHand, Reading::read, true},
        {Disk::refused, Reading::unreadable, false},
        {Disk::gone, Reading::gone, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.disk));
        ElsewhereHome home;
        SpaceMapRemovalDisk& disk = home.disk;
        const VevirOduzMapHandle map = home.plantAndMap();
        VevirOduzToolViewModel& model = disk.make();
        disk.completeScan(map);
        const QString moviesPath = disk.files.path(QStringLiteral("Movies"));
        switch (c.disk) {
        case Disk::emptiedByHand:
            for (const QString& name : QDir(moviesPath).entryList(QDir::Files))
                ASSERT_TRUE(QFile::remove(moviesPath + QLatin1Char('/') + name));
            break;
        case Disk::refused:
            disk.reader->failures.insert(pathBytes(moviesPath), EACCES);
            break;
        case Disk::gone:
            ASSERT_TRUE(QDir(moviesPath).removeRecursively());
            break;
        }
        disk.show(inPlantedHome(QStringLiteral("Movies")));
        EXPECT_TRUE(model.entries().isEmpty());
        EXPECT_EQ(model.folderReading(), c.reading);
        EXPECT_EQ(model.currentFolderBytes(), c.sizedByTheDisk ? 0 : home.movies);
        EXPECT_EQ(model.hasOperationError(), c.disk != Disk::emptiedByHand) << qPrintable(model.operationErrorText());
        if (c.disk == Disk::emptiedByHand) {
            // Its row one level up says the same, and so does the home.
            disk.show(plantedHomeFolder());
            EXPECT_EQ(disk.shown(QStringLiteral("Movies")).allocatedSize, 0);
            EXPECT_EQ(model.currentFolderBytes(), home.homeBytes - home.movies);
        }
    }
}

} // namespace
