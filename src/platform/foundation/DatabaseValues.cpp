#include "platform/foundation/DatabaseValues.h"

#include "platform/foundation/UuidText.h"

#include <QLocale>

namespace corvane {

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

} // namespace

QString databaseDateText(const QDateTime& date)
{
    // The C locale keeps the digits ASCII whatever the user's language.
    return QLocale::c().toString(date.toUTC(), dateFormat);
}

std::optional<QDateTime> dateFromDatabaseText(QStringView text)
{
    // Date and time are read apart and joined as UTC: read as a local time first, a wall
    // time that falls in a daylight-saving gap would be shifted or lost.
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space < 0)
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(space).toString(), QStringLiteral("yyyy-MM-dd"));
    const QString timeText = text.mid(space + 1).toString();
    QTime time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss.zzz"));
    if (!time.isValid())
        time = QTime::fromString(timeText, QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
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
