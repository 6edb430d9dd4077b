#pragma once

#include "platform/concurrency/GuiThread.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>

#include <functional>
#include <memory>

namespace corvane {

// How soon background work should run beside other work: what the user is waiting for, or
// a look the user did not ask for, queued behind the rest and run at a lower thread priority.
enum class WorkPriority { userInitiated, utility };

// Gives the application's thread pool room for work that waits: at least a few threads
// whatever the number of cores. Starting work does it too; call it early so that work put on
// the pool directly finds the room as well.
void prepareBackgroundPool();

// Starts `work` on the application's thread pool at that priority.
void startInBackground(WorkPriority priority, std::function<void()> work);

// Runs `work` in the background and hands its value to `done` on the GUI thread, always later
// from the event loop, and only while `context`, a GUI-thread object, still exists: whether it
// does is asked there, on the thread that destroys it.
template <typename T>
void runInBackground(QObject* context, WorkPriority priority, std::function<T()> work, std::function<void(T)> done)
{
    startInBackground(priority, [context = QPointer<QObject>(context), work = std::move(work), done = std::move(done)] {
        auto value = std::make_shared<T>(work());
        runOnGuiThread([context, done, value] {
            if (context)
                done(std::move(*value));
        });
    });
}

// The same, returning a future that finishes once `done` has run, or has been skipped because
// `context` was gone: what a caller waits on to know the result has been published.
template <typename T>
QFuture<void> runInBackgroundTracked(QObject* context, WorkPriority priority, std::function<T()> work,
                                     std::function<void(T)> done)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    startInBackground(priority,
                      [context = QPointer<QObject>(context), work = std::move(work), done = std::move(done), promise] {
                          auto value = std::make_shared<T>(work());
                          runOnGuiThread([context, done, value, promise] {
                              if (context)
                                  done(std::move(*value));
                              promise->finish();
                          });
                      });
    return future;
}

} // namespace corvane
