// What goes to the Trash stays on the disk: the Space Map shows it under the Trash with its size,
// every folder above it keeps it, and the saved map reopened after a relaunch says the same.

#include "tools/veviroduz/view/SpaceMapRemovalFixture.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/veviroduz/view/SpaceMapPlantedHome.h"
#include "tools/veviroduz/view/VevirOduzMapReopen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

using namespace corvane;
using namespace corvane::test;

namespace {

// Relative to the home, so it needs inPlantedHome() before it can name a folder of the map.
const QString trashFiles = QStringLiteral(".local/share/Trash/files");

// A planted home mapped whole, every folder measured as the disk holds it, and saved as the
// last scan; the tools then move or delete some of it.
struct TrashHome {
    // Without `trashExists` the saved map knows no Trash folder at all, so a later move has to
    // bring one into it. Everything must be planted before the builder runs, because the map takes
    // its totals from the disk.
    explicit TrashHome(bool trashExists)
    {
        // These sizes are only nominal. The checks compare allocated bytes measured on the disk,
        // which a file system may round up to whole blocks.
        disk.files.addFile(QStringLiteral("Movies/film.mov"), 200 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral("Movies/kept.mov"), 50 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral("Projects/Old/a.bin"), 120 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral("Projects/Old/deep/b.bin"), 30 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral("Pictures/IMG_6.jpg"), 80 * 1024, HomeFixture::Allocation::Real);
        disk.files.addFile(QStringLiteral(".local/share/kept.db"), 4 * 1024, HomeFixture::Allocation::Real);
        disk.files.addApplication(
            {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
        disk.files.addFile(QStringLiteral("Library/Preferences/com.example.viewer.plist"), 12 * 1024,
                           HomeFixture::Allocation::Real);
        if (trashExists) {
            disk.files.addFile(QStringLiteral(".local/share/Trash/files/earlier.txt"), 8 * 1024,
                               HomeFixture::Allocation::Real);
            // A freedesktop.org Trash keeps the moved items in "files" and a record of each in
            // "info", so both are planted.
            disk.files.addDirectory(disk.files.path(QStringLiteral(".local/share/Trash/info")));
        }
        VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
        // The root node gets the total of the whole disk; the loop then sets a total for each
        // folder below it.
        builder.setMeasuredTotal(quint64(measuredOnDisk(QString(), false)), 0);
        // Without QDir::Hidden the iterator would skip ".local", and the Trash below it would be
        // missing from the map.
        QDirIterator folders(disk.files.rootPath(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                             QDirIterator::Subdirectories);
        while (folders.hasNext()) {
            const QString relative = QDir(disk.files.rootPath()).relativeFilePath(folders.next());
            builder.setMeasuredTotal(quint64(measuredOnDisk(relative, false)),
                                     builder.nodeIndex(relative.split(QLatin1Char('/'))));
        }
        map = builder.finish(QUuid::createUuid());
        disk.snapshots.write(map);
        InventoryScanSession session;
        // The session takes its id from the map, so the stored scan and the saved map name the
        // same scan.
        session.id = map.scanIdentifier();
        session.authorizedRootIdentifier = vevirOduzRootID;
        session.status = InventoryScanStatus::completed;
        // Times come from the test clock: the scan ended 60 seconds ago and began 660 seconds ago.
        session.completedAt = disk.clock.now().addSecs(-60);
        session.startedAt = session.completedAt->addSecs(-600);
        disk.inventory->setSessions({session});
    }

    // The bytes below the folder at `relative` (below the disk's root, or the home), as the
    // disk's reader measures them now.
    qint64 measuredOnDisk(const QString& relative, bool inHome = true) const
    {
        // An empty path below the disk's root is handled apart, so that no slash is added to the
        // end of the root.
        const QString path = inHome
            ? disk.files.path(relative)
            : (relative.isEmpty() ? disk.files.rootPath() : disk.files.rootPath() + QLatin1Char('/') + relative);
        // Reads the disk anew on each call. A size wanted from before a removal must therefore be
        // taken and kept before it.
        return NativeTreeSizer(makeStandardDirectoryReader()).measure(pathBytes(path)).allocatedBytes;
    }

    // "Map my disk" with no map on screen: the saved map, through its frames.
    void reopen(VevirOduzToolViewModel& model)
    {
        model.handleAppear();
        // The saved map has to be there before the request, which is then expected to reopen it
        // and not to start a scan; the check after the request holds it to that.
        ASSERT_TRUE(waitUntil([&] { return model.savedMap().has_value(); }));
        model.requestScan();
        ASSERT_TRUE(model.isReopeningSavedMap());
        for (int frame = 1; frame <= VevirOduzMapReopen::frameCount; ++frame) {
            // Time moves only by hand here. Each step waits until something sleeps on the clock,
            // so that the advance has a frame to wake.
            ASSERT_TRUE(waitUntil([&] { return disk.clock.sleeperCount() >= 1; })) << frame;
            disk.clock.advance(VevirOduzMapReopen::frameInterval);
        }
        ASSERT_TRUE(waitUntil([&] { return model.hasMap() && !model.isLoadingDirectory(); }));
    }

    // Another tool's move to the Trash through the shared trash service, told as the tools tell it.
    void moveElsewhere(VevirOduzToolViewModel& model, const QStringList& relatives)
    {
        // The move has to take place on the disk itself, since the checks later measure the Trash
        // folder and not a list of calls.
        UserSelectedFileTrashService service(UserSelectedFileTrashService::hostMoveToTrash(),
                                             UserSelectedFileTrashService::hostRemovePermanently(), true);
        // The root is the whole disk and not the home, which is why each item's relative path goes
        // through inPlantedHome() while its URL is built from the full path.
        const AuthorizedScanRoot root =
            makeVevirOduzRoot(QStringLiteral("Data"), disk.files.rootPath(), disk.clock.now());
        QList<UserSelectedFileItem> items;
        QStringList moved;
        for (const QString& relative : relatives) {
            UserSelectedFileItem item;
            item.id = relative;
            item.url = QUrl::fromLocalFile(disk.files.path(relative));
            item.relativePath = inPlantedHome(relative);
            item.authorizedRootIdentifier = root.id;
            items.append(item);
            moved.append(disk.files.path(relative));
        }
        const UserSelectedFileTrashResult result = service.remove(items, {root}, RemovalMode::moveToTrash);
        // Comparing the counts makes a partial move fail too, with the service's reasons in the
        // message.
        ASSERT_EQ(result.movedItemIdentifiers.size(), relatives.size()) << result.failures.join(u'\n').toStdString();
        // The model is told only after the files have moved, and by their former full paths.
        model.forgetRemoved(RemovedPaths(moved));
    }

    // The Space Map's own removal of the items, ticked where they are listed.
    void moveHere(VevirOduzToolViewModel& model, const QStringList& relatives)
    {
        for (const QString& relative : relatives) {
            // Showing the next item's parent leaves the folder of the one before, so the count
            // after the loop also proves that ticks outlast a change of folder.
            disk.show(SpaceMapSelection::parentPath(inPlantedHome(relative)));
            model.toggleItem(inPlantedHome(relative));
        }
        ASSERT_EQ(model.selectedCount(), relatives.size());
        ASSERT_TRUE(disk.waitForMove(model.moveSelectedItems(false, true)));
        ASSERT_EQ(model.moveReceipt()->itemCount, relatives.size());
    }

    // The folder's row in its parent's listing and its own header give what the disk holds in it,
    // and its rows add up to that too.
    void expectTrue(VevirOduzToolViewModel& model, const QString& relative)
    {
        SCOPED_TRACE(relative.toStdString());
        // Measured once, so the wait below has a fixed target while the model catches up.
        const qint64 onDisk = measuredOnDisk(relative);
        // An empty `relative` means the home itself.
        const QString path = relative.isEmpty() ? plantedHomeFolder() : inPlantedHome(relative);
        disk.show(SpaceMapSelection::parentPath(path));
        EXPECT_TRUE(waitUntil([&] {
            // Shown again on each try, so the row is read from a new listing and not from one made
            // before the update arrived.
            disk.show(SpaceMapSelection::parentPath(path));
            return disk.shown(path.section(QLatin1Char('/'), -1)).allocatedSize == onDisk;
        })) << disk.shown(path.section(QLatin1Char('/'), -1)).allocatedSize
            << " for " << onDisk;
        disk.show(path);
        EXPECT_EQ(model.currentFolderBytes(), onDisk);
        // Summed apart from the header because the two can disagree: one stale row would leave the
        // header right and the sum wrong.
        qint64 rows = 0;
        for (const VevirOduzItem& item : model.entries())
            rows = saturatingAdd(rows, item.allocatedSize);
        EXPECT_EQ(rows, onDisk);
    }

    SpaceMapRemovalDisk disk;
    VevirOduzMapHandle map;
};

// Each case measures a newly planted home, removes something from it in one way, and then compares
// map and disk twice: in the running model and after a relaunch. Sizes of what is removed come
// from before the removal, or from the drop it causes.
TEST(SpaceMapTrashTest, WhatWentToTheTrashShowsUnderItAndEveryFolderAboveStillHoldsIt)
{
    enum class Removal { movedElsewhere, movedElsewhereIntoANewTrash, movedHere, appMovedHere, deletedElsewhere };
    const struct {
        const char* name;
        Removal removal;
    } cases[] = {
        {"another tool moves a file and a folder to the Trash", Removal::movedElsewhere},
        {"another tool moves a folder to a Trash made since the map", Removal::movedElsewhereIntoANewTrash},
        {"the Space Map moves a file and a folder to the Trash", Removal::movedHere},
        {"the Space Map moves an application and its data to the Trash", Removal::appMovedHere},
        {"another tool deletes a file for good", Removal::deletedElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the new-Trash case starts without one; the cases share no files, as each plants its
        // own home.
        TrashHome home(c.removal != Removal::movedElsewhereIntoANewTrash);
        VevirOduzToolViewModel& model = home.disk.make();
        home.reopen(model);
        const qint64 homeBefore = home.measuredOnDisk(QString());
        const qint64 moviesBefore = home.measuredOnDisk(QStringLiteral("Movies"));
        const qint64 recordsBefore = home.measuredOnDisk(QStringLiteral(".local/share/Trash/info"));
        const qint64 old = home.measuredOnDisk(QStringLiteral("Projects/Old"));
        // Applications lie below the disk's root and outside the home, hence the `false`.
        const qint64 app = home.measuredOnDisk(QStringLiteral("Applications/Viewer.app"), false);
        // The viewer's settings file is the only one planted here, so the folder's size before the
        // move serves as the expected size of that file in the Trash.
        const qint64 preferences = home.measuredOnDisk(QStringLiteral("Library/Preferences"));
        QStringList inTrash;
        switch (c.removal) {
        case Removal::movedElsewhere:
            home.moveElsewhere(model, {QStringLiteral("Movies/film.mov"), QStringLiteral("Projects/Old")});
            inTrash = {QStringLiteral("film.mov"), QStringLiteral("Old")};
            break;
        case Removal::movedElsewhereIntoANewTrash:
            home.moveElsewhere(model, {QStringLiteral("Projects/Old")});
            inTrash = {QStringLiteral("Old")};
            break;
        case Removal::movedHere:
            home.moveHere(model, {QStringLiteral("Movies/film.mov"), QStringLiteral("Projects/Old")});
            inTrash = {QStringLiteral("film.mov"), QStringLiteral("Old")};
            break;
        case Removal::appMovedHere:
            home.disk.show(QStringLiteral("Applications"));
            model.toggleItem(QStringLiteral("Applications/Viewer.app"));
            // Ticking an application starts a check that runs on its own; the move waits for its
            // end.
            ASSERT_TRUE(waitUntil([&] { return !model.isCheckingSelectedApps(); }));
            ASSERT_TRUE(home.disk.waitForMove(model.moveSelectedItems(false, true)));
            // Only the application was ticked, so the receipt counts 1, although its settings file
            // goes to the Trash as well.
            ASSERT_EQ(model.moveReceipt()->itemCount, 1);
            ASSERT_TRUE(QFileInfo::exists(home.disk.inTrash(QStringLiteral("com.example.viewer.plist"))));
            inTrash = {QStringLiteral("Viewer.app"), QStringLiteral("com.example.viewer.plist")};
            break;
        case Removal::deletedElsewhere:
            ASSERT_TRUE(QFile::remove(home.disk.files.path(QStringLiteral("Movies/film.mov"))));
            // Nothing reached the Trash, so `inTrash` stays empty and the checks by name are
            // skipped.
            model.forgetRemoved(RemovedPaths(QStringList{home.disk.files.path(QStringLiteral("Movies/film.mov"))}));
            break;
        }
        // Only the Trash's records of what it holds are new on the disk; what was deleted is gone.
        const qint64 film = moviesBefore - home.measuredOnDisk(QStringLiteral("Movies"));
        const qint64 records = home.measuredOnDisk(QStringLiteral(".local/share/Trash/info")) - recordsBefore;
        // A move inside the home leaves its total alone except for the new records: the film
        // leaves Movies and counts under the Trash. The application comes from outside, so the
        // home grows by its size too.
        const qint64 fromElsewhere = c.removal == Removal::appMovedHere ? app : 0;
        EXPECT_EQ(home.measuredOnDisk(QString()),
                  c.removal == Removal::deletedElsewhere ? homeBefore - film : homeBefore + records + fromElsewhere);
        // `film` is the drop in Movies, so it is zero in cases that leave Movies alone; those
        // cases do not look it up.
        const QHash<QString, qint64> trashedSizes{{QStringLiteral("film.mov"), film},
                                                  {QStringLiteral("Old"), old},
                                                  {QStringLiteral("Viewer.app"), app},
                                                  {QStringLiteral("com.example.viewer.plist"), preferences}};

        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "on screen" : "reopened after a relaunch");
            // relaunch() is called in the second run only. That run starts from the saved map, so
            // it passes only if the removal was carried into what is reopened.
            VevirOduzToolViewModel& shown = run == 0 ? model : home.disk.relaunch();
            if (run == 1)
                home.reopen(shown);
            // The disk's root comes first: its total also covers the Applications folder, which
            // the home's total leaves out.
            home.disk.show(QString());
            EXPECT_TRUE(waitUntil([&] { return shown.currentFolderBytes() == home.measuredOnDisk(QString(), false); }))
                << shown.currentFolderBytes() << " for " << home.measuredOnDisk(QString(), false);
            // Takes in the folders that lose items and every step from the home down to the
            // Trash's files, so a size moved to the wrong level shows up at that level.
            for (const QString& folder :
                 {QString(), QStringLiteral("Movies"), QStringLiteral("Projects"), QStringLiteral("Library"),
                  QStringLiteral(".local"), QStringLiteral(".local/share"), QStringLiteral(".local/share/Trash"),
                  trashFiles})
                home.expectTrue(shown, folder);
            for (const QString& name : std::as_const(inTrash)) {
                home.disk.show(inPlantedHome(trashFiles));
                // value() gives 0 for an unknown name, so a name added to `inTrash` needs an entry
                // in `trashedSizes` as well.
                EXPECT_EQ(home.disk.shown(name).allocatedSize, trashedSizes.value(name)) << name.toStdString();
            }
            // Looks one level inside the moved folder: its subfolder must still open under the
            // Trash and hold b.bin, not just count towards the total of "Old".
            if (inTrash.contains(QStringLiteral("Old")))
                home.expectTrue(shown, trashFiles + QStringLiteral("/Old/deep"));
        }
    }
}

} // namespace
