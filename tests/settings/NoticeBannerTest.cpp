/*
 * Tests the notice banner at two levels: NoticeBannerModel on its own, watched through signal
 * spies, and the QML items NoticeBannerHost and NoticeFolder, loaded from small inline windows.
 * The notice centers come from NoticeCenterFixture, so a test changes the access answer, the
 * update state or the route, then reads the result from the model or the item tree. Both window
 * fixtures follow one order: SetUp starts the warning capture, the test calls open() once its
 * starting state is set, and TearDown destroys the window before checking that nothing was
 * captured. Reduced motion lives in the LFMotion singleton, which outlasts a test, so TearDown
 * puts it back.
 */
#include "settings/NoticeCenter.h"
#include "ui/quick/LFMotion.h"

#include "NoticeBannerModel.h"
#include "NoticeCenterFixture.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "support/WaitUntil.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;

namespace {

// Follows one model through a whole run: first show, progress, page changes, a close and the next
// notice. The steps build on each other, since the spies count from the start and a closed kind
// stays closed in the center.
TEST(NoticeBannerModel, TellsANewNoticeApartFromNewTexts)
{
    test::NoticeCenterFixture host;
    const auto center = host.make();
    NoticeBannerModel model;
    // noticeReplaced counts changes of which notice is shown, and going from a notice to none is
    // such a change: the count rises from 1 to 2 on Settings below.
    QSignalSpy replaced(&model, &NoticeBannerModel::noticeReplaced);
    QSignalSpy content(&model, &NoticeBannerModel::contentChanged);
    model.setCenter(center.get());
    model.setRoute(QStringLiteral("smartScan"));
    EXPECT_FALSE(model.shown());
    EXPECT_EQ(replaced.count(), 0);

    center->setUpdate(UpdateState::downloading("2.1", 1'000'000, 4'000'000));
    EXPECT_TRUE(model.shown());
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(model.kindName(), QStringLiteral("updateDownloading"));
    EXPECT_EQ(model.quietTitle(), QStringLiteral("Hide"));
    EXPECT_EQ(model.actionTitle(), QString());
    EXPECT_EQ(model.folder(), QStringLiteral("blue"));
    EXPECT_EQ(model.mark(), QStringLiteral("download"));
    EXPECT_FALSE(model.good());

    // The download goes on: the same banner with a new line.
    center->setUpdate(UpdateState::downloading("2.1", 2'000'000, 4'000'000));
    EXPECT_EQ(replaced.count(), 1);
    // The spy has counted since before setCenter, so wiring up the model, the first show and the
    // new line may emit only two signals between them.
    EXPECT_EQ(content.count(), 2);
    EXPECT_EQ(model.detail(), QStringLiteral("2 MB of 4 MB. It keeps going while you work."));

    // Another page with the same notice changes nothing; Settings shows none.
    model.setRoute(QStringLiteral("junkCleanup"));
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(content.count(), 2);
    model.setRoute(QStringLiteral("settings"));
    EXPECT_FALSE(model.shown());
    EXPECT_EQ(replaced.count(), 2);
    // A name that is no known route shows nothing; it does not fall back to some page with a
    // notice.
    model.setRoute(QStringLiteral("noSuchRoute"));
    EXPECT_FALSE(model.shown());

    model.setRoute(QStringLiteral("smartScan"));
    EXPECT_TRUE(model.shown());
    // The quiet choice of a download is "Hide". It closes the kind in the center, so the model
    // hides because the center's answer changed, not through a flag of its own.
    model.runQuiet();
    EXPECT_FALSE(model.shown());
    EXPECT_TRUE(center->closed().contains(NoticeKind::updateDownloading));
    // Closed for the rest of the run, however far the download gets.
    center->setUpdate(UpdateState::downloading("2.1", 3'000'000, 4'000'000));
    EXPECT_FALSE(model.shown());
    // Closing covers one kind only. updateReady is another kind than the closed updateDownloading,
    // so it comes up.
    center->setUpdate(UpdateState::ready("2.1", "Faster scans."));
    EXPECT_TRUE(model.shown());
    EXPECT_EQ(model.title(), QStringLiteral("Corvane 2.1 is ready"));

    // Without a centre, or once it is gone, nothing is shown and the choices do nothing.
    auto gone = host.make();
    gone->setUpdate(UpdateState::found("2.1", "Faster scans."));
    // Here the route is set before the center, the reverse of the order above; the notice has to
    // appear either way.
    NoticeBannerModel orphan;
    orphan.setRoute(QStringLiteral("smartScan"));
    orphan.setCenter(gone.get());
    EXPECT_TRUE(orphan.shown());
    // Destroys the center while the model still points at it. The model has to notice, because
    // runAction and close would otherwise reach a dead object.
    gone.reset();
    orphan.runAction();
    orphan.close();
    EXPECT_EQ(orphan.center(), nullptr);
}

// Counts probes of Full Disk Access: one when the center is made, one for each change of page
// after loading, and one for each activation of the application.
TEST(NoticeBannerModel, ProbesAgainOnLaterPageChangesAndEachActivation)
{
    test::NoticeCenterFixture host;
    host.access->granted = false;
    const auto center = host.make();
    ASSERT_EQ(host.access->probes, 1);

    NoticeBannerModel model;
    // classBegin and componentComplete are called by hand, as the QML engine does around setting
    // the initial properties. The route set between them is the starting page and not a page
    // change, so it must not probe.
    model.classBegin();
    model.setCenter(center.get());
    model.setRoute(QStringLiteral("smartScan"));
    model.componentComplete();
    // Being shown probes nothing.
    EXPECT_EQ(host.access->probes, 1);
    EXPECT_EQ(model.kindName(), QStringLiteral("fullDiskAccess"));
    EXPECT_EQ(model.folder(), QStringLiteral("graphite"));
    EXPECT_EQ(model.mark(), QStringLiteral("lock"));

    model.setRoute(QStringLiteral("junkCleanup"));
    EXPECT_EQ(host.access->probes, 2);
    // Setting the route it already has is no page change, so the count stays at 2.
    model.setRoute(QStringLiteral("junkCleanup"));
    EXPECT_EQ(host.access->probes, 2);

    // Access granted in the settings; coming back to Corvane says so.
    host.access->granted = true;
    // The signal is emitted directly, so the test does not depend on the window system. Leaving
    // the application probes nothing; only the change to active does.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(host.access->probes, 2);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(host.access->probes, 3);
    // The probe found access that was missing before, which the center reports as accessGranted.
    // That notice has no action, no quiet choice and no close.
    EXPECT_EQ(model.kindName(), QStringLiteral("accessGranted"));
    EXPECT_TRUE(model.good());
    EXPECT_FALSE(model.hasClose());
    EXPECT_EQ(model.actionTitle(), QString());
    EXPECT_EQ(model.quietTitle(), QString());
}

// The page the host tests load. testCenter is a context property that open() has to set first, and
// the route alias lets a test change page through the window. The 720 by 320 size enters the
// placement sums below.
const char* const hostPage = R"(
import QtQuick
import Corvane.Settings
Window {
    width: 720; height: 320; visible: true
    property alias route: host.route
    NoticeBannerHost { id: host; objectName: "host"; anchors.fill: parent; center: testCenter; route: "smartScan" }
}
)";

