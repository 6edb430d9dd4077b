/*
 * Checks how VevirOduzToolViewModel browses the folders of a finished map, and how
 * VevirOduzItemListModel turns a new list of rows into model signals. The browsing tests complete
 * a scan of diskMap() and then open folders: the map's sub-folders show first, then the listing
 * read from the disk takes their place and is cached. A hook on the reader counts listings or
 * holds them at a Gate, so that a test can act between these two stages. The list tests use no
 * disk; they call showRows and replay the signals against the expected rows.
 */
#include "tools/veviroduz/view/VevirOduzViewFixture.h"

#include "support/Gate.h"
#include "support/ItemModelCheck.h"
#include "support/ModelRows.h"
#include "tools/veviroduz/view/SpaceMapTestItems.h"
#include "tools/veviroduz/view/VevirOduzBreadcrumbListModel.h"
#include "tools/veviroduz/view/VevirOduzItemListModel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>

#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {

class SpaceMapBrowsingTest : public SpaceMapViewTest {
protected:
    // Holds the disk listing of `folder` until the gate opens, counting every listing of it.
    void holdListing(const QString& folder, Gate& gate)
    {
        // The hook is given the full encoded path, so the folder is put under disk and encoded the
        // same way before comparing. It keeps a reference to the gate, which therefore has to live
        // as long as a listing may still reach it.
        reader->beforeListing = [this, path = QFile::encodeName(disk + QLatin1Char('/') + folder),
                                 &gate](const QByteArray& listed) {
            if (listed != path)
                return;
            // Counted before the wait, so a test that sees the count rise knows the listing has
            // begun and its result has not arrived yet.
            ++heldListings;
            gate.wait();
        };
    }

    void countListings(const QString& folder)
    {
        // Takes the place of a hook set by holdListing, as the reader has one hook. The count
        // itself is not set back to zero here.
        reader->beforeListing = [this,
                                 path = QFile::encodeName(disk + QLatin1Char('/') + folder)](const QByteArray& listed) {
            if (listed == path)
                ++heldListings;
        };
    }

    // Atomic because the hook runs on another thread than the test: a listing held at the gate
    // leaves the test running. It also counts the listings that countListings lets pass.
    std::atomic<int> heldListings = 0;
};

TEST_F(SpaceMapBrowsingTest, HistoryStepsBackAndForwardThroughOpenedFolders)
{
    // Not empty on the disk, so "b" keeps its mapped size once it was opened.
    dir.writeFile(QStringLiteral("disk/a/b/kept.bin"), "kept");
    VevirOduzToolViewModel& model = make();
    completeScan(model, diskMap());
    ItemModelCheck check(model.entryModel());

    const struct {
        const char* step;
        QString path; // opened; empty for a step of history
        int history; // -1 back, 1 forward
        QString selected;
        // Both lists are stacks with the nearest folder last, and the empty string is the root of
        // the map. Going back from "home" to "a" and then to the root leaves forward as "home",
        // "a", so the next step forward opens "a". Opening another folder empties forward, while
        // reopening the same folder, a file or an unmapped folder leaves both stacks alone.
        QStringList back;
        QStringList forward;
    } steps[] = {
        {"open a", "a", 0, "a", {""}, {}},
        {"open a/b", "a/b", 0, "a/b", {"", "a"}, {}},
        {"back", {}, -1, "a", {""}, {"a/b"}},
        {"open home", "home", 0, "home", {"", "a"}, {}},
        {"open home again", "home", 0, "home", {"", "a"}, {}},
        {"a file", "a/f.txt", 0, "home", {"", "a"}, {}},
        {"a folder the map lacks", "new", 0, "home", {"", "a"}, {}},
        {"back", {}, -1, "a", {""}, {"home"}},
        {"back", {}, -1, "", {}, {"home", "a"}},
        {"back with nothing behind", {}, -1, "", {}, {"home", "a"}},
        {"forward", {}, 1, "a", {""}, {"home"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.history < 0)
            model.goBack();
        else if (s.history > 0)
            model.goForward();
        else
            model.openDirectory(s.path);
        // Compared before the wait below, since the selection and the history must change with the
        // call itself and not with the listing that follows.
        EXPECT_EQ(model.selectedDirectoryPath(), s.selected);
        EXPECT_EQ(model.backPaths(), s.back);
        EXPECT_EQ(model.forwardPaths(), s.forward);
        ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    }
    EXPECT_EQ(namesOf(model.entries()), (QStringList{"b", "f.txt"}));
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(SpaceMapBrowsingTest, OpeningAFileOrTheSameFolderReadsNothing)
{
    VevirOduzToolViewModel& model = make();
    completeScan(model, diskMap());
    countListings(QStringLiteral("a"));
    model.openDirectory(QStringLiteral("a"));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    ASSERT_EQ(heldListings, 1);

    // The folder is already on screen, so this must neither list it again nor push "a" onto the
    // back stack.
    model.openDirectory(QStringLiteral("a"));
    model.openDirectory(QStringLiteral("a/f.txt"));
    // showDirectory tells by its result that it refused the path; openDirectory above refuses the
    // same file without a word.
    EXPECT_FALSE(model.showDirectory(QStringLiteral("a/f.txt")));
    // Leaves time for a listing that should not have been started to show up in the count.
    settle();
    EXPECT_EQ(heldListings, 1);
    EXPECT_EQ(model.selectedDirectoryPath(), QStringLiteral("a"));
    EXPECT_EQ(model.backPaths(), QStringList{""});
    // A listed file keeps its own size and kind.
    const QList<VevirOduzItem> entries = model.entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).displayName, QStringLiteral("b"));
    EXPECT_EQ(entries.at(0).allocatedSize, 30000);
    EXPECT_EQ(entries.at(1).kind, VevirOduzItemKind::file);
    EXPECT_EQ(entries.at(1).logicalSize, 12);
}

