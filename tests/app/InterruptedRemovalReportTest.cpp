/*
 * Feeds tallies of trashed and deleted items to interruptedRemovalReport and checks the title's
 * wording, the totals and the empty case.
 */
#include "app/shell/InterruptedRemovalReport.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(InterruptedRemovalReport, TellsWhatWentWhereAndCountsEveryRemovedByte)
{
    using CutShort = InterruptedRemovalSweep::CutShortRemovals;
    // The four numbers are the trashed items and their bytes, then the deleted items and theirs.
    // Items and bytes add up both kinds, while the deleted bytes leave the Trash out: {2, 700, 1,
    // 40} gives 3 items, 740 bytes and 40 deleted for good.
    struct Case {
        CutShort removed;
        const char* title;
        qint64 items;
        qint64 bytes;
        qint64 deletedBytes;
    };
    const Case cases[] = {
        {{1, 500, 0, 0}, "A removal was cut short: 1 item had gone to the Trash", 1, 500, 0},
        {{0, 0, 3, 900}, "A removal was cut short: 3 items had been deleted", 3, 900, 900},
        // Counts are grouped as everywhere else on the card.
        {{0, 0, 2381, 14'442'496},
         "A removal was cut short: 2,381 items had been deleted",
         2381,
         14'442'496,
         14'442'496},
        {{2, 700, 1, 40},
         "A removal was cut short: 2 items had gone to the Trash and 1 item had been deleted",
         3,
         740,
         40},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.title);
        const std::optional<CleanupReport> report = interruptedRemovalReport(testCase.removed);
        // Ends the test here when there is no report, as the lines below dereference it.
        ASSERT_TRUE(report);
        EXPECT_EQ(report->title, QString::fromUtf8(testCase.title));
        EXPECT_EQ(report->itemCount, testCase.items);
        EXPECT_EQ(report->bytes, testCase.bytes);
        EXPECT_EQ(report->permanentlyDeletedBytes, testCase.deletedBytes);
        EXPECT_TRUE(report->showsNotice);
    }
    // Nothing removed, or only items undone: nothing to tell or tally.
    EXPECT_EQ(interruptedRemovalReport(CutShort{}), std::nullopt);
}

} // namespace
} // namespace corvane
