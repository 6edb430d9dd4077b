#include "platform/concurrency/BackgroundRelease.h"

#include "platform/concurrency/BackgroundPool.h"

#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

namespace corvane {
namespace {

// Says on which thread it was freed.
class FreedOn {
public:
    explicit FreedOn(std::promise<QThread*>& freed)
        : freed_(freed)
    {
    }
    FreedOn(const FreedOn&) = delete;
    FreedOn& operator=(const FreedOn&) = delete;
    ~FreedOn() { freed_.set_value(QThread::currentThread()); }

private:
    std::promise<QThread*>& freed_;
};

TEST(BackgroundReleaseTest, TheLastHolderFreesItsValueOnAWorkerAndAnotherHolderKeepsIt)
{
    std::promise<QThread*> freed;
    std::future<QThread*> whereFreed = freed.get_future();
    auto value = std::make_shared<const FreedOn>(freed);
    std::shared_ptr<const FreedOn> kept = value;

    // Another holder is left: nothing is freed.
    releaseInBackground(std::move(value));
    corvane::backgroundPool().waitForDone();
    EXPECT_EQ(whereFreed.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_NE(kept, nullptr);

    // The last one: freed on the pool, not on this thread.
    releaseInBackground(std::move(kept));
    ASSERT_EQ(whereFreed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_NE(whereFreed.get(), QThread::currentThread());
    corvane::backgroundPool().waitForDone();

    // Nothing to let go of is no work.
    releaseInBackground(nullptr);
}

} // namespace
} // namespace corvane
