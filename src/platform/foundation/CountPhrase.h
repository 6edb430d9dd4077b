#pragma once

#include <QString>
#include <QtGlobal>

class QLocale;

namespace corvane {

// "10,506": a count as every page shows it, with the locale's grouping separators even where the
// locale leaves them out by default (the C locale), so a sentence and the chip beside it agree.
QString groupedCount(qint64 count);
QString groupedCount(qint64 count, const QLocale& locale);

// "1 item", "1,204 files": the grouped count, a space and the noun, with an "s" unless the count
// is exactly 1.
QString countedNoun(qint64 count, const QString& noun);

// "1 copy", "3 copies": the same for a noun whose plural is not the noun and an "s".
QString countedNoun(qint64 count, const QString& singular, const QString& plural);

} // namespace corvane
