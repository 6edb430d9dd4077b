/*
 * Runs one task on a ScanRunThread and checks the niceness and the name that the task reads for
 * its own thread.
 */
#include "tools/scanning/ScanRunThread.h"

#include "platform/concurrency/BackgroundThreadPriority.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <array>
#include <string>

namespace corvane {
namespace {

TEST(ScanRunThreadTest, AScanRunsNamedAndBelowTheGuiThread)
{
    if (guiThreadNiceness() >= 19)
        GTEST_SKIP() << "the test runs at the lowest priority already";
    int niceness = guiThreadNiceness();
    std::array<char, 16> name{};
    {
        // The end of this scope destroys the thread before the results are read, which relies on
        // the destructor waiting for the task.
        ScanRunThread thread;
        thread.start([&] {
            niceness = currentThreadNiceness();
            pthread_getname_np(pthread_self(), name.data(), name.size());
        });
    }
    EXPECT_GT(niceness, guiThreadNiceness());
    EXPECT_EQ(std::string(name.data()), "scan run");
}

} // namespace
} // namespace corvane
