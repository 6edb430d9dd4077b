/*
 * Runs the real QML main window over an AppContext whose settings, recovery store, updater
 * transport, status item and clock are the test's own. A test adjusts the result of testSetup(),
 * hands it to load(), then drives the window with real mouse and key events and compares what the
 * QML items show with what the context's models and the stored settings say. Items are found by
 * object name, so renaming one in QML breaks the tests that look for it. Animations are waited
 * for, while timers on the manual clock move when a test advances it. The engine has to go before
 * the context, and a QML warning left over at the end fails the test. The last tests walk the
 * pages route by route and gather their faults in one list, so a single run reports them together.
 */
#include "access/AuthorizedScanRootBuiltIns.h"
#include "app/MainWindowPlacement.h"
#include "app/QuietInstallers.h"
#include "app/shell/AppContext.h"
#include "app/shell/AppReveal.h"
#include "app/shell/RootViewController.h"
#include "app/shell/SidebarRailFreeSpaceModel.h"
#include "app/shell/StorageFooterModel.h"
#include "app/shell/ToolModels.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "menubar/MenuBarController.h"
#include "menubar/MenuBarStatusItem.h"
#include "navigation/AppModel.h"
#include "navigation/AppRoute.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/UpdateFakes.h"
#include "selfupdate/UpdateFeedClient.h"
#include "settings/NoticeCenter.h"
#include "status/StorageStatusModel.h"
#include "support/Gate.h"
#include "support/HomeFixture.h"
#include "support/QStringPrinting.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/aiclutter/view/AIClutterIdleTag.h"
#include "tools/developer/screens/CompilingFolderTag.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/health/SecurityCheckupService.h"
#include "tools/health/StartupAuditService.h"
#include "tools/health/view/MacHealthPageModel.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/performance/PerformanceViewModel.h"
#include "tools/performance/view/PerformanceBoostPageModel.h"
#include "tools/performance/view/PerformanceOverviewModel.h"
#include "tools/permissions/ApplicationPermissionsViewModel.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/screenshots/view/ScreenshotFinderPageModel.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/startup/SystemdUnitStates.h"
#include "tools/startup/view/StartupItemsPageModel.h"
#include "tools/status/SpeedTesting.h"
#include "tools/status/view/StatusModel.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/updates/InstalledAppUpdaterViewModel.h"
#include "ui/IdleMotion.h"

#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QPoint>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QRectF>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QTime>
#include <QTimeZone>
#include <QVariant>
#include <QtQml/qqmlextensionplugin.h>

#include "support/PageWalk.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

// The macros refer to the static plugins by name, which keeps the linker from dropping them. A QML
// module whose plugin is not linked in cannot be imported, and Main.qml would then fail to load.
Q_IMPORT_QML_PLUGIN(Corvane_AppPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_MenuBarPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_InstallersPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_SmartScanPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_AIClutterPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_JunkPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_DeveloperPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_UninstallerPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_LeftoversPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PermissionsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_StartupPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_TuneUpPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_UpdatesPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PhotosPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_ScreenshotsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PerformancePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_DuplicatesPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_StatusPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_VevirOduzPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_HealthPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_LargeFilesPlugin)

using namespace corvane;

namespace {

// A Mac Health check that reads nothing of this machine.
MacHealthModel::Services quietMacHealth()
{
    // The first function stands for the security checks and the second for the startup audit. Both
    // return empty lists at once, so a check still runs from start to finish but finds nothing.
    return {[](const QDateTime&) { return QList<SecurityCheck>(); }, [] { return QList<StartupFinding>(); }};
}

// Stands in for the desktop's status item: installing and removing just flip a flag, which tests
// read through the pointer testSetup() keeps. The empty geometry means there is no place on screen
// to anchor anything to.
class InertStatusItem final : public MenuBarStatusItem {
public:
    void install() override { installed = true; }
    void remove() override { installed = false; }
    bool isInstalled() const override { return installed; }
    void setToolTip(const QString&) override {}
    QRectF geometry() const override { return {}; }
    bool installed = false;
};

// The whole main window over an application context that keeps to a temporary folder: its own
// settings file, in-memory stores, a fake updater that may check at once.
class MainWindowTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed after the engine it watches. Messages that the filter
    // recognises as noise of the test machine are left out; the rest are kept for TearDown().
    test::QmlWarningCapture warnings_{test::isTestMachineNoise};

    // A user who has been through the splash before, unless a test says otherwise.
    MainWindowTest() { defaults.setValue(QStringLiteral("onboarding.completed"), true); }

    void TearDown() override
    {
        // The engine goes first because its QML objects are bound to the context, and a binding
        // that runs again after the context has gone would raise warnings. The check comes last,
        // so warnings raised while the window is being torn down count as well.
        engine.reset();
        context.reset();
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }

    // The setup every window test starts from; a test changes single fields before passing it to
    // load(). Its factories capture the fixture, so the setup and the context built from it must
    // not outlive the test.
    AppContextSetup testSetup()
    {
        AppContextSetup setup;
        setup.defaults = &defaults;
        // This flag is what holds back the launch actions: with it set there is no menu bar
        // controller, no health check and no started updater. A test that wants those clears it,
        // as the one about closing the window does.
        setup.hostedByTestRunner = true;
        setup.inventory.hostedByTestRunner = true;
        setup.installers = test::quietInstallers(dir.path());
        const QString folder = dir.filePath("Corvane");
        // The folder is captured by value because the function is called after this method has
        // returned.
        setup.openRecoveryStore = [folder] {
            return std::shared_ptr<RecoveryRestorationStore>(SQLiteRecoveryVaultStore::open(folder));
        };
        setup.updates = test::testUpdateConfiguration();
        // Ownership goes to the caller, while transport keeps a plain pointer so that a test can
        // count the requests made. It stays null until the factory has been called.
        setup.makeUpdateTransport = [this] {
            auto fake = std::make_unique<test::FakeUpdateTransport>();
            transport = fake.get();
            return fake;
        };
        // A fixed frame keeps the sizes independent of the machine's screen: 1440 by 900 leaves
        // room for the largest minimum, 1236 by 705.
        setup.mainScreenVisibleFrame = QRectF(0, 0, 1440, 900);
        // As with the transport, the fixture keeps a plain pointer to an object it gives away.
        // Under the test host the pointer stays null, since no controller is made there.
        setup.makeMenuBarController = [this](UserDefaults& store) {
            auto item = std::make_unique<InertStatusItem>();
            statusItem = item.get();
            return std::make_unique<MenuBarController>(store, std::move(item));
        };
        setup.version = QStringLiteral("1.0");
        setup.clock = &clock;
        setup.macHealthServices = quietMacHealth();
        // Nothing of the user's own account decides which notice shows.
        setup.noticeServices = NoticeCenter::Services{};
        return setup;
    }

    // A failed ASSERT returns from this method alone, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null window. Assigning the new
    // context destroys the old one, so a test that loads twice has to reset the engine beforehand.
    void load(AppContextSetup setup)
    {
        context = std::make_unique<AppContext>(std::move(setup));
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Watching starts before the load, so warnings raised while Main.qml is being created are
        // caught too.
        warnings_.watch(*engine);
        // Initial properties are set before the root object's bindings first run, so no binding
        // sees a missing context.
        engine->setInitialProperties({{QStringLiteral("context"), QVariant::fromValue(context.get())}});
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/App/qml/Main.qml")));
        // A QML error leaves the list of root objects empty, and the captured warnings then say
        // why.
        ASSERT_EQ(engine->rootObjects().size(), 1) << warnings_.text();
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Key events and shortcuts depend on the window being active, so being exposed is not
        // enough for the tests that type.
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // By the visual tree, which also holds what repeaters made.

    QQuickItem* item(const QString& name) const { return test::findVisualItem(window->contentItem(), name); }

    // The settings window is a window of its own and not part of the main window's visual tree, so
    // it is looked up among the window's QObject children. It exists from the start and is merely
    // hidden.
    QQuickWindow* settingsWindow() const { return window->findChild<QQuickWindow*>(QStringLiteral("settingsWindow")); }

    // The page of the current route; the one it replaces may still be fading out.
    QQuickItem* currentPage() const
    {
        // Asks the container which page is current and does not search for one, because during a
        // change of route two pages can be in the tree at once.
        const QQuickItem* pages = item(QStringLiteral("routePages"));
        return pages ? qvariant_cast<QQuickItem*>(pages->property("currentPage")) : nullptr;
    }

    // Searching below the current page keeps an item of the same name on the page that is fading
    // out from being found. Without a page or a match the result is null, so callers can poll it
    // while a page is being built.
    QQuickItem* pageItem(const QString& name) const
    {
        QQuickItem* page = currentPage();
        return page ? test::findVisualItem(page, name) : nullptr;
    }

    // The title of a page not built yet, else the navigation title of a tool's page.
    QString shownTitle() const
    {
        // A built page names itself; a page still to be built shows its title.
        if (const QQuickItem* smartScan = pageItem(QStringLiteral("smartScanView")))
            return smartScan->property("title").toString();
        // The order counts: the page's own title text wins over its navigationTitle property. With
        // no page at all the result is an empty string, so a comparison fails with a message and
        // nothing is dereferenced.
        const QQuickItem* title = pageItem(QStringLiteral("routePageTitle"));
        if (title)
            return title->property("text").toString();
        const QQuickItem* page = currentPage();
        return page ? page->property("navigationTitle").toString() : QString();
    }

    // Clicks the centre of a control in the given window, then runs the event loop once so that
    // queued handlers have finished before the caller checks anything. A null control is a fatal
    // failure here, which the caller sees only if it wraps the call.
    void click(QQuickWindow* target, QQuickItem* control)
    {
        ASSERT_NE(control, nullptr);
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(target, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    // An item's frame in its window's coordinates. Working from the item's own width and height
    // includes the position, scale and shift of its ancestors, so frames from different branches
    // of the tree can be compared.
    static QRectF sceneRect(const QQuickItem* shown)
    {
        return shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()));
    }

    // The fold tip on screen: under the fold button, its pointer at the button, inside the
    // sidebar's panel and clear of the page, "Got it" clear of the keys, and the sidebar's rows
    // where they stood before it came (`listTop`): a click on the tip over a row chooses no page.
    void expectTipCoversNothing(qreal listTop)
    {
        // The frames are read once, so the tip has to be fully shown and at rest before this is
        // called.
        QQuickItem* tip = item(QStringLiteral("foldSidebarTip"));
        ASSERT_NE(tip, nullptr);
        const QRectF card = sceneRect(tip);
        const QRectF button = sceneRect(item(QStringLiteral("sidebarFoldButton")));
        const QRectF column = sceneRect(item(QStringLiteral("sidebarColumn")));
        // Together these bound the card: its top is below the button, its left edge at least 8
        // inside the column, its right edge no further than the column's, and it shares no area
        // with the page.
        EXPECT_GE(card.top(), button.bottom());
        EXPECT_LE(card.width(), 252);
        EXPECT_GE(card.left(), column.left() + 8);
        EXPECT_LE(card.right(), column.right());
        EXPECT_FALSE(card.intersects(sceneRect(item(QStringLiteral("pageArea")))));
        const QRectF pointer = sceneRect(item(QStringLiteral("foldTipPointer")));
        EXPECT_NEAR(pointer.center().x(), button.center().x(), 1);
        QQuickItem* list = item(QStringLiteral("sidebarList"));
        EXPECT_EQ(sceneRect(list).top(), listTop) << "the rows never move for the tip";
        const QString shown = context->appModel()->selectionValue();
        QQuickItem* covered = item(QStringLiteral("sidebarRow-junkCleanup"));
        ASSERT_NE(covered, nullptr);
        // The x comes from the tip and the y from the row, so the point lies on both. The
        // assertion after it matters: if the tip no longer reached that row, the click would prove
        // nothing about the tip holding clicks back.
        const QPointF onRow(card.left() + 20, sceneRect(covered).center().y());
        ASSERT_TRUE(card.contains(onRow)) << "the tip stands over the System Junk row";
        QTest::mouseClick(window, Qt::LeftButton, {}, onRow.toPoint());
        QCoreApplication::processEvents();
        EXPECT_EQ(context->appModel()->selectionValue(), shown) << "a click on the tip stays with it";
        const QRectF gotIt = sceneRect(item(QStringLiteral("foldTipGotIt")));
        EXPECT_TRUE(card.contains(gotIt));
        // Each key cap is checked on its own, so a wider key label that runs into the button or
        // out of the card is named in the failure.
        for (const char* key : {"Ctrl", "Meta", "S"}) {
            QQuickItem* cap = item(QStringLiteral("foldTipKey-") + QString::fromLatin1(key));
            ASSERT_NE(cap, nullptr) << key;
            EXPECT_FALSE(sceneRect(cap).intersects(gotIt)) << key;
            EXPECT_TRUE(card.contains(sceneRect(cap))) << key;
        }
    }

    // A folder's tag read whole: its text on its paper, the paper stuck on the folder's picture
    // (only its trailing corner hangs past the picture's corner, as drawn), and the picture's
    // spoken label saying it. Each fault starts with where.
    static QStringList tagFaults(QQuickItem* tag, const QString& expected, const QString& where)
    {
        // Returns faults as text and asserts nothing, so the page walk can go on to the next tool
        // and report them together. An empty list means the tag is drawn as it should be.
        QStringList faults;
        const QQuickItem* paper = test::findVisualItem(tag, QStringLiteral("tagPaper"));
        const QQuickItem* folder = tag->parentItem();
        // The nearest ancestor that has an accessibilityLabel property at all is taken as the
        // folder. The property may be empty; it is enough that it exists.
        while (folder && !folder->property("accessibilityLabel").isValid())
            folder = folder->parentItem();
        if (!paper || !folder)
            return {where + QStringLiteral("a tag with no paper or no folder")};
        const QRectF onPaper = sceneRect(paper);
        // Only the child whose text is the expected one is measured. Text can fail in two ways: it
        // was shortened to fit, or it is whole but its frame reaches past the paper.
        for (const QQuickItem* text : paper->childItems()) {
            if (text->property("text").toString() == expected
                && (text->property("truncated").toBool() || !onPaper.contains(sceneRect(text))))
                faults << where + QStringLiteral("the tag's text runs off its paper");
        }
        const QRectF picture = sceneRect(folder);
        // The right and bottom edges are left unchecked on purpose, as the trailing corner may
        // hang over. The paper's top must still lie within the picture's height, so a tag that has
        // slid off below it is caught.
        if (onPaper.left() < picture.left() || onPaper.top() < picture.top() || onPaper.top() > picture.bottom())
            faults << where + QStringLiteral("the tag's paper is not stuck on its folder");
        if (!folder->property("accessibilityLabel").toString().endsWith(expected))
            faults << where + QStringLiteral("the folder's label does not say the tag: ")
                    + folder->property("accessibilityLabel").toString();
        return faults;
    }

    // Kept when CORVANE_TEST_SCREENSHOTS names a folder, to look at.
    static void keep(const QImage& image, const QString& name)
    {
        // With the variable unset the name is empty and nothing is written, so an ordinary run
        // leaves no pictures behind.
        const QString folder = qEnvironmentVariable("CORVANE_TEST_SCREENSHOTS");
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(name));
    }