// Shows a real center in a NoticeBannerHost window. A test sets fixture.access or update first,
// then calls open(), because the center probes when it is made and the page reads the center as it
// loads.
class NoticeBannerHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LFMotion::sharedInstance()->setReduceMotion(false);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Watching starts before any component is created, so warnings raised while loading count
        // too.
        warnings.watch(engine);
    }

    // Makes the center, gives it actions that only record their names in ran, and loads the page
    // over it. With update set, the notice is already there when the page loads; without it, a
    // test can watch the banner arrive.
    void open()
    {
        center = fixture.make();
        center->setUpdateActions({[this] { ran << "install"; }, [this] { ran << "later"; }});
        if (update)
            center->setUpdate(*update);
        // Has to come before create(): the page binds center to this name while it is being built.
        engine.rootContext()->setContextProperty(QStringLiteral("testCenter"), center.get());
        QQmlComponent component(&engine);
        // The URL only gives the inline text a name and a base for relative paths; no such file is
        // read.
        component.setData(hostPage, QUrl(QStringLiteral("file:///host.qml")));
        root.reset(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        // window is a plain view of the object that root owns, so it is valid only until root is
        // reset.
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    QQuickItem* find(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    // The number of banners in the tree: 0 without a notice, 1 at rest, and 2 while one leaves and
    // the next arrives.
    qsizetype bannerSlots() const
    {
        return test::findVisualItems(window->contentItem(), QStringLiteral("noticeBannerSlot")).size();
    }
    // A missing item reads as empty text, so the comparison in the test fails with a message
    // instead of a crash.
    QString text(QQuickItem* banner, const char* name) const
    {
        QQuickItem* item = test::findVisualItem(banner, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    // Waits until only the banner of the notice shown is left, settled in place.
    bool settles()
    {
        // Also true when no banner is left at all, so a test that expects one still has to check
        // find("noticeBanner"). The count is needed beside presence: with two slots, the one found
        // could be settled while the other is still leaving.
        return QTest::qWaitFor([this] {
            const QQuickItem* place = find("noticeBannerSlot");
            return bannerSlots() <= 1 && (!place || place->property("presence").toReal() == 1);
        });
    }
    // Presses the middle of the control with a real mouse event, so the click fails to land if
    // something else covers that point.
    void click(QQuickItem* control)
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    // The window goes first, so that warnings raised while its items are destroyed are still
    // caught by the check at the end.
    void TearDown() override
    {
        root.reset();
        LFMotion::sharedInstance()->setReduceMotion(false);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
    }
    void takesTheBannerAway(bool reduceMotion);

    test::QmlWarningCapture warnings;
    test::NoticeCenterFixture fixture;
    // The update state to set before the page loads; left empty, the center keeps the state it was
    // made with.
    std::optional<UpdateState> update;
    // Declared before engine and root, so it is destroyed after them: the page holds only a plain
    // pointer to it.
    std::unique_ptr<NoticeCenter> center;
    QStringList ran;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

// The default fixture has access, so the page opens without a banner and the update brings up the
// first one.
TEST_F(NoticeBannerHostTest, AnUpdateComesUpAtTheBottomAndItsButtonsRunTheActions)
{
    open();
    EXPECT_EQ(bannerSlots(), 0);

    center->setUpdate(UpdateState::ready("2.1", "Faster scans."));
    ASSERT_TRUE(settles());
    QQuickItem* banner = find("noticeBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(text(banner, "noticeTitle"), QStringLiteral("Corvane 2.1 is ready"));
    EXPECT_EQ(text(banner, "noticeDetail"), QStringLiteral("Faster scans. It takes a second to restart."));
    const QRectF placed = banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height()));
    // Works out to x 24, y 216, width 672 and height 84: 24 in from both sides and 20 above the
    // bottom edge.
    EXPECT_EQ(placed, QRectF(24, 320 - 20 - 84, 720 - 48, 84));
    QQuickItem* folder = find("noticeFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->property("color").toString(), QStringLiteral("blue"));
    EXPECT_EQ(folder->property("mark").toString(), QStringLiteral("vivuvar"));
    // 72 × 69, 6 up from the middle of a 96-wide column at the leading edge.
    const QRectF drawn = folder->mapRectToItem(banner, QRectF(0, 0, folder->width(), folder->height()));
    EXPECT_EQ(drawn.size(), QSizeF(72, 69));
    EXPECT_EQ(drawn.x(), 16 + (96 - 72) / 2.0);
    // Centring snaps to whole pixels.
    EXPECT_NEAR(drawn.y(), (84 - 69) / 2.0 - 6, 0.5);

    QQuickItem* quiet = find("noticeQuietButton");
    QQuickItem* action = find("noticeActionButton");
    ASSERT_NE(quiet, nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(quiet->property("text").toString(), QStringLiteral("Tonight"));
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Restart to update"));
    EXPECT_LT(quiet->mapToScene({}).x(), action->mapToScene({}).x());

    // All three can be clicked in turn because the recording actions leave the update state alone,
    // so the banner stays. The close button of an update runs "later" too, hence two of them.
    click(action);
    click(quiet);
    click(find("noticeCloseButton"));
    EXPECT_EQ(ran, QStringList({"install", "later", "later"}));
    // Putting off an update is left to the updater's own action and stores no snooze.
    EXPECT_EQ(center->snoozes(), 0);
}

TEST_F(NoticeBannerHostTest, NewTextsStayInTheBannerAndAnotherNoticeReplacesIt)
{
    update = UpdateState::downloading("2.1", 1'000'000, 4'000'000);
    open();
    ASSERT_TRUE(settles());
    QQuickItem* downloading = find("noticeBanner");
    ASSERT_NE(downloading, nullptr);
    // The button is still in the tree, only hidden, as a download offers no action.
    EXPECT_FALSE(find("noticeActionButton")->isVisible());

    center->setUpdate(UpdateState::downloading("2.1", 3'000'000, 4'000'000));
    // Compares pointers: the same item has to take the new text, since a rebuilt banner would play
    // its arrival again.
    EXPECT_EQ(find("noticeBanner"), downloading);
    EXPECT_EQ(bannerSlots(), 1);
    EXPECT_EQ(text(downloading, "noticeDetail"), QStringLiteral("3 MB of 4 MB. It keeps going while you work."));

    center->setUpdate(UpdateState::ready("2.1", "Faster scans."));
    // Read right after the change, with no events processed in between, so the old and the new
    // banner are both there.
    EXPECT_EQ(bannerSlots(), 2);
    // The leaving banner keeps what it said while it goes.
    QQuickItem* leaving = find("leavingNoticeBanner");
    // A banner on its way out goes by another name, so find("noticeBanner") never returns it.
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(text(leaving, "noticeDetail"), QStringLiteral("3 MB of 4 MB. It keeps going while you work."));
    ASSERT_TRUE(settles());
    EXPECT_EQ(bannerSlots(), 1);
    EXPECT_EQ(text(find("noticeBanner"), "noticeTitle"), QStringLiteral("Corvane 2.1 is ready"));
}

TEST_F(NoticeBannerHostTest, AllSetIsGreenWithoutButtonsOrClose)
{
    // Set before open(), because the first probe happens when the center is made. Only access that
    // was missing then and is found later gives "All set".
    fixture.access->granted = false;
    open();
    ASSERT_TRUE(settles());
    EXPECT_EQ(text(find("noticeBanner"), "noticeTitle"), QStringLiteral("Some places are locked"));
    EXPECT_TRUE(find("noticeCloseButton")->isVisible());

    fixture.access->granted = true;
    // Stands for coming back from the system settings; the model answers it with a probe. "All
    // set" ends by the fixture's clock, which stands still here, so it cannot run out while
    // settles() waits.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    ASSERT_TRUE(settles());
    QQuickItem* banner = find("noticeBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(text(banner, "noticeTitle"), QStringLiteral("All set"));
    EXPECT_TRUE(banner->property("good").toBool());
    EXPECT_EQ(find("noticeFolder")->property("mark").toString(), QStringLiteral("check"));
    for (const char* control : {"noticeQuietButton", "noticeActionButton", "noticeCloseButton"})
        EXPECT_FALSE(find(control)->isVisible()) << control;
    // Green title and detail, not the page's text colours.
    EXPECT_EQ(test::findVisualItem(banner, QStringLiteral("noticeTitle"))->property("color").value<QColor>(),
              QColor(0x0F, 0x5A, 0x36));
    EXPECT_EQ(test::findVisualItem(banner, QStringLiteral("noticeDetail"))->property("color").value<QColor>(),
              QColor(0x3C, 0x7A, 0x5A));
}

// Settings, then "Not now" on the Full Disk Access notice, take the banner away, the way the
// motion setting says: with motion reduced it fades where it stands.
void NoticeBannerHostTest::takesTheBannerAway(bool reduceMotion)
{
    // Set before open(), so the banner is under this setting from its first frame on.
    LFMotion::sharedInstance()->setReduceMotion(reduceMotion);
    fixture.access->granted = false;
    open();
    ASSERT_TRUE(settles());
    QQuickItem* banner = find("noticeBanner");
    ASSERT_NE(banner, nullptr);
    // The height the banner rests at, against which any slide is measured.
    const qreal restingY = banner->y();
    // The window's showing makes the application active, which probes; the page shown does not.
    ASSERT_TRUE(test::waitUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
    // Delivers an activation that is still queued, so its probe falls before the count is taken
    // and not into the page change below.
    QCoreApplication::processEvents();
    const int probes = fixture.access->probes;

    // Another page with the same notice keeps the banner as it is, and probes once.
    root->setProperty("route", QStringLiteral("junkCleanup"));
    // Compared with the count just taken, not with a fixed number, as how often a window is
    // activated depends on the platform.
    EXPECT_EQ(fixture.access->probes, probes + 1);
    EXPECT_EQ(find("noticeBanner"), banner);
    EXPECT_EQ(bannerSlots(), 1);
    EXPECT_EQ(find("leavingNoticeBanner"), nullptr);

    root->setProperty("route", QStringLiteral("settings"));
    EXPECT_EQ(find("noticeBanner"), nullptr);
    // y grows downwards, so the largest y seen is the furthest the banner sank.
    qreal lowest = restingY;
    bool faded = false;
    // The slide and the fade can only be seen on the way, so each poll samples the leaving banner
    // until its slot is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (const QQuickItem* leaving = find("leavingNoticeBanner")) {
            lowest = std::max(lowest, leaving->y());
            faded = faded || leaving->opacity() < 1;
        }
        return bannerSlots() == 0;
    }));
    EXPECT_TRUE(faded);
    // With motion reduced y may not grow at all, while otherwise it has to pass the resting place.
    if (reduceMotion)
        EXPECT_EQ(lowest, restingY);
    else
        EXPECT_GT(lowest, restingY);

    root->setProperty("route", QStringLiteral("smartScan"));
    ASSERT_TRUE(settles());
    click(find("noticeQuietButton"));
    EXPECT_TRUE(center->isSnoozed(NoticeKind::fullDiskAccess));
    ASSERT_TRUE(QTest::qWaitFor([this] { return bannerSlots() == 0; }));
    // This notice has nothing to do with updates, so neither updater action may run.
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(NoticeBannerHostTest, SettingsAndNotNowTakeTheBannerAway)
{
    takesTheBannerAway(false);
}

TEST_F(NoticeBannerHostTest, WithMotionReducedTheBannerFadesInPlace)
{
    takesTheBannerAway(true);
}

// The folder alone in a window, its properties aliased so tests can set them on the root. hidden
// passes on the attached Accessible.ignored, which a plain property() call on the item would not
// reach.
const char* const folderPage = R"(
import QtQuick
import Corvane.Settings
Window {
    width: 600; height: 300; visible: true
    property alias mark: folder.mark
    property alias color: folder.color
    property alias folderWidth: folder.width
    property alias folderHeight: folder.height
    readonly property bool hidden: folder.Accessible.ignored
    NoticeFolder { id: folder; objectName: "folder"; width: 144; height: 138; color: "graphite"; mark: "lock" }
}
)";

// The same frame as the host tests without a center: a NoticeFolder depends only on its own
// properties and on the motion setting.
class NoticeFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings.watch(engine);
    }
    // Takes the motion setting as an argument and applies it before the folder exists, so that
    // marks start out moving or at rest.
    void open(bool reduceMotion)
    {
        LFMotion::sharedInstance()->setReduceMotion(reduceMotion);
        QQmlComponent component(&engine);
        component.setData(folderPage, QUrl(QStringLiteral("file:///folder.qml")));
        root.reset(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    void TearDown() override
    {
        root.reset();
        LFMotion::sharedInstance()->setReduceMotion(false);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
    }
    QQuickItem* find(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    QQuickItem* folder() const { return find("folder"); }

    test::QmlWarningCapture warnings;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

// The scale k fits the height divided by 240 in all three frames: 138 / 240 = 0.575, 69 / 240 =
// 0.2875 and 240 / 240 = 1. The 500 wide frame shows that spare width does not enlarge the
// drawing.
TEST_F(NoticeFolderTest, ScalesToTheFrameItGets)
{
    open(false);
    EXPECT_DOUBLE_EQ(folder()->property("k").toReal(), 0.575);
    root->setProperty("folderWidth", 72);
    root->setProperty("folderHeight", 69);
    EXPECT_DOUBLE_EQ(folder()->property("k").toReal(), 0.2875);
    root->setProperty("folderWidth", 500);
    root->setProperty("folderHeight", 240);
    EXPECT_DOUBLE_EQ(folder()->property("k").toReal(), 1.0);
    EXPECT_TRUE(root->property("hidden").toBool());
}

TEST_F(NoticeFolderTest, EveryColourGlowsInItsBottomTone)
{
    open(false);
    const std::pair<const char*, QRgb> glows[] = {
        {"orange", 0xC2530B}, {"blue", 0x2459C8},     {"teal", 0x0D7474},  {"purple", 0x6F3BC8}, {"coral", 0xC2402B},
        {"green", 0x167A47},  {"graphite", 0x4A4A50}, {"amber", 0xC9850F}, {"pink", 0xA8328F},
    };
    for (const auto& [colour, hex] : glows) {
        root->setProperty("color", QString::fromLatin1(colour));
        const QQuickItem* living = find("noticeLivingFolder");
        ASSERT_NE(living, nullptr) << colour;
        // rgb() leaves alpha out of both sides; the strength of the glow is its own property,
        // checked next.
        EXPECT_EQ(living->property("glow").value<QColor>().rgb(), QColor(hex).rgb()) << colour;
        EXPECT_DOUBLE_EQ(living->property("glowOpacity").toReal(), 0.25) << colour;
    }
}

TEST_F(NoticeFolderTest, PhotosPeekOutInsteadOfPaperAndAMark)
{
    open(false);
    for (const char* mark : {"lock", "eyes", "vivuvar", "check", "download", "photos"}) {
        root->setProperty("mark", QString::fromLatin1(mark));
        // Wrapped in QByteArray to compare the characters, as == on two plain C strings would
        // compare addresses.
        const bool photos = QByteArray(mark) == "photos";
        QQuickItem* paper = find("noticePaper");
        // Paper may be either absent or hidden for photos; both count as not shown.
        EXPECT_EQ(paper != nullptr && paper->isVisible(), !photos) << mark;
        EXPECT_EQ(find("noticePhotoCard1") != nullptr, photos) << mark;
        const QQuickItem* markLoader = find("noticeMark");
        ASSERT_NE(markLoader, nullptr) << mark;
        // The mark's loader exists in every case, but for photos it must have loaded nothing.
        EXPECT_EQ(markLoader->property("item").value<QQuickItem*>() != nullptr, !photos) << mark;
    }
}

TEST_F(NoticeFolderTest, WithMotionReducedTheMarksRestButTheCheckStillPops)
{
    // One property of one item at its rest value. A mark with several such properties has a row
    // for each.
    struct Pose {
        const char* mark;
        const char* item;
        const char* property;
        qreal value;
    };
    const Pose poses[] = {
        {"lock", "noticeLock", "angle", 0},          {"eyes", "noticeEyes", "offset", 0},
        {"vivuvar", "noticeVivuvar", "scale", 0.85}, {"vivuvar", "noticeVivuvar", "opacity", 0.7},
        {"vivuvar", "noticeVivuvar", "rotation", 0}, {"download", "noticeArrow", "offset", 0},
        {"photos", "noticePhotoCard1", "angle", -6}, {"photos", "noticePhotoCard1", "offsetY", -70},
        {"photos", "noticePhotoCard2", "angle", 5},  {"photos", "noticePhotoCard2", "offsetY", -62},
    };
    // Each mark moves while motion is allowed, and rests in its pose when it is reduced.
    for (const bool reduced : {false, true}) {
        // Takes the first window down before the second opens; on the first pass there is none yet
        // and this does nothing.
        root.reset();
        open(reduced);
        for (const Pose& pose : poses) {
            root->setProperty("mark", QString::fromLatin1(pose.mark));
            QQuickItem* item = find(pose.item);
            ASSERT_NE(item, nullptr) << pose.item;
            EXPECT_EQ(item->property("moving").toBool(), !reduced) << pose.item;
            // Values are compared only at rest, since a running loop may be anywhere in its
            // course.
            if (reduced) {
                EXPECT_DOUBLE_EQ(item->property(pose.property).toReal(), pose.value)
                    << pose.item << " " << pose.property;
            }
        }
    }

    // Turned on while shown, the loop stops at its rest pose at once.
    LFMotion::sharedInstance()->setReduceMotion(false);
    root->setProperty("mark", QStringLiteral("vivuvar"));
    QQuickItem* vivuvar = find("noticeVivuvar");
    ASSERT_NE(vivuvar, nullptr);
    // Waits until the loop is clearly away from its rest scale of 0.85, otherwise the check after
    // it could pass without anything having stopped.
    ASSERT_TRUE(test::waitUntil([&] { return vivuvar->scale() > 0.9; }));
    LFMotion::sharedInstance()->setReduceMotion(true);
    EXPECT_DOUBLE_EQ(vivuvar->scale(), 0.85);
    EXPECT_FALSE(vivuvar->property("moving").toBool());

    // Motion is still reduced here, and the check mark has to play its pop all the same: start
    // below full size, pass it, and end on it.
    root->setProperty("mark", QStringLiteral("check"));
    QQuickItem* check = find("noticeCheck");
    ASSERT_NE(check, nullptr);
    EXPECT_LT(check->scale(), 1.0);
    bool overshot = false;
    // Ending at 1.0 counts only after a scale above 1.0 was seen, so a plain growth to full size
    // fails.
    ASSERT_TRUE(test::waitUntil([&] {
        overshot = overshot || check->scale() > 1.0;
        return overshot && check->scale() == 1.0;
    }));
}

} // namespace
