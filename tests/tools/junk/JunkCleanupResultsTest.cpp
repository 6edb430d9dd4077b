/*
 * Checks the values that a junk scan and a cleanup hand on: item sizes, grouped and summed
 * results, edited scan results, receipts and states. Items are passed to result constructors,
 * which work out groups, totals and order, and the tests read these back as ids, names and sums.
 * The scan-result tests then derive a new result from an existing one, where totals must match the
 * changed items while counters and dates follow rules of their own. Many expected orders depend on
 * the byte sizes given, so changing a size can change an expected list.
 */
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupState.h"

#include "JunkResultBuilders.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace test;

TEST(JunkCleanupItemTest, ReclaimableBytesPreferPrivateThenAllocatedThenLogical)
{
    // A private size that is present wins even when it is 0, but an allocated size of 0 is passed
    // over in favour of the logical size. In the last row 12 private bytes win over 4096 allocated
    // ones.
    struct Case {
        std::optional<qint64> privateBytes;
        qint64 allocated;
        qint64 logical;
        qint64 expected;
    };
    const Case cases[] = {
        {0, 8192, 100, 0}, // known to share everything: nothing to gain
        {std::nullopt, 0, 500, 500},
        {std::nullopt, 4096, 10, 4096},
        {12, 4096, 10, 12},
    };
    for (const Case& example : cases) {
        JunkCleanupItem item = makeItem(QStringLiteral("a"), C::applicationCaches, 0);
        item.privateBytes = example.privateBytes;
        item.allocatedSize = example.allocated;
        item.logicalSize = example.logical;
        EXPECT_EQ(item.reclaimableBytes(), example.expected) << example.allocated << " " << example.logical;
    }
}

TEST(JunkCleanupResultTest, TotalsCountFilesAndKeepBlockedBytesOutOfCleanable)
{
    JunkCleanupItem blocked = makeItem(QStringLiteral("held"), C::browserCaches, 300);
    blocked.cleanupBlockReason = QStringLiteral("Quit the browser first.");
    // One item standing for three files: the counts below add up fileCount, not list entries.
    blocked.fileCount = 3;
    const JunkCleanupCategoryResult onlyBlocked(C::browserCaches, {blocked});
    EXPECT_TRUE(onlyBlocked.cleanableItems.isEmpty());
    EXPECT_EQ(onlyBlocked.cleanableBytes, 0);
    // Held bytes still count as reclaimable, so the two totals part here: 0 cleanable against 300
    // reclaimable.
    EXPECT_EQ(onlyBlocked.reclaimableBytes, 300);
    EXPECT_EQ(onlyBlocked.itemCount, 3);

    JunkCleanupItem folder = makeItem(QStringLiteral("folder"), C::applicationCaches, 1000);
    folder.isFolderGroup = true;
    folder.fileCount = 250;
    const JunkCleanupScanResult result =
        resultOf({folder, makeItem(QStringLiteral("file"), C::applicationCaches, 10), blocked});
    // Ends the test on a mismatch, since the next lines index into the list and would read past
    // its end if a category were absent.
    ASSERT_EQ(result.categories.size(), 2);
    EXPECT_EQ(result.categories[0].groups[0].itemCount, 251); // both share the folder /junk
    EXPECT_EQ(result.categories[0].itemCount, 251);
    EXPECT_EQ(result.categories[0].cleanableBytes, 1010);
    EXPECT_EQ(result.itemCount, 254);
    // 1000 + 10 + 300: the blocked item is included here, unlike in cleanableBytes.
    EXPECT_EQ(result.reclaimableBytes, 1310);
    EXPECT_EQ(idsOf(result.items),
              (QStringList{QStringLiteral("folder"), QStringLiteral("file"), QStringLiteral("held")}));
}

