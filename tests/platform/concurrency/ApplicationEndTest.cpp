/*
 * Registers two callbacks, leaves the event loop through quit and checks that the one registered
 * last ran first.
 */
#include "platform/concurrency/ApplicationEnd.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;

TEST(ApplicationEnd, StopsRunOnceInReverseOrderWhenTheApplicationQuits)
{
    std::vector<int> ran;
    ASSERT_TRUE(runBeforeApplicationEnds([&ran] { ran.push_back(1); }));
    ASSERT_TRUE(runBeforeApplicationEnds([&ran] { ran.push_back(2); }));

    // Leaving the event loop is what announces the quit.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));

    // Running and quitting the loop again must add nothing to the record, since both callbacks
    // were used up the first time.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
}
