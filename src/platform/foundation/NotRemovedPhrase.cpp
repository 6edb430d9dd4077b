/*
 * Builds the sentence for items a removal left behind, joining the count with the reasons that
 * distinctReasons has reduced.
 */
#include "platform/foundation/NotRemovedPhrase.h"

#include "platform/foundation/CountPhrase.h"

namespace corvane {

QString notRemovedPhrase(qint64 count, const QStringList& reasons, const QString& noun)
{
    QString phrase =
        (noun.isEmpty() ? groupedCount(count) : countedNoun(count, noun)) + QStringLiteral(" couldn\u2019t be removed");
    const QString why = distinctReasons(reasons);
    if (!why.isEmpty())
        phrase += QStringLiteral(": ") + why;
    return phrase;
}

QString distinctReasons(const QStringList& reasons)
{
    QStringList distinct;
    for (const QString& reason : reasons) {
        // Empty reasons are dropped and the comparison is exact: "Busy", "", "Busy", "In use"
        // joins to "Busy In use".
        if (!reason.isEmpty() && !distinct.contains(reason))
            distinct.append(reason);
    }
    return distinct.join(QLatin1Char(' '));
}

} // namespace corvane
