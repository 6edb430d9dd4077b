/*
 * Checks the small rules behind a row of the space map, mostly through tables of cases: what a
 * click does and which mark is shown, how hand-off texts read, which icon, tint and extension an
 * item gets, how an item survives the trip to QML and back, and which paths are revealed. The
 * rules are called directly, without a view. The items are built by test helpers, and the reveal
 * test records its calls in place of opening a file manager.
 */
#include "tools/veviroduz/view/SpaceMapHandOff.h"
#include "tools/veviroduz/view/SpaceMapItemLook.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapItems.h"
#include "tools/veviroduz/view/SpaceMapRowRules.h"

#include "SpaceMapTestItems.h"
#include "platform/foundation/LFFileKind.h"
#include "ui/FileKindLook.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::spaceMapFile;
using test::spaceMapItem;
using Kind = VevirOduzItemKind;

// The first two flags in a case are inputs and the last three columns the expected answers, so one
// item can appear several times under different permissions.
TEST(SpaceMapRowRules, ApplicationsTickFoldersOpenAndTheRestTickOrLock)
{
    const VevirOduzItem app = spaceMapItem("Applications/Editor.app", 9, Kind::directory, AppRoute::appUninstaller);
    const VevirOduzItem caches = spaceMapItem("Library/Caches", 9, Kind::directory, AppRoute::junkCleanup);
    const VevirOduzItem folder = spaceMapItem("Users/tester/Projects", 9);
    const VevirOduzItem file = spaceMapFile("Users/tester/movie.mov", 9);
    const VevirOduzItem link = spaceMapItem("Users/tester/link", 9, Kind::symbolicLink);
    struct Case {
        const char* label;
        const VevirOduzItem& item;
        bool canSelect;
        bool canHandOff;
        SpaceMapRowAction action;
        SpaceMapRowMark mark;
        bool chevron;
    };
    using Action = SpaceMapRowAction;
    using Mark = SpaceMapRowMark;
    // An application toggles only when it may be ticked and opens otherwise, while a plain folder
    // opens either way. The mark is nothing for a tickable item, a chip when a hand-off is allowed
    // and the item has a route, and a lock in the remaining cases. The folder allowed a hand-off
    // without a route shows that both are needed. The chevron is expected exactly where the action
    // is open.
    const Case cases[] = {
        {"an app that may be ticked", app, true, true, Action::toggle, Mark::nothing, false},
        {"an app that may not be ticked", app, false, true, Action::open, Mark::handOffChip, true},
        {"an app whose route is closed", app, false, false, Action::open, Mark::lock, true},
        {"a cache folder", caches, false, true, Action::open, Mark::handOffChip, true},
        {"a tickable folder opens", folder, true, false, Action::open, Mark::nothing, true},
        {"a locked folder opens", folder, false, false, Action::open, Mark::lock, true},
        {"a folder allowed a hand-off without a route", folder, false, true, Action::open, Mark::lock, true},
        {"a tickable file", file, true, false, Action::toggle, Mark::nothing, false},
        {"a locked file", file, false, false, Action::nothing, Mark::lock, false},
        {"a link", link, false, false, Action::nothing, Mark::lock, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spaceMapRowAction(c.item, c.canSelect), c.action) << c.label;
        // Only the mark depends on the hand-off permission; action and chevron follow from the
        // item and canSelect.
        EXPECT_EQ(spaceMapRowMark(c.item, c.canSelect, c.canHandOff), c.mark) << c.label;
        EXPECT_EQ(spaceMapRowShowsChevron(c.item, c.canSelect), c.chevron) << c.label;
    }
}

TEST(SpaceMapHandOff, EachRouteNamesItsToolInTheMenuAndTheChip)
{
    struct Case {
        AppRoute route;
        QString entry;
        QString chipLabel;
    };
    // The application route is the odd one out: its menu entry shows the item in the other tool,
    // while its chip still speaks of removing. The last case takes the title from routeTitle, so
    // it checks the pattern of the text and not the wording of that title.
    const Case cases[] = {
        {AppRoute::appUninstaller, QStringLiteral("Show in Applications"),
         QStringLiteral("Remove Editor.app with Applications")},
        {AppRoute::junkCleanup, QStringLiteral("Remove with System Junk\u2026"),
         QStringLiteral("Remove Editor.app with System Junk")},
        {AppRoute::developerCleanup, QStringLiteral("Remove with Developer Files\u2026"),
         QStringLiteral("Remove Editor.app with Developer Files")},
        // Any other route reads as a removal.
        {AppRoute::largeOldFiles, QStringLiteral("Remove with ") + routeTitle(AppRoute::largeOldFiles) + QChar(0x2026),
         QStringLiteral("Remove Editor.app with ") + routeTitle(AppRoute::largeOldFiles)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spaceMapHandOffEntryTitle(c.route), c.entry);
        EXPECT_EQ(spaceMapHandOffChipLabel(QStringLiteral("Editor.app"), c.route), c.chipLabel);
    }
}

