/*
 * Turns the application's activity into a paused flag that falls at once but rises only after a
 * delay. A refresh drops the waiting pause, asks the state callback, then either clears the flag
 * or, if it is not yet set, schedules a new pause. The signal goes out only when the flag changes.
 */
#include "ui/IdleMotion.h"

#include <QGuiApplication>
#include <QWindow>

namespace corvane {
namespace {

// Active, and some window of ours is on screen (all of them minimised or closed counts
// as hidden).
bool guiApplicationActiveAndVisible()
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    for (const QWindow* window : windows) {
        if (window->isVisible() && window->visibility() != QWindow::Minimized)
            return true;
    }
    // With no top-level window at all, being active is enough.
    return windows.isEmpty();
}

} // namespace

IdleMotion::IdleMotion(ApplicationState isActiveAndVisible, MotionScheduler scheduler, QObject* parent)
    : QObject(parent)
    , isActiveAndVisible_(std::move(isActiveAndVisible))
    , scheduler_(scheduler ? std::move(scheduler) : timerMotionScheduler(this))
{
    refresh();
}

IdleMotion::~IdleMotion()
{
    // The waiting work captures this, so it must not outlive the object.
    cancelPending();
}

IdleMotion* IdleMotion::shared()
{
    static IdleMotion* instance = [] {
        auto* motion = new IdleMotion(guiApplicationActiveAndVisible, {}, qApp);
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // Becoming active, resigning, hiding and showing again all arrive as state changes.
            QObject::connect(app, &QGuiApplication::applicationStateChanged, motion, &IdleMotion::refresh);
        }
        return motion;
    }();
    return instance;
}

void IdleMotion::refresh()
{
    // Must come first: a pause left waiting could fire after the application is active again and
    // stop the motion.
    cancelPending();
    if (isActiveAndVisible_()) {
        setPaused(false);
        return;
    }
    if (isPaused_)
        return;
    pending_ = scheduler_(kPauseDelaySeconds, [this] {
        // The work has run, so its cancel handle is dropped before listeners hear of the pause.
        pending_ = nullptr;
        setPaused(true);
    });
}

void IdleMotion::cancelPending()
{
    if (pending_) {
        CancelDelayedWork cancel = std::move(pending_);
        pending_ = nullptr;
        cancel();
    }
}

void IdleMotion::setPaused(bool paused)
{
    if (paused == isPaused_)
        return;
    isPaused_ = paused;
    Q_EMIT isPausedChanged(paused);
}

} // namespace corvane