TEST_F(SpaceMapBrowsingTest, AFolderStillLoadingIsOvertakenByTheNextOne)
{
    // The second folder can reach the screen in two ways, from a new listing or from the cache,
    // and the late listing of "a" must lose to both.
    for (const bool nextIsCached : {false, true}) {
        SCOPED_TRACE(nextIsCached ? "the next one cached" : "the next one listed");
        VevirOduzToolViewModel& model = make();
        completeScan(model, diskMap());
        // Visiting "home" once puts its listing in the cache; going back makes the root the
        // starting point again, as in the other round.
        if (nextIsCached) {
            model.openDirectory(QStringLiteral("home"));
            ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
            model.goBack();
            ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
        }
        Gate gate;
        // The count belongs to the fixture and not to the model, so each round has to start it
        // from zero for the wait on 1 to mean its own listing.
        heldListings = 0;
        holdListing(QStringLiteral("a"), gate);
        model.openDirectory(QStringLiteral("a"));
        // The map's sub-folders show while the disk is read.
        ASSERT_TRUE(waitUntil([&] { return heldListings == 1 && !model.entries().isEmpty(); }));
        EXPECT_EQ(namesOf(model.entries()), QStringList{"b"});
        EXPECT_TRUE(model.isLoadingDirectory());

        model.openDirectory(QStringLiteral("home"));
        // A cached folder needs no reading, so the loading state that "a" had set must end within
        // the call.
        if (nextIsCached) {
            EXPECT_FALSE(model.isLoadingDirectory());
        }
        ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
        EXPECT_EQ(namesOf(model.entries()), QStringList{"u"});

        // The listing of "a" comes back only now, after the screen has moved on. It must change
        // neither the rows nor the loading state, and it is not cached either.
        gate.open();
        settle();
        EXPECT_EQ(model.selectedDirectoryPath(), QStringLiteral("home"));
        EXPECT_EQ(namesOf(model.entries()), QStringList{"u"});
        EXPECT_FALSE(model.isLoadingDirectory());
        EXPECT_FALSE(model.directoryCache().items(QStringLiteral("a")));
        // The hook refers to this round's gate, which is destroyed at the end of the round, so it
        // is cleared first.
        reader->beforeListing = nullptr;
        // Called by hand to end the round before the next make(). GoogleTest calls it once more
        // after the test body, so TearDown has to bear being run twice.
        TearDown();
    }
}

