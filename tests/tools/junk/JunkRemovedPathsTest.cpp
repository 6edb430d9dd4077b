#include "tools/junk/JunkRemovedPaths.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

JunkCleanupItem itemAt(const QString& id, const QString& url, bool folderGroup = false)
{
    JunkCleanupItem item;
    item.id = id;
    item.url = url;
    item.isFolderGroup = folderGroup;
    return item;
}

const QList<JunkCleanupItem> cleaned{
    itemAt(QStringLiteral("file"), QStringLiteral("/h/Library/Caches/a/file.db")),
    itemAt(QStringLiteral("group"), QStringLiteral("/h/Library/Caches/b"), true),
    itemAt(QStringLiteral("skipped"), QStringLiteral("/h/Library/Logs/skipped.log")),
    itemAt(QStringLiteral("failed"), QStringLiteral("/h/Library/Logs/failed.log")),
    itemAt(QStringLiteral("partly"), QStringLiteral("/h/Library/Caches/c"), true),
};

TEST(JunkRemovedPaths, OnlyWhatWasDeletedWithNothingLeftIsAnnounced)
{
    JunkCleanupReceipt receipt;
    using D = JunkCleanupOutcomeDisposition;
    receipt.outcomes = {{QStringLiteral("file"), D::deleted, 10, {}},
                        {QStringLiteral("group"), D::deleted, 20, {}},
                        {QStringLiteral("skipped"), D::skipped, 0, QStringLiteral("It changed.")},
                        {QStringLiteral("failed"), D::failed, 0, QStringLiteral("It could not be removed.")},
                        {QStringLiteral("partly"), D::deleted, 5, {}},
                        // An outcome of an item the clean was not given names nothing.
                        {QStringLiteral("unknown"), D::deleted, 5, {}}};
    receipt.remainingAfterCleanup.insert(QStringLiteral("group"), {});
    receipt.remainingAfterCleanup.insert(QStringLiteral("partly"),
                                         {itemAt(QStringLiteral("left"), QStringLiteral("/h/Library/Caches/c/left"))});

    const RemovedPaths removed = junkRemovedPaths(receipt, cleaned);

    EXPECT_EQ(removed.paths(), QSet<QString>{QStringLiteral("/h/Library/Caches/a/file.db")});
    // The folder of a group cleaned through stays, emptied.
    EXPECT_EQ(removed.emptiedFolders(), QSet<QString>{QStringLiteral("/h/Library/Caches/b")});
}

TEST(JunkRemovedPaths, AResultLosesTheItemsAtOrBelowWhatWentAndAFolderGroupWhoseFolderWasEmptied)
{
    RemovedPaths removed({QStringLiteral("/h/Library/Caches/a")});
    removed.addContentsOf(QStringLiteral("/h/Library/Caches/b"));
    const JunkCleanupScanResult result(
        {JunkCleanupCategoryResult(JunkCleanupCategory::applicationCaches, cleaned.mid(0, 2) + cleaned.mid(4)),
         JunkCleanupCategoryResult(JunkCleanupCategory::oldLogs, cleaned.mid(2, 2))},
        5, 0, {});

    EXPECT_EQ(junkItemsRemovedElsewhere(result, removed),
              (QSet<QString>{QStringLiteral("file"), QStringLiteral("group")}));
    EXPECT_TRUE(junkItemsRemovedElsewhere(result, RemovedPaths()).isEmpty());
}

} // namespace
} // namespace corvane
