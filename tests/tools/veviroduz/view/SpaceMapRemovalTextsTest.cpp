/*
 * Checks the wording the Space Map shows around a removal, from the selection summary through the
 * dialog to the receipt and the Remove button. Most tests run a table of cases through free
 * functions that take plain values, with the case's label in the trace so that a failure names it.
 * The summary rows are the exception: they are built from a SpaceMapSelection, because their text
 * depends on how far the check of each ticked application has come. The small builders at the top
 * make the items and the application descriptor for these tests.
 */
#include "tools/veviroduz/view/SpaceMapRemovalTexts.h"

#include "SpaceMapTestItems.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "tools/veviroduz/view/SpaceMapSelection.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::spaceMapFile;
using test::spaceMapItem;

// An application is a directory on the map like a plain folder, but carries the uninstaller's
// route. The dialog test below counts on SpaceMapSelection::isApplication telling the two apart.
VevirOduzItem spaceMapApp(const QString& relativePath, qint64 bytes)
{
    return spaceMapItem(relativePath, bytes, VevirOduzItemKind::directory, AppRoute::appUninstaller);
}

// The user's own file or folder, which may be ticked.
VevirOduzItem spaceMapOwn(VevirOduzItem item)
{
    item.risk = CleanupRisk::moderate;
    return item;
}

// The bundle path and identifier are derived from the name: "Viewer" gives
// /Applications/Viewer.app and com.example.viewer. The path matches the relative path
// Applications/Viewer.app under which the selection holds the ticked item.
InstalledApplicationDescriptor spaceMapTextsApp(const QString& name)
{
    InstalledApplicationDescriptor application;
    application.bundleURL = QStringLiteral("/Applications/") + name + QStringLiteral(".app");
    application.bundleIdentifier = QStringLiteral("com.example.") + name.toLower();
    application.displayName = name;
    return application;
}