TEST(JunkCleanupResultTest, GroupsGatherByGroupIdentifierElseOwnerElseFolder)
{
    // This item and the next differ in owner and in folder, so only the shared group identifier
    // can bring them together.
    JunkCleanupItem explicitGroup =
        owned(makeItem(QStringLiteral("g1"), C::applicationCaches, 5, QStringLiteral("/x")), QStringLiteral("com.a"));
    explicitGroup.groupIdentifier = QStringLiteral("shared");
    JunkCleanupItem sameGroupOtherOwner =
        owned(makeItem(QStringLiteral("g2"), C::applicationCaches, 5, QStringLiteral("/y")), QStringLiteral("com.b"));
    sameGroupOtherOwner.groupIdentifier = QStringLiteral("shared");
    const JunkCleanupCategoryResult result(
        C::applicationCaches,
        {
            explicitGroup,
            sameGroupOtherOwner,
            owned(makeItem(QStringLiteral("o1"), C::applicationCaches, 4, QStringLiteral("/p")),
                  QStringLiteral("com.c")),
            owned(makeItem(QStringLiteral("o2"), C::applicationCaches, 4, QStringLiteral("/q")),
                  QStringLiteral("com.c")),
            makeItem(QStringLiteral("f1"), C::applicationCaches, 3, QStringLiteral("/same")),
            makeItem(QStringLiteral("f2"), C::applicationCaches, 2, QStringLiteral("/same")),
            makeItem(QStringLiteral("f3"), C::applicationCaches, 1, QStringLiteral("/other")),
        });
    QStringList groups;
    for (const JunkCleanupGroup& group : result.groups)
        groups.append(group.id + QLatin1Char('=') + idsOf(group.items).join(QLatin1Char(',')));
    // Groups come by falling total: 10, 8, 5 and 1 bytes. The id joins the category text and the
    // grouping key, so one key used in two categories still gives two ids.
    EXPECT_EQ(
        groups,
        (QStringList{QStringLiteral("applicationCaches:shared=g1,g2"), QStringLiteral("applicationCaches:com.c=o1,o2"),
                     QStringLiteral("applicationCaches:/same=f1,f2"), QStringLiteral("applicationCaches:/other=f3")}));
}

TEST(JunkCleanupResultTest, AGroupIsNamedByItsFirstItemAsGiven)
{
    JunkCleanupItem unnamed =
        owned(makeItem(QStringLiteral("small"), C::browserCaches, 1), QStringLiteral("com.google.Chrome.helper"));
    unnamed.groupSubtitle = QStringLiteral("Browser cache");
    JunkCleanupItem named =
        owned(makeItem(QStringLiteral("large"), C::browserCaches, 9), QStringLiteral("com.google.Chrome.helper"));
    named.groupDisplayName = QStringLiteral("Google Chrome.app");
    named.iconBundleIdentifier = QStringLiteral("com.google.Chrome");

    // The item without a display name comes first, so the group gets the general category name
    // although the larger item has a better one.
    const JunkCleanupGroup fallback(QStringLiteral("k"), C::browserCaches, {unnamed, named});
    EXPECT_EQ(fallback.displayName, QStringLiteral("Browser Caches"));
    EXPECT_EQ(fallback.subtitle, QStringLiteral("Browser cache"));
    EXPECT_EQ(fallback.ownerBundleIdentifier, QStringLiteral("com.google.Chrome.helper"));
    // Naming goes by the order given, while the listed items are sorted by size, 9 before 1.
    // Sorting before naming would have called this group Google Chrome.app.
    EXPECT_EQ(idsOf(fallback.items), (QStringList{QStringLiteral("large"), QStringLiteral("small")}));

    const JunkCleanupGroup byName(QStringLiteral("k"), C::browserCaches, {named, unnamed});
    EXPECT_EQ(byName.displayName, QStringLiteral("Google Chrome.app"));
    // The first item has no subtitle, and none is borrowed from the second.
    EXPECT_EQ(byName.subtitle, std::nullopt);
    // The icon's bundle identifier goes ahead of the owner's, so the helper gives way to the
    // application itself.
    EXPECT_EQ(byName.ownerBundleIdentifier, QStringLiteral("com.google.Chrome"));
}

