#include "platform/foundation/DatabaseValues.h"

#include "platform/foundation/FixedDateText.h"
#include "platform/foundation/UuidText.h"

#include <QLocale>

namespace corvane {

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

} // namespace

QString databaseDateText(const QDateTime& date)
{
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    // Written by hand for the dates of every row; the C locale's formatter keeps the rare rest.
    if (!day.isValid() || !time.isValid() || day.year() < 1 || day.year() > 9999)
        return QLocale::c().toString(utc, dateFormat);
    struct Field {
        int value;
        int width;
        char16_t followedBy; // 0: the last field
    };
    const Field fields[] = {{day.year(), 4, u'-'},  {day.month(), 2, u'-'},   {day.day(), 2, u' '},
                            {time.hour(), 2, u':'}, {time.minute(), 2, u':'}, {time.second(), 2, u'.'},
                            {time.msec(), 3, 0}};
    QString text(23, Qt::Uninitialized);
    QChar* out = text.data();
    for (const Field& field : fields) {
        int rest = field.value;
        for (int index = field.width - 1; index >= 0; --index, rest /= 10)
            out[index] = QChar(u'0' + rest % 10);
        out += field.width;
        if (field.followedBy != 0)
            *out++ = QChar(field.followedBy);
    }
    return text;
}

std::optional<QDateTime> dateFromDatabaseText(QStringView text)
{
    // "yyyy-MM-dd HH:mm:ss" with or without ".zzz". Date and time are joined as UTC: read as a
    // local time first, a wall time that falls in a daylight-saving gap would be shifted or lost.
    if (text.size() == 19)
        return fixedUtcDateTime(text, u' ');
    if (text.size() != 23 || text.at(19) != u'.')
        return std::nullopt;
    const int millisecond = asciiDigits(text, 20, 3);
    if (millisecond < 0)
        return std::nullopt;
    return fixedUtcDateTime(text, u' ', millisecond);
}

QString databaseUuidText(const QUuid& uuid)
{
    return uuidText(uuid);
}

std::optional<QUuid> uuidFromDatabaseText(QStringView text)
{
    return uuidFromText(text);
}

} // namespace corvane