    // How many pixels of an item's frame differ from the frame's top-left one: a mascot that
    // draws nothing leaves its frame one flat colour.
    static int pixelsUnlikeTheCorner(const QImage& image, QQuickItem* shown)
    {
        // The frame is rounded outwards to whole pixels. QRect's right() and bottom() are the last
        // pixels inside the rectangle, which is why the loops run up to and including them.
        const QRect frame = shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height())).toAlignedRect();
        const QRgb corner = image.pixel(frame.topLeft());
        int unlike = 0;
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            for (int x = frame.left(); x <= frame.right(); ++x)
                unlike += image.pixel(x, y) != corner ? 1 : 0;
        }
        return unlike;
    }

    // The test host never starts the updater; started here, it allows a check, as it would
    // once running.
    void allowUpdateChecks()
    {
        // start() returns an error or nothing, so nullopt means that it started. The event loop
        // has to run once before canCheck() reflects it.
        ASSERT_EQ(context->updater()->updater().start(), std::nullopt);
        QCoreApplication::processEvents();
        ASSERT_TRUE(context->updater()->canCheck());
    }

    // Time on this clock stands still until a test advances it, so the fold tip and the reveal's
    // end come exactly when a test wants them.
    ManualClock clock;
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    // Borrowed pointers to objects that the context's side owns. They are null until the factories
    // in testSetup() have run and must not be used once the context has been reset.
    test::FakeUpdateTransport* transport = nullptr;
    InertStatusItem* statusItem = nullptr;
    // Declared before the engine, so that even without TearDown() the engine would be destroyed
    // first.
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

TEST_F(MainWindowTest, LoadsWithoutATitleBarAtItsMinimumSize)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));

    EXPECT_EQ(window->title(), QStringLiteral("Corvane"));
    EXPECT_TRUE(window->flags().testFlag(Qt::FramelessWindowHint));
    // The minimum is the one for the 1440 by 900 frame that testSetup() gives.
    EXPECT_EQ(window->minimumSize(), QSize(1236, 705));
    // The default height of 600 is below the minimum, which wins.
    EXPECT_EQ(window->size(), QSize(1236, 705));
    EXPECT_EQ(shownTitle(), QStringLiteral("Smart Scan"));
    EXPECT_NE(item(QStringLiteral("windowButton-close")), nullptr);
    const QImage grab = window->grabWindow();
    // The grab is measured in device pixels, so it is divided by the pixel ratio before being
    // compared with the window's size.
    EXPECT_EQ(grab.size() / grab.devicePixelRatio(), QSize(1236, 705));
    keep(grab, QStringLiteral("main-window.png"));
}

TEST_F(MainWindowTest, MinimumSizeComesFromTheMainScreen)
{
    struct Case {
        QRectF visibleFrame;
        QSize minimum;
    };
    // The second frame is too short for the full window: 720 less the 52 for the title bar leaves
    // 668, while 1280 is still wide enough for 1236.
    const Case cases[] = {{QRectF(0, 0, 1440, 900), QSize(1236, 705)}, {QRectF(0, 0, 1280, 720), QSize(1236, 668)}};
    for (const Case& c : cases) {
        AppContextSetup setup = testSetup();
        setup.mainScreenVisibleFrame = c.visibleFrame;
        ASSERT_NO_FATAL_FAILURE(load(std::move(setup)));
        EXPECT_EQ(window->minimumSize(), c.minimum) << c.visibleFrame.height();
        // The next load() replaces the context, so the engine bound to the old one has to be gone
        // by then.
        engine.reset();
    }
}

TEST_F(MainWindowTest, NavigationKeysSelectTheirRouteFromAnyPage)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    struct Key {
        Qt::Key key;
        const char* route;
        const char* title;
    };
    const Key keys[] = {
        {Qt::Key_1, "smartScan", "Smart Scan"},
        {Qt::Key_2, "junkCleanup", "System Junk"},
        {Qt::Key_3, "developerCleanup", "Developer Files"},
        {Qt::Key_4, "vevirOduz", "Space Map"},
    };
    const char* startPages[] = {"", "status", "settings", "vevirOduz", "appLeftovers"};
    for (const char* start : startPages) {
        for (const Key& k : keys) {
            // Every key starts again from the start page, since the key before it has moved the
            // route. Without this only the first key would be tried from that page.
            context->appModel()->setSelectionValue(QString::fromLatin1(start));
            QCoreApplication::processEvents();

            QTest::keyClick(window, k.key, Qt::ControlModifier);

            // The model's route and the title on screen are checked separately, as a route could
            // change without its page following.
            EXPECT_EQ(context->appModel()->selectionValue(), QString::fromLatin1(k.route)) << "from " << start;
            EXPECT_EQ(shownTitle(), QString::fromLatin1(k.title)) << "from " << start;
        }
    }
}

TEST_F(MainWindowTest, FoldKeyFlipsTheStoredSidebarSetting)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    QQuickItem* column = item(QStringLiteral("sidebarColumn"));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->width(), 240);

    QQuickItem* foldButton = item(QStringLiteral("sidebarFoldButton"));
    ASSERT_NE(foldButton, nullptr);
    // Reads the property afresh at each call, because the text changes with the fold.
    const auto tooltip = [&] { return foldButton->property("tooltipText").toString(); };
    EXPECT_EQ(tooltip(), QStringLiteral("Fold Sidebar (Ctrl+Meta+S)"));

    // The column narrows and widens with the fold's spring.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
    // The setting is written as the key is handled, while the width takes time to get there. That
    // is why the setting is checked at once and the width is waited for. The spring has to come to
    // rest at exactly 76, not merely near it.
    EXPECT_EQ(defaults.boolValue(QStringLiteral("sidebar.folded")), true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return column->width() == 76; })) << column->width();
    EXPECT_EQ(tooltip(), QStringLiteral("Unfold Sidebar (Ctrl+Meta+S)"));

    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("sidebar.folded")), false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return column->width() == 240; })) << column->width();
}

TEST_F(MainWindowTest, OpensFoldedWhenTheSidebarWasLeftFolded)
{
    // Stored before the load, so the column has to open at the narrow width. The width is read
    // with no wait, which would catch a window that opens wide and then folds.
    defaults.setValue(QStringLiteral("sidebar.folded"), true);
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));

    EXPECT_EQ(item(QStringLiteral("sidebarColumn"))->width(), 76);
    click(window, item(QStringLiteral("railButton-duplicateFinder")));
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("duplicateFinder"));
    keep(window->grabWindow(), QStringLiteral("main-window-folded.png"));
}

TEST_F(MainWindowTest, RootViewHoldsTheStoredOnboardingFlagBothWays)
{
    struct Case {
        const char* name;
        QVariant stored;
        bool shown;
    };
    // Only a stored boolean true counts as finished. The text "yes" is neither read as true nor
    // treated as an error, and the view starts as on a first launch.
    const Case cases[] = {
        {"first launch", QVariant(), false},
        {"finished before", QVariant(true), true},
        {"another type", QVariant(QStringLiteral("yes")), false},
    };
    for (const Case& c : cases) {
        defaults.setValue(QStringLiteral("onboarding.completed"), c.stored);
        ASSERT_NO_FATAL_FAILURE(load(testSetup()));
        QQuickItem* root = item(QStringLiteral("rootView"));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->property("hasCompletedOnboarding").toBool(), c.shown) << c.name;

        // The view asks; the store changes and the view follows.
        QMetaObject::invokeMethod(root, "hasCompletedOnboardingRequested", Q_ARG(bool, !c.shown));
        // The view's flag is a copy of the stored one: the request changes the store, and the
        // store's change comes back to the view. Asking for the opposite of each case's value
        // covers both directions.
        EXPECT_EQ(defaults.boolValue(QStringLiteral("onboarding.completed")), !c.shown) << c.name;
        EXPECT_EQ(root->property("hasCompletedOnboarding").toBool(), !c.shown) << c.name;

        // A change made elsewhere reaches the view too.
        defaults.setValue(QStringLiteral("onboarding.completed"), c.shown);
        EXPECT_EQ(root->property("hasCompletedOnboarding").toBool(), c.shown) << c.name;
        // Taken down in the same order as TearDown(), so the next case starts from the stored
        // value and not from a view that is already open.
        engine.reset();
        context.reset();
    }
}

TEST_F(MainWindowTest, AFirstLaunchShowsTheSplashThenSlidesTheWindowIn)
{
    // An invalid variant removes the key that the fixture's constructor has set, which makes this
    // a first launch.
    defaults.setValue(QStringLiteral("onboarding.completed"), QVariant());
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    QQuickItem* splash = item(QStringLiteral("splashView"));
    QQuickItem* column = item(QStringLiteral("sidebarColumn"));
    QQuickItem* page = item(QStringLiteral("revealedPage"));
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(column, nullptr);
    ASSERT_NE(page, nullptr);
    // Behind the splash the sidebar and the page are held out of view, and there is no fold button.
    EXPECT_TRUE(context->reveal()->isHidden());
    // The shift of -260 is more than the open column's width of 240, so no strip of the sidebar is
    // left showing.
    EXPECT_EQ(column->property("revealShift").toReal(), -260);
    EXPECT_EQ(page->opacity(), 0);
    EXPECT_FALSE(item(QStringLiteral("sidebarFoldButton"))->isVisible());

    click(window, splash);

    // The flag is stored at the click and not when the animation ends, so a window closed during
    // the reveal does not bring the splash back.
    EXPECT_EQ(defaults.boolValue(QStringLiteral("onboarding.completed")), true);
    EXPECT_FALSE(context->reveal()->isHidden());
    EXPECT_TRUE(context->reveal()->isPlaying());
    EXPECT_TRUE(item(QStringLiteral("sidebarFoldButton"))->isVisible());
    // The splash fades away while the sidebar, then the page, slide into place.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The wait ends only when all three hold at once: the splash is gone from the tree, the
        // sidebar is in place and the page is opaque.
        return item(QStringLiteral("splashView")) == nullptr && column->property("revealShift").toReal() == 0
            && page->opacity() == 1;
    }));
    keep(window->grabWindow(), QStringLiteral("main-window-revealed.png"));
}

TEST_F(MainWindowTest, ALaunchClosedBeforeTheSplashEndsShowsItAgainNextTime)
{
    defaults.setValue(QStringLiteral("onboarding.completed"), QVariant());
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    ASSERT_NE(item(QStringLiteral("splashView")), nullptr);
    // Quitting: the window and its views go away with the splash still playing.
    engine.reset();
    context.reset();
    // The key may be missing or false; value_or(false) accepts either as not finished.
    EXPECT_FALSE(defaults.boolValue(QStringLiteral("onboarding.completed")).value_or(false));

    // The new context reads the same settings, so it sees what a second start of the application
    // would see.
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    EXPECT_NE(item(QStringLiteral("splashView")), nullptr);
    EXPECT_TRUE(context->reveal()->isHidden());
}

TEST_F(MainWindowTest, ALaterLaunchShowsNoSplashAndHoldsNothingBack)
{
    // Relies on the fixture's constructor having stored the finished flag.
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    EXPECT_EQ(item(QStringLiteral("splashView")), nullptr);
    EXPECT_FALSE(context->reveal()->isHidden());
    EXPECT_EQ(item(QStringLiteral("sidebarColumn"))->property("revealShift").toReal(), 0);
    EXPECT_EQ(item(QStringLiteral("revealedPage"))->opacity(), 1);
    EXPECT_TRUE(item(QStringLiteral("sidebarFoldButton"))->isVisible());
}

