/*
 * Drives removal from a disk-usage map against planted files and checks what the view model says
 * against what is on the disk. A test plants files, builds the model with make(), feeds it a map
 * of folder sizes with completeScan(), puts a folder on screen with show(), ticks items by id and
 * calls moveSelectedItems(). That call hands back a future, so receipts, ticks, sizes and files
 * are compared after waitForMove(). Its first argument chooses permanent deletion over the Trash.
 * The helpers at the top read the real files, so a wrong claim by the model shows up as a
 * mismatch.
 */
#include "tools/veviroduz/view/SpaceMapRemovalFixture.h"

#include "access/AuthorizedScanRootError.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "support/AllocatedBytes.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/veviroduz/view/SpaceMapPlantedHome.h"
#include "tools/veviroduz/view/VevirOduzFolderReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <atomic>
#include <string>

using namespace corvane;
using namespace corvane::test;

namespace {

// A file that cannot be opened gives a marker text, not an empty array, so a tree comparison can
// tell it apart from a file that is really empty.
QByteArray removalTestContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Every file below a folder with its contents, by path below it.
QMap<QString, QByteArray> removalTestTree(const QString& folder)
{
    // A QMap is sorted by key, so comparing two trees does not depend on the order in which the
    // disk lists its entries.
    QMap<QString, QByteArray> tree;
    const QDir root(folder);
    // Hidden entries are included so that dot files count too; leaving out "." and ".." keeps the
    // recursion from walking into the folder itself or its parent.
    for (const QFileInfo& entry : root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir()) {
            // A folder adds no key of its own, just its files under a prefixed path: Stuff2 with
            // inner/deep.bin gives the key "inner/deep.bin". An empty folder therefore leaves no
            // trace in the result.
            const QMap<QString, QByteArray> below = removalTestTree(entry.filePath());
            for (auto it = below.cbegin(); it != below.cend(); ++it)
                tree.insert(entry.fileName() + QLatin1Char('/') + it.key(), it.value());
        } else {
            tree.insert(entry.fileName(), removalTestContents(entry.filePath()));
        }
    }
    return tree;
}

bool removalTestEntryExists(const QString& path)
{
    // QFileInfo::exists() follows a link and is false when the target is gone, so the link itself
    // is asked for as well. A dangling link still counts as an entry.
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

class SpaceMapRemovalTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so no planted file or tick carries
    // over from one test to the next.
    SpaceMapRemovalDisk disk;
};

