#include "ui/remove/FreeSpaceBeforeRemoval.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using Method = LFRemovalMethod;

TEST(FreeSpaceBeforeRemovalTest, OnlyAPermanentDeletionIsMeasuredAndShown)
{
    struct Case {
        const char* name;
        Method method;
        std::optional<qint64> volume;
        bool wasPermanent; // as the view model reports the removal afterwards
        std::optional<qint64> measured;
        std::optional<qint64> shown;
    };
    const Case cases[] = {
        {"deleted", Method::deletePermanently, 5'000, true, 5'000, 5'000},
        {"unreadable volume", Method::deletePermanently, std::nullopt, true, std::nullopt, std::nullopt},
        {"to the Trash", Method::moveToTrash, 5'000, false, std::nullopt, std::nullopt},
        // The dialog's answer and the view model's report disagree: nothing to compare with.
        {"reported as trashed", Method::deletePermanently, 5'000, false, 5'000, std::nullopt},
    };
    for (const Case& c : cases) {
        FreeSpaceBeforeRemoval before;
        int reads = 0;
        before.measure(c.method, [&] {
            ++reads;
            return c.volume;
        });
        EXPECT_EQ(reads, c.method == Method::deletePermanently ? 1 : 0) << c.name;
        EXPECT_EQ(before.measured(), c.measured) << c.name;
        EXPECT_EQ(before.shownAfter(c.wasPermanent), c.shown) << c.name;
    }
}

TEST(FreeSpaceBeforeRemovalTest, AMoveToTheTrashForgetsTheFigureBeforeIt)
{
    FreeSpaceBeforeRemoval before;
    before.measure(Method::deletePermanently, [] { return std::optional<qint64>(5'000); });
    before.measure(Method::moveToTrash, [] { return std::optional<qint64>(9'000); });
    EXPECT_EQ(before.measured(), std::nullopt);
    EXPECT_EQ(before.shownAfter(true), std::nullopt);
}

} // namespace
