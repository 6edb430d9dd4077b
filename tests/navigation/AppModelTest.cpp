/*
 * Drives AppModel through its typed C++ functions and through the names QML uses, and holds both
 * to the same state: one selected page and at most one pending focus, which pairs a route with a
 * folder. Spies on its signals tell a call that changes something from one that does not. The
 * navigation commands act on that same selection by index, and the sidebar test reads sections as
 * the variant maps handed to QML.
 */
#include "navigation/AppModel.h"
#include "navigation/NavigationCommand.h"
#include "support/ModelRows.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(AppModel, StartsWithNothingChosen)
{
    const AppModel model;
    EXPECT_EQ(model.selection(), std::nullopt);
    EXPECT_EQ(model.selectionValue(), QString());
    EXPECT_EQ(model.smartScanRequests(), 0);
    EXPECT_EQ(model.pendingFocus(), std::nullopt);
}

TEST(AppModel, OpenPutsTheFocusInPlaceBeforeTheSelectionChanges)
{
    AppModel model;
    QSignalSpy selectionSpy(&model, &AppModel::selectionChanged);
    QSignalSpy focusSpy(&model, &AppModel::pendingFocusChanged);
    std::optional<QUrl> focusSeenBySelection;
    // The lambda runs inside the signal's emission and records the focus as a page reacting to the
    // selection would find it. If open() changed the selection first, this would hold nullopt and
    // the later comparison would fail.
    QObject::connect(&model, &AppModel::selectionChanged, &model,
                     [&] { focusSeenBySelection = model.focusURL(AppRoute::junkCleanup); });

    // The path is standardized on the way in: the dot segment goes, and Caches followed by two
    // dots cancels out, which leaves /Users/tester/Library/Logs.
    model.open(AppRoute::junkCleanup, QUrl::fromLocalFile(QStringLiteral("/Users/tester/./Library/Caches/../Logs")));

    const QUrl expected = QUrl::fromLocalFile(QStringLiteral("/Users/tester/Library/Logs"));
    EXPECT_EQ(model.selection(), AppRoute::junkCleanup);
    EXPECT_EQ(model.pendingFocus(), (ToolFocus{AppRoute::junkCleanup, expected}));
    EXPECT_EQ(focusSeenBySelection, expected);
    EXPECT_EQ(selectionSpy.count(), 1);
    EXPECT_EQ(focusSpy.count(), 1);
}

TEST(AppModel, FocusIsReadOnlyByItsRouteAndStaysPending)
{
    AppModel model;
    const QUrl folder = QUrl::fromLocalFile(QStringLiteral("/Users/tester/Projects"));
    model.open(AppRoute::junkCleanup, folder);

    EXPECT_EQ(model.focusURL(AppRoute::junkCleanup), folder);
    // A second read gives the same folder, so reading does not use up the focus; here it takes
    // clearPendingFocus() to drop it.
    EXPECT_EQ(model.focusURL(AppRoute::junkCleanup), folder);
    EXPECT_EQ(model.focusURL(AppRoute::appUninstaller), std::nullopt);
    EXPECT_EQ(model.focusURL(AppRoute::developerCleanup), std::nullopt);

    model.clearPendingFocus();
    EXPECT_EQ(model.focusURL(AppRoute::junkCleanup), std::nullopt);
}

TEST(AppModel, StandardizedFileUrls)
{
    // A doubled slash and a trailing one are dropped as well as dot segments, so /a//b/ becomes
    // /a/b. Spaces and non-ASCII letters pass through unchanged, and an empty URL stays empty
    // rather than turning into a file URL.
    const struct {
        QUrl given;
        QUrl expected;
    } cases[] = {
        {QUrl::fromLocalFile("/a/./b/../c"), QUrl::fromLocalFile("/a/c")},
        {QUrl::fromLocalFile("/a//b/"), QUrl::fromLocalFile("/a/b")},
        {QUrl::fromLocalFile("/a/b/.."), QUrl::fromLocalFile("/a")},
        {QUrl::fromLocalFile("/plain/path"), QUrl::fromLocalFile("/plain/path")},
        {QUrl::fromLocalFile("/with space/é"), QUrl::fromLocalFile("/with space/é")},
        {QUrl(), QUrl()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toString().toStdString());
        EXPECT_EQ(AppModel::standardizedFileUrl(c.given), c.expected);
    }
}