// The item's kind and place decide whether it can be ticked, through classifySafety(). Toggling an
// item that may not be ticked must do nothing, so the same two toggles run for the allowed and the
// refused cases.
TEST_F(SpaceMapRemovalTest, OnlyTheUsersOwnFilesAndFoldersAndApplicationsCanBeTicked)
{
    VevirOduzToolViewModel& model = disk.make();
    const QString root = disk.files.rootPath() + QLatin1Char('/');
    const struct {
        const char* what;
        QString path; // below the disk
        VevirOduzItemKind kind;
        bool selectable;
    } cases[] = {
        {"a personal file", inPlantedHome("Documents/report.pdf"), VevirOduzItemKind::file, true},
        {"a personal folder", inPlantedHome("Old"), VevirOduzItemKind::directory, true},
        {"an application", "Applications/Viewer.app", VevirOduzItemKind::directory, true},
        {"a cache folder, handed to System Junk", inPlantedHome("Library/Caches/com.example"),
         VevirOduzItemKind::directory, false},
        {"a hidden file", inPlantedHome(".zshrc"), VevirOduzItemKind::file, false},
        {"a link", inPlantedHome("Documents/shortcut"), VevirOduzItemKind::symbolicLink, false},
        {"the home folder", plantedHomeFolder(), VevirOduzItemKind::directory, false},
        {"another user's file", "Users/guest/notes.txt", VevirOduzItemKind::file, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VevirOduzItem item;
        item.id = c.path;
        item.relativePath = c.path;
        // Takes the part after the last slash, so "Users/guest/notes.txt" is shown as "notes.txt".
        item.displayName = c.path.section(QLatin1Char('/'), -1);
        item.kind = c.kind;
        // The root already ends in a slash, so the path is simply appended. Folders get a trailing
        // slash and files and links do not: Applications/Viewer.app ends as ".../Viewer.app/".
        item.url = QUrl::fromLocalFile(root + c.path
                                       + (c.kind == VevirOduzItemKind::directory ? QStringLiteral("/") : QString()));
        // Risk and handoff come from the classifier and are not written into the table, so the
        // check covers the classification and the selection rule together.
        const VevirOduzItemSafety safety = VevirOduzItem::classifySafety(item.url, item.kind, disk.files.homePath());
        item.risk = safety.risk;
        item.handoff = safety.handoff;

        EXPECT_EQ(model.canSelect(item), c.selectable);
        // The first toggle ticks a selectable item and must leave a refused one unticked. The
        // second brings both back to unticked, which the shared model needs before the next case
        // starts.
        model.toggleSelection(item);
        EXPECT_EQ(model.isItemSelected(item.id), c.selectable);
        model.toggleSelection(item);
        EXPECT_FALSE(model.isItemSelected(item.id));
        EXPECT_TRUE(model.selectedItems().isEmpty());
    }
}

// Ticks are held by item id and not by row, so showing another folder neither drops them nor stops
// an item from being unticked from there.
TEST_F(SpaceMapRemovalTest, TicksOutliveTheFolderOnScreenAndAreListedLargestFirst)
{
    disk.files.addFile(QStringLiteral("Downloads/small.zip"), QByteArray(10, 's'));
    disk.files.addFile(QStringLiteral("Downloads/large.iso"), QByteArray(200000, 'l'));
    disk.files.addFile(QStringLiteral("Projects/notes.txt"), QByteArray(300, 'n'));
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(spaceMapOfFolders({{inPlantedHome("Downloads"), 300000}, {inPlantedHome("Projects"), 700}}));
    // The spy is made after the scan, so it counts the signals of the toggles alone: small.zip on,
    // large.iso on, notes.txt on and small.zip off make the 4 expected below.
    QSignalSpy changes(&model, &VevirOduzToolViewModel::selectionChanged);

    disk.show(inPlantedHome("Downloads"));
    // The row has to be taken while Downloads is on screen, because shown() looks it up by name in
    // the folder being shown.
    const VevirOduzItem large = disk.shown(QStringLiteral("large.iso"));
    model.toggleItem(inPlantedHome("Downloads/small.zip"));
    model.toggleItem(large.id);
    disk.show(inPlantedHome("Projects"));
    const VevirOduzItem notes = disk.shown(QStringLiteral("notes.txt"));
    model.toggleItem(notes.id);
    // Ticked in another folder, unticked by id from here.
    model.toggleItem(inPlantedHome("Downloads/small.zip"));

    EXPECT_EQ(model.selectedItems(), (QList<VevirOduzItem>{large, notes}));
    // An item counts with the larger of its logical and allocated size. For notes.txt, 300 bytes
    // stored in a 4096-byte block would count 4096, while large.iso counts at least its 200000
    // logical bytes.
    EXPECT_EQ(model.selectedBytes(),
              std::max(large.logicalSize, large.allocatedSize) + std::max(notes.logicalSize, notes.allocatedSize));
    EXPECT_EQ(changes.count(), 4);
    EXPECT_TRUE(model.selectedApps().isEmpty());
}

// Two figures are at work here. The receipt reports what the folder held on the disk when it went,
// while the folder sizes lose the figure the map had given it, so that a parent and its children
// still add up.
TEST_F(SpaceMapRemovalTest, AFolderMovedToTheTrashGivesAReceiptOfWhatItHeldAndTheFoldersListedAgain)
{
    disk.files.addFile(QStringLiteral("Old/a.txt"), "first");
    disk.files.addFile(QStringLiteral("Old/b.txt"), "second");
    disk.files.addFile(QStringLiteral("Old/c.txt"), "third");
    // Not empty on the disk, so its mapped size stands once it is read.
    disk.files.addFile(QStringLiteral("Projects/kept.txt"), "kept");
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(spaceMapOfFolders({{inPlantedHome("Old"), 48000}, {inPlantedHome("Projects"), 10000}}));
    disk.show(QString());
    // The headers of the volume and the home are noted before the removal, because the checks at
    // the end compare against them less 48000.
    const qint64 volumeBytes = model.currentFolderBytes();
    disk.show(plantedHomeFolder());
    const qint64 homeBytes = model.currentFolderBytes();
    // Old at 48000 and Projects at 10000 make 58000, the least the home can show.
    ASSERT_GE(homeBytes, 58000);
    model.toggleItem(inPlantedHome("Old"));
    // A file inside the ticked folder goes with it.
    disk.show(inPlantedHome("Old"));
    // The ticked folder and this file inside it must come out as one removed item in the receipt,
    // not two, and without the file's bytes being added a second time.
    model.toggleItem(inPlantedHome("Old/a.txt"));
    disk.show(inPlantedHome("Projects"));
    // The home's listing has to be cached at this point, or the later check that the removal
    // dropped it would prove nothing.
    ASSERT_TRUE(disk.viewModel->directoryCache().items(plantedHomeFolder()).has_value());
    // The count is atomic because the listing hook runs on a worker while the test thread reads
    // it.
    std::atomic<int> projectsListings = 0;
    // The hook is set after Projects was first shown, so that listing is not counted. It receives
    // the folder as encoded bytes, so the path is encoded once here for the comparison.
    disk.reader->beforeListing =
        [&, projects = QFile::encodeName(disk.files.path(QStringLiteral("Projects")))](const QByteArray& folder) {
            if (folder == projects)
                ++projectsListings;
        };

    // A file of the folder goes by hand after the map: the folder frees what it still holds.
    ASSERT_TRUE(QFile::remove(disk.files.path(QStringLiteral("Old/c.txt"))));
    // Measured after c.txt has gone and before the move, as the folder is no longer at this path
    // afterwards.
    const qint64 held = test::allocatedTreeBytes({disk.files.path(QStringLiteral("Old"))});
    // The two figures must differ, or the receipt check could not tell the measured size from the
    // mapped one.
    ASSERT_LT(held, 48000);

    const QFuture<void> move = model.moveSelectedItems(false, true);
    ASSERT_TRUE(disk.waitForMove(move));

    // The receipt's fields are, in order: items removed, bytes freed, items skipped, whether it
    // was permanent, and the reasons for the skips.
    EXPECT_EQ(model.moveReceipt(), (VevirOduzMoveReceipt{1, held, 0, false, {}}));
    EXPECT_FALSE(model.operationError().has_value());
    EXPECT_TRUE(model.selectedItems().isEmpty());
    EXPECT_FALSE(removalTestEntryExists(disk.files.path(QStringLiteral("Old"))));
    EXPECT_EQ(removalTestTree(disk.inTrash(QStringLiteral("Old"))),
              (QMap<QString, QByteArray>{{"a.txt", "first"}, {"b.txt", "second"}}));
    // The home's listing is gone; the folder on screen is listed again from the disk.
    EXPECT_FALSE(model.directoryCache().items(plantedHomeFolder()).has_value());
    // The new listing arrives in the background, so the count and the cache are checked after
    // loading has ended.
    ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    EXPECT_EQ(projectsListings, 1);
    EXPECT_TRUE(model.directoryCache().items(inPlantedHome("Projects")).has_value());
    // The folders' sizes lose what went from inside them, as their item counts do.
    EXPECT_EQ(model.currentFolderBytes(), 10000);
    disk.show(plantedHomeFolder());
    // The header loses the mapped 48000 and not the smaller measured size. Taking off just the
    // measured bytes would leave the home showing space for a folder that is gone.
    EXPECT_EQ(model.currentFolderBytes(), homeBytes - 48000);
    disk.show(QString());
    EXPECT_EQ(model.currentFolderBytes(), volumeBytes - 48000);
}

// After a removal a folder's row in its parent's list and its own header give one figure, on
// every level above what went; removing the folder itself later counts what went from it once.
TEST_F(SpaceMapRemovalTest, AFoldersRowAndItsHeaderLoseTheSameBytesAfterARemoval)
{
    disk.files.addFile(QStringLiteral("Projects/Old/a.txt"), QByteArray(3000, 'a'));
    disk.files.addFile(QStringLiteral("Projects/Old/b.txt"), "second");
    disk.files.addFile(QStringLiteral("Projects/Keep/c.txt"), "third");
    VevirOduzToolViewModel& model = disk.make();
    // The figures nest: Projects at 70000 is Old at 60000 plus Keep at 10000, so a removal inside
    // Old can be followed through the levels above it.
    disk.completeScan(spaceMapOfFolders({{inPlantedHome("Projects"), 70000},
                                         {inPlantedHome("Projects/Old"), 60000},
                                         {inPlantedHome("Projects/Keep"), 10000}}));
    disk.show(plantedHomeFolder());
    const qint64 homeBytes = model.currentFolderBytes();
    disk.show(inPlantedHome("Projects/Old"));
    const VevirOduzItem first = disk.shown(QStringLiteral("a.txt"));
    // With a size of 0 the expected figures would equal the old ones, and the test would pass
    // without anything having been subtracted.
    ASSERT_GT(first.allocatedSize, 0);
    model.toggleItem(first.id);
    ASSERT_TRUE(disk.waitForMove(model.moveSelectedItems(false, true)));
    ASSERT_FALSE(removalTestEntryExists(disk.files.path(QStringLiteral("Projects/Old/a.txt"))));
    EXPECT_TRUE(removalTestEntryExists(disk.files.path(QStringLiteral("Projects/Old/b.txt"))));
    // The header falls by the allocated size of the file: if a.txt takes 4096 bytes, Old goes from
    // 60000 to 55904.
    EXPECT_EQ(model.currentFolderBytes(), 60000 - first.allocatedSize);

    // Each folder's row, one level up, says what its header says.
    const auto rowAndHeader = [&](const QString& parent, const QString& name) {
        // The row can be read just while the parent is on screen, and the header just after the
        // folder itself is shown, so the order of these steps matters. The call leaves the child
        // folder on screen.
        disk.show(parent);
        const qint64 row = disk.shown(name).allocatedSize;
        disk.show(parent.isEmpty() ? name : parent + QLatin1Char('/') + name);
        return std::pair{row, model.currentFolderBytes()};
    };
    EXPECT_EQ(rowAndHeader(inPlantedHome("Projects"), QStringLiteral("Old")),
              std::pair(60000 - first.allocatedSize, 60000 - first.allocatedSize));
    EXPECT_EQ(rowAndHeader(plantedHomeFolder(), QStringLiteral("Projects")),
              std::pair(70000 - first.allocatedSize, 70000 - first.allocatedSize));
    EXPECT_EQ(rowAndHeader(QStringLiteral("Users"), QStringLiteral("tester")),
              std::pair(homeBytes - first.allocatedSize, homeBytes - first.allocatedSize));
    // The larger folder still comes first, by what it holds now.
    disk.show(inPlantedHome("Projects"));
    // Old has lost a.txt but still outweighs Keep at 10000, so the order must hold with the
    // reduced figure.
    EXPECT_EQ(model.entries().value(0).displayName, QStringLiteral("Old"));

    // The rest of the folder, ticked as it shows now: it takes the map's whole figure with it.
    model.toggleItem(inPlantedHome("Projects/Old"));
    ASSERT_TRUE(disk.waitForMove(model.moveSelectedItems(false, true)));
    ASSERT_FALSE(removalTestEntryExists(disk.files.path(QStringLiteral("Projects/Old"))));
    // The bytes of a.txt must not be taken twice. With 4096 for it, Projects stood at 65904 and
    // Old at 55904, which leaves 10000; subtracting the first mapped 60000 again would give 5904.
    EXPECT_EQ(model.currentFolderBytes(), 10000);
    EXPECT_EQ(rowAndHeader(plantedHomeFolder(), QStringLiteral("Projects")), std::pair(qint64(10000), qint64(10000)));
}

// While the folder on screen is read again after a removal, it lists what it listed before less
// what went: no folder that went, then or before, is named again at 0 bytes, and its files do
// not leave the list for the map's sub-folders alone.
TEST(SpaceMapRemovalListingTest, TheFolderReadAgainAfterARemovalListsWhatStaysWhileTheDiskIsRead)
{
    // The model learns of a removal in two ways: it makes the move itself, or another tool deletes
    // the files and forgetRemoved() is told their paths. Both must lead to the same list.
    enum class Removal { movedHere, removedElsewhere };
    const struct {
        const char* name;
        Removal removal;
    } cases[] = {
        {"moved to the Trash from the map", Removal::movedHere},
        {"removed by another tool", Removal::removedElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the disk and so destroyed after it, because a worker held in a listing
        // still uses the gate while the disk is being taken down.
        test::Gate gate;
        SpaceMapRemovalDisk disk;
        // Whatever fails, the held listing ends before the disk's workers are waited for.
        const auto opened = qScopeGuard([&gate] { gate.open(); });
        disk.files.addFile(QStringLiteral("Projects/Old/a.txt"), "old");
        disk.files.addFile(QStringLiteral("Projects/Older/b.txt"), "older");
        disk.files.addFile(QStringLiteral("Projects/Keep/k.txt"), "kept");
        disk.files.addFile(QStringLiteral("Projects/notes.txt"), "notes");
        VevirOduzToolViewModel& model = disk.make();
        disk.completeScan(spaceMapOfFolders({{inPlantedHome("Projects/Old"), 48000},
                                             {inPlantedHome("Projects/Older"), 30000},
                                             {inPlantedHome("Projects/Keep"), 10000}}));
        disk.show(inPlantedHome("Projects"));
        // Each row's name and size, as readable text.
        const auto listed = [&model] {
            QStringList rows;
            for (const VevirOduzItem& item : model.entries())
                rows.append(item.displayName + QLatin1Char(' ') + QString::number(item.allocatedSize));
            return rows.join(QStringLiteral(", ")).toStdString();
        };
        // The size of notes.txt is taken from its row, since the map names folders only and the
        // allocated size depends on the file system.
        const std::string kept =
            "Keep 10000, notes.txt " + std::to_string(disk.shown(QStringLiteral("notes.txt")).allocatedSize);
        // A failed ASSERT in this lambda returns from the lambda alone, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        const auto remove = [&](const QString& name) {
            const QString path = disk.files.path(QStringLiteral("Projects/") + name);
            if (c.removal == Removal::movedHere) {
                model.toggleItem(inPlantedHome(QStringLiteral("Projects/") + name));
                ASSERT_TRUE(disk.waitForMove(model.moveSelectedItems(false, true)));
            } else {
                // The files go behind the model's back first and it is told afterwards, so the
                // reading that follows finds the folder already gone.
                ASSERT_TRUE(QDir(path).removeRecursively());
                model.forgetRemoved(RemovedPaths({path}));
            }
            EXPECT_FALSE(removalTestEntryExists(path));
        };
        ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Old")));
        ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
        // The first removal is allowed to finish its reading. It sets up the second one, during
        // which Old, gone earlier, must not come back from the map.
        ASSERT_EQ(listed(), "Older 30000, " + kept);
        disk.clock.advance(std::chrono::minutes(1));

        // Counts the listings that have reached the gate. Waiting for it to be 1 or more proves
        // that the worker is inside the reading before the rows are compared.
        std::atomic<int> held = 0;
        disk.reader->beforeListing =
            [&, projects = QFile::encodeName(disk.files.path(QStringLiteral("Projects")))](const QByteArray& folder) {
                // Listings of other folders pass through, so the gate holds up nothing but
                // Projects.
                if (folder != projects)
                    return;
                ++held;
                gate.wait();
            };
        ASSERT_NO_FATAL_FAILURE(remove(QStringLiteral("Older")));
        ASSERT_TRUE(waitUntil([&] { return held >= 1; }));
        // The gate is still shut, so the reading cannot end between these checks, and the rows
        // compared are the ones shown while the disk is being read.
        EXPECT_TRUE(model.isLoadingDirectory());
        EXPECT_EQ(listed(), kept);

        gate.open();
        ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
        // The finished reading must give the same rows as the interim list, so the user sees no
        // row appear or vanish when it arrives.
        EXPECT_EQ(listed(), kept);
        EXPECT_EQ(model.folderReading(), VevirOduzFolderReading::read);
        // The hook refers to the local count, which goes out of scope before the disk does, so it
        // is taken off at the end of the case.
        disk.reader->beforeListing = nullptr;
    }
}

// A link put in the place of a ticked file must not be followed, least of all by a permanent
// deletion, as that would reach files outside the map.
TEST_F(SpaceMapRemovalTest, AFileReplacedByALinkIsLeftAloneWhenDeletedForGood)
{
    disk.files.addFile(QStringLiteral("Projects/big.iso"), QByteArray(4096, 'i'));
    // The link's target lies in a directory of its own, apart from the planted disk, so its two
    // files show whether the deletion followed the link.
    TemporaryDirectory elsewhere;
    elsewhere.writeFile(QStringLiteral("copy/one.txt"), "one");
    elsewhere.writeFile(QStringLiteral("copy/two.txt"), "two");
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(spaceMapOfFolders({{inPlantedHome("Projects"), 8192}}));
    disk.show(inPlantedHome("Projects"));
    // The tick is made while big.iso is still a regular file. The swap comes after it, so the
    // removal itself has to notice the change.
    model.toggleItem(inPlantedHome("Projects/big.iso"));
    ASSERT_TRUE(QFile::remove(disk.files.path(QStringLiteral("Projects/big.iso"))));
    disk.files.addSymlink(QStringLiteral("Projects/big.iso"), elsewhere.filePath(QStringLiteral("copy")));

    const QFuture<void> move = model.moveSelectedItems(true, true);
    ASSERT_TRUE(disk.waitForMove(move));

    const VevirOduzMoveReceipt expected{
        0, 0, 1, true, {QStringLiteral("big.iso: its location contains a symbolic link")}};
    EXPECT_EQ(model.moveReceipt(), expected);
    // The summary puts a count line ahead of the reasons, and the reason already starts with the
    // item's name.
    EXPECT_EQ(model.moveReceipt()->skippedSummary(),
              QStringLiteral("1 item was left alone:\nbig.iso: its location contains a symbolic link"));
    // An item that was left alone stays ticked, so the user can see which one it was.
    EXPECT_EQ(model.selectedItemIDs(), QStringList{inPlantedHome("Projects/big.iso")});
    EXPECT_EQ(removalTestTree(elsewhere.filePath(QStringLiteral("copy"))),
              (QMap<QString, QByteArray>{{"one.txt", "one"}, {"two.txt", "two"}}));
    EXPECT_TRUE(QFileInfo(disk.files.path(QStringLiteral("Projects/big.iso"))).isSymLink());
}

// Stuff is a prefix of Stuff2, so a path comparison that ignored the separator would take the
// second folder along with the first.
TEST_F(SpaceMapRemovalTest, OnlyTheTickedFolderGoesAndASecondRemovalMeanwhileChangesNothing)
{
    disk.files.addFile(QStringLiteral("Stuff/kept.txt"), "stuff");
    disk.files.addFile(QStringLiteral("Stuff2/kept.txt"), "stuff two");
    disk.files.addFile(QStringLiteral("Stuff2/inner/deep.bin"), QByteArray(700, 'd'));
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(spaceMapOfFolders({{inPlantedHome("Stuff"), 4000}, {inPlantedHome("Stuff2"), 9000}}));
    disk.show(plantedHomeFolder());
    const QMap<QString, QByteArray> stuff2 = removalTestTree(disk.files.path(QStringLiteral("Stuff2")));
    const qint64 stuff = test::allocatedTreeBytes({disk.files.path(QStringLiteral("Stuff"))});
    model.toggleItem(inPlantedHome("Stuff"));
    const QFuture<void> first = model.moveSelectedItems(false, true);
    // Ticking is still possible while a move runs, and the new tick must survive its end: the
    // finished move clears the items it took, not the whole selection.
    model.toggleItem(inPlantedHome("Stuff2"));
    // Made while the first one is still away on a worker.
    const QFuture<void> second = model.moveSelectedItems(true, true);
    // A call made during a move is refused with a future that has already finished. It asks for
    // permanent deletion with Stuff2 ticked, so if it ran, the tree comparison below would fail.
    EXPECT_TRUE(second.isFinished());
    EXPECT_TRUE(model.isMovingItems());
    EXPECT_FALSE(model.moveReceipt().has_value());
    ASSERT_TRUE(disk.waitForMove(first));

    EXPECT_EQ(model.moveReceipt(), (VevirOduzMoveReceipt{1, stuff, 0, false, {}}));
    // Noted once, for the month's tally; the refused second one noted nothing.
    EXPECT_EQ(model.removalSerial(), 1u);
    EXPECT_EQ(model.lastRemoval(), *model.moveReceipt());
    // Dismissing the notice clears the receipt on show, but lastRemoval() keeps its own record,
    // which the next line relies on.
    model.dismissNotice();
    EXPECT_EQ(model.lastRemoval(), (VevirOduzMoveReceipt{1, stuff, 0, false, {}}));
    EXPECT_FALSE(removalTestEntryExists(disk.files.path(QStringLiteral("Stuff"))));
    EXPECT_TRUE(removalTestEntryExists(disk.inTrash(QStringLiteral("Stuff"))));
    EXPECT_EQ(removalTestTree(disk.files.path(QStringLiteral("Stuff2"))), stuff2);
    EXPECT_EQ(model.selectedItemIDs(), QStringList{inPlantedHome("Stuff2")});
}

} // namespace