TEST_F(MainWindowTest, TheFoldTipComesUnderTheFoldButtonOnceAndGotItPutsItAwayForGood)
{
    // Holds the action as a function because the item to click does not exist until the case has
    // loaded its own window.
    struct Case {
        const char* name;
        std::function<void()> dismiss;
    };
    const Case cases[] = {
        {"Got it", [this] { click(window, item(QStringLiteral("foldTipGotIt"))); }},
        {"Return", [this] { QTest::keyClick(window, Qt::Key_Return); }},
    };
    for (const Case& c : cases) {
        // The case before has stored that the tip is done, so the key has to be cleared or the tip
        // would not come again.
        defaults.setValue(QStringLiteral("tips.foldSidebar.done"), QVariant());
        ASSERT_NO_FATAL_FAILURE(load(testSetup()));
        QQuickItem* layer = item(QStringLiteral("foldTipLayer"));
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(layer->isVisible()) << c.name;
        // Measured before the tip appears, since this is the position the rows have to keep.
        const qreal listTop = sceneRect(item(QStringLiteral("sidebarList"))).top();

        // Two seconds after the window is shown.
        ASSERT_TRUE(clock.waitForSleepers(1)) << c.name;
        clock.advance(std::chrono::seconds(2));
        // Near-full opacity is awaited, so the frames are measured and the picture taken when the
        // fade has practically ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return layer->isVisible() && layer->opacity() > 0.99; })) << c.name;
        ASSERT_NO_FATAL_FAILURE(expectTipCoversNothing(listTop)) << c.name;
        EXPECT_EQ(item(QStringLiteral("foldTipTitle"))->property("text").toString(),
                  QStringLiteral("Want a wider page?"));
        keep(window->grabWindow(), QStringLiteral("main-window-fold-tip.png"));

        c.dismiss();

        // The setting and the model change together with the key or click; only the layer's
        // disappearance has to be waited for.
        EXPECT_EQ(defaults.boolValue(QStringLiteral("tips.foldSidebar.done")), true) << c.name;
        EXPECT_FALSE(context->rootView()->showsFoldTip()) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !layer->isVisible(); })) << c.name;
        engine.reset();
        context.reset();
    }

    // Dealt with once, it never comes back.
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    // Far more than the two seconds the tip takes. No sleeper is awaited first, because with the
    // tip dealt with there need not be one.
    clock.advance(std::chrono::seconds(60));
    QCoreApplication::processEvents();
    EXPECT_FALSE(context->rootView()->showsFoldTip());
    EXPECT_FALSE(item(QStringLiteral("foldTipLayer"))->isVisible());
}

TEST_F(MainWindowTest, WhileTheFoldTipShowsReturnPressesTheFocusedControl)
{
    // pressed tells whether the control did its own job: the row by the route it selects, the
    // button by the scan having left its idle state.
    struct Case {
        const char* control;
        std::function<bool()> pressed;
    };
    const Case cases[] = {
        // A sidebar row and a page's own button, each taking Return its own way.
        {"sidebarRow-status", [this] { return context->appModel()->selectionValue() == QStringLiteral("status"); }},
        {"startButton",
         [this] { return context->rootView()->tools()->scan()->stateCase() != SmartScanViewModel::State::idle; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        defaults.setValue(QStringLiteral("tips.foldSidebar.done"), QVariant());
        ASSERT_NO_FATAL_FAILURE(load(testSetup()));
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(std::chrono::seconds(2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->rootView()->showsFoldTip(); }));

        QQuickItem* control = item(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // Given as if by Tab, so the control has the same focus a keyboard user would give it. The
        // assertion after it rules out that the key goes to something else.
        control->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.pressed());
        EXPECT_TRUE(context->rootView()->showsFoldTip()) << "the tip took no key";
        // The key was cleared above, so it reads as missing here. Comparing with true accepts both
        // missing and false.
        EXPECT_NE(defaults.boolValue(QStringLiteral("tips.foldSidebar.done")), true);
        // The start button's case leaves a scan behind it, which is reset before the window and
        // the context are taken down.
        if (context->rootView()->tools()->scan()->stateCase() != SmartScanViewModel::State::idle)
            context->rootView()->tools()->scan()->reset();
        engine.reset();
        context.reset();
    }
}

TEST_F(MainWindowTest, AtTheSmallestSizeTheSidebarShowsThatItScrolls)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    QQuickItem* list = item(QStringLiteral("sidebarList"));
    QQuickItem* bar = item(QStringLiteral("sidebarScrollBar"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(bar, nullptr);
    // One height at which the rows cannot fit and one at which they can, so the bar is seen both
    // shown and hidden.
    const struct {
        int height;
        bool scrolls;
    } sizes[] = {{window->minimumHeight(), true}, {1000, false}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.height);
        window->resize(window->width(), size.height);
        // The window system may apply a resize later, so the layout is not measured until the
        // height has arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->height() == size.height; }));
        QCoreApplication::processEvents();
        // Worked out from the list itself. The first check ties it to the height that was chosen,
        // and the second ties the bar to it, so a failure shows whether the layout or the bar is
        // at fault.
        const bool overflows = list->property("contentHeight").toDouble() > list->height();
        EXPECT_EQ(overflows, size.scrolls) << list->property("contentHeight").toDouble() << " in " << list->height();
        EXPECT_EQ(bar->isVisible(), overflows);
        if (overflows) {
            // The bar stands in the sidebar's own margin, beside the rows.
            const QRectF shown = sceneRect(bar);
            EXPECT_GT(shown.height(), 0);
            EXPECT_LE(shown.right(), sceneRect(list).right());
            // With the check above, this puts the bar between the rows' right edge and the list's,
            // so it covers no part of a row.
            EXPECT_GE(shown.left(), sceneRect(item(QStringLiteral("sidebarRow-status"))).right());
        }
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(MainWindowTest, UpdateNoticesShowAtTheFootOfThePagesOnceTheRevealHasPlayed)
{
    defaults.setValue(QStringLiteral("onboarding.completed"), QVariant());
    // With the fold tip already dealt with, its delay does not sleep on the clock, so the sleeper
    // awaited further down is the reveal's.
    defaults.setValue(QStringLiteral("tips.foldSidebar.done"), true);
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    // The update is found while the splash is still up, so the notice has to be held back and then
    // shown later without a second call.
    context->noticeCenter().setUpdate(UpdateState::found(QStringLiteral("2.1"), QStringLiteral("Faster scans.")));
    EXPECT_EQ(item(QStringLiteral("noticeBannerHost")), nullptr);

    // Not over the splash, nor while the reveal plays.
    click(window, item(QStringLiteral("splashView")));
    ASSERT_TRUE(context->reveal()->isPlaying());
    QCoreApplication::processEvents();
    EXPECT_EQ(item(QStringLiteral("noticeBannerHost")), nullptr);

    ASSERT_TRUE(clock.waitForSleepers(1));
    // Enough time for the reveal to finish. The banner still fades in after that in real time,
    // hence the second wait.
    clock.advance(std::chrono::milliseconds(2100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !context->reveal()->isPlaying(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QQuickItem* banner = item(QStringLiteral("noticeBanner"));
        return banner && banner->opacity() > 0.99;
    }));
    QQuickItem* banner = item(QStringLiteral("noticeBanner"));
    const QQuickItem* pageArea = item(QStringLiteral("pageArea"));
    // Taken in the page area's coordinates, so the expected frame does not depend on the sidebar:
    // 24 in from each side, which is the 48 off the width, 84 high, with 20 left below it.
    const QRectF placed = banner->mapRectToItem(pageArea, QRectF(0, 0, banner->width(), banner->height()));
    EXPECT_EQ(placed, QRectF(24, pageArea->height() - 20 - 84, pageArea->width() - 48, 84));
    keep(window->grabWindow(), QStringLiteral("main-window-update-notice.png"));

    // The Settings page shows none.
    context->appModel()->setSelectionValue(QStringLiteral("settings"));
    // The banner has to leave the tree altogether; being hidden would not satisfy this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("noticeBanner")) == nullptr; }));
}

// The notice after a cleanup covers nothing of the page: in the sidebar above the storage card,
// the rows making room for it; folded to the rail, at the page's bottom right.
TEST_F(MainWindowTest, ACleanupsNoticeShowsInTheSidebarCoveringNothingOfThePageUntilClosed)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    StorageStatusModel* storage = context->storageStatus();
    // Waits for the fade as well as for visibility, so positions are read once the toast is in
    // place.
    const auto shownToast = [&] {
        const QQuickItem* toast = item(QStringLiteral("cleanupNoticeToast"));
        return toast && toast->isVisible() && toast->opacity() > 0.99;
    };
    EXPECT_FALSE(shownToast());
    const QQuickItem* list = item(QStringLiteral("sidebarList"));
    // The height of the list with no notice, which it has to return to exactly.
    const qreal rowsHeight = list->height();

    // The notice is put together asynchronously, so its future is awaited before the toast. The
    // 8'900'000 bytes are counted in decimal units and read as "8.9 MB".
    const QFuture<void> noticed =
        storage->showCleanupNotice(QStringLiteral("Junk Cleanup"), 18, 8'900'000, 0, 8'900'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticed.isFinished(); }));
    ASSERT_TRUE(QTest::qWaitFor(shownToast));
    EXPECT_EQ(item(QStringLiteral("cleanupNoticeTitle"))->property("text").toString(), QStringLiteral("Junk Cleanup"));
    EXPECT_TRUE(item(QStringLiteral("cleanupNoticeDetail"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("18 items\n8.9 MB cleared\n")))
        << "in the sidebar each figure has a line";
    QQuickItem* toast = item(QStringLiteral("cleanupNoticeToast"));
    // Read after the fade-in. The checks below compare neighbouring frames and fix no positions,
    // so they allow the toast a different height.
    const QRectF placed = sceneRect(toast);
    const QRectF sidebar = sceneRect(item(QStringLiteral("sidebarView")));
    const QRectF footer = sceneRect(item(QStringLiteral("storageFooter")));
    EXPECT_TRUE(sidebar.contains(placed)) << "inside the sidebar";
    EXPECT_FALSE(placed.intersects(sceneRect(item(QStringLiteral("pageArea"))))) << "over nothing of the page";
    EXPECT_LE(placed.bottom(), footer.top()) << "above the storage card";
    EXPECT_GE(placed.height(), item(QStringLiteral("cleanupNoticeTitle"))->height());
    EXPECT_LE(sceneRect(list).bottom(), placed.top()) << "the rows make room for it";
    EXPECT_LT(list->height(), rowsHeight);
    keep(window->grabWindow(), QStringLiteral("main-window-cleanup-notice.png"));

    // The close control takes it away before its time, and the rows get their room back once the
    // pointer has left it.
    click(window, item(QStringLiteral("cleanupNoticeCloseButton")));
    // The notice is gone from the model at the click, though its card still has to fade and its
    // room is still held.
    EXPECT_EQ(storage->cleanupNotice(), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toast->opacity() < 0.01; }));
    EXPECT_LT(list->height(), rowsHeight) << "the rows slid under the pointer";
    // The middle of the page area, well away from both the sidebar and the rail, so moving there
    // ends a hover on either notice.
    const QPoint away = sceneRect(item(QStringLiteral("pageArea"))).center().toPoint();
    QTest::mouseMove(window, away);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !item(QStringLiteral("cleanupNoticeToast"))->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->height() == rowsHeight; })) << list->height();

    // Folded, at the smallest size, the rail shows what it cleared above its Settings button, its
    // buttons making room: nothing of the page is covered, and a click takes it away.
    window->resize(1236, 705);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::MetaModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(QStringLiteral("sidebarColumn"))->width() == 76; }));
    // The scroll bar is used to reach the rail's list, which is its parent item.
    QQuickItem* railList = item(QStringLiteral("railScrollBar"))->parentItem();
    // Measured again because the folded rail has a list and a height of its own.
    const qreal railRowsHeight = railList->height();
    const QFuture<void> again =
        storage->showCleanupNotice(QStringLiteral("Junk Cleanup"), 1, 70'000'000, 0, 70'000'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.isFinished(); }));
    // The folded counterpart of shownToast. The item is looked up at each call, as it may not
    // exist yet.
    const auto shownInRail = [&] {
        const QQuickItem* notice = item(QStringLiteral("railCleanupNotice"));
        return notice && notice->isVisible() && notice->opacity() > 0.99;
    };
    ASSERT_TRUE(QTest::qWaitFor(shownInRail));
    EXPECT_FALSE(item(QStringLiteral("cleanupNoticeToast"))->isVisible()) << "the folded sidebar's stays hidden";
    QQuickItem* railNotice = item(QStringLiteral("railCleanupNotice"));
    const QRectF inRail = sceneRect(railNotice);
    EXPECT_TRUE(sceneRect(item(QStringLiteral("sidebarRail"))).contains(inRail)) << "inside the rail";
    EXPECT_FALSE(inRail.intersects(sceneRect(item(QStringLiteral("pageArea"))))) << "over nothing of the page";
    EXPECT_LE(inRail.bottom(), sceneRect(item(QStringLiteral("railSettingsCard"))).top());
    EXPECT_LE(sceneRect(railList).bottom(), inRail.top()) << "the rail's buttons make room for it";
    EXPECT_LT(railList->height(), railRowsHeight);
    const QQuickItem* cleared = item(QStringLiteral("railCleanupNoticeCleared"));
    // The same figure as in the sidebar, 70'000'000 bytes, broken before its unit so that it fits
    // the rail's narrow card.
    EXPECT_EQ(cleared->property("text").toString(), QStringLiteral("70\nMB"));
    EXPECT_TRUE(sceneRect(railNotice).contains(sceneRect(cleared))) << "the figure whole inside its card";
    EXPECT_EQ(railNotice->property("detail").toString(), storage->cleanupNoticeDetail()) << "its whole text to hover";
    keep(window->grabWindow(), QStringLiteral("main-window-cleanup-notice-rail.png"));
    click(window, item(QStringLiteral("railCleanupNoticeArea")));
    EXPECT_EQ(storage->cleanupNotice(), std::nullopt);
    QTest::mouseMove(window, away);
    EXPECT_TRUE(QTest::qWaitFor([&] { return railList->height() == railRowsHeight; })) << railList->height();

    // Brings the same notice back for each of the ways to dismiss it below and returns once it is
    // fully shown in the rail.
    const auto showInRail = [&] {
        const QFuture<void> shown =
            storage->showCleanupNotice(QStringLiteral("Junk Cleanup"), 1, 70'000'000, 0, 70'000'000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isFinished(); }));
        EXPECT_TRUE(QTest::qWaitFor(shownInRail));
    };

    // Tab reaches it, and Return takes it away as a click does.
    ASSERT_NO_FATAL_FAILURE(showInRail());
    QQuickItem* railArea = item(QStringLiteral("railCleanupNoticeArea"));
    // The number of steps is bounded, so a notice that Tab cannot reach ends in the assertion and
    // not in an endless loop.
    for (int step = 0; step < 80 && !railArea->hasActiveFocus(); ++step)
        QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_TRUE(railArea->hasActiveFocus()) << "Tab never reached the notice";
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(storage->cleanupNotice(), std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return railList->height() == railRowsHeight; })) << railList->height();

    // Gone while it has the focus, taken away or timed out, it hands the focus on to the next
    // control, never leaving it on nothing.
    const auto focusMovedOn = [&] {
        const QQuickItem* focused = window->activeFocusItem();
        return focused && focused != railArea && focused->isVisible() && focused->opacity() > 0;
    };
    EXPECT_TRUE(focusMovedOn()) << "after Return";
    // Shown again to dismiss it without a key press: after Return the focus may move by another
    // path than after a timeout.
    ASSERT_NO_FATAL_FAILURE(showInRail());
    for (int step = 0; step < 80 && !railArea->hasActiveFocus(); ++step)
        QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_TRUE(railArea->hasActiveFocus()) << "Tab never reached the notice";
    // Dismissing through the model is used here for the notice's time running out, as it comes
    // from neither pointer nor key.
    storage->dismissCleanupNotice();
    EXPECT_TRUE(QTest::qWaitFor(focusMovedOn)) << "after its time";

    // Its time running out under the pointer keeps its room until the pointer leaves, so a click
    // aimed at it lands on nothing else.
    ASSERT_NO_FATAL_FAILURE(showInRail());
    const QPoint over = sceneRect(railArea).center().toPoint();
    QTest::mouseMove(window, over);
    // The hover has to have registered first, since it is what makes the rail hold the room.
    ASSERT_TRUE(QTest::qWaitFor([&] { return railArea->property("hovered").toBool(); }));
    // The list's height with the notice still in place; it has to stay so until the pointer
    // leaves.
    const qreal heldHeight = railList->height();
    const QString route = context->appModel()->selectionValue();
    storage->dismissCleanupNotice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return railNotice->opacity() < 0.01; }));
    EXPECT_EQ(railList->height(), heldHeight) << "the rail's buttons slid under the pointer";
    // Lands on the very spot where the notice was. If a rail button had slid under the pointer,
    // this click would change the route.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, over);
    EXPECT_EQ(context->appModel()->selectionValue(), route);
    QTest::mouseMove(window, away);
    EXPECT_TRUE(QTest::qWaitFor([&] { return railList->height() == railRowsHeight; })) << railList->height();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(MainWindowTest, HidingTheMainWindowPausesIdleMotionAfterTheDelay)
{
    // The application's state and time are the test's: the window's visibility changes must be
    // what makes the switch look again.
    bool activeAndVisible = true;
    // The delayed work that IdleMotion has asked for, with its delay in seconds. Nothing runs
    // until runWaiting() is called, so the delay takes no real time.
    std::vector<std::pair<double, std::function<void()>>> waiting;
    const MotionScheduler scheduler = [&waiting](double seconds, std::function<void()> work) -> CancelDelayedWork {
        waiting.emplace_back(seconds, std::move(work));
        const size_t slot = waiting.size() - 1;
        // Cancelling empties the slot and does not erase it, because the other cancel functions
        // hold indexes into the vector that erasing would shift.
        return [&waiting, slot] { waiting[slot].second = nullptr; };
    };
    // Plays the delay having passed. Work is taken out of its slot before it runs, so it runs once
    // however often this is called, and cancelled slots are skipped. The delay is expected to be
    // two seconds each time.
    const auto runWaiting = [&waiting] {
        for (auto& [seconds, work] : waiting) {
            EXPECT_EQ(seconds, 2.0);
            if (auto run = std::exchange(work, nullptr))
                run();
        }
    };
    // Its state function reads the local flag, so nothing but the test decides whether the
    // application counts as active.
    IdleMotion idle([&activeAndVisible] { return activeAndVisible; }, scheduler);
    AppContextSetup setup = testSetup();
    setup.idleMotion = &idle;
    ASSERT_NO_FATAL_FAILURE(load(std::move(setup)));
    ASSERT_FALSE(idle.isPaused());

    // activeAfter is what the state function reports once the change is made, and paused is what
    // has to follow from it.
    struct Step {
        const char* name;
        std::function<void(QWindow&)> change;
        bool activeAfter;
        bool paused;
    };
    const Step steps[] = {
        {"hidden", [](QWindow& w) { w.hide(); }, false, true},
        {"shown again", [](QWindow& w) { w.show(); }, true, false},
        {"minimised", [](QWindow& w) { w.showMinimized(); }, false, true},
        {"restored", [](QWindow& w) { w.showNormal(); }, true, false},
    };
    for (const Step& step : steps) {
        // Set before the window changes, because the change of visibility is what makes IdleMotion
        // read the flag.
        activeAndVisible = step.activeAfter;
        step.change(*window);
        QCoreApplication::processEvents();
        // Resuming is immediate; pausing waits for the delay.
        if (step.paused) {
            EXPECT_FALSE(idle.isPaused()) << step.name;
        }
        // For the steps that resume, this also shows that no earlier pause is still waiting to
        // take effect.
        runWaiting();
        EXPECT_EQ(idle.isPaused(), step.paused) << step.name;
    }
    // The context holds a pointer to the local IdleMotion, which is destroyed at the end of this
    // function, before TearDown() runs. Both are therefore reset here.
    engine.reset();
    context.reset();
}