TEST(AppModel, ReopeningTheSameFolderNotifiesNobody)
{
    AppModel model;
    const QUrl folder = QUrl::fromLocalFile(QStringLiteral("/x"));
    model.open(AppRoute::appUninstaller, folder);
    QSignalSpy selectionSpy(&model, &AppModel::selectionChanged);
    QSignalSpy focusSpy(&model, &AppModel::pendingFocusChanged);

    model.open(AppRoute::appUninstaller, folder);
    EXPECT_EQ(selectionSpy.count(), 0);
    EXPECT_EQ(focusSpy.count(), 0);

    // A new folder for the page already shown changes the focus alone, so an open page must listen
    // to pendingFocusChanged and cannot wait for the selection.
    model.open(AppRoute::appUninstaller, QUrl::fromLocalFile(QStringLiteral("/y")));
    EXPECT_EQ(selectionSpy.count(), 0);
    EXPECT_EQ(focusSpy.count(), 1);
}

// There is one slot for the focus, not one per route: the developer folder overwrites the junk
// one, whose page then reads nullopt even though nothing has cleared it.
TEST(AppModel, ASecondHandOffBeforeTheFirstIsTakenReplacesIt)
{
    AppModel model;
    model.open(AppRoute::junkCleanup, QUrl::fromLocalFile(QStringLiteral("/Users/tester/Library/Caches")));
    const QUrl developer = QUrl::fromLocalFile(QStringLiteral("/Users/tester/Library/Developer/Xcode/DerivedData"));
    model.open(AppRoute::developerCleanup, developer);

    EXPECT_EQ(model.pendingFocus(), (ToolFocus{AppRoute::developerCleanup, developer}));
    EXPECT_EQ(model.focusURL(AppRoute::junkCleanup), std::nullopt);
    EXPECT_EQ(model.focusURL(AppRoute::developerCleanup), developer);
    EXPECT_EQ(model.selection(), AppRoute::developerCleanup);
}

TEST(AppModel, SmartScanRequestsCount)
{
    AppModel model;
    QSignalSpy spy(&model, &AppModel::smartScanRequestsChanged);
    model.requestSmartScan();
    model.requestSmartScan();
    EXPECT_EQ(model.smartScanRequests(), 2);
    EXPECT_EQ(spy.count(), 2);
    // The counter already stands at 2, so setting 2 emits nothing and the spy keeps its count from
    // the two requests.
    model.setSmartScanRequests(2);
    EXPECT_EQ(spy.count(), 2);
}

TEST(AppModel, SelectionThroughQmlTakesStoredValuesOnly)
{
    AppModel model;
    QSignalSpy spy(&model, &AppModel::selectionChanged);

    model.setProperty("selection", QStringLiteral("duplicateFinder"));
    EXPECT_EQ(model.selection(), AppRoute::duplicateFinder);
    EXPECT_EQ(model.property("selection").toString(), QStringLiteral("duplicateFinder"));

    // Text that matches no stored value is ignored, not treated as a clear. The three samples
    // differ by a capital, by being unknown and by a leading space.
    for (const char* bad : {"DuplicateFinder", "nowhere", " settings"}) {
        SCOPED_TRACE(bad);
        model.setProperty("selection", QString::fromUtf8(bad));
        EXPECT_EQ(model.selection(), AppRoute::duplicateFinder);
    }
    EXPECT_EQ(spy.count(), 1);

    // A null string does clear the selection, which makes the second signal.
    model.setProperty("selection", QString());
    EXPECT_EQ(model.selection(), std::nullopt);
    EXPECT_EQ(spy.count(), 2);
}

TEST(AppModel, OpenAndFocusThroughQml)
{
    AppModel model;
    const QUrl folder = QUrl::fromLocalFile(QStringLiteral("/Users/tester/Developer/../Code"));
    bool opened = false;
    // Calling by name goes through the meta-object, where the argument types must match a declared
    // overload; a failed call ends the test before opened is read.
    ASSERT_TRUE(QMetaObject::invokeMethod(&model, "open", Q_RETURN_ARG(bool, opened),
                                          Q_ARG(QString, QStringLiteral("developerCleanup")), Q_ARG(QUrl, folder)));
    EXPECT_TRUE(opened);
    EXPECT_EQ(model.property("selection").toString(), QStringLiteral("developerCleanup"));
    EXPECT_EQ(model.property("pendingFocusRoute").toString(), QStringLiteral("developerCleanup"));
    EXPECT_EQ(model.property("pendingFocusUrl").toUrl(), QUrl::fromLocalFile(QStringLiteral("/Users/tester/Code")));
    EXPECT_EQ(model.focusUrl(QStringLiteral("developerCleanup")),
              QUrl::fromLocalFile(QStringLiteral("/Users/tester/Code")));
    // The QML form has no nullopt to return, so both another route and an unknown name give an
    // empty URL.
    EXPECT_EQ(model.focusUrl(QStringLiteral("junkCleanup")), QUrl());
    EXPECT_EQ(model.focusUrl(QStringLiteral("unknown")), QUrl());

    // Developer Files is the page's title, not its stored value, so the call is refused and the
    // earlier selection stays.
    EXPECT_FALSE(model.open(QStringLiteral("Developer Files"), folder));
    EXPECT_EQ(model.selection(), AppRoute::developerCleanup);
}