TEST_F(SpaceMapBrowsingTest, AFolderGoneSinceTheScanKeepsItsMapItemsAndIsReadAgainNextTime)
{
    VevirOduzToolViewModel& model = make();
    completeScan(model, diskMap());
    countListings(QStringLiteral("gone"));
    model.openDirectory(QStringLiteral("gone"));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    EXPECT_EQ(namesOf(model.entries()), QStringList{"old"});
    // The sentence carries the full path and the system's own wording for a missing file, while
    // the rows stay those of the map.
    EXPECT_EQ(model.operationError(), disk + QStringLiteral("/gone could not be inspected: No such file or directory"));
    EXPECT_FALSE(model.directoryCache().items(QStringLiteral("gone")));

    model.goBack();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    model.openDirectory(QStringLiteral("gone"));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    // One listing for each opening: had the failed one been cached, the second opening would have
    // left the count at 1.
    EXPECT_EQ(heldListings, 2);
    // A folder load never clears the sentence; only the flows that reset the page do.
    EXPECT_TRUE(model.hasOperationError());
}

TEST_F(SpaceMapBrowsingTest, TheFolderOnScreenIsNamedByCrumbsAndItsMapRecord)
{
    VevirOduzToolViewModel& model = make();
    // With no map yet there is still one crumb, under a fixed title. Once a scan completes, the
    // root's title comes from the map, here "Data".
    EXPECT_EQ(model.breadcrumbs(), (QList<VevirOduzBreadcrumb>{{QString(), QStringLiteral("Macintosh HD")}}));
    EXPECT_FALSE(model.currentFolderNode());
    EXPECT_EQ(model.mappedFolderCount(), 0);

    completeScan(model, diskMap());
    ItemModelCheck check(model.breadcrumbModel());
    EXPECT_EQ(model.mappedFolderCount(), 6);
    EXPECT_EQ(model.mappedTotalBytes(), 32500);
    model.openDirectory(QStringLiteral("a"));
    // Neither opening is waited for: the crumbs and the folder's node must be right before any
    // listing has arrived.
    model.openDirectory(QStringLiteral("a/b"));
    EXPECT_EQ(model.breadcrumbs(),
              (QList<VevirOduzBreadcrumb>{{QString(), QStringLiteral("Data")},
                                          {QStringLiteral("a"), QStringLiteral("a")},
                                          {QStringLiteral("a/b"), QStringLiteral("b")}}));
    EXPECT_EQ(modelRows(*model.breadcrumbModel()),
              (QVariantList{QVariantMap{{"relativePath", QString()}, {"title", "Data"}},
                            QVariantMap{{"relativePath", "a"}, {"title", "a"}},
                            QVariantMap{{"relativePath", "a/b"}, {"title", "b"}}}));

    const std::optional<StorageDirectoryNode> node = model.currentFolderNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->relativePath, QStringLiteral("a/b"));
    EXPECT_EQ(node->parentRelativePath, QStringLiteral("a"));
    EXPECT_EQ(node->displayName, QStringLiteral("b"));
    EXPECT_EQ(node->allocatedSize, 30000);
    model.goBack();
    // An empty parent path means that the parent is the root. The root itself has no parent path
    // at all, as the check after the next step back shows, so the two cases must not be merged.
    EXPECT_EQ(model.currentFolderNode()->parentRelativePath, QString());
    model.goBack();
    EXPECT_FALSE(model.currentFolderNode()->parentRelativePath);
    EXPECT_EQ(model.currentFolderBytes(), 32500);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(SpaceMapBrowsingTest, TheFolderTotalIsNeverLessThanTheRowsReadFromTheDisk)
{
    // "a" is 30000 bytes on the map, all of it in "b"; its listing now holds a file written
    // since the scan.
    const struct {
        const char* name;
        bool keepsB;
        qint64 fileBytes;
        // The larger of the map's figure and the sum of the rows. With "b" kept, 62,900,000 +
        // 30,000 = 62,930,000 exceeds the map's 30,000; with the 12-byte file alone, the map's
        // 30,000 stays.
        qint64 total;
    } cases[] = {
        {"rows adding up to more than the map's figure", true, 62'900'000, 62'930'000},
        {"rows adding up to less: the map's figure stands", false, 12, 30000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VevirOduzDirectoryEntry> listing{listedFile("new.bin", 1, 2, c.fileBytes)};
        if (c.keepsB)
            listing.push_back(listedFolder("b"));
        // Stands in for what the disk would answer for "a", so the sizes can be large without such
        // a file being written.
        reader->listings.insert(QFile::encodeName(disk + QStringLiteral("/a")), listing);
        VevirOduzToolViewModel& model = make();
        completeScan(model, diskMap());
        Gate gate;
        holdListing(QStringLiteral("a"), gate);
        model.openDirectory(QStringLiteral("a"));
        ASSERT_TRUE(waitUntil([&] { return !model.entries().isEmpty(); }));
        // While the listing is held, "b" is the only row, and its 30,000 bytes equal the map's
        // figure.
        EXPECT_EQ(model.currentFolderBytes(), 30000) << "the map's sub-folders alone";

        gate.open();
        ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
        EXPECT_EQ(model.entries().size(), qsizetype(listing.size()));
        EXPECT_EQ(model.currentFolderBytes(), c.total);

        // The gate goes with this round. With the hook gone, coming back to "a" must also work
        // without waiting for anything.
        reader->beforeListing = nullptr;
        // Leaves "a" and returns to it, so the total is worked out a second time, now from the
        // cached listing, and must come out the same.
        model.goBack();
        model.goForward();
        EXPECT_FALSE(model.isLoadingDirectory()) << "listed again from the cache";
        EXPECT_EQ(model.currentFolderBytes(), c.total);
        TearDown();
    }
}

TEST_F(SpaceMapBrowsingTest, WhatARemovalTookWhileTheFolderWasReadIsNotListed)
{
    // "a" holds "b" on the map and a file the map never sized; one of them goes while the disk
    // is read, so the listing that then arrives still names it.
    const struct {
        const char* name;
        const char* removed;
    } cases[] = {
        {"a file the map has no node for", "a/new.bin"},
        {"a folder of the map", "a/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reader->listings.insert(QFile::encodeName(disk + QStringLiteral("/a")),
                                {listedFile("new.bin", 1, 2, 4096), listedFolder("b")});
        VevirOduzToolViewModel& model = make();
        completeScan(model, diskMap());
        Gate gate;
        holdListing(QStringLiteral("a"), gate);
        model.openDirectory(QStringLiteral("a"));
        // Makes sure the reading has begun, so the removal below falls between its start and its
        // result.
        ASSERT_TRUE(waitUntil([&] { return heldListings == 1; }));

        // Removals are named by full path, whereas the rows carry paths relative to the map's
        // root. The listing still held names the removed item, so the model has to remember the
        // removal until that listing arrives.
        model.forgetRemoved(RemovedPaths({disk + QLatin1Char('/') + QString::fromLatin1(c.removed)}));
        gate.open();
        ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
        QStringList listed;
        for (const VevirOduzItem& item : model.entries())
            listed.append(item.relativePath);
        EXPECT_FALSE(listed.contains(QString::fromLatin1(c.removed))) << listed.join(u' ').toStdString();
        // The listing names two items. Exactly one may go, so dropping the whole listing would
        // fail here just as keeping the removed item would.
        EXPECT_EQ(listed.size(), 1) << listed.join(u' ').toStdString();

        // Nor does the folder's cached listing bring it back.
        reader->beforeListing = nullptr;
        model.goBack();
        model.goForward();
        EXPECT_EQ(model.entries().size(), 1);
        TearDown();
        // Without this the next round's wait for a count of 1 would be met before its own listing
        // had begun.
        heldListings = 0;
    }
}

TEST_F(SpaceMapBrowsingTest, EntriesReachTheListWithTheirRoles)
{
    VevirOduzToolViewModel& model = make();
    completeScan(model, diskMap());
    model.openDirectory(QStringLiteral("home"));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    const QVariantMap row = modelRow(*model.entryModel(), 0);
    EXPECT_EQ(row.value("itemID"), QStringLiteral("home/u"));
    EXPECT_EQ(row.value("kind").value<VevirOduzItemListModel::Kind>(), VevirOduzItemListModel::Kind::directory);
    EXPECT_EQ(row.value("allocatedSize").toLongLong(), 2000);
    EXPECT_EQ(row.value("risk"), QStringLiteral("protected"));
    EXPECT_EQ(row.value("safetyDetail"), QStringLiteral("Your home folder itself cannot be removed."));
    EXPECT_EQ(row.value("handoff"), QString());
    // A folder's url ends in a slash, so a url built from the bare path would not be equal.
    EXPECT_EQ(row.value("url").toUrl(), QUrl::fromLocalFile(home + QLatin1Char('/')));
}

TEST_F(SpaceMapBrowsingTest, AScanStartedDuringALoadLeavesTheFolderAsItWasButDoneLoading)
{
    VevirOduzToolViewModel& model = make();
    completeScan(model, diskMap());
    Gate gate;
    holdListing(QStringLiteral("a"), gate);
    model.openDirectory(QStringLiteral("a"));
    ASSERT_TRUE(waitUntil([&] { return heldListings == 1 && !model.entries().isEmpty(); }));

    // The new scan gives up the folder load at once, although its listing is still held at the
    // gate.
    model.startScan();
    EXPECT_FALSE(model.isLoadingDirectory());
    gate.open();
    settle();
    // The disk's listing of "a" would also bring "f.txt". Finding "b" alone shows that the late
    // result was dropped and the map's rows were left in place.
    EXPECT_EQ(namesOf(model.entries()), QStringList{"b"});
    EXPECT_FALSE(model.directoryCache().items(QStringLiteral("a")));
    // The engine fails: the old map stays, browsable, with nothing left loading.
    scanner->last().send(VevirOduzScanEvent::failed(QStringLiteral("No.")));
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == VevirOduzToolViewModel::State::failed; }));
    // A failed scan replaces nothing, so the earlier map can still be browsed in the failed state.
    EXPECT_TRUE(model.hasMap());
    EXPECT_FALSE(model.isLoadingDirectory());
}

