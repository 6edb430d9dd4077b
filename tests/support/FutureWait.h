#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QSignalSpy>

namespace corvane::test {

// Waits, through the event loop, for a future whose last step runs on the GUI thread; false
// if it did not finish within the limit (a guard against a hung test, not a timing check).
template <typename T>
bool finishesThroughEventLoop(const QFuture<T>& future, int limitMilliseconds = 10000)
{
    QFutureWatcher<T> watcher;
    QSignalSpy finished(&watcher, &QFutureWatcher<T>::finished);
    watcher.setFuture(future);
    return future.isFinished() || finished.wait(limitMilliseconds);
}

} // namespace corvane::test