// Permanent deletion cannot be undone, so something modified after the map was started is left in
// place and its reason says what to do instead.
TEST_F(SpaceMapRemovalTest, DeletingForGoodLeavesAloneWhatChangedSinceTheMapWasStarted)
{
    // The map was started at the test clock's time; the disk's own times are set around it.
    const QDateTime before = fixedNow.addDays(-2);
    const QDateTime after = fixedNow.addSecs(60);
    const struct {
        const char* what;
        QString name;
        bool folder;
        QDateTime changed; // the times of everything in it
        QStringList reasons;
    } cases[] = {
        {"an untouched folder", "Quiet", true, before, {}},
        {"a folder written to after the start",
         "Busy",
         true,
         after,
         {"Busy: changed since the map was made; rescan, or move it to the Trash"}},
        {"a file as listed", "clip.mov", false, before, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own disk, so a receipt, tick or removed file of one case cannot show
        // up in the next.
        SpaceMapRemovalDisk fresh;
        const QString relative = QStringLiteral("Movies/") + c.name;
        if (c.folder) {
            fresh.files.addFile(relative + QStringLiteral("/take.mov"), "take");
            fresh.files.setModificationTime(relative + QStringLiteral("/take.mov"), c.changed);
        } else {
            fresh.files.addFile(relative, "clip");
        }
        // Set last, because creating take.mov inside the folder changes the folder's own
        // modification time.
        fresh.files.setModificationTime(relative, c.changed);
        VevirOduzToolViewModel& model = fresh.make();
        // The map holds folders only.
        fresh.completeScan(spaceMapOfFolders({{inPlantedHome(c.folder ? relative : QStringLiteral("Movies")), 5000}}));
        fresh.show(inPlantedHome(QStringLiteral("Movies")));
        model.toggleItem(inPlantedHome(relative));

        const QFuture<void> move = model.moveSelectedItems(true, true);
        ASSERT_TRUE(fresh.waitForMove(move));

        // The table's reasons decide the outcome. Busy has one, so 0 items go and it stays ticked
        // and on the disk; Quiet and clip.mov have none, so 1 item goes and the tick is cleared.
        const bool kept = !c.reasons.isEmpty();
        EXPECT_EQ(model.moveReceipt()->itemCount, kept ? 0 : 1);
        EXPECT_EQ(model.moveReceipt()->skippedReasons, c.reasons);
        EXPECT_TRUE(model.moveReceipt()->wasPermanent);
        EXPECT_EQ(model.isItemSelected(inPlantedHome(relative)), kept);
        EXPECT_EQ(removalTestEntryExists(fresh.files.path(relative)), kept);
        // Holds for both outcomes: a permanent deletion does not pass through the Trash, and a
        // skipped item is not moved there as a substitute.
        EXPECT_FALSE(removalTestEntryExists(fresh.inTrash(c.name)));
    }
}

// Files and applications are removed by separate routes. When the file route fails as a whole, the
// result for the applications must still be reported, next to the error.
TEST_F(SpaceMapRemovalTest, ATrashServiceThatCannotRunKeepsTheTicksAndTheApplicationsStillHaveTheirReceipt)
{
    disk.files.addFile(QStringLiteral("Old/a.txt"), "first");
    // A bundle without Info.plist: its review fails, so the removal skips it.
    disk.files.addFile(disk.files.applicationsPath() + QStringLiteral("/Broken.app/Contents/MacOS/Broken"), "#!");
    // The failure comes from resolving the scan root, which throws before a file is touched; the
    // second function, given a resolved root, does nothing. The service is replaced before make()
    // builds the model.
    disk.trashService = std::make_shared<UserSelectedFileTrashService>(
        UserSelectedFileTrashService::hostMoveToTrash(), UserSelectedFileTrashService::hostRemovePermanently(), true,
        ScanRootAccess{[](const AuthorizedScanRoot&) -> ResolvedScanRoot {
                           throw AuthorizedRootError(AuthorizedRootError::Case::locationUnavailable);
                       },
                       [](const ResolvedScanRoot&) {}});
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(spaceMapOfFolders({{inPlantedHome("Old"), 6000}, {"Applications/Broken.app", 100}}));
    disk.show(QStringLiteral("Applications"));
    model.toggleItem(QStringLiteral("Applications/Broken.app"));
    // The review runs in the background and has to settle before its failed state can be read.
    ASSERT_TRUE(waitUntil([&] { return !model.isCheckingSelectedApps(); }));
    EXPECT_EQ(model.selection().review(QStringLiteral("Applications/Broken.app"))->check.current(),
              SpaceMapAppCheck::Case::failed);
    disk.show(plantedHomeFolder());
    model.toggleItem(inPlantedHome("Old"));

    const QFuture<void> move = model.moveSelectedItems(false, true);
    ASSERT_TRUE(disk.waitForMove(move));

    // The one skipped item is Broken.app. Old is not counted here, because its failure is reported
    // through operationError().
    EXPECT_EQ(model.moveReceipt(), (VevirOduzMoveReceipt{0, 0, 1, false, {}}));
    EXPECT_EQ(model.operationError(), QStringLiteral("The selected folder is not currently available."));
    EXPECT_EQ(model.selectedItemIDs(), (QStringList{"Applications/Broken.app", inPlantedHome("Old")}));
    EXPECT_TRUE(removalTestEntryExists(disk.files.path(QStringLiteral("Old/a.txt"))));

    model.dismissNotice();
    EXPECT_FALSE(model.moveReceipt().has_value());
    EXPECT_FALSE(model.operationError().has_value());
}

// A cancellation thrown by the service was not asked for by the user, so it must be shown as an
// error and not end the move silently.
TEST_F(SpaceMapRemovalTest, ATrashServiceThatGivesUpWithACancellationTellsItAndKeepsTheTicks)
{
    disk.files.addFile(QStringLiteral("Old/a.txt"), "first");
    disk.trashService = std::make_shared<UserSelectedFileTrashService>(
        UserSelectedFileTrashService::hostMoveToTrash(), UserSelectedFileTrashService::hostRemovePermanently(), true,
        ScanRootAccess{[](const AuthorizedScanRoot&) -> ResolvedScanRoot { throw CancellationError(); },
                       [](const ResolvedScanRoot&) {}});
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(spaceMapOfFolders({{inPlantedHome("Old"), 6000}}));
    disk.show(plantedHomeFolder());
    model.toggleItem(inPlantedHome("Old"));

    const QFuture<void> move = model.moveSelectedItems(false, true);
    ASSERT_TRUE(disk.waitForMove(move));

    // With no application ticked there is no partial result to report, so there is no receipt at
    // all, unlike when a skipped application is part of the removal.
    EXPECT_FALSE(model.moveReceipt().has_value());
    EXPECT_EQ(model.operationError(), CancellationError().description());
    EXPECT_FALSE(model.isMovingItems());
    EXPECT_EQ(model.selectedItemIDs(), QStringList{inPlantedHome("Old")});
    EXPECT_TRUE(removalTestEntryExists(disk.files.path(QStringLiteral("Old/a.txt"))));
}

// Starts from an installed application with data in the Library, mapped at 70000 and with the
// Applications folder on screen, so a test can tick it straight away. Tests use disk.viewModel and
// do not call make() again.
class SpaceMapAppRemovalTest : public SpaceMapRemovalTest {
protected:
    void SetUp() override
    {
        bundle = disk.files.addApplication(
            {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
        // The preferences and the cache are named after the bundle identifier, which ties them to
        // the application. Together they add 12000 logical bytes outside the bundle.
        disk.files.addFile(QStringLiteral("Library/Preferences/com.example.viewer.plist"), QByteArray(3000, 'p'));
        disk.files.addFile(QStringLiteral("Library/Caches/com.example.viewer/data"), QByteArray(9000, 'c'));
        VevirOduzToolViewModel& model = disk.make();
        disk.completeScan(spaceMapOfFolders({{"Applications/Viewer.app", 70000}}));
        disk.show(QStringLiteral("Applications"));
        (void)model;
    }

    // What an uninstaller of its own finds for the application: its bytes and related items.
    std::pair<qint64, qint64> reviewedByItself()
    {
        // A separate uninstaller model reviews the same bundle, so the map's numbers are checked
        // against a second calculation and not against fixed sizes.
        const std::shared_ptr<AppUninstallerViewModel> review = disk.makeReview();
        EXPECT_TRUE(finishesThroughEventLoop(review->reviewApplication(bundle)));
        qint64 related = 0;
        for (const OwnedApplicationItem& item : review->state().footprint.items) {
            // The bundle itself is in the application category and is not counted as related, nor
            // is an item the review leaves unselected.
            if (item.category != ApplicationDataCategory::application
                && review->selectedItemIdentifiers().contains(item.candidate.id))
                ++related;
        }
        return {review->selectedBytes(), related};
    }

    // The id on the map, relative to the disk's root; bundle below holds the path used to look at
    // the real files.
    const QString viewer = QStringLiteral("Applications/Viewer.app");
    QString bundle;
};

TEST_F(SpaceMapAppRemovalTest, ATickedApplicationIsReviewedAndCountsWhatGoesWithIt)
{
    VevirOduzToolViewModel& model = *disk.viewModel;
    const auto [bytes, related] = reviewedByItself();
    // With no related items the comparison below would hold even if the review had found nothing
    // but the bundle.
    ASSERT_GT(related, 0);

    model.toggleItem(viewer);
    EXPECT_TRUE(model.isCheckingApp(viewer));
    EXPECT_TRUE(model.isCheckingSelectedApps());
    EXPECT_EQ(model.appCheckNote(viewer), QStringLiteral("Checking what goes with it…"));
    // Until the review is done the mapped 70000 stands in as the size. Once it is ready, the
    // review's figure, which takes in the related data, replaces it.
    EXPECT_EQ(model.selectedBytes(), 70000);
    ASSERT_TRUE(waitUntil([&] { return !model.isCheckingSelectedApps(); }));

    const SpaceMapAppCheck::Ready* ready = model.selection().review(viewer)->check.readyCheck();
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->application.bundleIdentifier, QStringLiteral("com.example.viewer"));
    EXPECT_EQ(ready->bytes, bytes);
    EXPECT_EQ(ready->relatedCount, related);
    EXPECT_EQ(model.selectedBytes(), bytes);
    EXPECT_EQ(model.selectedApps().size(), 1);
    EXPECT_TRUE(model.heldApps().isEmpty());

    // An application counts as held when it is ticked and running, so the list was empty before
    // this and has one entry after it.
    disk.setRunning({std::make_shared<SpaceMapRunningApp>(QStringLiteral("com.example.viewer"))});
    const QList<LFHeldApp> held = model.heldApps();
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.first().id, QStringLiteral("com.example.viewer"));
    EXPECT_EQ(held.first().bytes, bytes);
    EXPECT_TRUE(held.first().isTicked);
    EXPECT_EQ(held.first().runningApplications().size(), 1);
    disk.setRunning({});
    // The entry asks for the running applications when called and keeps no copy, so the same entry
    // reports none as soon as the application has quit.
    EXPECT_TRUE(held.first().runningApplications().isEmpty());
}

TEST_F(SpaceMapAppRemovalTest, AnApplicationUntickedDuringItsReviewGetsNoLateResult)
{
    VevirOduzToolViewModel& model = *disk.viewModel;
    // The review waits for the disk-work turn the test holds.
    auto held = std::make_unique<DiskWorkTurn>(disk.coordinator, std::stop_token());

    model.toggleItem(viewer);
    EXPECT_TRUE(model.isCheckingApp(viewer));
    // Unticking drops the review's record at once, although its work is still waiting for the
    // disk.
    model.toggleItem(viewer);
    EXPECT_EQ(model.selection().review(viewer), nullptr);
    EXPECT_TRUE(model.selection().reviews().isEmpty());
    // The order matters: the turn is released, the pool runs to its end, and then posted events
    // are handled. A late result would have arrived by the check that follows.
    held.reset();
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.selection().reviews().isEmpty());
    EXPECT_TRUE(model.appCheckNote(viewer).isEmpty());

    model.toggleItem(viewer);
    // Ticking again starts a new review and does not revive the abandoned one, so the two ticks
    // make 2.
    EXPECT_EQ(disk.reviewsMade, 2);
    ASSERT_TRUE(waitUntil([&] { return !model.isCheckingSelectedApps(); }));
    EXPECT_EQ(model.selection().review(viewer)->check.current(), SpaceMapAppCheck::Case::ready);
}