TEST_F(SpaceMapBrowsingTest, StartingOverWaitsForTheScanThenEmptiesThePage)
{
    VevirOduzToolViewModel& model = make();
    completeScan(model, diskMap());
    model.openDirectory(QStringLiteral("a"));
    model.startScan();
    // While a scan runs, starting over does nothing: the map and the open folder are still there
    // afterwards. The same call takes effect once the scan has failed.
    model.startOver();
    EXPECT_TRUE(model.hasMap());
    EXPECT_EQ(model.selectedDirectoryPath(), QStringLiteral("a"));

    scanner->last().send(VevirOduzScanEvent::failed(QStringLiteral("No.")));
    ASSERT_TRUE(waitUntil([&] { return model.stateCase() == VevirOduzToolViewModel::State::failed; }));
    model.startOver();
    // From here on every trace of the earlier map must be gone, including the history and the
    // error sentence, or a later scan would begin with paths of the old one.
    EXPECT_EQ(model.stateCase(), VevirOduzToolViewModel::State::idle);
    EXPECT_FALSE(model.hasMap());
    EXPECT_FALSE(model.hasOperationError());
    EXPECT_FALSE(model.mappedAt());
    EXPECT_TRUE(model.entries().isEmpty());
    EXPECT_TRUE(model.backPaths().isEmpty());
    EXPECT_EQ(model.selectedDirectoryPath(), QString());
    // Nothing to open without a map.
    model.openDirectory(QStringLiteral("a"));
    EXPECT_EQ(model.selectedDirectoryPath(), QString());
}

} // namespace

