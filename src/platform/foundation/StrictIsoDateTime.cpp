/*
 * Parses in stages that each refuse bad input: the total length, then the date and time through
 * fixedUtcDateTime, then the zone, whose offset is finally subtracted to reach UTC.
 */
#include "platform/foundation/StrictIsoDateTime.h"

#include "platform/foundation/FixedDateText.h"

namespace corvane {

std::optional<QDateTime> parseStrictIsoDateTime(QStringView text)
{
    // "YYYY-MM-DDTHH:MM:SS" is 19 characters, then "Z" or "+HH:MM".
    constexpr qsizetype dateTimeLength = 19;
    // Just 20 or 25 characters pass, which keeps the fixed indexes into the zone below in range.
    if (text.size() != dateTimeLength + 1 && text.size() != dateTimeLength + 6)
        return std::nullopt;
    const std::optional<QDateTime> local = fixedUtcDateTime(text, u'T');
    if (!local)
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
        const int offsetHours = asciiDigits(zone, 1, 2);
        const int offsetMinutes = asciiDigits(zone, 4, 2);
        if (offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (sign == u'-' ? -1 : 1);
    }
    // "10:20:30+02:00" has an offset of 7200 seconds; subtracting it gives 08:20:30 UTC.
    return local->addSecs(-offsetSeconds);
}

} // namespace corvane
