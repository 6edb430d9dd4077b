/*
 * Tests handing work from other threads to the GUI thread, either queued or with the caller
 * waiting for it. The test itself runs on the GUI thread and delivers queued work by hand with
 * sendPostedEvents() or by running an event loop, which lets it check that nothing ran before that
 * point.
 */
#include "platform/concurrency/GuiThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace corvane {
namespace {

TEST(GuiThreadTest, QueuedWorkRunsOnTheContextsThreadLater)
{
    QObject context;
    QThread* ranOn = nullptr;
    // Starts as true, so the check passes only if the worker really stored false.
    bool workerSawGuiThread = true;

    std::thread worker([&] {
        workerSawGuiThread = isGuiThread();
        runOnGuiThread(&context, [&] { ranOn = QThread::currentThread(); });
    });
    // Joining first makes sure the work is posted, and makes the worker's writes visible, before
    // the flags are read.
    worker.join();
    EXPECT_FALSE(workerSawGuiThread);
    EXPECT_EQ(ranOn, nullptr) << "nothing runs before the event loop gets to it";

    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_TRUE(isGuiThread());
}

TEST(GuiThreadTest, QueuedFromTheGuiThreadItselfStillWaitsForTheLoop)
{
    // Running it at once would re-enter the caller, which the queue exists to avoid.
    bool ran = false;
    runOnGuiThread([&] { ran = true; });
    EXPECT_FALSE(ran);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ran);
}

TEST(GuiThreadTest, WorkForADestroyedContextIsDropped)
{
    auto context = std::make_unique<QObject>();
    bool ran = false;
    std::thread worker([&] { runOnGuiThread(context.get(), [&] { ran = true; }); });
    worker.join();
    // The worker is done with the pointer by now, while its call is still queued; destroying the
    // context has to take that call with it.
    context.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

TEST(GuiThreadTest, WaitingCallRunsOnTheGuiThreadAndReturnsAfterIt)
{
    QObject context;
    QEventLoop loop;

    // On the context's own thread it runs at once instead of deadlocking.
    bool direct = false;
    EXPECT_TRUE(runOnGuiThreadAndWait(&context, [&] { direct = true; }));
    EXPECT_TRUE(direct);

    QThread* ranOn = nullptr;
    bool returned = false;
    bool resultSeenByWorker = false;
    std::thread worker([&] {
        int value = 0;
        returned = runOnGuiThreadAndWait(&context, [&] {
            ranOn = QThread::currentThread();
            value = 5;
        });
        // The value written on the GUI thread is visible once the call returns.
        resultSeenByWorker = value == 5;
        // Queued last, so the loop ends only after the waiting call has returned and its result
        // has been recorded.
        runOnGuiThread(&loop, [&] { loop.quit(); });
    });
    // Has to come before join(): the worker is blocked until this thread runs its call, so joining
    // first would leave the two waiting for each other.
    loop.exec();
    worker.join();

    EXPECT_TRUE(returned);
    EXPECT_TRUE(resultSeenByWorker);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

} // namespace
} // namespace corvane
