#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

namespace corvane {

// Runs `handler` with the finished future on the thread of `context`, only while it exists.
// A watcher, not a continuation: the continuation future of a discarded `then` is not kept
// alive by Qt 6.4 when its parent finishes later.
template <typename T, typename Handler>
void whenFinished(QObject* context, QFuture<T> future, Handler handler)
{
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, handler = std::move(handler)]() mutable {
                         QFuture<T> finished = watcher->future();
                         watcher->deleteLater();
                         handler(std::move(finished));
                     });
    watcher->setFuture(std::move(future));
}

} // namespace corvane