namespace {

// The disk's listing of a folder the map listed first names the same items, their sizes and
// dates corrected: the list takes its rows as they are and tells only the rows that changed.
TEST(SpaceMapEntryListTest, TheSameItemsAgainAreTakenAsTheyAreAndOnlyChangedRowsAreTold)
{
    VevirOduzItemListModel list;
    // The tester checks the model's signals against its contents at every change and, in Fatal
    // mode, ends the program at the first breach.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QList<VevirOduzItem> mapped{spaceMapItem(QStringLiteral("home/a"), 30),
                                      spaceMapItem(QStringLiteral("home/b"), 20),
                                      spaceMapItem(QStringLiteral("home/c"), 10)};
    list.showRows(mapped);
    ASSERT_EQ(list.rowCount(), 3);

    QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
    QList<VevirOduzItem> listed = mapped;
    // Writing to the copy detaches it from mapped, so the list now holds other storage than the
    // rows about to be shown.
    listed[1].logicalSize = 25;
    list.showRows(listed);
    // Compares addresses, not values: the list must share the storage it was given instead of
    // editing its own rows one at a time.
    EXPECT_EQ(list.rows().constData(), listed.constData());
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    // The first two arguments of dataChanged are the first and last changed index, so both being 1
    // means that row 1 alone was told.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);

