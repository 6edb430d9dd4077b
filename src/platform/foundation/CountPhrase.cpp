#include "platform/foundation/CountPhrase.h"

#include <QLocale>

namespace corvane {

QString countedNoun(qint64 count, const QString& noun)
{
    return QLocale().toString(qlonglong(count)) + QLatin1Char(' ') + noun
        + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace corvane