TEST(JunkCleanupResultTest, OrdersGroupsByBytesThenNumberAwareNamesAndItemsByCodePoint)
{
    auto inGroup = [](const QString& id, qint64 bytes, const QString& group) {
        JunkCleanupItem item = makeItem(id, C::applicationCaches, bytes);
        item.groupIdentifier = group;
        item.groupDisplayName = group;
        return item;
    };
    const JunkCleanupCategoryResult result(C::applicationCaches,
                                           {
                                               inGroup(QStringLiteral("a"), 10, QStringLiteral("Cache 10")),
                                               inGroup(QStringLiteral("b"), 10, QStringLiteral("Cache 2")),
                                               inGroup(QStringLiteral("c"), 50, QStringLiteral("Zed")),
                                           });
    QStringList names;
    for (const JunkCleanupGroup& group : result.groups)
        names.append(group.displayName);
    // Zed leads with 50 bytes. The other two tie at 10, and 2 comes before 10 as a number, where
    // plain text order would put Cache 10 first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Zed"), QStringLiteral("Cache 2"), QStringLiteral("Cache 10")}));

    // Capitals before lower case; a precomposed and a decomposed "é" are the same name.
    const JunkCleanupGroup group(QStringLiteral("k"), C::applicationCaches,
                                 {
                                     makeItem(QStringLiteral("apple"), C::applicationCaches, 7),
                                     makeItem(QStringLiteral("Zebra"), C::applicationCaches, 7),
                                     makeItem(QStringLiteral("big"), C::applicationCaches, 8),
                                     makeItem(QStringLiteral("e\u0301b"), C::applicationCaches, 1),
                                     makeItem(QStringLiteral("\u00e9a"), C::applicationCaches, 1),
                                     makeItem(QStringLiteral("\U0001F600"), C::applicationCaches, 1),
                                     makeItem(QStringLiteral("\uFF21"), C::applicationCaches, 1),
                                 });
    // Size goes first: 8, then the two of 7, then the four of 1. The two spellings of the accented
    // letter compare alike, so the a and b after it decide; compared raw, the plain e would come
    // first. U+FF21 precedes U+1F600 by code point, but the emoji's first UTF-16 unit, 0xD83D, is
    // smaller than 0xFF21, so comparing units would swap the last two.
    EXPECT_EQ(
        idsOf(group.items),
        (QStringList{QStringLiteral("big"), QStringLiteral("Zebra"), QStringLiteral("apple"), QStringLiteral("\u00e9a"),
                     QStringLiteral("e\u0301b"), QStringLiteral("\uFF21"), QStringLiteral("\U0001F600")}));
}

TEST(JunkCleanupScanResultTest, ExcludingAnOwnerDropsItsHeldCategoriesAndAddsTheFreshScan)
{
    // The owner is com.google.Chrome.helper, yet excluding com.google.Chrome drops this item too:
    // a helper goes with its application.
    JunkCleanupItem chromeHelper =
        owned(makeItem(QStringLiteral("helper"), C::browserCaches, 40), QStringLiteral("com.google.Chrome.helper"));
    chromeHelper.isBlockedByRunningApplication = true;
    chromeHelper.fileCount = 5;
    const QString chrome = QStringLiteral("com.google.Chrome");
    // These outlast the exclusion of Chrome: the first four because of their category, even though
    // Chrome owns them, and the last two because they have no owner or a different one.
    const QList<JunkCleanupItem> kept{
        owned(makeItem(QStringLiteral("trash"), C::trash, 1), chrome),
        owned(makeItem(QStringLiteral("language"), C::languageFiles, 1), chrome),
        owned(makeItem(QStringLiteral("binary"), C::universalBinaries, 1), chrome),
        owned(makeItem(QStringLiteral("archive"), C::xcodeArchives, 1), chrome),
        makeItem(QStringLiteral("ownerless"), C::browserCaches, 30),
        owned(makeItem(QStringLiteral("slack"), C::applicationCaches, 3), QStringLiteral("com.tinyspeck.slackmacgap")),
    };
    const JunkCleanupScanResult current = resultOf(kept + QList<JunkCleanupItem> {
        chromeHelper,
        owned(makeItem(QStringLiteral("log"), C::oldLogs, 2), chrome),
    }, 3);

    const QDateTime freshDate = scanDate.addSecs(60);
    const JunkCleanupScanResult fresh = resultOf(
        {
            owned(makeItem(QStringLiteral("fresh-browser"), C::browserCaches, 100), chrome),
            owned(makeItem(QStringLiteral("fresh-app"), C::applicationCaches, 1), chrome),
        },
        2, freshDate);

    const JunkCleanupScanResult result = current.excludingItems(chrome, fresh);
    // Old logs are gone as a category, because their one item belonged to Chrome and the fresh
    // scan brings no log.
    EXPECT_EQ(categoriesOf(result),
              (QList<C>{C::applicationCaches, C::browserCaches, C::languageFiles, C::universalBinaries, C::trash,
                        C::xcodeArchives}));
    EXPECT_EQ(idsOf(result.categories[0].items), (QStringList{QStringLiteral("slack"), QStringLiteral("fresh-app")}));
    // Kept and fresh items are ordered together, not appended: the fresh 100 bytes come before the
    // kept 30.
    EXPECT_EQ(idsOf(result.categories[1].items),
              (QStringList{QStringLiteral("fresh-browser"), QStringLiteral("ownerless")}));
    // The floor at 0 has to be applied before the fresh count is added, since 3 - 5 + 2 would give
    // 0 and lose the two newly held.
    EXPECT_EQ(result.excludedRunningApplicationCount, 2); // 3 less the 5 dropped files is 0, plus the fresh 2
    EXPECT_EQ(result.inspectedItemCount, 1000);
    EXPECT_EQ(result.completedAt, freshDate);
}