TEST(NavigationCommands, ShortcutsSelectTheirPagesFromAnyPage)
{
    const struct {
        const char* title;
        const char* shortcut;
        AppRoute route;
        const char* storedValue;
    } expected[] = {
        {"Smart Scan", "Ctrl+1", AppRoute::smartScan, "smartScan"},
        {"System Junk", "Ctrl+2", AppRoute::junkCleanup, "junkCleanup"},
        {"Developer Files", "Ctrl+3", AppRoute::developerCleanup, "developerCleanup"},
        {"Space Map", "Ctrl+4", AppRoute::vevirOduz, "vevirOduz"},
    };
    const QList<NavigationCommand> commands = navigationCommands();
    // The loop below indexes expected by command position, so differing sizes must stop the test
    // here.
    ASSERT_EQ(commands.size(), int(std::size(expected)));
    EXPECT_EQ(navigationMenuTitle(), QStringLiteral("Navigate"));

    AppModel model;
    const QVariantList forQml = test::modelRows(*model.property("navigationCommands").value<QAbstractItemModel*>());
    ASSERT_EQ(forQml.size(), commands.size());
    for (int index = 0; index < commands.size(); ++index) {
        const auto& e = expected[index];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(commands[index],
                  (NavigationCommand{QString::fromUtf8(e.title), QString::fromUtf8(e.shortcut), e.route}));
        // The command title is the page's own title.
        EXPECT_EQ(routeTitle(e.route), QString::fromUtf8(e.title));
        const QVariantMap entry = forQml[index].toMap();
        EXPECT_EQ(entry.value("title").toString(), QString::fromUtf8(e.title));
        EXPECT_EQ(entry.value("shortcut").toString(), QString::fromUtf8(e.shortcut));
        EXPECT_EQ(entry.value("route").toString(), QString::fromUtf8(e.storedValue));

        // The starts cover no page, a page no command leads to, and two pages that are targets
        // themselves, so for Smart Scan and Space Map one start is already the target.
        std::optional<AppRoute> startingPages[] = {std::nullopt, AppRoute::settings, AppRoute::vevirOduz,
                                                   AppRoute::smartScan};
        for (const std::optional<AppRoute> start : startingPages) {
            model.setSelection(start);
            model.runNavigationCommand(index);
            EXPECT_EQ(model.selection(), e.route);
        }
    }

    model.setSelection(AppRoute::status);
    // Valid indexes run from 0 to 3; 4 and -1 lie just outside and leave the selection alone.
    model.runNavigationCommand(4);
    model.runNavigationCommand(-1);
    EXPECT_EQ(model.selection(), AppRoute::status);
}

TEST(AppModel, SidebarSectionsForQml)
{
    const AppModel model;
    // The three known values make up the whole Clean section, so it vanishes and four of five
    // sections remain, with Apps moving to index 2. The unknown name is skipped without affecting
    // the others.
    const QVariantList sections =
        model.sidebarSections({QStringLiteral("junkCleanup"), QStringLiteral("developerCleanup"),
                               QStringLiteral("aiClutter"), QStringLiteral("not-a-route")});
    ASSERT_EQ(sections.size(), 4);
    const QVariantMap first = sections[0].toMap();
    EXPECT_EQ(first.value("id").toString(), QStringLiteral("smartScan"));
    EXPECT_EQ(first.value("title").toString(), QString());
    const QVariantMap apps = sections[2].toMap();
    EXPECT_EQ(apps.value("id").toString(), QStringLiteral("Apps"));
    const QVariantList appRoutes = apps.value("routes").toList();
    ASSERT_EQ(appRoutes.size(), 4);
    const QVariantMap uninstaller = appRoutes[0].toMap();
    EXPECT_EQ(uninstaller.value("route").toString(), QStringLiteral("appUninstaller"));
    EXPECT_EQ(uninstaller.value("title").toString(), QStringLiteral("Applications"));
    EXPECT_EQ(uninstaller.value("systemImage").toString(), QStringLiteral("square.grid.2x2"));
    EXPECT_EQ(uninstaller.value("folderColor").toString(), QStringLiteral("purple"));
    EXPECT_EQ(appRoutes[1].toMap().value("folderColor").toString(), QString());
}

} // namespace