TEST_F(SpaceMapAppRemovalTest, AnOpenApplicationIsSkippedWithoutTheQuitStepAndAClosedOneGoesWithItsData)
{
    VevirOduzToolViewModel& model = *disk.viewModel;
    model.toggleItem(viewer);
    ASSERT_TRUE(waitUntil([&] { return !model.isCheckingSelectedApps(); }));
    // Noted before the removal, because the review's record is gone once the application has been
    // removed.
    const qint64 bytes = model.selection().review(viewer)->check.readyCheck()->bytes;

    disk.setRunning({std::make_shared<SpaceMapRunningApp>(QStringLiteral("com.example.viewer"))});
    const QFuture<void> open = model.moveSelectedItems(false, true);
    ASSERT_TRUE(disk.waitForMove(open));
    // A running application is skipped: nothing is removed, 1 item is counted as skipped, and the
    // tick stays so that the same selection can be tried again.
    EXPECT_EQ(model.moveReceipt(), (VevirOduzMoveReceipt{0, 0, 1, false, {}}));
    EXPECT_EQ(model.removalSerial(), 0u) << "a removal that took nothing is not noted";
    EXPECT_TRUE(model.isItemSelected(viewer));
    EXPECT_TRUE(removalTestEntryExists(bundle));

    disk.setRunning({});
    // The tick from before is still in place, so closing the application is all that is needed for
    // the second attempt to go through.
    const QFuture<void> closed = model.moveSelectedItems(false, true);
    ASSERT_TRUE(disk.waitForMove(closed));
    // The application and its data count as 1 item, while the bytes are the full figure of the
    // review.
    EXPECT_EQ(model.moveReceipt(), (VevirOduzMoveReceipt{1, bytes, 0, false, {}}));
    EXPECT_EQ(model.removalSerial(), 1u);
    EXPECT_EQ(model.lastRemoval(), *model.moveReceipt());
    EXPECT_FALSE(model.operationError().has_value());
    EXPECT_TRUE(model.selectedItems().isEmpty());
    EXPECT_TRUE(model.selection().reviews().isEmpty());
    EXPECT_FALSE(removalTestEntryExists(bundle));
    EXPECT_TRUE(removalTestEntryExists(disk.inTrash(QStringLiteral("Viewer.app"))));
    // The folder on screen, which held the application, is listed again.
    ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    EXPECT_TRUE(std::none_of(model.entries().cbegin(), model.entries().cend(),
                             [&](const VevirOduzItem& item) { return item.id == viewer; }));
}