TEST_F(MainWindowTest, SidebarRowsSelectTheirPage)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    struct Case {
        const char* row;
        const char* title;
    };
    const Case cases[] = {{"junkCleanup", "System Junk"},
                          {"duplicateFinder", "Duplicates"},
                          {"similarPhotos", "Similar Photos"},
                          {"loginItems", "Startup Items"},
                          {"applicationPermissions", "App Permissions"},
                          {"tuneUp", "Tune-up"},
                          {"appUpdater", "Updates"},
                          {"status", "Status"}};
    for (const Case& c : cases) {
        QQuickItem* row = item(QStringLiteral("sidebarRow-") + QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr) << c.row;
        // The lowest rows may sit under the storage card until scrolled up.
        QQuickItem* list = item(QStringLiteral("sidebarList"));
        ASSERT_NE(list, nullptr);
        // The row's bottom edge in the list's coordinates. If it lies at 520 in a list 480 high,
        // the content is scrolled by 40 so that the whole row comes into view. A click at the
        // centre of a row outside the list would land on something else.
        const qreal bottom = row->mapToItem(list, QPointF(0, row->height())).y();
        if (bottom > list->height())
            list->setProperty("contentY", list->property("contentY").toReal() + bottom - list->height());
        QCoreApplication::processEvents();
        click(window, row);
        EXPECT_EQ(context->appModel()->selectionValue(), QString::fromLatin1(c.row));
        EXPECT_EQ(shownTitle(), QString::fromLatin1(c.title));
    }
    // Settings has no row in the list; it is reached from the footer.
    click(window, item(QStringLiteral("footerSettingsButton")));
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("settings"));
    EXPECT_NE(item(QStringLiteral("updateControlButton")), nullptr);
}

TEST_F(MainWindowTest, FooterSettingsButtonSelectsSettingsOnce)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    QQuickItem* button = item(QStringLiteral("footerSettingsButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->property("isSelected").toBool());
    click(window, button);
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("settings"));
    EXPECT_TRUE(button->property("isSelected").toBool());
    // Created after the first click, so it counts only what the second click causes.
    QSignalSpy selectionSpy(context->appModel(), &AppModel::selectionChanged);
    click(window, button);
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("settings"));
    EXPECT_TRUE(button->property("isSelected").toBool());
    // Selecting the page already shown must not signal again, as each signal would make the
    // listeners act on a change that did not happen.
    EXPECT_EQ(selectionSpy.count(), 0);

    // App Leftovers lights up Applications, never the Settings button.
    context->appModel()->setSelectionValue(QStringLiteral("appLeftovers"));
    EXPECT_FALSE(button->property("isSelected").toBool());
}

TEST_F(MainWindowTest, SwitchedOffMascotKeepsItsPlaceWithoutAHitArea)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    QQuickItem* slot = item(QStringLiteral("fuzzleSlot"));
    QQuickItem* hitArea = item(QStringLiteral("fuzzleHitArea"));
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(hitArea, nullptr);
    EXPECT_TRUE(hitArea->isVisible());
    QQuickItem* mascot = item(QStringLiteral("footerFuzzle"));
    ASSERT_NE(mascot, nullptr);
    // A mascot that draws nothing would give 0. The bound of 40 asks for a real drawing and leaves
    // room for changes to it.
    EXPECT_GT(pixelsUnlikeTheCorner(window->grabWindow(), mascot), 40);
    // Hovered when it goes: the end of the hover still comes.
    QTest::mouseMove(window, hitArea->mapToScene(QPointF(hitArea->width() / 2, hitArea->height() / 2)).toPoint());
    // The hover has to be on before the mascot is switched off, or the check after it would hold
    // without anything having ended it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return context->storageFooter()->fuzzleHovered(); }));
    defaults.setValue(QStringLiteral("sidebar.showsFuzzle"), false);
    QCoreApplication::processEvents();
    // The pointer has not moved, so the hover ends because the hit area goes away and not because
    // it was left.
    EXPECT_FALSE(context->storageFooter()->fuzzleHovered());
    // The slot keeps its 20 by 20, so the rest of the footer does not move when the mascot goes.
    EXPECT_EQ(slot->width(), 20);
    EXPECT_EQ(slot->height(), 20);
    EXPECT_FALSE(hitArea->isVisible());
    keep(window->grabWindow(), QStringLiteral("footer-without-mascot.png"));
}

TEST_F(MainWindowTest, FoldedRailShowsTheFreeSpaceCard)
{
    defaults.setValue(QStringLiteral("sidebar.folded"), true);
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    QQuickItem* card = item(QStringLiteral("railFreeSpace"));
    ASSERT_NE(card, nullptr);
    // A narrow card made for the rail, which is 76 wide when folded.
    EXPECT_EQ(card->width(), 30);
    EXPECT_TRUE(card->isVisible());
    QQuickItem* mascot = item(QStringLiteral("railFuzzle"));
    ASSERT_NE(mascot, nullptr);
    const QImage grab = window->grabWindow();
    EXPECT_GT(pixelsUnlikeTheCorner(grab, mascot), 40);
    keep(grab, QStringLiteral("rail-free-space.png"));
}

