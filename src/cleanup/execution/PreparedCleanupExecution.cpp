/*
 * Pairs a cleanup draft with the inventory records and folder grants behind it, or throws without
 * returning a partial result. The checked function first proves that the records and the planned
 * items name the same things, then indexes the grants by identifier, then joins each record to its
 * grant. When several things are wrong, that order decides which error the caller gets: an item
 * mismatch is reported before a duplicate or absent grant.
 */
#include "cleanup/execution/PreparedCleanupExecution.h"

#include "cleanup/execution/PreparedCleanupExecutionError.h"

#include <QHash>
#include <QSet>

namespace corvane {

namespace {

using ExecutionError = PreparedCleanupExecutionError;

// Canonically equivalent spellings of one identifier are the same identifier.
QString preparedIdentifierKey(const QString& identifier)
{
    // An é stored as one code point and an e followed by a combining accent give the same key
    // here, so they match and also count as duplicates of each other.
    return identifier.normalized(QString::NormalizationForm_C);
}

void requireSameItemSet(const PreparedCleanupTransaction& draft, const std::vector<FileInventoryRecord>& records)
{
    // Duplicates are refused while the sets are built because a set hides them: records A, A
    // against a plan of A would otherwise compare equal.
    QSet<QString> recordIdentifiers;
    for (const FileInventoryRecord& record : records) {
        const QString key = preparedIdentifierKey(record.id);
        if (recordIdentifiers.contains(key))
            throw ExecutionError(ExecutionError::Case::itemSetMismatch);
        recordIdentifiers.insert(key);
    }
    QSet<QString> plannedIdentifiers;
    for (const RecoveryVaultItemRecord& item : draft.items) {
        const QString key = preparedIdentifierKey(item.inventoryRecordIdentifier);
        if (plannedIdentifiers.contains(key))
            throw ExecutionError(ExecutionError::Case::itemSetMismatch);
        plannedIdentifiers.insert(key);
    }
    if (recordIdentifiers != plannedIdentifiers)
        throw ExecutionError(ExecutionError::Case::itemSetMismatch);
    // Matching identifiers are not enough; a record from another scan than the transaction's is
    // refused too.
    for (const FileInventoryRecord& record : records)
        if (record.scanIdentifier != draft.transaction.scanIdentifier)
            throw ExecutionError(ExecutionError::Case::itemSetMismatch);
}

QHash<QUuid, AuthorizedScanRoot> indexedRoots(const QList<AuthorizedScanRoot>& roots)
{
    QHash<QUuid, AuthorizedScanRoot> index;
    for (const AuthorizedScanRoot& root : roots) {
        // Even an identical second copy is refused: the set must name each folder once.
        if (index.contains(root.id))
            throw ExecutionError(ExecutionError::Case::duplicateAuthorization);
        index.insert(root.id, root);
    }
    return index;
}

} // namespace

PreparedCleanupExecution PreparedCleanupExecution::checked(const PreparedCleanupTransaction& draft,
                                                           const std::vector<FileInventoryRecord>& records,
                                                           const QList<AuthorizedScanRoot>& roots)
{
    requireSameItemSet(draft, records);
    const QHash<QUuid, AuthorizedScanRoot> rootsById = indexedRoots(roots);

    PreparedCleanupExecution execution{draft, {}};
    execution.items.reserve(records.size());
    for (const FileInventoryRecord& record : records) {
        // Several records may share one grant, and grants that no record uses are ignored.
        const auto root = rootsById.constFind(record.authorizedRootIdentifier);
        if (root == rootsById.constEnd())
            throw ExecutionError(ExecutionError::Case::authorizationUnavailable);
        execution.items.push_back(CleanupExecutionItem{record, *root});
    }
    return execution;
}

} // namespace corvane
