/*
 * Words the skipped part of a move as one text: a count, then the first reasons on lines of their
 * own.
 */
#include "tools/veviroduz/VevirOduzMoveReceipt.h"

#include "platform/foundation/CountPhrase.h"

namespace corvane {

std::optional<QString> VevirOduzMoveReceipt::skippedSummary() const
{
    if (skippedItemCount < 1)
        return std::nullopt;
    QString summary = countedNoun(skippedItemCount, QStringLiteral("item was"), QStringLiteral("items were"))
        + QStringLiteral(" left alone");
    if (skippedReasons.isEmpty())
        return summary + QLatin1Char('.');

    constexpr qsizetype shownReasons = 3;
    summary += QStringLiteral(":\n") + skippedReasons.mid(0, shownReasons).join(QLatin1Char('\n'));
    // Five reasons show three and "…and 2 more"; exactly three add no such line. The rest is
    // counted from the reasons, not from `skippedItemCount`.
    if (skippedReasons.size() > shownReasons)
        summary +=
            QStringLiteral("\n…and ") + groupedCount(skippedReasons.size() - shownReasons) + QStringLiteral(" more");
    return summary;
}

} // namespace corvane