TEST_F(MainWindowTest, AHandedFolderReachesOnlyThePageOfItsRouteUntilTaken)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    AppModel& model = *context->appModel();
    // The tidy form of the path. It is opened as Library/Logs/../Caches and has to reach the page
    // without the detour.
    const QUrl folder = QUrl::fromLocalFile(dir.filePath("Library/Caches"));

    model.open(AppRoute::developerCleanup, QUrl::fromLocalFile(dir.filePath("Library/Logs/../Caches")));
    QQuickItem* developer = currentPage();
    ASSERT_NE(developer, nullptr);
    EXPECT_EQ(developer->objectName(), QStringLiteral("developerFilesView"));
    // Read before the event loop has run, while the hand-off is still pending. After the page has
    // taken it, this property is empty.
    EXPECT_EQ(developer->property("focusFolder").toUrl(), folder);

    // The page takes it: it is gone for every page until the next hand-off, and waits in the
    // page for the scan it started.
    EXPECT_TRUE(developer->property("takeFocus").value<QJSValue>().isCallable());
    // The page takes the folder on its own, in a later turn of the event loop, so it is waited for
    // here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.pendingFocus() == std::nullopt; }, 10000));
    EXPECT_TRUE(developer->property("focusFolder").toUrl().isEmpty());
    const QObject* developerPage = qvariant_cast<QObject*>(developer->property("page"));
    ASSERT_NE(developerPage, nullptr);
    EXPECT_TRUE(developerPage->property("hasPendingFocus").toBool());
    // Ends the scan that the hand-off started, so it does not run on behind the pages opened next.
    context->toolModels()->scan()->reset();
    model.setSelection(AppRoute::junkCleanup);
    EXPECT_TRUE(currentPage()->property("focusFolder").toUrl().isEmpty());

    // A bundle for Applications goes to its page inside the tabs, never to System Junk's; the
    // page takes it and starts its review.
    const QUrl bundle = QUrl::fromLocalFile(dir.filePath("Applications/Notes.app"));
    model.open(AppRoute::appUninstaller, bundle);
    QQuickItem* applications = pageItem(QStringLiteral("applicationsView"));
    ASSERT_NE(applications, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.pendingFocus() == std::nullopt; }));
    QObject* page = applications->property("page").value<QObject*>();
    ASSERT_NE(page, nullptr);
    // The application is identified by the path of its bundle.
    EXPECT_EQ(page->property("selectedAppID").toString(), bundle.toLocalFile());
    model.setSelection(AppRoute::junkCleanup);
    EXPECT_TRUE(currentPage()->property("focusFolder").toUrl().isEmpty());
    // A page that never takes a folder is given no way to take one.
    model.setSelection(AppRoute::status);
    EXPECT_FALSE(currentPage()->property("takeFocus").value<QJSValue>().isCallable());
}

TEST_F(MainWindowTest, SpaceMapShowsItsPageWhoseHandOffOpensTheToolOfTheRoute)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    AppModel& model = *context->appModel();
    model.setSelection(AppRoute::vevirOduz);
    QQuickItem* spaceMap = currentPage();
    ASSERT_NE(spaceMap, nullptr);
    EXPECT_EQ(spaceMap->objectName(), QStringLiteral("spaceMapView"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Space Map"));
    EXPECT_EQ(spaceMap->property("viewModel").value<QObject*>(), context->toolModels()->vevirOduz());

    // An application handed off from the map: Applications takes it and starts its review.
    const QUrl bundle = QUrl::fromLocalFile(dir.filePath("Applications/Notes.app/"));
    QJSValue handOff = spaceMap->property("handOff").value<QJSValue>();
    ASSERT_TRUE(handOff.isCallable());
    // Called the way the page's own QML calls it, with the route's name and the URL as strings.
    // The route and the pending folder then have to arrive together in the model.
    handOff.call({QJSValue(QStringLiteral("appUninstaller")), QJSValue(bundle.toString())});
    EXPECT_EQ(model.selection(), AppRoute::appUninstaller);
    QQuickItem* applications = pageItem(QStringLiteral("applicationsView"));
    ASSERT_NE(applications, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.pendingFocus() == std::nullopt; }));
    QObject* page = applications->property("page").value<QObject*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->property("selectedAppID").toString(), dir.filePath("Applications/Notes.app"));
}

TEST_F(MainWindowTest, BothStartupRoutesShowTheStartupItemsPageOverTheWindowsViewModels)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    // Two routes lead to one page, so each has to produce the same page over the same two view
    // models.
    for (const char* route : {"loginItems", "backgroundItems"}) {
        SCOPED_TRACE(route);
        context->appModel()->setSelectionValue(QString::fromLatin1(route));
        QQuickItem* page = currentPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QStringLiteral("startupItemsView"));
        // Pointers are compared, so a page that made a view model of its own would fail here even
        // if it looked the same.
        EXPECT_EQ(page->property("loginItems").value<QObject*>(), context->toolModels()->loginItems());
        EXPECT_EQ(page->property("backgroundItems").value<QObject*>(), context->toolModels()->backgroundItems());
        // Nothing is read until the user asks.
        EXPECT_EQ(context->toolModels()->loginItems()->stateCase(), LoginItemsViewModel::State::Idle);
        EXPECT_EQ(context->toolModels()->backgroundItems()->stateCase(), BackgroundItemsViewModel::State::Idle);
    }
}

TEST_F(MainWindowTest, TheScreenshotsRouteShowsItsPageWithTheWindowsRootsAndEdition)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    context->appModel()->setSelectionValue(QStringLiteral("screenshotFinder"));
    QQuickItem* page = currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("screenshotFinderView"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Screenshots"));
    EXPECT_EQ(page->property("viewModel").value<QObject*>(), context->toolModels()->screenshotFinder());
    auto* pageModel = qobject_cast<ScreenshotFinderPageModel*>(page->property("page").value<QObject*>());
    ASSERT_NE(pageModel, nullptr);
    // Without this the comparison below would also pass with two empty lists.
    ASSERT_FALSE(context->toolModels()->authorizedRoots().isEmpty());
    EXPECT_EQ(pageModel->authorizedRoots(), context->toolModels()->authorizedRoots());
    EXPECT_EQ(pageModel->isAppStoreEdition(), context->rootView()->isAppStoreEdition());
    EXPECT_EQ(context->toolModels()->screenshotFinder()->phase(), ScreenshotFinderViewModel::Phase::idle);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(MainWindowTest, StatusPageSamplesTheWindowsModelOnlyWhileShown)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    StatusModel* status = context->toolModels()->status();
    ASSERT_NE(status, nullptr);
    // Establishes the starting point, so that the sampling seen later is known to come from the
    // page being shown.
    EXPECT_FALSE(status->isSampling()) << "nothing samples before the page is opened";
    context->appModel()->setSelectionValue(QStringLiteral("status"));
    QQuickItem* page = currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("statusView"));
    EXPECT_EQ(page->property("model").value<QObject*>(), status);
    EXPECT_TRUE(status->isSampling());
    // The reading is taken in the background, so it is waited for. It comes from the machine
    // running the test, and no value is checked for that reason.
    EXPECT_TRUE(test::waitUntil([&] { return status->hasReading(); })) << "the host's own first reading";

    context->appModel()->setSelectionValue(QStringLiteral("smartScan"));
    // Sampling ends some time after the route has changed, not within the same call.
    EXPECT_TRUE(test::waitUntil([&] { return !status->isSampling(); }));
}

TEST_F(MainWindowTest, TheSimilarPhotosRouteShowsItsPageOverTheWindowsViewModelAndFolders)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    context->appModel()->setSelectionValue(QStringLiteral("similarPhotos"));
    QQuickItem* page = currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("similarPhotosView"));
    ToolModels& tools = *context->toolModels();
    EXPECT_EQ(page->property("viewModel").value<QObject*>(), tools.similarPhotos());
    // The folders the page scans are the window's.
    ASSERT_FALSE(tools.authorizedRoots().isEmpty());
    // The page model is reached through the QML property and read by name, so its C++ type is not
    // needed here.
    const QObject* pageModel = page->property("page").value<QObject*>();
    ASSERT_NE(pageModel, nullptr);
    EXPECT_EQ(pageModel->property("authorizedRoots").value<QList<AuthorizedScanRoot>>(), tools.authorizedRoots());
    // Nothing is scanned until the user asks.
    EXPECT_EQ(tools.similarPhotos()->phase(), SimilarPhotosViewModel::Phase::idle);
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

