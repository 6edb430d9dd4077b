#pragma once

#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/HeldTuneUpExecutor.h"
#include "support/ManualAnimationClock.h"
#include "support/ManualMotionClock.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/tuneup/TuneUpExecuting.h"
#include "tools/tuneup/view/TuneUpPageModel.h"
#include "ui/QmlPageTest.h"

#include <QPromise>
#include <QQuickItem>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace corvane::test {

// The Tune-up page over a model whose helper, memory and runs the test holds; time moves only
// when the test moves it.
class TuneUpPageFixture : public QmlPageTest {
protected:
    void SetUp() override { animations.install(); }
    void TearDown() override
    {
        // A run left going ends before its model goes.
        executor->finishAll();
        QmlPageTest::TearDown();
        model.reset();
        corvane::backgroundPool().waitForDone();
        animations.uninstall();
    }

    void setMemory(MemoryPressureLevel level, std::optional<double> used = std::nullopt)
    {
        std::lock_guard lock(memoryMutex);
        memory = {level, used};
    }

    void makeModel(MaintenanceHelperStatus helper)
    {
        manager->setStatus(helper);
        TuneUpModel::Environment environment;
        environment.executor = executor;
        environment.helperManager = manager;
        environment.defaults = &defaults;
        // Read off the GUI thread by the page.
        environment.readMemory = [this] {
            ++memoryReads;
            std::lock_guard lock(memoryMutex);
            return memory;
        };
        environment.clock = &now;
        model = std::make_unique<TuneUpModel>(std::move(environment));
    }

    void show(MaintenanceHelperStatus helper, bool reduceMotion = false)
    {
        makeModel(helper);
        loadPage(QStringLiteral("TuneUpPageGallery.qml"), {{"model", QVariant::fromValue<QObject*>(model.get())}},
                 reduceMotion);
        if (HasFatalFailure())
            return;
        page = window->findChild<TuneUpPageModel*>(QStringLiteral("tuneUpPageModel"));
        ASSERT_NE(page, nullptr);
        page->setClock(&now);
        page->setMotionScheduler(motion.scheduler());
        // The first reading, taken as the page came on screen.
        ASSERT_TRUE(test::waitUntil([&] { return memoryReads >= 1; }));
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        animations.advance(1);
    }

    // Columns place what became visible when the next frame is drawn, as a screen would.
    void layOut() { window->grabWindow(); }

    void click(QQuickItem* control)
    {
        layOut();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }
    // A point of the row away from its tick box, button and count.
    void clickHeader(const char* group)
    {
        layOut();
        QQuickItem* header = item(QByteArray("groupHeader-") + group);
        ASSERT_NE(header, nullptr);
        const QPointF point = header->mapToScene(QPointF(header->width() * 0.6, header->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, point.toPoint());
        QCoreApplication::processEvents();
    }

    QQuickItem* item(const QByteArray& name) const { return QmlPageTest::item(name.constData()); }
    QString text(const QByteArray& name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    // The row of a fix in its group's list (every list holds a hidden row for each fix).
    QQuickItem* fixButton(const char* group, const char* fix) const
    {
        QQuickItem* list = item(QByteArray("groupFixes-") + group);
        QQuickItem* row = list ? test::findVisualItem(list, QStringLiteral("fixRow-") + QLatin1String(fix)) : nullptr;
        return row ? test::findVisualItem(row, QStringLiteral("fixButton")) : nullptr;
    }
    QString fixText(const char* group, const char* fix, const char* name) const
    {
        QQuickItem* button = fixButton(group, fix);
        QQuickItem* found = button ? test::findVisualItem(button, QString::fromLatin1(name)) : nullptr;
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    QQuickItem* in(const QByteArray& parent, const char* name) const
    {
        QQuickItem* from = item(parent);
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    QString textIn(const QByteArray& parent, const char* name) const
    {
        QQuickItem* found = in(parent, name);
        return found ? found->property("text").toString() : QStringLiteral("<none>");
    }
    // Wholly open, with its rows showing.
    bool isOpen(const char* group) const
    {
        QQuickItem* list = item(QByteArray("groupFixes-") + group);
        return list && list->isVisible() && list->opacity() == 1 && list->height() > 20;
    }
    bool isClosed(const char* group) const
    {
        QQuickItem* list = item(QByteArray("groupFixes-") + group);
        return list && !list->isVisible();
    }

    ManualAnimationClock animations;
    // The just-now card's turns and the running fix's ticking time.
    ManualMotionClock motion;
    ManualClock now{test::fixedNow};
    std::shared_ptr<FakeMaintenanceHelperManager> manager = std::make_shared<FakeMaintenanceHelperManager>();
    std::shared_ptr<HeldTuneUpExecutor> executor = std::make_shared<HeldTuneUpExecutor>();
    std::mutex memoryMutex;
    TuneUpMemoryReading memory;
    std::atomic<int> memoryReads = 0;
    std::unique_ptr<TuneUpModel> model;
    TuneUpPageModel* page = nullptr;
};

} // namespace corvane::test