TEST(JunkCleanupScanResultTest, RemaindersReplaceTheirItemsAndAnEmptyOneRemovesIt)
{
    const JunkCleanupScanResult current = resultOf(
        {
            makeItem(QStringLiteral("only-log"), C::oldLogs, 10),
            makeItem(QStringLiteral("folder"), C::applicationCaches, 500),
            makeItem(QStringLiteral("other"), C::applicationCaches, 100),
        },
        4);
    // An empty map leaves a result equal to the one it was called on.
    EXPECT_EQ(current.replacingItems({}), current);

    JunkCleanupItem left = makeItem(QStringLiteral("left"), C::applicationCaches, 50);
    left.isFolderGroup = true;
    // Each key is the id of an item to replace, and its list holds what is left of that item.
    const JunkCleanupScanResult result = current.replacingItems({
        {QStringLiteral("only-log"), {}},
        {QStringLiteral("folder"), {left}},
    });
    // The log was alone in its category, so the category goes with it.
    EXPECT_EQ(categoriesOf(result), (QList<C>{C::applicationCaches}));
    // The folder's 500 bytes shrink to 50, so the item of 100 now leads, and the total becomes
    // 150.
    EXPECT_EQ(idsOf(result.items), (QStringList{QStringLiteral("other"), QStringLiteral("left")}));
    EXPECT_EQ(result.reclaimableBytes, 150);
    // Replacing items is not a new scan, so the held count and the date carry over.
    EXPECT_EQ(result.excludedRunningApplicationCount, 4);
    EXPECT_EQ(result.completedAt, scanDate);
}

TEST(JunkCleanupScanResultTest, RemovingItemsKeepsCategoryAndItemOrder)
{
    // Categories and items out of the usual order stay as they are.
    const JunkCleanupScanResult current(
        {JunkCleanupCategoryResult(
             C::trash, {makeItem(QStringLiteral("t1"), C::trash, 1), makeItem(QStringLiteral("t2"), C::trash, 9)}),
         JunkCleanupCategoryResult(C::oldLogs, {makeItem(QStringLiteral("l1"), C::oldLogs, 1)}),
         JunkCleanupCategoryResult(C::applicationCaches,
                                   {makeItem(QStringLiteral("a1"), C::applicationCaches, 1),
                                    makeItem(QStringLiteral("a2"), C::applicationCaches, 2),
                                    makeItem(QStringLiteral("a3"), C::applicationCaches, 3)})},
        7, 1, scanDate);
    // The item of 1 byte stays ahead of the one of 9, which shows that removal does not sort
    // again. An id that matches nothing is passed over.
    const JunkCleanupScanResult result =
        current.removingItems({QStringLiteral("l1"), QStringLiteral("a2"), QStringLiteral("unknown")});
    EXPECT_EQ(categoriesOf(result), (QList<C>{C::trash, C::applicationCaches}));
    EXPECT_EQ(idsOf(result.items),
              (QStringList{QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("a1"), QStringLiteral("a3")}));
    // 1 + 3 once a2 is out: byte totals are worked out again, while the two counters below carry
    // over unchanged.
    EXPECT_EQ(result.categories[1].reclaimableBytes, 4);
    EXPECT_EQ(result.inspectedItemCount, 7);
    EXPECT_EQ(result.excludedRunningApplicationCount, 1);
}

