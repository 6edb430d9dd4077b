/*
 * Turns the counts and bytes of a cut-short removal into a cleanup report whose title has one of
 * three wordings: Trash only, deletion only or both.
 */
#include "app/shell/InterruptedRemovalReport.h"

#include "platform/foundation/CountPhrase.h"

#include <QString>

namespace corvane {

namespace {

QString items(int count)
{
    return countedNoun(count, QStringLiteral("item"));
}

} // namespace

std::optional<CleanupReport> interruptedRemovalReport(const InterruptedRemovalSweep::CutShortRemovals& removed)
{
    // The counts alone decide: bytes without an item give no report.
    if (removed.movedToTrash <= 0 && removed.deleted <= 0)
        return std::nullopt;
    QString title;
    if (removed.deleted <= 0)
        title = QStringLiteral("A removal was cut short: %1 had gone to the Trash").arg(items(removed.movedToTrash));
    else if (removed.movedToTrash <= 0)
        title = QStringLiteral("A removal was cut short: %1 had been deleted").arg(items(removed.deleted));
    else
        title = QStringLiteral("A removal was cut short: %1 had gone to the Trash and %2 had been deleted")
                    .arg(items(removed.movedToTrash), items(removed.deleted));
    CleanupReport report;
    report.title = title;
    // The first count is widened before adding, so the sum is taken in 64 bits: 3 in the Trash and
    // 2 deleted give 5.
    report.itemCount = qint64(removed.movedToTrash) + removed.deleted;
    report.bytes = removed.movedToTrashBytes + removed.deletedBytes;
    // What went to the Trash can still be put back; only the rest is gone for good.
    report.permanentlyDeletedBytes = removed.deletedBytes;
    return report;
}

} // namespace corvane