TEST_F(MainWindowTest, ANewUserOpensMacHealthOnAHomeWhoseTwoAgentsLostTheirPrograms)
{
    test::HomeFixture home;
    // Nothing is ever made at this path, so both agents point to programs that do not exist.
    const QString gone = home.rootPath() + QStringLiteral("/opt/gone/");
    home.addLaunchAgent(QStringLiteral("com.example.sync"), {gone + QStringLiteral("sync")});
    home.addLaunchAgent(QStringLiteral("com.example.updater"), {gone + QStringLiteral("updater")});
    // The checkup of this host, which reads none of the Mac's settings, and the audit of the
    // fixture's home; the first check waits until the page has been seen before it.
    auto gate = std::make_shared<test::Gate>();
    // A failed assertion would leave the function with the check still waiting at the gate.
    // Opening it on the way out lets the check end so that teardown can go on.
    const auto openGate = qScopeGuard([gate] { gate->open(); });
    // Everything the scan reads lies under the fixture's root, and looking up an application gives
    // no result for any identifier. The findings therefore do not depend on what is installed on
    // the machine.
    const auto scanner = std::make_shared<LegacyBackgroundItemScanService>(
        LegacyBackgroundItemScanService::defaultLocations(home.homePath(), SystemLocations::underRoot(home.rootPath())),
        [](const QString&) { return std::optional<QUrl>(); },
        LegacyBackgroundItemScanService::hostStatus(
            SystemdUnitStates::forUser(home.homePath(), SystemLocations::underRoot(home.rootPath()), {})));
    AppContextSetup setup = testSetup();
    setup.macHealthServices = MacHealthModel::Services{
        [gate](const QDateTime& now) {
            gate->wait();
            return SecurityCheckupService().run(now);
        },
        [audit = StartupAuditService(scanner, productionCodeSignatureReader())] { return audit.run(); }};
    ASSERT_NO_FATAL_FAILURE(load(std::move(setup)));

    context->appModel()->setSelectionValue(QStringLiteral("macHealth"));
    QQuickItem* page = currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("macHealthView"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Mac Health"));
    auto* pageModel = page->findChild<MacHealthPageModel*>(QStringLiteral("macHealthPageModel"));
    ASSERT_NE(pageModel, nullptr);
    // Gives the page the manual clock and the fixture's home, so that paths below that home can be
    // shortened to "~".
    MacHealthPageModel::Environment environment;
    environment.clock = &clock;
    environment.homePath = home.homePath();
    pageModel->setEnvironment(environment);
    const auto text = [&](const QString& name) {
        const QQuickItem* found = pageItem(name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    };
    const auto sentence = [&] {
        const QQuickItem* found = pageItem(QStringLiteral("summarySentence"));
        return found ? found->property("plainText").toString() : QString();
    };
    // The check is still held at the gate, so this state is certain to be seen.
    EXPECT_EQ(sentence(), QStringLiteral("Checking your Mac…"));
    EXPECT_EQ(text(QStringLiteral("checkAgainButton")), QStringLiteral("Checking…"));
    EXPECT_TRUE(context->toolModels()->performance()->isMonitoring());

    gate->open();
    ASSERT_TRUE(test::waitUntil([&] { return !context->macHealth()->isChecking(); }));
    QCoreApplication::processEvents();
    // Grabbing renders the window, which makes rows that have just been created take their final
    // layout.
    window->grabWindow();
    for (const char* kind : {"firewall", "fileVault", "gatekeeper", "systemIntegrity", "xprotect", "macOSUpdates"}) {
        QQuickItem* row = pageItem(QStringLiteral("securityRow-") + QLatin1String(kind));
        ASSERT_NE(row, nullptr) << kind;
        // On this host none of the six settings can be read, so each row has to show a question
        // mark and not a pass or a failure.
        EXPECT_EQ(test::findVisualItem(row, QStringLiteral("badgeMark"))->property("text").toString(),
                  QStringLiteral("?"))
            << kind;
        EXPECT_EQ(test::findVisualItem(row, QStringLiteral("securityDetail"))->property("text").toString(),
                  QStringLiteral("Couldn’t read this setting."))
            << kind;
    }
    // Nothing this host reads is said to look good.
    EXPECT_EQ(sentence(), QStringLiteral("2 things need you. Nothing else could be checked."));
    EXPECT_EQ(test::findVisualItem(pageItem(QStringLiteral("securityPill")), QStringLiteral("pillText"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Couldn’t read"));
    const QStringList agents{QStringLiteral("com.example.sync"), QStringLiteral("com.example.updater")};
    QQuickItem* review = nullptr;
    for (const QString& agent : agents) {
        QQuickItem* row =
            pageItem(QStringLiteral("startupRow-") + home.path("Library/LaunchAgents/" + agent + ".plist"));
        ASSERT_NE(row, nullptr) << agent.toStdString();
        // With " · added now" between them where the file system keeps when a file was made.
        const QString detail =
            test::findVisualItem(row, QStringLiteral("startupDetail"))->property("plainText").toString();
        // Only the start and the end are compared, because what comes between them depends on the
        // file system.
        EXPECT_TRUE(detail.startsWith(QStringLiteral("Program is missing · "))) << detail.toStdString();
        EXPECT_TRUE(detail.endsWith(QStringLiteral(" · ~/Library/LaunchAgents"))) << detail.toStdString();
        review = test::findVisualItem(row, QStringLiteral("reviewButton"));
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(review->property("text").toString(), QStringLiteral("Review"));
    }
    EXPECT_EQ(text(QStringLiteral("checklistNote")), QStringLiteral("2 things need you"));
    keep(window->grabWindow(), QStringLiteral("mac-health.png"));

    // The cards are below the fold of the window's minimum height: scrolled to the end.
    QQuickItem* scroller = pageItem(QStringLiteral("macHealthScroller"));
    ASSERT_NE(scroller, nullptr);
    // The furthest a Flickable scrolls is its content's height less its own, which brings the last
    // card into view.
    scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - scroller->height());
    window->grabWindow();
    ASSERT_NO_FATAL_FAILURE(click(window, pageItem(QStringLiteral("openPerformanceButton"))));
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("performance"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Performance"));

    context->appModel()->setSelectionValue(QStringLiteral("macHealth"));
    QCoreApplication::processEvents();
    window->grabWindow();
    // Looked up again, since leaving the route and coming back may have built the page anew and
    // left the old pointers invalid.
    QQuickItem* again =
        pageItem(QStringLiteral("startupRow-") + home.path("Library/LaunchAgents/com.example.sync.plist"));
    ASSERT_NE(again, nullptr);
    ASSERT_NO_FATAL_FAILURE(click(window, test::findVisualItem(again, QStringLiteral("reviewButton"))));
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("backgroundItems"));
    ASSERT_NE(currentPage(), nullptr);
    EXPECT_EQ(currentPage()->objectName(), QStringLiteral("startupItemsView"));
}

TEST_F(MainWindowTest, TheLargeOldFilesRouteShowsItsPageAndChooseLocationOpensTheFolderDialog)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    context->appModel()->setSelectionValue(QStringLiteral("largeOldFiles"));
    QQuickItem* page = currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("largeOldFilesView"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Large & Old Files"));
    LargeOldFilesViewModel* viewModel = context->toolModels()->largeOldFiles();
    EXPECT_EQ(page->property("viewModel").value<QObject*>(), viewModel);
    // The window's grants, then the personal files and the shared folder.
    const auto roots = page->property("authorizedRoots").value<QList<AuthorizedScanRoot>>();
    // The page adds its two own folders after the window's grants, so the two checks below count
    // from the end and hold for any number of grants.
    ASSERT_EQ(roots.size(), context->toolModels()->authorizedRoots().size() + 2);
    EXPECT_EQ(roots.at(roots.size() - 2).id, personalFilesRootID);
    EXPECT_EQ(roots.last().id, sharedFolderRootID);

    QQuickItem* choose = nullptr;
    // The condition also stores the button it finds, so the click below uses the very item that
    // ended the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (choose = pageItem(QStringLiteral("secondaryButton"))) != nullptr; }));
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("scanRootFolderDialog"));
    ASSERT_NE(dialog, nullptr);
    click(window, choose);
    ASSERT_TRUE(dialog->property("visible").toBool());
    // Cancelling the picker changes nothing.
    QMetaObject::invokeMethod(dialog, "reject");
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewModel->isScanningPersonalFiles());
    // The state has to be the one from before the dialog: still no inventory, and no scan of the
    // personal files started.
    EXPECT_EQ(viewModel->state(), LargeOldFilesViewModel::State::emptyInventory);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(MainWindowTest, ThePerformanceRouteObservesWhileShownAndItsReviewHandsOverToDeveloperFiles)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    PerformanceViewModel* performance = context->toolModels()->performance();
    context->appModel()->setSelectionValue(QStringLiteral("performance"));
    QQuickItem* page = currentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("performanceView"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Performance"));
    EXPECT_EQ(page->property("viewModel").value<QObject*>(), performance);
    // The count goes up when the page is shown and has to drop to 0 when it leaves, or the view
    // model would go on observing for a page nobody sees.
    EXPECT_EQ(performance->pagesShown(), 1);

    auto* boost = qobject_cast<PerformanceBoostPageModel*>(page->property("page").value<QObject*>());
    ASSERT_NE(boost, nullptr);
    // Opening the review and then accepting it has to close the review and change the route in one
    // step.
    boost->openReview();
    boost->reviewVerifiedCleanup();
    EXPECT_FALSE(boost->showsBoostReview());
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("developerCleanup"));
    EXPECT_EQ(shownTitle(), QStringLiteral("Developer Files"));
    EXPECT_TRUE(test::waitUntil([&] { return performance->pagesShown() == 0; }));

    // A storage finding's "Review Cleanup" hands over the same way.
    context->appModel()->setSelectionValue(QStringLiteral("performance"));
    page = currentPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(pageItem(QStringLiteral("healthCard")), nullptr);
    auto* overview = qobject_cast<PerformanceOverviewModel*>(page->property("overview").value<QObject*>());
    ASSERT_NE(overview, nullptr);
    // The signal is raised directly, so the hand-over is tested without needing a storage finding
    // on this machine.
    Q_EMIT overview->verifiedCleanupRequested();
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("developerCleanup"));
}

TEST_F(MainWindowTest, TheApplicationsPagesShowAsTabsOfOneScreen)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    context->appModel()->setSelectionValue(QStringLiteral("appLeftovers"));
    ASSERT_EQ(currentPage()->objectName(), QStringLiteral("routeTabbedScreen"));
    EXPECT_EQ(shownTitle(), QStringLiteral("App Leftovers"));
    QQuickItem* leftovers = pageItem(QStringLiteral("routeTab-appLeftovers"));
    QQuickItem* installed = pageItem(QStringLiteral("routeTab-appUninstaller"));
    ASSERT_NE(leftovers, nullptr);
    ASSERT_NE(installed, nullptr);
    // This tab appears only while its route is selected, as the end of the test shows.
    EXPECT_EQ(pageItem(QStringLiteral("routeTab-appInstallers")), nullptr);
    EXPECT_TRUE(leftovers->property("selected").toBool());
    QQuickItem* pill = pageItem(QStringLiteral("routeTabPill"));
    const auto rect = [](const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    // The pill slides to its tab, so its frame is awaited until it matches exactly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rect(pill) == rect(leftovers); }));
    // Once the page it replaced has gone, the screen is the only page.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return item(QStringLiteral("routePages"))->property("holders").toList().size() == 1; }));
    keep(window->grabWindow(), QStringLiteral("main-window-tabs.png"));

    // A tab selects its route, whose page comes inside a new screen.
    click(window, installed);
    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("appUninstaller"));
    // Looked up after the click because the new screen is not the one the tabs above came from.
    QQuickItem* applications = pageItem(QStringLiteral("applicationsView"));
    ASSERT_NE(applications, nullptr);
    EXPECT_EQ(applications->property("navigationTitle").toString(), QStringLiteral("Applications"));

    // Installers has a tab of its own while it is selected, over its own page.
    context->appModel()->setSelectionValue(QStringLiteral("appInstallers"));
    EXPECT_NE(pageItem(QStringLiteral("routeTab-appInstallers")), nullptr);
    EXPECT_NE(pageItem(QStringLiteral("installersView")), nullptr);
}

TEST_F(MainWindowTest, ChooseAppOpensTheApplicationDialogAndAnAppWalkedIntoIsReviewed)
{
    test::HomeFixture home;
    // Replaces the home folder for the length of the test. It has to come before the load, so that
    // the view models and the dialog start from the fixture's home.
    const test::ScopedHome scopedHome(home.homePath());
    test::AppBundleDescription notes{QStringLiteral("Notes"), QStringLiteral("com.example.notes")};
    notes.parentFolder = home.path(QStringLiteral("Applications"));
    // The bundle's path, which the review has to report at the end.
    const QString bundle = home.addApplication(notes);
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    AppUninstallerViewModel* applications = context->toolModels()->appUninstaller();
    context->appModel()->setSelectionValue(QStringLiteral("appUninstaller"));
    QQuickItem* choose = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (choose = pageItem(QStringLiteral("applicationsChoose"))) != nullptr; }));
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("applicationFileDialog"));
    ASSERT_NE(dialog, nullptr);

    // The button opens the dialog where applications are kept; cancelling changes nothing.
    click(window, choose);
    ASSERT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Choose an application to review"));
    EXPECT_EQ(dialog->property("acceptLabel").toString(), QStringLiteral("Review Application"));
    // The dialog has to open in the folder that holds the fixture's application, not wherever it
    // was last.
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(notes.parentFolder));
    QMetaObject::invokeMethod(dialog, "reject");
    EXPECT_FALSE(context->applicationPicker()->isPresenting());
    EXPECT_EQ(applications->stateKind(), AppUninstallerState::Kind::idle);

    // Walking into an application chooses it, and its review starts.
    click(window, choose);
    ASSERT_TRUE(dialog->property("visible").toBool());
    // To a file dialog a bundle is a folder that can be entered. Setting the current folder does
    // what a double click on it would do, and the application has to close the dialog and take the
    // bundle as the choice.
    dialog->setProperty("currentFolder", QUrl::fromLocalFile(bundle));
    EXPECT_FALSE(dialog->property("visible").toBool());
    EXPECT_FALSE(context->applicationPicker()->isPresenting());
    // The review reads the bundle in the background, so it is given up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return applications->stateKind() == AppUninstallerState::Kind::ready; }, 10000));
    EXPECT_EQ(applications->state().footprint.application.bundleURL, bundle);
}

TEST_F(MainWindowTest, SettingsWindowOpensAtItsFixedSize)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    // The window object is there before it is opened, so opening it shows this one and creates no
    // other.
    QQuickWindow* settings = settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->isVisible());

    QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    EXPECT_EQ(settings->size(), QSize(620, 680));
    // Equal minimum and maximum sizes are what keeps the user from resizing it.
    EXPECT_EQ(settings->minimumSize(), QSize(620, 680));
    EXPECT_EQ(settings->maximumSize(), QSize(620, 680));
    EXPECT_EQ(settings->title(), QStringLiteral("Settings"));
    const QImage grab = settings->grabWindow();
    EXPECT_EQ(grab.size() / grab.devicePixelRatio(), QSize(620, 680));
    keep(grab, QStringLiteral("settings-window.png"));

    // Each opening builds the content anew, so what it measures is measured again.
    const QPointer<QObject> firstModel = settings->findChild<QObject*>(QStringLiteral("settingsViewModel"));
    ASSERT_NE(firstModel, nullptr);
    // Closed from the keyboard as from its title bar.
    QTest::keyClick(settings, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(settings->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstModel.isNull(); }));
    // Opened through the context this time, which has to show the same window as the key did and
    // with new content.
    context->openSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    EXPECT_NE(settings->findChild<QObject*>(QStringLiteral("settingsViewModel")), nullptr);
}

TEST_F(MainWindowTest, SettingsSwitchesWriteTheirSetting)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    context->openSettings();
    QQuickWindow* settings = settingsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    struct Case {
        const char* control;
        const char* key;
    };
    const Case cases[] = {{"playSoundsSwitch", "settings.playSounds"},
                          {"showMenuBarUtilitySwitch", "settings.showMenuBarUtility"}};
    for (const Case& c : cases) {
        // The switches are in the settings window's own visual tree, so the fixture's item() would
        // not find them.
        QQuickItem* control = test::findVisualItem(settings->contentItem(), QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr) << c.control;
        // Both are on while never written.
        EXPECT_TRUE(control->property("checked").toBool()) << c.control;

        click(settings, control);

        // The first click on a switch that was never written has to store false, not merely remove
        // the key.
        EXPECT_EQ(defaults.boolValue(QString::fromLatin1(c.key)), false) << c.key;
        EXPECT_FALSE(control->property("checked").toBool()) << c.control;
    }
}

TEST_F(MainWindowTest, AppMenuHoldsTheCommands)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    // The test host leaves the updater stopped, so it is started to make the command for checking
    // available.
    ASSERT_NO_FATAL_FAILURE(allowUpdateChecks());
    click(window, item(QStringLiteral("appMenuButton")));
    QQuickItem* updates = item(QStringLiteral("checkForUpdatesMenuItem"));
    ASSERT_NE(updates, nullptr);
    // The menu fades in, and a click on an entry is sure to count only once it is fully open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return updates->isVisible() && updates->opacity() == 1; }));
    EXPECT_EQ(updates->property("text").toString(), QStringLiteral("Check for Updates…"));
    keep(window->grabWindow(), QStringLiteral("main-window-menu.png"));

    // The "Navigate" menu lists the four commands with their keys, and choosing one selects it.
    QObject* navigate = window->findChild<QObject*>(QStringLiteral("navigateMenu"));
    ASSERT_NE(navigate, nullptr);
    EXPECT_EQ(navigate->property("title").toString(), QStringLiteral("Navigate"));
    ASSERT_EQ(navigate->property("count").toInt(), 4);
    QStringList entries;
    for (int index = 0; index < 4; ++index) {
        QQuickItem* entry = nullptr;
        // The menu is a QML type, so its itemAt method is called by name. The count was asserted
        // to be 4 just before, so each index is valid.
        QMetaObject::invokeMethod(navigate, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
        ASSERT_NE(entry, nullptr);
        entries << entry->property("text").toString() + QLatin1Char(' ') + entry->property("shortcutText").toString();
    }
    EXPECT_EQ(entries,
              QStringList({"Smart Scan Ctrl+1", "System Junk Ctrl+2", "Developer Files Ctrl+3", "Space Map Ctrl+4"}));

    // The menu is still open at this point; the command has to write the same setting as the fold
    // key does.
    click(window, item(QStringLiteral("foldSidebarMenuItem")));

    EXPECT_EQ(defaults.boolValue(QStringLiteral("sidebar.folded")), true);
}

