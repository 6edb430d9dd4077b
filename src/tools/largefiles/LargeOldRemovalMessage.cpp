/*
 * Words the result of a removal from the count, the failure lines and the kind of removal, keeping
 * no state.
 */
#include "tools/largefiles/LargeOldRemovalMessage.h"

#include "platform/foundation/CountPhrase.h"

namespace corvane {

QString largeOldFileCountText(qint64 count)
{
    return countedNoun(count, QStringLiteral("file"), QStringLiteral("files"));
}

QString largeOldRemovalMessage(qint64 removedCount, const QStringList& failures, bool permanently)
{
    const QString lines = failures.join(QLatin1Char('\n'));
    // Only failures with nothing removed drop the opening sentence; zero removed and no failures
    // still gives "Moved 0 files to the Trash."
    if (!failures.isEmpty() && removedCount == 0)
        return lines;
    const QString removed = (permanently ? QStringLiteral("Deleted ") : QStringLiteral("Moved "))
        + largeOldFileCountText(removedCount) + (permanently ? QString() : QStringLiteral(" to the Trash"));
    if (failures.isEmpty())
        return removed + QLatin1Char('.');
    return removed + QStringLiteral(". ") + groupedCount(failures.size()) + QStringLiteral(" couldn’t be removed:\n")
        + lines;
}

} // namespace corvane
