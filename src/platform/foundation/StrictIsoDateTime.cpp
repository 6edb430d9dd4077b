#include "platform/foundation/StrictIsoDateTime.h"

#include <QDate>
#include <QTime>

namespace corvane {

namespace {

// The value of `count` ASCII digits starting at `at`; -1 when any of them is not a digit.
int digits(QStringView text, qsizetype at, qsizetype count)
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

} // namespace

std::optional<QDateTime> parseStrictIsoDateTime(QStringView text)
{
    // "YYYY-MM-DDTHH:MM:SS" is 19 characters, then "Z" or "+HH:MM".
    constexpr qsizetype dateTimeLength = 19;
    if (text.size() != dateTimeLength + 1 && text.size() != dateTimeLength + 6)
        return std::nullopt;
    if (text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u'T' || text.at(13) != u':' || text.at(16) != u':')
        return std::nullopt;
    const int year = digits(text, 0, 4);
    const int month = digits(text, 5, 2);
    const int day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2);
    const int minute = digits(text, 14, 2);
    const int second = digits(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    int offsetSeconds = 0;
    const QStringView zone = text.mid(dateTimeLength);
    if (zone.size() == 1) {
        if (zone.at(0) != u'Z')
            return std::nullopt;
    } else {
        const char16_t sign = zone.at(0).unicode();
        if ((sign != u'+' && sign != u'-') || zone.at(3) != u':')
            return std::nullopt;
        const int offsetHours = digits(zone, 1, 2);
        const int offsetMinutes = digits(zone, 4, 2);
        if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (sign == u'-' ? -1 : 1);
    }
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

} // namespace corvane