TEST_F(MainWindowTest, CheckForUpdatesShowsTheSettingsPageOfTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    ASSERT_NO_FATAL_FAILURE(allowUpdateChecks());
    // Triggering a command that is not enabled would prove nothing, so this is made sure of first.
    ASSERT_TRUE(context->updateCommands()->enabled());

    context->updateCommands()->trigger();

    EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("settings"));
    // Exactly one request: showing the page where the check appears must not start a second one.
    EXPECT_EQ(transport->requests.size(), 1);
    EXPECT_FALSE(settingsWindow()->isVisible());
}

TEST_F(MainWindowTest, TheTestHostSkipsTheLaunchActions)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    // Runs anything the load has queued, so that a launch action that was merely late would show
    // up here.
    QCoreApplication::processEvents();

    EXPECT_FALSE(context->hasMenuBarController());
    EXPECT_FALSE(context->macHealth()->lastCheckedAt().isValid());
    EXPECT_FALSE(context->macHealth()->isChecking());
    EXPECT_FALSE(context->updater()->updater().isStarted());
}

// Closed by its own button, the window comes back from the popover's "Open Corvane" and from a
// second launch, placed again by the appear actions; only without the status item does closing
// the last window end the application.
TEST_F(MainWindowTest, ClosingTheWindowLeavesTheApplicationInTheMenuBarWhileItsItemShows)
{
    AppContextSetup setup = testSetup();
    // Turns on the launch actions for this test, which is what makes the status item exist. The
    // inventory's own flag stays set.
    setup.hostedByTestRunner = false;
    ASSERT_NO_FATAL_FAILURE(load(std::move(setup)));
    ASSERT_NE(statusItem, nullptr);
    ASSERT_TRUE(statusItem->installed);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
    // Where the launch actions have put the window; each reopening has to bring it back to this.
    const QRect placed = window->geometry();
    ASSERT_NE(context->menuBarController().popoverModel(), nullptr);

    const std::vector<std::pair<const char*, std::function<void()>>> reopenings = {
        {"Open Corvane", [&] { context->menuBarController().popoverModel()->open(QStringLiteral("smartScan")); }},
        {"second launch", [&] { context->showMainWindow(); }},
    };
    for (const auto& [name, reopen] : reopenings) {
        SCOPED_TRACE(name);
        // Moved away on purpose: without this, a window that simply reappeared where it was closed
        // would pass for one that had been placed again.
        window->setPosition(placed.topLeft() + QPoint(40, 30));
        click(window, item(QStringLiteral("windowButton-close")));
        ASSERT_FALSE(window->isVisible());
        EXPECT_TRUE(statusItem->installed);

        reopen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->geometry(), placed);
        EXPECT_EQ(context->appModel()->selectionValue(), QStringLiteral("smartScan"));
    }

    const QString showKey = MenuBarController::showMenuBarUtilityKey();
    // The menu bar setting is followed as it changes. The item goes at once, and the rule for
    // quitting switches with it, since the closed window could no longer be reached.
    defaults.setValue(showKey, false);
    EXPECT_FALSE(statusItem->installed);
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    defaults.setValue(showKey, true);
    EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());

    // Turned off while the window is closed: the window comes back rather than the application
    // running on out of reach.
    click(window, item(QStringLiteral("windowButton-close")));
    ASSERT_FALSE(window->isVisible());
    defaults.setValue(showKey, false);
    EXPECT_TRUE(QGuiApplication::quitOnLastWindowClosed());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, UnopenableRecoveryDatabaseLeavesTheApplicationRunning)
{
    AppContextSetup setup = testSetup();
    // An ordinary file stands where the store wants a folder, so opening the store there cannot
    // succeed.
    const QString blocked = dir.writeFile("Blocked", "a file where the folder should be");
    setup.openRecoveryStore = [blocked] {
        return std::shared_ptr<RecoveryRestorationStore>(SQLiteRecoveryVaultStore::open(blocked));
    };
    ASSERT_NO_FATAL_FAILURE(load(std::move(setup)));

    EXPECT_FALSE(context->hasRecoveryStore());
    // Nobody is told; the reason goes to the log only.
    EXPECT_EQ(warnings_.removeIf([](const QString& message) {
        return message.startsWith(QLatin1String("The recovery database could not be opened:"));
    }),
              1);
    EXPECT_EQ(shownTitle(), QStringLiteral("Smart Scan"));
    // The rest of the window has to go on working, so a change of page is tried without the store.
    QTest::keyClick(window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(shownTitle(), QStringLiteral("System Junk"));
}

TEST_F(MainWindowTest, OpenedRecoveryDatabaseIsKept)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));

    EXPECT_TRUE(context->hasRecoveryStore());
    // The store has to be the file in the test's folder, which shows that the factory from
    // testSetup() was the one used.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Corvane/Recovery.sqlite")));
}

TEST(AppContext, ClearsSplitViewWidthsWhenItStarts)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath("defaults.plist"));
    // A width saved by another split view, next to a setting that has to survive, so clearing too
    // much would show as well.
    defaults.setValue(QStringLiteral("NSSplitView Subview Frames Main Window"), QStringLiteral("0, 0, 240, 900"));
    defaults.setValue(QStringLiteral("sidebar.folded"), true);
    AppContextSetup setup;
    setup.defaults = &defaults;
    setup.hostedByTestRunner = true;
    setup.inventory.hostedByTestRunner = true;
    setup.updates = test::testUpdateConfiguration();
    setup.makeUpdateTransport = [] { return std::make_unique<test::FakeUpdateTransport>(); };

    const AppContext context(std::move(setup));

    EXPECT_FALSE(defaults.contains(QStringLiteral("NSSplitView Subview Frames Main Window")));
    EXPECT_EQ(defaults.boolValue(QStringLiteral("sidebar.folded")), true);
    // No factory for the store was given, and the context accepts that and runs without one.
    EXPECT_FALSE(context.hasRecoveryStore());
    // No screen frame was given either, so the minimum falls back to the largest.
    EXPECT_EQ(context.mainWindowMinimumSize(), QSizeF(1236, 705));
}

TEST(AppContext, LaunchActionsPlaceTheWindowAndConfigureTheMenuBar)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath("defaults.plist"));
    // The real screen is used because the window is really placed on it, and a frame beyond the
    // screen might be moved by the window system.
    const QRectF visible = QGuiApplication::primaryScreen()->availableGeometry();
    InertStatusItem* statusItem = nullptr;
    AppContextSetup setup;
    setup.defaults = &defaults;
    setup.inventory.hostedByTestRunner = true;
    setup.mainScreenVisibleFrame = visible;
    setup.updates = test::testUpdateConfiguration();
    setup.makeUpdateTransport = [] { return std::make_unique<test::FakeUpdateTransport>(); };
    setup.makeMenuBarController = [&](UserDefaults& store) {
        // The item belongs to the controller; the plain pointer is kept to see whether it was
        // installed.
        auto item = std::make_unique<InertStatusItem>();
        statusItem = item.get();
        return std::make_unique<MenuBarController>(store, std::move(item));
    };
    setup.macHealthServices = quietMacHealth();
    AppContext context(std::move(setup));
    // A bare window is enough, since the launch actions need only its geometry. Declared after the
    // context, it is destroyed before it.
    QWindow window;
    window.setFlags(Qt::Window | Qt::FramelessWindowHint);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // This call sets off the launch actions. The context was built with the test host flag at its
    // default, and the event loop runs once afterwards for work that was queued.
    context.mainWindowShown(&window);
    QCoreApplication::processEvents();

    EXPECT_TRUE(context.updater()->updater().isStarted());
    // The computed frame can have halves, such as 71.5, so it is rounded the way a window's
    // whole-pixel geometry is.
    EXPECT_EQ(window.geometry(), placedMainWindowFrame(visible).toRect());
    ASSERT_TRUE(context.hasMenuBarController());
    EXPECT_TRUE(context.menuBarController().isConfigured());
    ASSERT_NE(statusItem, nullptr);
    EXPECT_TRUE(statusItem->installed);
    // The launch check runs on the pool and publishes through the event loop.
    EXPECT_TRUE(test::waitUntil([&] { return context.macHealth()->lastCheckedAt().isValid(); }));
}

} // namespace

