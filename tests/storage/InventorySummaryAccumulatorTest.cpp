/*
 * Feeds rows one at a time to a new accumulator for each case and compares the summaries it
 * returns, order included, with a written-out list. The cases pin down the order, larger totals
 * first and names breaking ties, and sums that stop at the 64-bit maximum instead of wrapping.
 */
#include "InventoryTestSupport.h"

#include "storage/InventorySummaryAccumulator.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace corvane;

namespace {

constexpr qint64 largest = std::numeric_limits<qint64>::max();

struct Row {
    const char* category;
    qint64 size;
    bool candidate;
};

QList<InventoryCategorySummary> summarise(const std::vector<Row>& rows)
{
    InventorySummaryAccumulator accumulator;
    for (const Row& row : rows)
        accumulator.add(QString::fromUtf8(row.category), row.size, row.candidate);
    return accumulator.summaries();
}

} // namespace

TEST(InventorySummaryAccumulator, TotalsPerCategory)
{
    const struct {
        const char* name;
        std::vector<Row> rows;
        // Entries read category, size sum, item count, candidate size sum. The candidate rows 100
        // and -5 in "a" give {100, 2, 100}: the negative row raises the count but lowers neither
        // sum.
        QList<InventoryCategorySummary> expected;
    } cases[] = {
        {"nothing", {}, {}},
        {"negative sizes count as items only",
         {{"a", 100, true}, {"a", -5, true}, {"b", 300, false}},
         {{QStringLiteral("b"), 300, 1, 0}, {QStringLiteral("a"), 100, 2, 100}}},
        {"sums stop at the largest value",
         {{"c", largest, true}, {"c", largest, true}},
         {{QStringLiteral("c"), largest, 2, largest}}},
        {"equal sizes in caseless name order",
         {{"b-files", 10, false}, {"A-files", 10, false}, {"file10", 10, false}, {"file9", 10, false}},
         {{QStringLiteral("A-files"), 10, 1, 0},
          {QStringLiteral("b-files"), 10, 1, 0},
          {QStringLiteral("file9"), 10, 1, 0},
          {QStringLiteral("file10"), 10, 1, 0}}},
        {"categories differing in case stay apart",
         {{"Caches", 1, false}, {"caches", 2, false}},
         {{QStringLiteral("caches"), 2, 1, 0}, {QStringLiteral("Caches"), 1, 1, 0}}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(summarise(testCase.rows), testCase.expected) << testCase.name;
}