TEST(SpaceMapItemLook, TheIconAndTintFollowTheNameAndKind)
{
    struct Case {
        const char* label;
        VevirOduzItem item;
        QString extension;
        SpaceMapIconLook look;
        QRgb tint;
    };
    const QRgb pdfTint = fileKindTint(LFFileKind::pdf);
    const QRgb unknownTint = fileKindTint(LFFileKind::unknown);
    // The three answers follow different rules. Only the last part of a name counts as its
    // extension, kept as written: Report.final.PDF gives PDF and still gets the pdf tint. The
    // application look goes by the exact extension app, so a plain file can have it, with the tint
    // of its own file kind. A link looks like a file and is tinted by its name.
    const Case cases[] = {
        {"an application bundle", spaceMapItem("Applications/Editor.app", 1), "app", SpaceMapIconLook::application,
         0x97A4B8},
        {"a file named .app", spaceMapFile("Users/tester/disk.app", 1), "app", SpaceMapIconLook::application,
         unknownTint},
        {"\"App\" is compared as written", spaceMapItem("Applications/Editor.App", 1), "App", SpaceMapIconLook::folder,
         0x97A4B8},
        {"a named folder", spaceMapItem("Users/tester/Music", 1), "", SpaceMapIconLook::folder, 0xE86C9B},
        {"a top-level unix folder", spaceMapItem("usr", 1), "", SpaceMapIconLook::folder, 0x97A4B8},
        {"a file", spaceMapFile("Users/tester/Report.final.PDF", 1), "PDF", SpaceMapIconLook::file, pdfTint},
        {"a dot file has no extension", spaceMapFile("Users/tester/.profile", 1), "", SpaceMapIconLook::file,
         unknownTint},
        {"a link", spaceMapItem("Users/tester/notes.pdf", 1, Kind::symbolicLink), "pdf", SpaceMapIconLook::file,
         pdfTint},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spaceMapPathExtension(c.item.url), c.extension) << c.label;
        EXPECT_EQ(spaceMapIconLook(c.item), c.look) << c.label;
        // The table's colours carry no alpha; fromRgb ignores that part and makes an opaque
        // colour, so they can be compared with the row's tint.
        EXPECT_EQ(spaceMapRowTint(c.item), QColor::fromRgb(c.tint)) << c.label;
    }
}

TEST(SpaceMapItemValue, AnItemGoesToQmlAndBackWithWhatTheViewsRead)
{
    // Well past the 32-bit range, so a size cut down to an int on the way would show.
    VevirOduzItem caches =
        spaceMapItem("Users/tester/Library/Caches", 123'456'789'012, Kind::directory, AppRoute::junkCleanup);
    VevirOduzItem file = spaceMapFile("Users/tester/notes.txt", 0);
    VevirOduzItem link = spaceMapItem("Users/tester/link", 4, Kind::symbolicLink);
    VevirOduzItem other = spaceMapItem("dev/null", 0, Kind::other);
    struct Case {
        const VevirOduzItem& item;
        QString kind;
        QString handoff;
    };
    const Case cases[] = {
        {caches, QStringLiteral("directory"), QStringLiteral("junkCleanup")},
        {file, QStringLiteral("file"), QString()},
        {link, QStringLiteral("symbolicLink"), QString()},
        {other, QStringLiteral("other"), QString()},
    };
    for (const Case& c : cases) {
        const SpaceMapItemValue value(c.item);
        // The round trip has to give back an equal item, as actions on a row work from the value
        // that the view hands over.
        EXPECT_EQ(value.item(), c.item);
        EXPECT_EQ(value.id(), c.item.id);
        EXPECT_EQ(value.displayName(), c.item.displayName);
        EXPECT_EQ(value.relativePath(), c.item.relativePath);
        EXPECT_EQ(value.url(), c.item.url);
        EXPECT_EQ(value.kind(), c.kind);
        // QML numbers are doubles, which hold whole numbers exactly up to 2^53, far above the
        // sizes used here.
        EXPECT_EQ(value.allocatedSize(), double(c.item.allocatedSize));
        EXPECT_EQ(value.safetyDetail(), c.item.safetyDetail);
        // An item without a route reads as an empty string in QML, so the views need not deal with
        // a missing value.
        EXPECT_EQ(value.handoff(), c.handoff);
    }

    // What a view holds before it is given an item reads as a plain, empty item.
    const SpaceMapItemValue empty;
    EXPECT_EQ(empty.kind(), QStringLiteral("other"));
    EXPECT_EQ(empty.handoff(), QString());
    EXPECT_EQ(empty.allocatedSize(), 0);
    // The empty string has to turn back into no route at all, and not into some default one.
    EXPECT_EQ(empty.item().handoff, std::nullopt);
}

TEST(SpaceMapItems, RevealShowsTheItemItselfInTheFileManager)
{
    // Keeps one list per call, so the check covers the number of calls as well as the paths. It is
    // captured by reference and therefore declared before the object that uses it.
    QList<QStringList> revealed;
    SpaceMapItems items([&revealed](const QStringList& paths) { revealed << paths; });
    items.reveal(SpaceMapItemValue(spaceMapItem("Users/tester/Library/Caches", 1)));
    items.reveal(SpaceMapItemValue(spaceMapFile("Users/tester/notes.txt", 1)));
    // A URL that is not a local file has no path to show. Its reveal must not reach the callback,
    // not even with an empty list, which is why only two calls are expected.
    VevirOduzItem remote;
    remote.url = QUrl(QStringLiteral("https://example.com/x"));
    items.reveal(SpaceMapItemValue(remote));
    // Each path is the item's own and not its parent's, for the folder as well as for the file.
    const QList<QStringList> expected{{QStringLiteral("/Users/tester/Library/Caches")},
                                      {QStringLiteral("/Users/tester/notes.txt")}};
    EXPECT_EQ(revealed, expected);
}

} // namespace
} // namespace corvane
