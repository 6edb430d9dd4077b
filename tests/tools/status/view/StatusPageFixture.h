/*
 * Builds the Status page over a real model whose inputs are scripted doubles, and gives tests the
 * means to move time, press controls and read text by object name. A test sets its inputs first,
 * because makeModel() hands them to the model once; show() then loads the page and delivers the
 * first reading, and nextSample() brings later ones. Three clocks run separately: one for
 * sampling, one for animated properties and one for the page model's timed effects. Teardown takes
 * the page down before the model it points at.
 */
#pragma once

#include "platform/concurrency/BackgroundPool.h"
#include "support/ManualAnimationClock.h"
#include "support/ManualMotionClock.h"
#include "tools/status/StatusModelFixture.h"
#include "tools/status/view/StatusPageModel.h"
#include "ui/QmlPageTest.h"

#include <QQuickItem>

#include <atomic>

namespace corvane::test {

// The Status page over a live model whose readings, clock, helper, memory action, speed test
// and quit requests the test holds; time moves only when the test moves it.
class StatusPageFixture : public QmlPageTest {
protected:
    void SetUp() override { animations.install(); }
    void TearDown() override
    {
        QmlPageTest::TearDown();
        // Answers each request still waiting before the model goes. The loop ends because
        // finishNext takes a request off pending.
        while (!executor->pending.empty())
            executor->finishNext(TuneUpOutcome::Kind::done);
        model.reset();
        // Work left in the pool could still use the clock or the callbacks that capture this
        // fixture, so it ends before the members are destroyed.
        corvane::backgroundPool().waitForDone();
        animations.uninstall();
    }

    void makeModel()
    {
        // A page left from an earlier show goes before its model.
        engine.reset();
        model.reset();
        StatusModel::Environment environment;
        environment.machine = MachineFacts{QStringLiteral("Test chip"), QStringLiteral("16 GB"),
                                           QStringLiteral("Debian GNU/Linux 12 (bookworm)"), std::nullopt};
        // The capture keeps its own shared pointer, so the model's sampler lives on even if a test
        // replaces the member.
        environment.sample = [sampler = sampler] { return sampler->sample(); };
        environment.executor = executor;
        // The choice is made here, so a test sets hostHelper before show().
        environment.helperManager = hostHelper ? hostHelper : helper;
        environment.speedTester = tester;
        // The same 0.4 is read before and after memory is freed, which is why the page then shows
        // 40% twice and no change.
        environment.readMemory = [] { return TuneUpMemoryReading{MemoryPressureLevel::normal, 0.4}; };
        environment.askToQuit = [this](qint64 pid, const QString& appId) {
            quitRequests.append({pid, appId});
            return true;
        };
        environment.clock = &clock;
        environment.readConnection = [this] { return connection.load(); };
        environment.speedTestRequests = &requests;
        model = std::make_unique<StatusModel>(std::move(environment));
    }

    // Shows the page over a new model; its sampling starts and the first reading is shown.
    void show(bool reduceMotion = false)
    {
        makeModel();
        loadPage(QStringLiteral("StatusPageGallery.qml"), {{"model", QVariant::fromValue<QObject*>(model.get())}},
                 reduceMotion);
        // A failed assertion inside loadPage returns only from loadPage, so show() has to stop
        // itself before it uses window.
        if (HasFatalFailure())
            return;
        page = window->findChild<StatusPageModel*>(QStringLiteral("statusPageModel"));
        ASSERT_NE(page, nullptr);
        page->setMotionScheduler(motion.scheduler());
        page->setHostReadings([] { return 3 * 3600.0; }, [] { return 8; });
        ASSERT_TRUE(model->isSampling()) << "the page starts the model";
        // The loop must be asleep on the clock before time moves, or the advance could pass
        // without waking it.
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(std::chrono::milliseconds(700));
        nextSample(std::chrono::milliseconds(0));
    }

    // Moves the clock on and lets the sampling loop hand its readings over.
    void nextSample(std::chrono::milliseconds after = std::chrono::milliseconds(2000))
    {
        // Time moves in steps of 250 ms, with the loop asleep again after each: 2000 takes eight
        // steps, 300 rounds up to 500, and 0 only delivers what is waiting.
        for (std::chrono::milliseconds passed{}; passed < after; passed += std::chrono::milliseconds(250)) {
            clock.advance(std::chrono::milliseconds(250));
            ASSERT_TRUE(clock.waitForSleepers(1));
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(clock.waitForSleepers(1));
        QCoreApplication::processEvents();
        animations.advance(1);
    }

    // Grabbing the window renders a frame, which carries out pending layout; geometry read without
    // it may be stale.
    void layOut() { window->grabWindow(); }

    // Presses the centre of a control with a real mouse event. It demands that the control is
    // visible but not that it is enabled, so tests can also show that a disabled one ignores the
    // press.
    void click(QQuickItem* control)
    {
        layOut();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    QQuickItem* item(const QString& name) const { return QmlPageTest::item(name.toUtf8().constData()); }
    QQuickItem* in(const QString& parent, const char* name) const
    {
        QQuickItem* from = item(parent);
        return from ? findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    QString textIn(const QString& parent, const char* name) const
    {
        QQuickItem* found = in(parent, name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    QString text(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    QQuickItem* tileButton(const char* tile) const
    {
        return in(QStringLiteral("statusTile-") + QLatin1String(tile), "statusTileButton");
    }

    ManualAnimationClock animations;
    ManualMotionClock motion;
    // Declared before sampler, whose initializer uses it, and before model, which keeps its
    // address.
    ManualClock clock{fixedNow};
    std::shared_ptr<ScriptedSampler> sampler = std::make_shared<ScriptedSampler>(clock);
    std::shared_ptr<PendingStatusExecutor> executor = std::make_shared<PendingStatusExecutor>();
    std::shared_ptr<FakeMaintenanceHelperManager> helper =
        std::make_shared<FakeMaintenanceHelperManager>(MaintenanceHelperStatus::enabled);
    // When set, the helper as this host's systemd and polkit would have it, in place of `helper`.
    std::shared_ptr<const PrivilegedMaintenanceHelperManaging> hostHelper;
    std::shared_ptr<PendingSpeedTester> tester = std::make_shared<PendingSpeedTester>();
    std::atomic<ConnectionKind> connection = ConnectionKind::wifi;
    QList<std::pair<qint64, QString>> quitRequests;
    StartSpeedTestSignal requests;
    std::unique_ptr<StatusModel> model;
    // Found inside the loaded page, not owned here; null until show() has found it.
    StatusPageModel* page = nullptr;
};

} // namespace corvane::test