TEST(JunkCleanupReceiptTest, CountsAndFreedBytesComeFromDeletedOutcomesOnly)
{
    const JunkCleanupReceipt receipt{
        {{QStringLiteral("a"), JunkCleanupOutcomeDisposition::deleted, 100, QStringLiteral("Deleted.")},
         {QStringLiteral("b"), JunkCleanupOutcomeDisposition::skipped, 50, QStringLiteral("Changed.")},
         {QStringLiteral("c"), JunkCleanupOutcomeDisposition::failed, 20, QStringLiteral("Failed.")}},
        1000,
        1100,
        scanDate,
        {}};
    // The skipped and failed outcomes carry 50 and 20 bytes, so summing every outcome would give
    // 170.
    EXPECT_EQ(receipt.deletedBytes(), 100);
    EXPECT_EQ(receipt.deletedCount(), 1);
    EXPECT_EQ(receipt.skippedCount(), 1);
    EXPECT_EQ(receipt.failedCount(), 1);
    EXPECT_EQ(receipt.deletedItemIdentifiers(), QSet<QString>{QStringLiteral("a")});
}

TEST(JunkCleanupOutcomeTest, DispositionsReadBackOnlyFromTheirExactText)
{
    for (const auto disposition : {JunkCleanupOutcomeDisposition::deleted, JunkCleanupOutcomeDisposition::skipped,
                                   JunkCleanupOutcomeDisposition::failed}) {
        EXPECT_EQ(junkCleanupOutcomeDispositionFromString(toString(disposition)), disposition);
        EXPECT_EQ(qHash(disposition, 3), qHash(toString(disposition), 3));
    }
    // The literal is needed beside the round trip above, which would still pass if writing and
    // reading changed in the same way.
    EXPECT_EQ(toString(JunkCleanupOutcomeDisposition::skipped), QStringLiteral("skipped"));
    EXPECT_EQ(junkCleanupOutcomeDispositionFromString(QStringLiteral("Deleted")), std::nullopt);
}

TEST(JunkCleanupStateTest, StatesAreEqualWhenCaseAndPayloadAre)
{
    JunkCleanupScanProgress progress{0.5, QStringLiteral("Caches"), 10, 2048, {{C::trash, 12}}};
    EXPECT_EQ(JunkCleanupState::scanning(progress), JunkCleanupState::scanning(progress));
    // Just one number inside the per-category map differs, 12 against 13, so equality has to reach
    // into the payload.
    JunkCleanupScanProgress moved = progress;
    moved.cleanableBytesByCategory[C::trash] = 13;
    EXPECT_NE(JunkCleanupState::scanning(progress), JunkCleanupState::scanning(moved));
    // Neither state is given a payload, so the case alone tells them apart.
    EXPECT_NE(JunkCleanupState::idle(), JunkCleanupState::ready());
    EXPECT_EQ(JunkCleanupState(), JunkCleanupState::idle());

    const JunkCleanupState failed = JunkCleanupState::failed(QStringLiteral("The scan failed."));
    EXPECT_EQ(failed.current(), JunkCleanupState::Case::failed);
    // A payload accessor returns null when the state is of another case, as scanProgress does
    // below. The ASSERT ends the test before the next line could dereference null.
    ASSERT_NE(failed.failureMessage(), nullptr);
    EXPECT_EQ(*failed.failureMessage(), QStringLiteral("The scan failed."));
    EXPECT_EQ(failed.scanProgress(), nullptr);
    const JunkCleanupState cleaning = JunkCleanupState::cleaning({1, 4, QStringLiteral("a.log"), 512});
    ASSERT_NE(cleaning.cleanupProgress(), nullptr);
    EXPECT_EQ(cleaning.cleanupProgress()->deletedBytes, 512);
}

} // namespace
} // namespace corvane
