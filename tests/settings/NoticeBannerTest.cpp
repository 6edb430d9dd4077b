#include "settings/NoticeCenter.h"
#include "settings/NoticeContent.h"
#include "ui/quick/LFMotion.h"

#include "NoticeBannerModel.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"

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

TEST(NoticeContent, UpdateNoticesSayWhatTheStateHolds)
{
    struct Case {
        const char* name;
        NoticeKind kind;
        UpdateState state;
        NoticeContent content;
    };
    const Case cases[] = {
        {"found",
         NoticeKind::updateFound,
         UpdateState::found("2.1", "Faster scans."),
         {"Corvane 2.1 is out", "Faster scans.", QStringLiteral("Update"), QStringLiteral("Later"), true}},
        {"downloading with a total",
         NoticeKind::updateDownloading,
         UpdateState::downloading("2.1", 12'000'000, 48'000'000),
         {QString::fromUtf8("Getting Corvane 2.1\u2026"), "12 MB of 48 MB. It keeps going while you work.",
          std::nullopt, QStringLiteral("Hide"), true}},
        {"downloading, total not known yet",
         NoticeKind::updateDownloading,
         UpdateState::downloading("2.1", 5000, 0),
         {QString::fromUtf8("Getting Corvane 2.1\u2026"), "It keeps going while you work.", std::nullopt,
          QStringLiteral("Hide"), true}},
        {"ready",
         NoticeKind::updateReady,
         UpdateState::ready("2.1", "Faster scans."),
         {"Corvane 2.1 is ready", "Faster scans. It takes a second to restart.", QStringLiteral("Restart to update"),
          QStringLiteral("Tonight"), true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noticeContent(c.kind, c.state), c.content) << c.name;
}

TEST(NoticeContent, SettingsAndClosedKindsShowNothing)
{
    NoticeCenter center;
    EXPECT_EQ(visibleNotice(center, AppRoute::smartScan), std::nullopt);

    center.setUpdate(UpdateState::ready("2.1", "Faster scans."));
    EXPECT_EQ(visibleNotice(center, AppRoute::smartScan), NoticeKind::updateReady);
    EXPECT_EQ(visibleNotice(center, AppRoute::similarPhotos), NoticeKind::updateReady);
    EXPECT_EQ(visibleNotice(center, AppRoute::settings), std::nullopt);

    center.close(NoticeKind::updateDownloading);
    EXPECT_EQ(visibleNotice(center, AppRoute::smartScan), NoticeKind::updateReady);
    center.closeUpdateReadyNotice();
    EXPECT_EQ(visibleNotice(center, AppRoute::smartScan), std::nullopt);
}

TEST(NoticeContent, EachChoiceRunsItsAction)
{
    struct Case {
        NoticeKind kind;
        NoticeChoice choice;
        QStringList ran;
        bool closesItsKind;
    };
    const Case cases[] = {
        {NoticeKind::updateFound, NoticeChoice::action, {"install"}, false},
        {NoticeKind::updateFound, NoticeChoice::quiet, {"later"}, false},
        {NoticeKind::updateFound, NoticeChoice::close, {"later"}, false},
        {NoticeKind::updateReady, NoticeChoice::action, {"install"}, false},
        {NoticeKind::updateReady, NoticeChoice::quiet, {"later"}, false},
        {NoticeKind::updateReady, NoticeChoice::close, {"later"}, false},
        {NoticeKind::updateDownloading, NoticeChoice::quiet, {}, true},
        {NoticeKind::updateDownloading, NoticeChoice::close, {}, true},
    };
    for (const Case& c : cases) {
        NoticeCenter center;
        QStringList ran;
        center.setUpdateActions({[&] { ran << "install"; }, [&] { ran << "later"; }});
        runNoticeChoice(center, c.kind, c.choice);
        EXPECT_EQ(ran, c.ran) << toString(c.kind).toStdString() << int(c.choice);
        EXPECT_EQ(center.closed().contains(c.kind), c.closesItsKind) << toString(c.kind).toStdString() << int(c.choice);
    }
}

TEST(NoticeBannerModel, TellsANewNoticeApartFromNewTexts)
{
    NoticeCenter center;
    NoticeBannerModel model;
    QSignalSpy replaced(&model, &NoticeBannerModel::noticeReplaced);
    QSignalSpy content(&model, &NoticeBannerModel::contentChanged);
    model.setCenter(&center);
    model.setRoute(QStringLiteral("smartScan"));
    EXPECT_FALSE(model.shown());
    EXPECT_EQ(replaced.count(), 0);

    center.setUpdate(UpdateState::downloading("2.1", 1'000'000, 4'000'000));
    EXPECT_TRUE(model.shown());
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(model.quietTitle(), QStringLiteral("Hide"));
    EXPECT_EQ(model.actionTitle(), QString());

    // The download goes on: the same banner with a new line.
    center.setUpdate(UpdateState::downloading("2.1", 2'000'000, 4'000'000));
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(content.count(), 2);
    EXPECT_EQ(model.detail(), QStringLiteral("2 MB of 4 MB. It keeps going while you work."));

    // Another page with the same notice changes nothing; Settings shows none.
    model.setRoute(QStringLiteral("junkCleanup"));
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(content.count(), 2);
    model.setRoute(QStringLiteral("settings"));
    EXPECT_FALSE(model.shown());
    EXPECT_EQ(replaced.count(), 2);
    model.setRoute(QStringLiteral("noSuchRoute"));
    EXPECT_FALSE(model.shown());

    model.setRoute(QStringLiteral("smartScan"));
    EXPECT_TRUE(model.shown());
    model.runQuiet();
    EXPECT_FALSE(model.shown());
    EXPECT_TRUE(center.closed().contains(NoticeKind::updateDownloading));
    // Closed for the rest of the run, however far the download gets.
    center.setUpdate(UpdateState::downloading("2.1", 3'000'000, 4'000'000));
    EXPECT_FALSE(model.shown());
    center.setUpdate(UpdateState::ready("2.1", "Faster scans."));
    EXPECT_TRUE(model.shown());
    EXPECT_EQ(model.title(), QStringLiteral("Corvane 2.1 is ready"));

    // Without a centre, or once it is gone, nothing is shown and the choices do nothing.
    auto gone = std::make_unique<NoticeCenter>();
    gone->setUpdate(UpdateState::found("2.1", "Faster scans."));
    NoticeBannerModel orphan;
    orphan.setRoute(QStringLiteral("smartScan"));
    orphan.setCenter(gone.get());
    EXPECT_TRUE(orphan.shown());
    gone.reset();
    orphan.runAction();
    orphan.close();
    EXPECT_EQ(orphan.center(), nullptr);
}

const char* const hostPage = R"(
import QtQuick
import Corvane.Settings
Window {
    width: 720; height: 320; visible: true
    property alias route: host.route
    NoticeBannerHost { id: host; objectName: "host"; anchors.fill: parent; center: testCenter; route: "smartScan" }
}
)";

class NoticeBannerHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LFMotion::sharedInstance()->setReduceMotion(false);
        center.setUpdateActions({[this] { ran << "install"; }, [this] { ran << "later"; }});
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings.watch(engine);
        engine.rootContext()->setContextProperty(QStringLiteral("testCenter"), &center);
    }

    void open()
    {
        QQmlComponent component(&engine);
        component.setData(hostPage, QUrl(QStringLiteral("file:///host.qml")));
        root.reset(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    QQuickItem* find(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    qsizetype bannerSlots() const
    {
        return test::findVisualItems(window->contentItem(), QStringLiteral("noticeBannerSlot")).size();
    }
    QString text(QQuickItem* banner, const char* name) const
    {
        QQuickItem* item = test::findVisualItem(banner, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    // Waits until only the banner of the notice shown is left, settled in place.
    bool settles()
    {
        return QTest::qWaitFor([this] {
            const QQuickItem* place = find("noticeBannerSlot");
            return bannerSlots() <= 1 && (!place || place->property("presence").toReal() == 1);
        });
    }
    void click(QQuickItem* control)
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    void TearDown() override
    {
        root.reset();
        LFMotion::sharedInstance()->setReduceMotion(false);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
    }
    void takesTheBannerAway(bool reduceMotion);

    test::QmlWarningCapture warnings;
    NoticeCenter center;
    QStringList ran;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

TEST_F(NoticeBannerHostTest, AnUpdateComesUpAtTheBottomAndItsButtonsRunTheActions)
{
    open();
    EXPECT_EQ(bannerSlots(), 0);

    center.setUpdate(UpdateState::ready("2.1", "Faster scans."));
    ASSERT_TRUE(settles());
    QQuickItem* banner = find("noticeBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(text(banner, "noticeTitle"), QStringLiteral("Corvane 2.1 is ready"));
    EXPECT_EQ(text(banner, "noticeDetail"), QStringLiteral("Faster scans. It takes a second to restart."));
    const QRectF placed = banner->mapRectToScene(QRectF(0, 0, banner->width(), banner->height()));
    EXPECT_EQ(placed, QRectF(24, 320 - 20 - 84, 720 - 48, 84));

    QQuickItem* quiet = find("noticeQuietButton");
    QQuickItem* action = find("noticeActionButton");
    ASSERT_NE(quiet, nullptr);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(quiet->property("text").toString(), QStringLiteral("Tonight"));
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Restart to update"));
    EXPECT_LT(quiet->mapToScene({}).x(), action->mapToScene({}).x());

    click(action);
    click(quiet);
    click(find("noticeCloseButton"));
    EXPECT_EQ(ran, QStringList({"install", "later", "later"}));
}

TEST_F(NoticeBannerHostTest, NewTextsStayInTheBannerAndAnotherNoticeReplacesIt)
{
    center.setUpdate(UpdateState::downloading("2.1", 1'000'000, 4'000'000));
    open();
    ASSERT_TRUE(settles());
    QQuickItem* downloading = find("noticeBanner");
    ASSERT_NE(downloading, nullptr);
    EXPECT_FALSE(find("noticeActionButton")->isVisible());

    center.setUpdate(UpdateState::downloading("2.1", 3'000'000, 4'000'000));
    EXPECT_EQ(find("noticeBanner"), downloading);
    EXPECT_EQ(bannerSlots(), 1);
    EXPECT_EQ(text(downloading, "noticeDetail"), QStringLiteral("3 MB of 4 MB. It keeps going while you work."));

    center.setUpdate(UpdateState::ready("2.1", "Faster scans."));
    EXPECT_EQ(bannerSlots(), 2);
    // The leaving banner keeps what it said while it goes.
    QQuickItem* leaving = find("leavingNoticeBanner");
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(text(leaving, "noticeDetail"), QStringLiteral("3 MB of 4 MB. It keeps going while you work."));
    ASSERT_TRUE(settles());
    EXPECT_EQ(bannerSlots(), 1);
    EXPECT_EQ(text(find("noticeBanner"), "noticeTitle"), QStringLiteral("Corvane 2.1 is ready"));
}

// Settings, then closing the notice, take the banner away, the way the motion setting says.
void NoticeBannerHostTest::takesTheBannerAway(bool reduceMotion)
{
    LFMotion::sharedInstance()->setReduceMotion(reduceMotion);
    center.setUpdate(UpdateState::downloading("2.1", 1'000'000, 4'000'000));
    open();
    ASSERT_TRUE(settles());
    QQuickItem* banner = find("noticeBanner");
    ASSERT_NE(banner, nullptr);

    // Another page with the same notice keeps the banner as it is.
    root->setProperty("route", QStringLiteral("junkCleanup"));
    EXPECT_EQ(find("noticeBanner"), banner);
    EXPECT_EQ(bannerSlots(), 1);

    root->setProperty("route", QStringLiteral("settings"));
    EXPECT_EQ(find("noticeBanner"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return bannerSlots() == 0; }));

    root->setProperty("route", QStringLiteral("smartScan"));
    ASSERT_TRUE(settles());
    click(find("noticeQuietButton"));
    EXPECT_TRUE(center.closed().contains(NoticeKind::updateDownloading));
    ASSERT_TRUE(QTest::qWaitFor([this] { return bannerSlots() == 0; }));
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(NoticeBannerHostTest, SettingsAndAClosedNoticeTakeTheBannerAway)
{
    takesTheBannerAway(false);
}

TEST_F(NoticeBannerHostTest, WithMotionReducedTheBannerFadesInPlace)
{
    takesTheBannerAway(true);
}

} // namespace
