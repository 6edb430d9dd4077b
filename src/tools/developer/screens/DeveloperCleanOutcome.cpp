/*
 * Gathers the figures of a clean and words them for the page. The folder stage sets its fields
 * directly, while add() puts a receipt's figures on top of them. summaryLine() and
 * mostCommonReason() then read the totals without changing them.
 */
#include "tools/developer/screens/DeveloperCleanOutcome.h"

#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/SaturatingSum.h"

#include <QHash>

namespace corvane {

void DeveloperCleanOutcome::add(const CleanupReceiptRecord& receipt)
{
    // Added, not assigned: the bytes the folder clean freed are already in here.
    freedBytes = saturatingAdd(freedBytes, receipt.verifiedReclaimedBytes);
    deletedFiles = saturatingAdd(deletedFiles, receipt.processedItemCount);
    // Skipped and failed items both end up as left.
    leftFiles = saturatingAdd(leftFiles, saturatingAdd(receipt.skippedItemCount, receipt.failedItemCount));
}

QString DeveloperCleanOutcome::summaryLine() const
{
    QStringList phrases;
    if (cleanedPlaces >= 1)
        phrases << countedNoun(cleanedPlaces, QStringLiteral("place")) + QStringLiteral(" cleaned");
    if (deletedFiles > 0)
        phrases << countedNoun(deletedFiles, QStringLiteral("file")) + QStringLiteral(" deleted");
    // Files and reasons share one figure: 3 left files and 2 reasons read "5 left in place".
    const qint64 left = saturatingAdd(leftFiles, qint64(leftReasons.size()));
    if (left > 0)
        phrases << groupedCount(left) + QStringLiteral(" left in place");
    // Said, not counted as nothing: the user ticked it, and something else took it first.
    if (alreadyGonePlaces >= 1)
        phrases << groupedCount(alreadyGonePlaces)
                + (alreadyGonePlaces == 1 ? QStringLiteral(" ticked place was already gone")
                                          : QStringLiteral(" ticked places were already gone"));
    if (phrases.isEmpty())
        return QStringLiteral("\u00B7 nothing needed cleaning");
    return QStringLiteral("\u00B7 ") + phrases.join(QStringLiteral(", "));
}

std::optional<QString> DeveloperCleanOutcome::mostCommonReason() const
{
    QHash<QString, int> tally;
    for (const QString& reason : leftReasons)
        ++tally[reason];
    std::optional<QString> most;
    int count = 0;
    // Walks the list, not the hash, whose order is unspecified. With the strict comparison, the
    // reasons A, B, B, A give A, as B's equal tally of 2 cannot displace it.
    for (const QString& reason : leftReasons) {
        if (tally.value(reason) > count) {
            most = reason;
            count = tally.value(reason);
        }
    }
    return most;
}

QString filesDeletedCaption(qint64 totalItemCount)
{
    return QStringLiteral("of ") + groupedCount(totalItemCount) + QStringLiteral(" files deleted");
}

} // namespace corvane
