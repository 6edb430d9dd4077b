#pragma once

#include <QFuture>
#include <QPromise>

#include <memory>

namespace corvane {

// What App Uninstaller's view model hands out for a call that has nothing to do.
inline QFuture<void> finishedFuture()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// A promise already started, shared by the steps of a run, the last of which finishes it.
inline std::shared_ptr<QPromise<void>> startedPromise()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    return promise;
}

} // namespace corvane
