/*
 * Compares two strings in two steps: a collator built once per thread decides first, and a plain
 * code unit comparison settles what the collator calls equal.
 */
#include "platform/foundation/StandardCompare.h"

#include <QCollator>
#include <QLocale>
#include <QString>

namespace corvane {

namespace {

QCollator makeCollator()
{
    QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setIgnorePunctuation(false);
    return collator;
}

} // namespace

const QCollator& standardCollator()
{
    // A collator must not be shared between threads; each thread keeps its own.
    thread_local const QCollator collator = makeCollator();
    return collator;
}

int standardCompare(const QString& left, const QString& right)
{
    const int collated = standardCollator().compare(left, right);
    // "File2" and "file2" collate as equal and go on to the plain comparison, where "F" (70) sorts
    // before "f" (102).
    if (collated != 0)
        return collated < 0 ? -1 : 1;
    const int plain = QString::compare(left, right, Qt::CaseSensitive);
    return plain < 0 ? -1 : (plain > 0 ? 1 : 0);
}

} // namespace corvane
