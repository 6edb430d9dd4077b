/*
 * Reads fixed-width date text by position: separators are checked first, then each digit field,
 * then whether the date and time exist.
 */
#include "platform/foundation/FixedDateText.h"

#include <QDate>
#include <QTime>

namespace corvane {

// The caller makes sure that at + count stays within the text, and keeps count small enough for an
// int: 9 digits fit, 10 may not.
int asciiDigits(QStringView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype index = at; index < at + count; ++index) {
        const char16_t character = text.at(index).unicode();
        if (character < u'0' || character > u'9')
            return -1;
        value = value * 10 + (character - u'0');
    }
    return value;
}

std::optional<QDateTime> fixedUtcDateTime(QStringView text, char16_t separator, int millisecond)
{
    constexpr qsizetype length = 19;
    if (text.size() < length || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != separator
        || text.at(13) != u':' || text.at(16) != u':')
        return std::nullopt;
    const int year = asciiDigits(text, 0, 4);
    const int month = asciiDigits(text, 5, 2);
    const int day = asciiDigits(text, 8, 2);
    const int hour = asciiDigits(text, 11, 2);
    const int minute = asciiDigits(text, 14, 2);
    const int second = asciiDigits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // Digits alone do not make a date: 2023-02-30 passes the checks above and is refused here, as
    // is a time of 24:00:00.
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace corvane
