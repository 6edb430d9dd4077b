#include "app/QuietInstallers.h"
#include "app/shell/AppContext.h"
#include "app/shell/AppContextSetup.h"
#include "menubar/MenuBarController.h"
#include "menubar/MenuBarStatusItem.h"
#include "navigation/AppModel.h"
#include "navigation/AppRoute.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/UpdateFakes.h"
#include "settings/NoticeCenter.h"
#include "support/ManualAnimationClock.h"
#include "support/QmlWarningCapture.h"
#include "support/TemporaryDirectory.h"
#include "tools/health/MacHealthModel.h"
#include "tools/health/SecurityCheck.h"
#include "tools/health/StartupFinding.h"
#include "ui/AnimationPace.h"
#include "ui/quick/LFMotion.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;

namespace {

// Update requests reach the window at the next turn of the event loop instead of a few real
// milliseconds later, so whether a frame is due shows as soon as the events are handled.
[[maybe_unused]] const bool updatesAtOnce = qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

class QuietStatusItem final : public MenuBarStatusItem {
public:
    void install() override {}
    void remove() override {}
    bool isInstalled() const override { return false; }
    void setToolTip(const QString&) override {}
    QRectF geometry() const override { return {}; }
};

// The main window of a user who has seen the splash and switched the mascot off, its
// animations on a clock of the test's own.
class IdleFramesTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        defaults.setValue(QStringLiteral("onboarding.completed"), true);
        defaults.setValue(QStringLiteral("sidebar.showsFuzzle"), false);
        animations.install();
        AppContextSetup setup;
        setup.defaults = &defaults;
        setup.hostedByTestRunner = true;
        setup.inventory.hostedByTestRunner = true;
        setup.installers = test::quietInstallers(dir.path());
        setup.updates = test::testUpdateConfiguration();
        setup.makeUpdateTransport = [] { return std::make_unique<test::FakeUpdateTransport>(); };
        setup.mainScreenVisibleFrame = QRectF(0, 0, 1440, 900);
        setup.makeMenuBarController = [](UserDefaults& store) {
            return std::make_unique<MenuBarController>(store, std::make_unique<QuietStatusItem>());
        };
        setup.version = QStringLiteral("1.0");
        setup.clock = &clock;
        setup.macHealthServices = MacHealthModel::Services{[](const QDateTime&) { return QList<SecurityCheck>(); },
                                                           [] { return QList<StartupFinding>(); }};
        setup.noticeServices = NoticeCenter::Services{};
        context = std::make_unique<AppContext>(std::move(setup));
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings.watch(*engine);
        engine->setInitialProperties({{QStringLiteral("context"), QVariant::fromValue(context.get())}});
        engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/App/qml/Main.qml")));
        ASSERT_EQ(engine->rootObjects().size(), 1) << warnings.text();
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        LFMotion::sharedInstance()->setReduceMotion(GetParam());
    }

    void TearDown() override
    {
        engine.reset();
        context.reset();
        LFMotion::sharedInstance()->setReduceMotion(false);
        animations.uninstall();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
    }

    // Handles what is due now: posted events, a frame asked for, a page let go of.
    void settle()
    {
        for (int turn = 0; turn < 4; ++turn) {
            QCoreApplication::processEvents();
            // A page that has left is let go of as it would be in the running application.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QImage onScreen() const { return window->screen()->grabWindow(window->winId()).toImage(); }

    test::QmlWarningCapture warnings{test::isTestMachineNoise};
    test::ManualAnimationClock animations;
    ManualClock clock;
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

// Left alone on any page, at the pace of a window at rest, a frame is drawn only when a pixel of
// it changes: a loop of something hidden, or one that moves nothing, costs a frame all the same.
TEST_P(IdleFramesTest, AWindowAtRestDrawsNoFrameUnlessSomethingOnItMoves)
{
    ASSERT_EQ(window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    for (const AppRoute route : allAppRoutes()) {
        const QString name = toString(route);
        context->appModel()->setSelection(route);
        // Long enough for the page change and every entrance to end.
        animations.advance(6);
        settle();
        QSignalSpy frames(window, &QQuickWindow::frameSwapped);
        QImage last = onScreen();
        int unchanged = 0;
        for (int step = 0; step < 30; ++step) {
            const qsizetype before = frames.size();
            animations.advance(0.1, AnimationPace::kAtRestFrameMs);
            settle();
            if (frames.size() == before)
                continue;
            const QImage now = onScreen();
            if (now == last)
                ++unchanged;
            last = now;
        }
        EXPECT_EQ(unchanged, 0) << qPrintable(name) << ": " << frames.size() << " frames in 3 s";
    }
}

INSTANTIATE_TEST_SUITE_P(Motion, IdleFramesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Reduced") : std::string("On");
                         });

} // namespace
