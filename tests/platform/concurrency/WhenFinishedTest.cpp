/*
 * Exercises thenLater and whenFinished, which run a continuation from the event loop of a context
 * object's thread once a future has ended. The tests end futures by hand through QPromise, or
 * start with ready ones, then pump events and look at both the continuation's side effects and the
 * future that thenLater returned. Delivery depends on that pump, so the outcome is checked after
 * it.
 */
#include "platform/concurrency/WhenFinished.h"

#include <QCoreApplication>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>

namespace corvane {
namespace {

// This delivers what is already posted to the calling thread and does not wait for anything still
// to come, so the futures must be finished before it is called.
void deliverPosted()
{
    // A watcher of a finished future hears of it through two posted events in a row.
    for (int round = 0; round < 4; ++round)
        QCoreApplication::sendPostedEvents();
}

TEST(WhenFinishedTest, AnAlreadyFinishedFutureStillContinuesLaterFromTheEventLoop)
{
    QObject context;
    int calls = 0;
    // The returned future carries the continuation's own result: 20 goes in and 21 comes out once
    // the events are delivered.
    QFuture<int> later = thenLater(&context, QtFuture::makeReadyFuture(20), [&](int value) {
        ++calls;
        return value + 1;
    });
    EXPECT_EQ(calls, 0) << "never inside the call";
    bool handled = false;
    whenFinished(&context, QtFuture::makeReadyFuture(), [&](QFuture<void>) { handled = true; });
    EXPECT_FALSE(handled);

    deliverPosted();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handled);
    ASSERT_TRUE(later.isFinished());
    EXPECT_EQ(later.result(), 21);
}

TEST(WhenFinishedTest, AFutureFinishedOnAWorkerContinuesOnTheContextsThread)
{
    QObject context;
    QThread* ranOn = nullptr;
    QPromise<int> work;
    work.start();
    QFuture<void> later = thenLater(&context, work.future(), [&](int) { ranOn = QThread::currentThread(); });
    std::thread worker([&] {
        work.addResult(1);
        work.finish();
    });
    // Joining first means the promise is finished before the loop starts, so the loop waits for
    // delivery alone.
    worker.join();
    // The continuation is due on this very thread. Blocking on the future here would keep it from
    // running, so events are processed until it has.
    while (!later.isFinished())
        QCoreApplication::processEvents();
    EXPECT_EQ(ranOn, context.thread());
}

TEST(WhenFinishedTest, AFailedOrCancelledFutureSkipsAValueContinuationAndCarriesTheFailure)
{
    QObject context;
    QPromise<int> failing;
    failing.start();
    failing.setException(std::make_exception_ptr(std::runtime_error("the read failed")));
    failing.finish();
    QPromise<int> cancelled;
    cancelled.start();
    // Cancelling does not finish a promise that has started; the finish() call below ends it.
    cancelled.future().cancel();
    cancelled.finish();

    int valueCalls = 0;
    int futureCalls = 0;
    QFuture<void> afterFailure = thenLater(&context, failing.future(), [&](int) { ++valueCalls; });
    QFuture<void> afterCancel = thenLater(&context, cancelled.future(), [&](int) { ++valueCalls; });
    thenLater(&context, failing.future(), [&](QFuture<int>) { ++futureCalls; });
    deliverPosted();

    EXPECT_EQ(valueCalls, 0);
    EXPECT_EQ(futureCalls, 1) << "a continuation that takes the future sees every ending";
    ASSERT_TRUE(afterFailure.isFinished());
    // The future has already ended, so this does not wait: it rethrows the exception carried over
    // from the failed one.
    EXPECT_THROW(afterFailure.waitForFinished(), std::runtime_error);
    ASSERT_TRUE(afterCancel.isFinished());
    EXPECT_TRUE(afterCancel.isCanceled());
}

TEST(WhenFinishedTest, AThrowingContinuationOrAContextGoneFirstEndsTheReturnedFuture)
{
    QObject context;
    QFuture<void> thrown =
        thenLater(&context, QtFuture::makeReadyFuture(), [] { throw std::runtime_error("could not be saved"); });
    deliverPosted();
    ASSERT_TRUE(thrown.isFinished());
    EXPECT_THROW(thrown.waitForFinished(), std::runtime_error);

    QPromise<int> pending;
    pending.start();
    bool ran = false;
    QFuture<void> orphaned;
    {
        QObject shortLived;
        // The context dies at the end of this block, before the promise has a result. The
        // continuation then has no thread to run on, yet the returned future must still end, as
        // cancelled, or whoever waits for it would wait forever.
        orphaned = thenLater(&shortLived, pending.future(), [&](int) { ran = true; });
    }
    pending.addResult(1);
    pending.finish();
    deliverPosted();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(orphaned.isFinished());
    EXPECT_TRUE(orphaned.isCanceled());
}

} // namespace
} // namespace corvane