TEST(SpaceMapRemovalTexts, SelectionSummaryCountsAppsFilesAndTheirFolders)
{
    // Built with the formatter itself, so the cases pin down the words around the size and not how
    // the number is spelled.
    const QString size = formatByteCount(1'500'000);
    // The total is handed in apart from the items: bytes of 3, 2 and 1 stand beside 1'500'000, so
    // a summary that added up the items would fail. A place is a distinct parent, so Users/t/A,
    // Users/t/B and Users/t/Old/C lie in 2 places. One parent gets no mention, files alone say
    // "folders" instead of "places", and as soon as an application is ticked the parts are joined
    // by a comma. A negative total reads as Zero KB.
    const struct {
        const char* what;
        QList<VevirOduzItem> apps;
        QList<VevirOduzItem> others;
        qint64 bytes;
        bool checking;
        QString summary;
    } cases[] = {
        {"three folders in two parents",
         {},
         {spaceMapItem("Users/t/A", 3), spaceMapItem("Users/t/B", 2), spaceMapItem("Users/t/Old/C", 1)},
         1'500'000,
         false,
         "3 folders in 2 places selected · " + size},
        {"two folders of one parent",
         {},
         {spaceMapItem("Users/t/cd01", 3), spaceMapItem("Users/t/cd02", 2)},
         1'500'000,
         false,
         "2 folders selected · " + size},
        {"a file and a folder of one parent",
         {},
         {spaceMapFile("Users/t/a.txt", 3), spaceMapItem("Users/t/B", 2)},
         1'500'000,
         false,
         "1 file and 1 folder selected · " + size},
        {"files and a folder in two parents",
         {},
         {spaceMapFile("Users/t/a.txt", 3), spaceMapFile("Users/t/Old/b.txt", 3), spaceMapItem("Users/t/B", 2)},
         1'500'000,
         false,
         "2 files and 1 folder in 2 places selected · " + size},
        {"files in two folders",
         {},
         {spaceMapFile("Users/t/a.txt", 3), spaceMapFile("Users/t/Old/b.txt", 3)},
         1'500'000,
         false,
         "2 files in 2 folders selected · " + size},
        {"two files of one folder",
         {},
         {spaceMapFile("Users/t/a.txt", 1), spaceMapFile("Users/t/b.txt", 1)},
         1'500'000,
         false,
         "2 files selected · " + size},
        {"one application",
         {spaceMapApp("Applications/Viewer.app", 9)},
         {},
         1'500'000,
         false,
         "1 app selected · " + size},
        {"applications still under review and a file",
         {spaceMapApp("Applications/Viewer.app", 9), spaceMapApp("Applications/Notes.app", 8)},
         {spaceMapFile("Users/t/a.txt", 1)},
         1'500'000,
         true,
         "2 apps, 1 file selected · " + size + " · checking apps…"},
        {"an application and a folder",
         {spaceMapApp("Applications/Viewer.app", 9)},
         {spaceMapItem("Users/t/B", 2)},
         1'500'000,
         false,
         "1 app, 1 folder selected · " + size},
        {"a negative size", {}, {spaceMapFile("a.txt", 1)}, -5, false, "1 file selected · Zero KB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(spaceMapSelectionSummary(c.apps, c.others, c.bytes, c.checking), c.summary);
    }
}

TEST(SpaceMapRemovalTexts, DialogTitleDetailAndPictureFollowWhatIsTicked)
{
    const VevirOduzItem viewer = spaceMapApp("Applications/Viewer.app", 9);
    // The title gives a name only when an application is ticked alone; every other selection is
    // counted, a single file too. The picture takes at most three labels in the order of the
    // selection, so README, the fourth of four items, gets none.
    const struct {
        const char* what;
        QList<VevirOduzItem> selected;
        QString title;
        QString detail;
        LFRemoveIllustration picture;
    } cases[] = {
        {"three folders",
         {spaceMapItem("Users/t/A", 3), spaceMapItem("Users/t/B", 2), spaceMapItem("Users/t/Old/C", 1)},
         "Remove 3 items?",
         "Folders go with everything inside them",
         LFRemoveIllustration::files({"folder", "folder", "folder"})},
        {"one application alone",
         {viewer},
         "Remove Viewer?",
         "Apps go with the data that is theirs alone",
         LFRemoveIllustration::app(viewer.url)},
        {"two applications",
         {viewer, spaceMapApp("Applications/Notes.app", 8)},
         "Remove 2 items?",
         "Apps go with the data that is theirs alone",
         LFRemoveIllustration::files({"app", "app"})},
        {"four items of every kind: three labels",
         {viewer, spaceMapItem("Users/t/A", 5), spaceMapFile("Users/t/disk.iso", 4), spaceMapFile("Users/t/README", 3)},
         "Remove 4 items?",
         "Apps go with their own data, folders with everything inside",
         LFRemoveIllustration::files({"app", "folder", "iso"})},
        {"a file without an extension",
         {spaceMapFile("Users/t/README", 3)},
         "Remove 1 item?",
         "Folders go with everything inside them",
         LFRemoveIllustration::files({""})},
        {"nothing", {}, "Remove 0 items?", "Folders go with everything inside them", LFRemoveIllustration::files({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The detail line takes two flags instead of the items, so they are worked out here from
        // each case's selection. With nothing ticked both stay false, and the wording for folders
        // is expected.
        bool hasApps = false;
        bool hasOthers = false;
        for (const VevirOduzItem& item : c.selected)
            (SpaceMapSelection::isApplication(item) ? hasApps : hasOthers) = true;
        EXPECT_EQ(spaceMapRemoveDialogTitle(c.selected), c.title);
        EXPECT_EQ(spaceMapRemoveDialogDetail(hasApps, hasOthers), c.detail);
        EXPECT_EQ(spaceMapRemoveIllustration(c.selected), c.picture);
    }
}

TEST(SpaceMapRemovalTexts, SummaryRowsListEachApplicationThenTheFilesAndFolders)
{
    SpaceMapSelection selection;
    selection.tick(spaceMapApp("Applications/Viewer.app", 7000));
    selection.tick(spaceMapApp("Applications/Notes.app", 5000));
    // The review has to be under way before its result is set. The assertion on setCheck ends the
    // test early if the selection did not take the result, since every row checked below rests on
    // it.
    selection.startReview("Applications/Viewer.app", nullptr, {});
    ASSERT_TRUE(selection.setCheck("Applications/Viewer.app", nullptr,
                                   SpaceMapAppCheck::ready(spaceMapTextsApp("Viewer"), 20000, 2)));
    // No result follows for Notes, so its row stays in the checking state and falls back on the
    // 5000 bytes it was ticked with. Viewer shows the 20000 of its check instead of its own 7000.
    selection.startReview("Applications/Notes.app", nullptr, {});

    // Largest first: the ready check's bytes count for Viewer, the map's size for Notes.
    const QList<LFRemoveSummaryLine> appsAlone = spaceMapRemoveSummaryLines(selection);
    EXPECT_EQ(appsAlone,
              (QList<LFRemoveSummaryLine>{
                  {"Viewer", "App + 2 related items", 20000, std::nullopt},
                  {"Notes", "Checking what goes with it…", 5000, std::nullopt},
              }));

    // Files and folders share one row, however many there are: 900 + 10 + 20 gives 930 bytes under
    // one title. The title's number counts files and folders together, so a single file still
    // reads "1 file and folder".
    const struct {
        const char* what;
        QList<VevirOduzItem> others;
        QString title;
        qint64 bytes;
    } cases[] = {
        {"one file", {spaceMapOwn(spaceMapFile("Users/t/a.txt", 300))}, "1 file and folder", 300},
        {"a folder and two files",
         {spaceMapOwn(spaceMapItem("Users/t/A", 900)), spaceMapOwn(spaceMapFile("Users/t/b.txt", 10)),
          spaceMapOwn(spaceMapFile("Users/t/c.txt", 20))},
         "3 files and folders",
         930},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ticks into its own copy. Ticking into the shared selection would carry the
        // first case's file into the second and spoil its count and bytes.
        SpaceMapSelection withFiles = selection;
        for (const VevirOduzItem& item : c.others)
            withFiles.tick(item);
        const QList<LFRemoveSummaryLine> lines = spaceMapRemoveSummaryLines(withFiles);
        // Two application rows and one for everything else. Checked as fatal because the lines
        // below take the list apart by position.
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines.mid(0, 2), appsAlone);
        EXPECT_EQ(lines.last(),
                  (LFRemoveSummaryLine{c.title, "Folders go with everything inside them", c.bytes, std::nullopt}));
    }

    // Without an application there is nothing to break down, so no rows are given, not even the
    // one for files and folders.
    SpaceMapSelection filesOnly;
    filesOnly.tick(spaceMapOwn(spaceMapFile("Users/t/a.txt", 300)));
    EXPECT_TRUE(spaceMapRemoveSummaryLines(filesOnly).isEmpty());
}

TEST(SpaceMapRemovalTexts, ReceiptLinesSayWhatWentAndWhenOnlyTheLeftAloneLineShows)
{
    // The moved line is hidden only when nothing went and something was left alone. With zero on
    // both sides it still shows, as otherwise the receipt would say nothing. A negative byte
    // count, such as -3, reads as Zero KB, and the permanent flag swaps the Trash wording for "for
    // good".
    const struct {
        const char* what;
        VevirOduzMoveReceipt receipt;
        QString moved;
        bool hidesMoved;
    } cases[] = {
        {"one item to the Trash", {1, 48000, 0, false, {}}, "Moved 1 item, 48 KB, to the Trash.", false},
        {"two deleted for good", {2, 2'000'000, 0, true, {}}, "Deleted 2 items for good, 2 MB.", false},
        {"nothing moved, one left alone",
         {0, 0, 1, true, {"big.iso: its location contains a symbolic link"}},
         "Deleted 0 items for good, Zero KB.",
         true},
        {"nothing at all", {0, 0, 0, false, {}}, "Moved 0 items, Zero KB, to the Trash.", false},
        {"some moved, some left alone", {1, -3, 2, false, {}}, "Moved 1 item, Zero KB, to the Trash.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(spaceMapReceiptMovedLine(c.receipt), c.moved);
        EXPECT_EQ(spaceMapReceiptHidesMovedLine(c.receipt), c.hidesMoved);
    }
    // While a removal runs the title drops the count, so 3 items read just "Removing…".
    EXPECT_EQ(spaceMapRemoveButtonTitle(1, false), QStringLiteral("Remove 1 item"));
    EXPECT_EQ(spaceMapRemoveButtonTitle(3, false), QStringLiteral("Remove 3 items"));
    EXPECT_EQ(spaceMapRemoveButtonTitle(3, true), QStringLiteral("Removing…"));
}

} // namespace
} // namespace corvane
