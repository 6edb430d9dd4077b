/*
 * Replaces one or two plain spaces near the end of a text with no-break spaces, leaving its length
 * and all other characters as they were. Text that does not qualify comes back unchanged.
 */
#include "ui/LastWordsTogether.h"

#include <QChar>
#include <QList>
#include <QStringView>

#include <algorithm>

namespace corvane {

namespace {

constexpr QChar noBreakSpace(0x00A0);
constexpr qsizetype longestJoinedWord = 12;

// True also for an empty word, so two spaces in a row count as a separator.
bool isSeparator(QStringView word)
{
    return std::none_of(word.begin(), word.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

QString lastWordsTogether(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    // Without a newline lastIndexOf gives -1, so the paragraph starts at 0.
    const qsizetype paragraph = QStringView(text).first(end).lastIndexOf(QLatin1Char('\n')) + 1;
    QList<qsizetype> spaces;
    for (qsizetype at = paragraph; at < end; ++at) {
        if (text.at(at) == QLatin1Char(' '))
            spaces << at;
    }
    if (spaces.size() < 2 || end - spaces.last() - 1 > longestJoinedWord)
        return text;
    QList<qsizetype> joins{spaces.last()};
    const qsizetype beforeLast = spaces.at(spaces.size() - 2);
    // In "All is · Done" the spaces are at 3, 6 and 8; 8 and 6 are joined, and the line can still
    // break at 3.
    if (isSeparator(QStringView(text).sliced(beforeLast + 1, spaces.last() - beforeLast - 1))) {
        // The line still needs a place to break before the joined words.
        if (spaces.size() < 3)
            return text;
        joins << beforeLast;
    }
    QString joined = text;
    for (const qsizetype at : joins)
        joined[at] = noBreakSpace;
    return joined;
}

} // namespace corvane
