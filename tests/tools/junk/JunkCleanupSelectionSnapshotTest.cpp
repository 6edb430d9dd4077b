/*
 * Checks the snapshot that turns a scan result and a set of ticked identifiers into the items to
 * clean, their sections and their byte totals. Most tests compare a snapshot with one built from
 * scratch, which makes the constructor the reference for rebuild and for the default selection of
 * a fresh scan. A rebuild marked sameResult must be given the result the snapshot was made from,
 * while the ticks may change freely between calls.
 */
#include "tools/junk/JunkCleanupSelectionSnapshot.h"
#include "tools/junk/JunkScannedResult.h"

#include "JunkResultBuilders.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace corvane {
namespace {

using namespace test;

// Takes the item by value, so the caller's item stays unblocked and the copy with the reason is
// returned.
JunkCleanupItem blocked(JunkCleanupItem item)
{
    item.cleanupBlockReason = QStringLiteral("Open in an app.");
    return item;
}

QList<C> sectionCategories(const JunkCleanupSelectionSnapshot& snapshot)
{
    QList<C> categories;
    for (const JunkCleanupSelectionSection& section : snapshot.sections)
        categories.append(section.category);
    return categories;
}

// A missing result, an empty set of ticks and a tick for an item the result does not hold all have
// to equal the shared empty snapshot.
TEST(JunkCleanupSelectionSnapshotTest, NothingToSelectGivesTheOneEmptySnapshot)
{
    const JunkCleanupScanResult result = resultOf({makeItem(QStringLiteral("a"), C::oldLogs, 10)});
    EXPECT_EQ(JunkCleanupSelectionSnapshot(nullptr, {QStringLiteral("a")}), JunkCleanupSelectionSnapshot::empty());
    EXPECT_EQ(JunkCleanupSelectionSnapshot(&result, {}), JunkCleanupSelectionSnapshot::empty());
    EXPECT_EQ(JunkCleanupSelectionSnapshot(&result, {QStringLiteral("gone")}), JunkCleanupSelectionSnapshot::empty());
    EXPECT_TRUE(JunkCleanupSelectionSnapshot::empty().items.isEmpty());
    EXPECT_EQ(JunkCleanupSelectionSnapshot::empty().totalBytes, 0);
}

TEST(JunkCleanupSelectionSnapshotTest, SectionsFollowTheFixedOrderAndItemsTheResults)
{
    JunkCleanupItem shared = makeItem(QStringLiteral("shared"), C::applicationCaches, 8192);
    shared.privateBytes = 0; // shares every block: counts nothing
    // Has no allocated bytes, so its logical size of 700 is what counts.
    JunkCleanupItem unallocated = makeItem(QStringLiteral("unallocated"), C::applicationCaches, 0);
    unallocated.logicalSize = 700;
    const JunkCleanupItem trash = makeItem(QStringLiteral("trash"), C::trash, 50);
    const JunkCleanupItem log = makeItem(QStringLiteral("log"), C::oldLogs, 30);
    const JunkCleanupItem held = blocked(makeItem(QStringLiteral("held"), C::oldLogs, 5000));
    // The result lists the Trash before the caches: the sections do not follow it.
    JunkCleanupScanResult result = resultOf({shared, unallocated, trash, log, held});
    // Reverses the categories and then refills the flat item list from them, so that both parts of
    // the result agree on the new order.
    std::reverse(result.categories.begin(), result.categories.end());
    result.items.clear();
    for (const JunkCleanupCategoryResult& category : result.categories)
        result.items.append(category.items);

    const QSet<QString> ticked{shared.id, unallocated.id, trash.id, log.id, held.id};
    const JunkCleanupSelectionSnapshot snapshot(&result, ticked);
    // Items follow the reversed result, while the sections below keep the fixed category order.
    // The held log is ticked but left out.
    EXPECT_EQ(idsOf(snapshot.items), (QStringList{trash.id, log.id, shared.id, unallocated.id}));
    EXPECT_EQ(sectionCategories(snapshot), (QList<C>{C::applicationCaches, C::oldLogs, C::trash}));
    EXPECT_EQ(snapshot.sections[0].totalBytes, 700);
    // Trash 50 + log 30 + shared 0 + unallocated 700 = 780.
    EXPECT_EQ(snapshot.totalBytes, 780);
    EXPECT_EQ(snapshot, JunkCleanupSelectionSnapshot(&result, ticked));

    // The held log was ticked but is never in a snapshot; without its sibling it leaves no section.
    QSet<QString> fewer = ticked;
    fewer.remove(log.id);
    const JunkCleanupSelectionSnapshot smaller(&result, fewer);
    EXPECT_EQ(sectionCategories(smaller), (QList<C>{C::applicationCaches, C::trash}));
    // Without the log's 30 bytes, 780 becomes 750. Its section goes as well, because the held log
    // cannot keep it alive.
    EXPECT_EQ(smaller.totalBytes, 750);
    EXPECT_EQ(smaller.section(C::oldLogs), nullptr);
}

TEST(JunkCleanupSelectionSnapshotTest, RebuildingFromTheSameResultEqualsBuildingAnew)
{
    QList<JunkCleanupItem> items;
    // Even numbers are caches and odd ones logs, so the steps below reach both sections.
    for (int index = 0; index < 12; ++index)
        items.append(makeItem(QStringLiteral("item%1").arg(index), index % 2 ? C::oldLogs : C::applicationCaches, 10));
    const JunkCleanupScanResult result = resultOf(items);
    QSet<QString> ticked;
    for (const JunkCleanupItem& item : result.items)
        ticked.insert(item.id);

    const QSet<QString> allTicked = ticked;
    JunkCleanupSelectionSnapshot snapshot(&result, ticked);
    const JunkCleanupSelectionSnapshot shown = snapshot; // a copy someone still holds
    // Unticking, ticking again and unticking at the ends and in the middle.
    const QStringList steps{QStringLiteral("item0"),  QStringLiteral("item5"), QStringLiteral("item0"),
                            QStringLiteral("item11"), QStringLiteral("item5"), QStringLiteral("item6")};
    for (const QString& id : steps) {
        // remove() tells whether the identifier was present, so each step flips one tick.
        if (!ticked.remove(id))
            ticked.insert(id);
        snapshot.rebuild(&result, ticked, JunkCleanupSelectionSnapshot::Source::sameResult);
        EXPECT_EQ(snapshot, JunkCleanupSelectionSnapshot(&result, ticked)) << id.toStdString();
    }
    // Rebuilding must not reach into copies: the one taken before the steps still shows all 12
    // items.
    EXPECT_EQ(shown, JunkCleanupSelectionSnapshot(&result, allTicked));
    const JunkCleanupSelectionSection* logs = snapshot.section(C::oldLogs);
    ASSERT_NE(logs, nullptr);
    // Over the six steps item0 and item5 are unticked and ticked again, while item11 and item6
    // stay off. Of the logs, only item11 is therefore missing.
    EXPECT_EQ(idsOf(snapshot.itemsOf(*logs)),
              (QStringList{QStringLiteral("item1"), QStringLiteral("item3"), QStringLiteral("item5"),
                           QStringLiteral("item7"), QStringLiteral("item9")}));
}

// The loop follows the order of allJunkCleanupCategories, so the expected list pins that order as
// well as the choice. A single item needs more than its category: a blocked cache does not start
// ticked.
TEST(JunkCleanupSelectionSnapshotTest, OnlyRebuildingCategoriesStartTicked)
{
    QList<C> ticked;
    for (const C category : allJunkCleanupCategories) {
        if (isTickedByDefault(category))
            ticked.append(category);
    }
    EXPECT_EQ(ticked,
              (QList<C>{C::applicationCaches, C::browserCaches, C::developerCaches, C::systemCaches, C::oldLogs,
                        C::crashReports, C::xcodeDerivedData, C::xcodeCaches}));
    EXPECT_TRUE(isTickedByDefault(makeItem(QStringLiteral("cache"), C::applicationCaches, 1)));
    EXPECT_FALSE(isTickedByDefault(blocked(makeItem(QStringLiteral("cache"), C::applicationCaches, 1))));
    EXPECT_FALSE(isTickedByDefault(makeItem(QStringLiteral("log"), C::systemLogs, 1)));
}

// A fresh scan's worker hands over the default ticks with their snapshot; the page ticks on from
// it as from one it built itself, the result having been moved from the worker.
TEST(JunkCleanupSelectionSnapshotTest, AScannedResultStartsFromItsDefaultTicksAndTheirSnapshot)
{
    const JunkCleanupItem cache = makeItem(QStringLiteral("cache"), C::applicationCaches, 10);
    const JunkCleanupItem held = blocked(makeItem(QStringLiteral("held"), C::applicationCaches, 20));
    const JunkCleanupItem log = makeItem(QStringLiteral("log"), C::oldLogs, 30);
    const JunkCleanupItem trash = makeItem(QStringLiteral("trash"), C::trash, 40);
    JunkScannedResult scanned = withDefaultTicks(resultOf({cache, held, log, trash}));
    // The held cache is blocked and the Trash is not ticked by default, which leaves one cache and
    // one log.
    EXPECT_EQ(scanned.defaultTicks, (QSet<QString>{cache.id, log.id}));
    // Moves the result to a new place, as the hand-over does. From here on only the ticks and the
    // selection of scanned are used.
    const JunkCleanupScanResult result = std::move(scanned.result);
    EXPECT_EQ(scanned.defaultSelection, JunkCleanupSelectionSnapshot(&result, scanned.defaultTicks));

    JunkCleanupSelectionSnapshot snapshot = std::move(scanned.defaultSelection);
    // Still counts as the same result after the move, so the snapshot must not depend on where the
    // result was stored when it was built.
    snapshot.rebuild(&result, {log.id}, JunkCleanupSelectionSnapshot::Source::sameResult);
    EXPECT_EQ(snapshot, JunkCleanupSelectionSnapshot(&result, {log.id}));
    EXPECT_EQ(snapshot.totalBytes, 30);
}

} // namespace
} // namespace corvane