// Every route's page, as a user opening it first meets it, at the window's default size and its
// smallest: nothing off-screen, cut or covered, every control by keyboard.
TEST_F(MainWindowTest, PageWalkEveryRouteAtBothWindowSizes)
{
    ASSERT_NO_FATAL_FAILURE(load(testSetup()));
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        // The size is set once per round and the routes are then walked, so each page is built at
        // the size it is judged at.
        window->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
        for (const AppRoute route : allAppRoutes()) {
            const QString name = toString(route);
            context->appModel()->setSelectionValue(name);
            // Waits until the page before has gone, as it would otherwise lie over the new one and
            // be reported as covering it.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return item(QStringLiteral("routePages"))->property("holders").toList().size() == 1;
            })) << name.toStdString();
            QCoreApplication::processEvents();
            test::PageWalk walk(*window, currentPage());
            // The menu button belongs to the window and not to the page, so the walk is told about
            // it separately.
            walk.setChrome({item(QStringLiteral("appMenuButton"))});
            // The name carries route and size, as in "window-status-1236x705", so each combination
            // can be told apart.
            faults << walk.faults(QStringLiteral("window-%1-%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A sheet or dialog over the page dims the whole window evenly: lift its card and the page under
// the card's rounded corners is dimmed as the page around it is, with no square patch, and the
// sidebar beside the page is dimmed too. Every route's every modal dialog, the speed test and the
// support sheets, at the window's default size.
TEST_F(MainWindowTest, PageWalkEverySheetAndDialogDimsTheWholeWindowAroundItsRoundedCard)
{
    // One thing to be opened over a page, with all the walk needs to handle it without knowing its
    // kind. card is a function because some items exist only after open() has run.
    struct Sheet {
        QString name;
        std::function<void()> open;
        // What the sheet draws over the dim: lifted for the second picture.
        std::function<QList<QQuickItem*>()> card;
        std::function<void()> close;
    };
    // A popup's drawing consists of its background and its content item. Making these transparent
    // leaves the popup open and its dim in place.
    const auto popupCard = [](QObject* popup) {
        return QList<QQuickItem*>{qvariant_cast<QQuickItem*>(popup->property("background")),
                                  qvariant_cast<QQuickItem*>(popup->property("contentItem"))};
    };
    // Wraps a popup so that its card is read when asked for. The popup is owned by the page, so
    // the sheet is valid only while that page is current.
    const auto popupSheet = [&](const QString& name, QObject* popup, std::function<void()> open,
                                std::function<void()> close) {
        return Sheet{name, std::move(open), [popup, popupCard] { return popupCard(popup); }, std::move(close)};
    };
    // The row of the settings page that opens the support sheets.
    const auto supportRow = [this]() -> QQuickItem* {
        // Climbs from the bug report button to the first ancestor that has a sheetItem property.
        // The result is null if there is none.
        QQuickItem* at = pageItem(QStringLiteral("supportReportBug"));
        while (at && !at->property("sheetItem").isValid())
            at = at->parentItem();
        return at;
    };
    // Each route's own sheets, beside its modal dialogs.
    const auto sheetsOf = [&](AppRoute route) {
        std::vector<Sheet> sheets;
        if (route == AppRoute::status) {
            sheets.push_back({QStringLiteral("speed test"),
                              [this] { context->toolModels()->status()->startSpeedTest(); },
                              [this] { return QList<QQuickItem*>{pageItem(QStringLiteral("speedCard"))}; },
                              [this] { context->toolModels()->status()->closeSpeedPanel(); }});
        }
        if (route == AppRoute::settings) {
            QObject* popup = currentPage()->findChild<QObject*>(QStringLiteral("supportSheetPopup"));
            // Both sheets share one popup, and the row's sheet property decides which it shows: 1
            // the contact sheet, 2 the bug report, 0 none.
            for (const int which : {1, 2}) {
                sheets.push_back(popupSheet(
                    which == 1 ? QStringLiteral("contact sheet") : QStringLiteral("bug report sheet"), popup,
                    [supportRow, which] { supportRow()->setProperty("sheet", which); },
                    [supportRow] { supportRow()->setProperty("sheet", 0); }));
            }
        }
        for (QObject* popup : currentPage()->findChildren<QObject*>()) {
            // Popups that are not modal draw no dim. The support popup is passed over because it
            // was added above, once for each of its sheets.
            if (!popup->inherits("QQuickPopup") || !popup->property("modal").toBool()
                || popup->objectName() == QStringLiteral("supportSheetPopup"))
                continue;
            sheets.push_back(popupSheet(
                popup->objectName().isEmpty() ? QString::fromLatin1(popup->metaObject()->className())
                                              : popup->objectName(),
                popup, [popup] { QMetaObject::invokeMethod(popup, "open"); },
                [popup] { QMetaObject::invokeMethod(popup, "close"); }));
        }
        return sheets;
    };
    // The window once its dim has stopped fading: the window's two sides, where no page moves,
    // alike over several turns of the event loop, so a fade that has yet to take its first step
    // is not taken for one at rest. The pages' idle motion goes on in between.
    const auto settled = [this] {
        // A strip 4 pixels wide near each side of the window. Comparing whole pictures would never
        // settle while something on the page keeps moving.
        const auto sides = [](const QImage& shot) {
            return std::make_pair(shot.copy(2, 0, 4, shot.height()), shot.copy(shot.width() - 22, 0, 4, shot.height()));
        };
        QImage last;
        int alike = 0;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QImage now = window->grabWindow();
            // Counts matching pictures in a row: one difference sets it back to 0, and the first
            // picture has nothing to match. Five matches are needed, so at least six pictures are
            // taken.
            alike = !last.isNull() && sides(now) == sides(last) ? alike + 1 : 0;
            last = now;
            return alike >= 5;
        }));
        return last;
    };
    // Compares channel by channel with a tolerance, since blending a dim over a colour can round
    // differently from one pixel to the next.
    const auto alike = [](QRgb one, QRgb other, int by) {
        return std::abs(qRed(one) - qRed(other)) <= by && std::abs(qGreen(one) - qGreen(other)) <= by
            && std::abs(qBlue(one) - qBlue(other)) <= by;
    };
    // All three channels have to drop by at least 4. A colour with a channel below 4 can therefore
    // never count as dimmed.
    const auto dimmed = [](QRgb before, QRgb after) {
        return qRed(before) - qRed(after) >= 4 && qGreen(before) - qGreen(after) >= 4
            && qBlue(before) - qBlue(after) >= 4;
    };

    // The speed test measures nothing: it holds until the sheet is closed.
    class HeldSpeedTest final : public SpeedTesting {
    public:
        SpeedTestResult run(std::stop_token stop) const override
        {
            std::mutex mutex;
            std::condition_variable_any stopped;
            std::unique_lock lock(mutex);
            // The predicate is always false, so neither a notification nor a stray wake-up ends
            // the wait, only the stop request. It then ends by throwing, as a cancelled test does.
            stopped.wait(lock, stop, [] { return false; });
            throw CancellationError();
        }
    };
    AppContextSetup setup = testSetup();
    setup.speedTester = std::make_shared<HeldSpeedTest>();
    ASSERT_NO_FATAL_FAILURE(load(std::move(setup)));
    const QSize size = test::PageWalk::windowSizes().first();
    window->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
    QStringList faults;
    int looked = 0;
    for (const AppRoute route : allAppRoutes()) {
        const QString routeName = toString(route);
        context->appModel()->setSelectionValue(routeName);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return item(QStringLiteral("routePages"))->property("holders").toList().size() == 1;
        })) << routeName.toStdString();
        for (const Sheet& sheet : sheetsOf(route)) {
            const QString where = routeName + QStringLiteral(", ") + sheet.name + QStringLiteral(": ");
            // The page before the sheet opens, which the dimmed picture is compared with.
            const QImage page = settled();
            sheet.open();
            settled();
            const QList<QQuickItem*> card = sheet.card();
            // The sheet's visible parts joined into one rectangle. It is measured while they are
            // shown, and a missing part is left out.
            QRectF frame;
            for (QQuickItem* part : card) {
                if (part && part->isVisible())
                    frame = frame.united(sceneRect(part));
            }
            for (QQuickItem* part : card) {
                if (part)
                    part->setOpacity(0);
            }
            const QImage shown = settled();
            // Taken a little later than the first, so that pixels still moving under the dim can
            // be recognised.
            const QImage shownAgain = settled();
            keep(shown, QStringLiteral("sheet-%1-%2.png").arg(routeName, sheet.name));
            for (QQuickItem* part : card) {
                if (part)
                    part->setOpacity(1);
            }
            sheet.close();
            // What moved on the page meanwhile tells nothing of the dim.
            const QImage after = settled();
            // A pixel can be judged only if it was the same before and after the sheet and the
            // same in both dimmed pictures. Otherwise a change in it may come from the page and
            // not from the dim.
            const auto still = [&](QPoint at) {
                return page.pixel(at) == after.pixel(at) && shown.pixel(at) == shownAgain.pixel(at);
            };
            // A frame this small means the sheet did not open or drew nothing. It is reported
            // here, and its corners are not looked at.
            if (frame.width() < 40 || frame.height() < 40) {
                faults << where + QStringLiteral("no card shows");
                continue;
            }
            ++looked;
            const QRect box = frame.toAlignedRect();
            // A point 4 pixels in from the left edge at half height, which lies in the sidebar's
            // margin.
            const QPoint side(4, window->height() / 2);
            if (still(side) && !dimmed(page.pixel(side), shown.pixel(side)))
                faults << where + QStringLiteral("the sidebar is not dimmed");
            // Each corner of the card's box, just outside its rounding, beside the nearest point
            // outside the box that showed the same colour before the sheet.
            const QPoint corners[] = {box.topLeft() + QPoint(2, 2), box.topRight() + QPoint(-2, 2),
                                      box.bottomLeft() + QPoint(2, -2), box.bottomRight() + QPoint(-2, -2)};
            for (const QPoint corner : corners) {
                // Left corners look further left and right corners further right, so the points
                // compared always lie outside the card.
                const int outwards = corner.x() < box.center().x() ? -1 : 1;
                // A few such points, so one that a folder's idle motion crossed is outvoted.
                QList<QPoint> around;
                // Goes outwards in steps of 3 until four points are found. With the card's left
                // edge at 400 the first tries are x = 396, 393, 390 and 387. A point counts only
                // if it is inside the picture, still, and showed nearly the corner's colour before
                // the sheet.
                for (int step = 4; step < 160 && around.size() < 4; step += 3) {
                    const QPoint at(outwards < 0 ? box.left() - step : box.right() + step, corner.y());
                    if (page.rect().contains(at) && still(at) && alike(page.pixel(at), page.pixel(corner), 2))
                        around << at;
                }
                // With fewer than two points, or a corner that itself moves, there is nothing firm
                // to compare with, so the corner is passed over and not reported.
                if (around.size() < 2 || !still(corner))
                    continue;
                const auto dimmedAround = [&](QPoint at) { return dimmed(page.pixel(at), shown.pixel(at)); };
                const auto likeTheCorner = [&](QPoint at) { return alike(shown.pixel(corner), shown.pixel(at), 3); };
                // One point that agrees is enough to clear the corner. The dim is checked first,
                // because without it the colours would agree simply because nothing had changed.
                if (std::none_of(around.begin(), around.end(), dimmedAround))
                    faults << where + QStringLiteral("the page beside the card is not dimmed");
                else if (std::none_of(around.begin(), around.end(), likeTheCorner))
                    faults << where
                            + QStringLiteral("the corner at %1,%2 shows %3 where the dim beside it shows %4")
                                  .arg(corner.x())
                                  .arg(corner.y())
                                  .arg(QColor(shown.pixel(corner)).name(), QColor(shown.pixel(around.first())).name());
            }
        }
    }
    // Guards against a run that passes because it found hardly any sheets to look at.
    EXPECT_GE(looked, 10);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Every tool's start page tagged with the longest a stored check makes its tag: the most a size
// or a count takes, with the day phrases that take the most room, at both window sizes. The
// whole tag reads on its folder's paper, inside the folder's picture, and says its label.
TEST_F(MainWindowTest, PageWalkStartPagesTaggedWithTheirLongestLastCheckAtBothWindowSizes)
{
    // Where a tool keeps the time and the amount of its last check, and what its tag makes of
    // them. The expected tag is found followed by the day's phrase, as in "999 apps · in
    // September".
    struct TaggedTool {
        AppRoute route;
        QString dateKey;
        QString amountKey; // none: the tag names no amount
        QVariant amount;
        QString found; // what the tag says before the day
    };
    // The widest amount with a unit: 999.99e9 bytes in decimal units read as "999.99 GB".
    const QVariant mostBytes(999.99e9);
    const QString mostBytesFound = QStringLiteral("999.99 GB \u00B7 ");
    const TaggedTool tools[] = {
        {AppRoute::duplicateFinder, DuplicateFinderViewModel::lastScanDateKey(),
         DuplicateFinderViewModel::lastScanBytesKey(), mostBytes, mostBytesFound},
        {AppRoute::appUpdater, InstalledAppUpdaterViewModel::lastCheckDateKey(), {}, {}, QStringLiteral("checked ")},
        {AppRoute::junkCleanup, JunkCleanupViewModel::lastScanDateKey(), JunkCleanupViewModel::lastScanBytesKey(),
         mostBytes, mostBytesFound},
        {AppRoute::developerCleanup, QString::fromLatin1(CompilingFolder::kLastScanDateKey),
         QString::fromLatin1(CompilingFolder::kLastScanBytesKey), mostBytes, mostBytesFound},
        {AppRoute::aiClutter, QString::fromLatin1(AIClutterFolder::kLastScanDateKey),
         QString::fromLatin1(AIClutterFolder::kLastScanBytesKey), mostBytes, mostBytesFound},
        {AppRoute::similarPhotos, SimilarPhotosViewModel::lastScanDateKey(), SimilarPhotosViewModel::lastScanBytesKey(),
         mostBytes, mostBytesFound},
        {AppRoute::largeOldFiles, LargeOldFilesViewModel::lastScanDateKey(), LargeOldFilesViewModel::lastScanBytesKey(),
         mostBytes, mostBytesFound},
        {AppRoute::appLeftovers, AppLeftoversViewModel::lastScanDateKey(), AppLeftoversViewModel::lastScanBytesKey(),
         mostBytes, mostBytesFound},
        {AppRoute::screenshotFinder, ScreenshotFinderViewModel::lastScanDateKey(),
         ScreenshotFinderViewModel::lastScanBytesKey(), mostBytes, mostBytesFound},
        {AppRoute::applicationPermissions, ApplicationPermissionsViewModel::lastScanDateKey(),
         ApplicationPermissionsViewModel::lastScanAppsKey(), QVariant(999), QStringLiteral("999 apps \u00B7 ")},
        {AppRoute::loginItems, StartupItemsPageModel::lastScanDateKey(), StartupItemsPageModel::lastScanItemsKey(),
         QVariant(999), QStringLiteral("999 items \u00B7 ")},
    };
    // The longest phrase within the hour, and the longest month's name. The tools tell the time
    // by the system's clock, so the first is stored afresh just before its page shows it.
    const struct {
        // A function and not a fixed time, so that each call counts back from the present. At 59
        // minutes and 1 second the phrase stays "59 minutes ago" for almost another minute, which
        // gives the page time to show it.
        std::function<QDateTime()> checkedAt;
        QString phrase;
    } days[] = {
        {[] { return QDateTime::currentDateTimeUtc().addSecs(-59 * 60 - 1); }, QStringLiteral("59 minutes ago")},
        {[] { return QDateTime(QDate(2024, 9, 15), QTime(12, 0), QTimeZone::utc()); }, QStringLiteral("in September")},
    };

    QStringList faults;
    for (const auto& day : days) {
        for (const QSize size : test::PageWalk::windowSizes()) {
            // Each round needs a new window, and the old one is taken down before the settings
            // change beneath it.
            engine.reset();
            context.reset();
            const auto store = [&](const TaggedTool& tool) {
                // The amount's key is empty for a tool whose tag names none, and then only the
                // date is written.
                defaults.setValue(tool.dateKey, day.checkedAt());
                if (!tool.amountKey.isEmpty())
                    defaults.setValue(tool.amountKey, tool.amount);
            };
            // Stored before the load, so every tool finds a last check when the context is built.
            for (const TaggedTool& tool : tools)
                store(tool);
            ASSERT_NO_FATAL_FAILURE(load(testSetup()));
            window->resize(size);
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
            for (const TaggedTool& tool : tools) {
                const QString name = toString(tool.route);
                const QString expected = tool.found + day.phrase;
                // Written again right before the page is shown. By now earlier tools may have used
                // up the minute for which the phrase holds.
                store(tool);
                context->appModel()->setSelectionValue(name);
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    return item(QStringLiteral("routePages"))->property("holders").toList().size() == 1;
                })) << name.toStdString();
                QQuickItem* tag = nullptr;
                // The tag is kept outside the condition so that the failure message can show what
                // it said last, or nothing if it never came.
                ASSERT_TRUE(QTest::qWaitFor([&] {
                    tag = pageItem(QStringLiteral("idleTag"));
                    return tag && tag->property("text").toString() == expected;
                })) << name.toStdString()
                    << " tagged " << (tag ? tag->property("text").toString() : QString()).toStdString();
                // The tag sticks itself on a moment after it shows.
                ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(tag->property("stick").toReal() - 1) < 0.001; }))
                    << name.toStdString();
                QCoreApplication::processEvents();
                const QString where =
                    QStringLiteral("%1 at %2x%3, %4: ").arg(name).arg(size.width()).arg(size.height()).arg(expected);
                // The tag is checked in detail first, then the page as a whole, since a long tag
                // could also push or cover something else on it.
                faults << tagFaults(tag, expected, where);
                test::PageWalk walk(*window, currentPage());
                walk.setChrome({item(QStringLiteral("appMenuButton"))});
                for (const QString& fault : walk.faults(QStringLiteral("tagged-%1-%2-%3x%4")
                                                            .arg(name, day.phrase.section(QLatin1Char(' '), 0, 0))
                                                            .arg(size.width())
                                                            .arg(size.height())))
                    faults << where + fault;
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
