#pragma once

#include <QtCore/qtconfigmacros.h>

#include <functional>

QT_FORWARD_DECLARE_CLASS(QObject)

namespace corvane {

// Workers hand results to QObjects only through these: every QObject is owned by
// the thread it lives in (the GUI thread for view models and models).

bool isGuiThread();

// Queues `work` to run in the thread of `context`, later, from its event loop, even
// when called from that thread. If `context` is destroyed first, `work` never runs.
void runOnGuiThread(QObject* context, std::function<void()> work);

// The same with the application object as context.
void runOnGuiThread(std::function<void()> work);

// Runs `work` in the thread of `context` and waits for it to finish: at once when
// already on that thread, otherwise through its event loop, which must be running.
// Returns false when it did not run because `context` was destroyed first.
bool runOnGuiThreadAndWait(QObject* context, std::function<void()> work);

} // namespace corvane
