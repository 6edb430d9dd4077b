/*
 * Turns counts into text: the shorter overloads forward to the fuller ones, and countedNoun gets
 * its number from groupedCount.
 */
#include "platform/foundation/CountPhrase.h"

#include <QLocale>

namespace corvane {

QString groupedCount(qint64 count)
{
    return groupedCount(count, QLocale());
}

QString groupedCount(qint64 count, const QLocale& locale)
{
    QLocale grouped = locale;
    // Clears this one flag and keeps the locale's other number options.
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(qlonglong(count));
}

QString countedNoun(qint64 count, const QString& noun)
{
    return countedNoun(count, noun, noun + QStringLiteral("s"));
}

QString countedNoun(qint64 count, const QString& singular, const QString& plural)
{
    return groupedCount(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

} // namespace corvane
