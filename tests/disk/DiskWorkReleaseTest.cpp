/*
 * Checks that releaseDiskWorkOnMainActor hands a turn back through the event loop and not inside
 * the call. Each test takes a turn from a coordinator, passes it to that function, and reads
 * isOccupied around a call to processEvents, which is what lets the posted release run.
 */
#include "disk/DiskWorkRelease.h"

#include "disk/DiskWorkCoordinator.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

TEST(DiskWorkReleaseTest, TheTurnGoesBackOnALaterTurnOfTheGuiThread)
{
    DiskWorkCoordinator coordinator;
    QFuture<DiskWorkTurn> held = coordinator.acquireAsync();
    // A free coordinator grants the turn at once, so takeResult below has a result ready and need
    // not wait.
    ASSERT_EQ(held.resultCount(), 1);
    QFuture<DiskWorkTurn> next = coordinator.acquireAsync();

    releaseDiskWorkOnMainActor(held.takeResult());
    // Not from inside the caller's own step: the next waiter is still waiting.
    EXPECT_TRUE(coordinator.isOccupied());
    EXPECT_FALSE(next.isFinished());

    QCoreApplication::processEvents();
    ASSERT_TRUE(next.isFinished());
    ASSERT_EQ(next.resultCount(), 1);
    next.takeResult().release();
    EXPECT_FALSE(coordinator.isOccupied());
}

TEST(DiskWorkReleaseTest, FromAWorkerThreadTheTurnGoesBackOnTheGuiThread)
{
    DiskWorkCoordinator coordinator;
    std::optional<DiskWorkTurn> turn(coordinator.acquireAsync().takeResult());
    QThread* worker = QThread::create([&turn] { releaseDiskWorkOnMainActor(std::move(*turn)); });
    worker->start();
    ASSERT_TRUE(worker->wait());
    delete worker;
    // The worker has already ended, yet its release is still queued for this thread.
    EXPECT_TRUE(coordinator.isOccupied());
    QCoreApplication::processEvents();
    EXPECT_FALSE(coordinator.isOccupied());
}

TEST(DiskWorkReleaseTest, ATurnNoLongerHeldChangesNothing)
{
    DiskWorkCoordinator coordinator;
    DiskWorkTurn turn = coordinator.acquireAsync().takeResult();
    turn.release();
    QFuture<DiskWorkTurn> other = coordinator.acquireAsync();
    // This turn was given back above, so handing it over must not free the coordinator that other
    // now occupies.
    releaseDiskWorkOnMainActor(std::move(turn));
    QCoreApplication::processEvents();
    EXPECT_TRUE(coordinator.isOccupied()) << "the other holder's turn was given back";
    other.takeResult().release();
}

} // namespace
} // namespace corvane
