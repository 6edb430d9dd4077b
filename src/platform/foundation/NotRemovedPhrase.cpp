#include "platform/foundation/NotRemovedPhrase.h"

#include "platform/foundation/CountPhrase.h"

#include <QLocale>

namespace corvane {

QString notRemovedPhrase(qint64 count, const QStringList& reasons, const QString& noun)
{
    QString phrase = (noun.isEmpty() ? QLocale().toString(qlonglong(count)) : countedNoun(count, noun))
        + QStringLiteral(" couldn\u2019t be removed");
    QStringList distinct;
    for (const QString& reason : reasons) {
        if (!reason.isEmpty() && !distinct.contains(reason))
            distinct.append(reason);
    }
    if (!distinct.isEmpty())
        phrase += QStringLiteral(": ") + distinct.join(QLatin1Char(' '));
    return phrase;
}

} // namespace corvane
