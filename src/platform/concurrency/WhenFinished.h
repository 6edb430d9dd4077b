#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace corvane {

// Runs `handler` with the finished future on the thread of `context`, only while it exists.
// A watcher, not a continuation: the continuation future of a discarded `then` is not kept
// alive by Qt 6.4 when its parent finishes later. The handler always runs later, from the
// context thread's event loop, even when the future has already finished.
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

namespace thenLaterDetail {

template <typename T, typename Continuation>
constexpr bool takesFuture = std::is_invocable_v<Continuation&, QFuture<T>>;

template <typename T, typename Continuation, bool = takesFuture<T, Continuation>, bool = std::is_void_v<T>>
struct LaterResult {
    using type = std::invoke_result_t<Continuation&, const T&>;
};
template <typename T, typename Continuation, bool IsVoid>
struct LaterResult<T, Continuation, true, IsVoid> {
    using type = std::invoke_result_t<Continuation&, QFuture<T>>;
};
template <typename T, typename Continuation>
struct LaterResult<T, Continuation, false, true> {
    using type = std::invoke_result_t<Continuation&>;
};

template <typename T, typename Continuation>
decltype(auto) callWithFinished(Continuation& continuation, QFuture<T>& finished)
{
    if constexpr (takesFuture<T, Continuation>)
        return continuation(finished);
    else if constexpr (std::is_void_v<T>)
        return continuation();
    else
        return continuation(finished.result());
}

} // namespace thenLaterDetail

// Qt's then(context, …) runs its continuation inside the call when the future has already
// finished, and queued otherwise, so whether a caller sees it synchronously depends on timing.
// This runs `continuation` on the thread of `context` always later, from its event loop. Like
// then(): a continuation that takes a value is skipped when `future` failed or was cancelled,
// and the returned future carries that failure; one that takes the future always runs. If
// `context` goes first, the returned future ends cancelled.
template <typename T, typename Continuation>
auto thenLater(QObject* context, QFuture<T> future, Continuation continuation)
    -> QFuture<typename thenLaterDetail::LaterResult<T, Continuation>::type>
{
    using Result = typename thenLaterDetail::LaterResult<T, Continuation>::type;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> later = promise->future();
    promise->start();
    whenFinished(context, std::move(future),
                 [promise, continuation = std::move(continuation)](QFuture<T> finished) mutable {
                     try {
                         if constexpr (!thenLaterDetail::takesFuture<T, Continuation>) {
                             finished.waitForFinished(); // rethrows the future's failure
                             if (finished.isCanceled()) {
                                 promise->future().cancel();
                                 promise->finish();
                                 return;
                             }
                         }
                         if constexpr (std::is_void_v<Result>)
                             thenLaterDetail::callWithFinished<T>(continuation, finished);
                         else
                             promise->addResult(thenLaterDetail::callWithFinished<T>(continuation, finished));
                     } catch (...) {
                         promise->setException(std::current_exception());
                     }
                     promise->finish();
                 });
    return later;
}

} // namespace corvane