    // Equal rows again must tell nothing, so the count stays at 1.
    list.showRows(QList<VevirOduzItem>(listed));
    EXPECT_EQ(changed.count(), 1);

    // Other items go the way of any list: one left out is removed.
    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    list.showRows({listed[0], listed[2]});
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(list.rowCount(), 2);

    // Another folder's items replace every row at once.
    const QList<VevirOduzItem> other{spaceMapItem(QStringLiteral("home/d"), 5)};
    // No item is shared with the rows shown, so one reset takes the place of single removals and
    // insertions.
    list.showRows(other);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(list.rows().constData(), other.constData());
}

QStringList idsOf(const QList<VevirOduzItem>& items)
{
    QStringList ids;
    for (const VevirOduzItem& item : items)
        ids.append(item.id);
    return ids;
}

// A removal leaves out rows wherever they lie in a list in size order: however many runs they
// make, each run is removed on its own and the rows kept stay, each read as the signals told
// so far at every step, the one whose size changed told as changed where it now is.
TEST(SpaceMapEntryListTest, RowsLeftOutAreRemovedRunByRunHoweverManyRunsTheyMake)
{
    const struct {
        const char* name;
        int rows;
        std::function<bool(int)> leftOut;
        // Counts unbroken stretches, not rows. Of 200 rows, 1, 4, 7 up to 199 are left out, which
        // makes 67 runs of one row. Of 60 rows in blocks of seven, the odd blocks go: 7-13, 21-27,
        // 35-41 and 49-55, so 4 runs.
        int runs;
    } cases[] = {
        {"every third row, more runs than a list removes one by one", 200, [](int row) { return row % 3 == 1; }, 67},
        {"the first and the last rows", 10, [](int row) { return row == 0 || row == 9; }, 2},
        {"long runs here and there", 60, [](int row) { return (row / 7) % 2 == 1; }, 4},
        {"every row", 5, [](int) { return true; }, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        VevirOduzItemListModel list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QList<VevirOduzItem> shown;
        for (int n = 0; n < row.rows; ++n)
            shown.append(spaceMapItem(QStringLiteral("home/f%1").arg(n), 1'000 - n));
        list.showRows(shown);

        QList<VevirOduzItem> kept;
        for (int n = 0; n < row.rows; ++n) {
            if (!row.leftOut(n))
                kept.append(shown.at(n));
        }
        // The last row kept also grew.
        if (!kept.isEmpty())
            kept.last().allocatedSize += 1;

        // A second copy of the ids, changed only by what the signals say. If it ever differs from
        // what the model returns, a view following the signals would show wrong rows.
        QStringList told = idsOf(shown);
        QStringList readAfterEachRun;
        int runs = 0;
        QObject::connect(&list, &QAbstractItemModel::rowsRemoved, &list, [&](const QModelIndex&, int first, int last) {
            ++runs;
            // Both ends are included, so a run from 9 to 9 removes one id. The indexes are those
            // valid at that moment, which lets the runs come in any order.
            told.remove(first, last - first + 1);
            // Read inside the signal, between two runs: a model that swapped in all the final rows
            // first would already return too few ids here.
            QStringList read;
            for (int n = 0; n < list.rowCount(); ++n)
                read.append(list.data(list.index(n), int(VevirOduzItemListModel::Role::itemID)).toString());
            if (read != told)
                readAfterEachRun.append(QStringLiteral("after %1-%2: %3").arg(first).arg(last).arg(read.join(u',')));
        });
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        list.showRows(kept);

        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(runs, row.runs);
        EXPECT_TRUE(readAfterEachRun.isEmpty()) << readAfterEachRun.join(u'\n').toStdString();
        EXPECT_EQ(idsOf(list.rows()), idsOf(kept));
        ASSERT_EQ(list.rowCount(), kept.size());
        // With nothing kept there is no row that could have changed, and the checks below would
        // ask an empty list for its last item.
        if (kept.isEmpty()) {
            EXPECT_EQ(changed.count(), 0);
            continue;
        }
        ASSERT_EQ(changed.count(), 1);
        // The index after the removals counts. In the first case 133 of 200 rows stay, so the
        // grown item, once row 198, is told as row 132.
        EXPECT_EQ(changed[0][0].toModelIndex().row(), kept.size() - 1);
        EXPECT_EQ(changed[0][1].toModelIndex().row(), kept.size() - 1);
        EXPECT_EQ(list.data(list.index(int(kept.size() - 1)), int(VevirOduzItemListModel::Role::allocatedSize)),
                  QVariant(kept.last().allocatedSize));
        // Lookup by id has to work after the rows have moved up, not just reading by index.
        EXPECT_NE(list.row(kept.first().id), nullptr);
    }
}

// A listing may also name more items than the list shows, all those shown among them in their
// order, such as the folders a removal took coming back with nothing in them until the disk is
// read: the rows come in run by run where they belong and the rows shown keep their places.
TEST(SpaceMapEntryListTest, RowsAddedAmongTheShownOnesAreInsertedRunByRun)
{
    const struct {
        const char* name;
        int rows;
        std::function<bool(int)> added;
        // Stretches of added rows again: rows 40 to 49 make one run, while every third of 200
        // makes 67.
        int runs;
    } cases[] = {
        {"a run at the end", 50, [](int row) { return row >= 40; }, 1},
        {"every third row", 200, [](int row) { return row % 3 == 1; }, 67},
        {"the first row", 4, [](int row) { return row == 0; }, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        VevirOduzItemListModel list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QList<VevirOduzItem> listed;
        QList<VevirOduzItem> shown;
        for (int n = 0; n < row.rows; ++n) {
            listed.append(spaceMapItem(QStringLiteral("home/f%1").arg(n), 1'000 - n));
            // Both lists are built in one pass, so the rows shown keep the order they have in the
            // full listing, which is what allows plain insertions.
            if (!row.added(n))
                shown.append(listed.last());
        }
        list.showRows(shown);

        QStringList told = idsOf(shown);
        QStringList misread;
        int runs = 0;
        QObject::connect(&list, &QAbstractItemModel::rowsInserted, &list, [&](const QModelIndex&, int first, int last) {
            ++runs;
            for (int n = first; n <= last; ++n)
                told.insert(n, listed.at(n).id);
            QStringList read;
            for (int n = 0; n < list.rowCount(); ++n)
                read.append(list.data(list.index(n), int(VevirOduzItemListModel::Role::itemID)).toString());
            if (read != told)
                misread.append(QStringLiteral("after %1-%2: %3").arg(first).arg(last).arg(read.join(u',')));
        });
        QSignalSpy reset(&list, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        list.showRows(listed);

        EXPECT_EQ(reset.count(), 0);
        EXPECT_EQ(runs, row.runs);
        EXPECT_TRUE(misread.isEmpty()) << misread.join(u'\n').toStdString();
        EXPECT_EQ(idsOf(list.rows()), idsOf(listed));
        // The rows already shown are equal in both lists, and new rows are told by their insertion
        // alone, so no change may be told.
        EXPECT_EQ(changed.count(), 0);
    }
}

} // namespace