// The path alone does not identify a ticked item. Another folder under the same name must be left
// alone, even when the removal goes to the Trash and could be undone.
TEST_F(SpaceMapRemovalTest, AFolderPutInThePlaceOfATickedOneIsLeftAlone)
{
    disk.files.addFile(QStringLiteral("Old/a.txt"), "listed");
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(spaceMapOfFolders({{inPlantedHome("Old"), 6000}}));
    disk.show(plantedHomeFolder());
    model.toggleItem(inPlantedHome("Old"));
    // Renamed and not deleted: while the listed folder still exists, the file system cannot give
    // its identity to the new one, so the two are sure to differ.
    ASSERT_TRUE(QDir(disk.files.homePath()).rename(QStringLiteral("Old"), QStringLiteral("Old-listed")));
    disk.files.addFile(QStringLiteral("Old/b.txt"), "someone else's");

    const QFuture<void> move = model.moveSelectedItems(false, true);
    ASSERT_TRUE(disk.waitForMove(move));

    EXPECT_EQ(model.moveReceipt(),
              (VevirOduzMoveReceipt{
                  0, 0, 1, false, {QStringLiteral("Old: file identity changed after the scan; rescan first")}}));
    EXPECT_TRUE(model.isItemSelected(inPlantedHome("Old")));
    EXPECT_EQ(removalTestTree(disk.files.path(QStringLiteral("Old"))),
              (QMap<QString, QByteArray>{{"b.txt", "someone else's"}}));
    // The listed folder is not followed to its new name either; it stays where it was renamed to.
    EXPECT_TRUE(removalTestEntryExists(disk.files.path(QStringLiteral("Old-listed/a.txt"))));
}
