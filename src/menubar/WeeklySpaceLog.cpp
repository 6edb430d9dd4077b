/*
 * Records a day's free space and place sizes, and converts the log to and from its stored JSON.
 * record() works out the day and leaves early when the log already ends with it; otherwise a
 * worker measures the places, and appendWeeklySpaceEntry then reloads the log, adds the entry,
 * drops old ones and writes the whole list back. No copy of the log is kept between calls, so the
 * user defaults are the state that recordings share.
 */
#include "menubar/WeeklySpaceLog.h"

#include "access/HostFullDiskAccessChecker.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/JsonCoding.h"
#include "platform/foundation/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>

namespace corvane {

namespace {

// One bad part refuses the whole entry, and decode() then refuses the whole log, so a figure is
// never silently left out. An empty places array is valid and means that nothing was measured that
// day.
std::optional<WeeklySpaceEntry> decodeWeeklySpaceEntry(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QDateTime> day = decodeDate(object.value(QLatin1String("day")));
    const std::optional<qint64> freeBytes = decodeInt64(object.value(QLatin1String("freeBytes")));
    const QJsonValue places = object.value(QLatin1String("places"));
    if (!day || !freeBytes || !places.isArray())
        return std::nullopt;
    const QJsonArray pairs = places.toArray();
    // Names and sizes alternate, so an odd count has a name without its size; this check also
    // keeps at(index + 1) below inside the array.
    if (pairs.size() % 2 != 0)
        return std::nullopt;
    WeeklySpaceEntry entry{*day, *freeBytes, {}};
    for (qsizetype index = 0; index < pairs.size(); index += 2) {
        const std::optional<QString> name = decodeString(pairs.at(index));
        if (!name)
            return std::nullopt;
        const std::optional<WeekPlace> place = weekPlaceFromString(*name);
        const std::optional<qint64> bytes = decodeInt64(pairs.at(index + 1));
        if (!place || !bytes)
            return std::nullopt;
        entry.places.insert(place.value(), *bytes);
    }
    return entry;
}

bool endsWithDay(const QList<WeeklySpaceEntry>& entries, const QDateTime& day)
{
    return !entries.isEmpty() && entries.constLast().day == day;
}

// Steps 4 to 7 of a recording, on the GUI thread without a pause, so that two recordings can
// never both write the same day.
void appendWeeklySpaceEntry(UserDefaults& defaults, const QDateTime& today, qint64 freeBytes,
                            WeeklySpaceLog::PlaceSizes places)
{
    QList<WeeklySpaceEntry> entries = WeeklySpaceLog::load(defaults);
    // Two recordings begun before either was stored both get past the check in record(); the
    // second to finish stops here.
    if (endsWithDay(entries, today))
        return;
    entries.append({today, freeBytes, std::move(places)});
    const QDateTime oldestKept = today.addSecs(-WeeklySpaceLog::keptSeconds);
    // Strictly older: an entry exactly 35 days before today stays, one of 36 days goes.
    entries.removeIf([&oldestKept](const WeeklySpaceEntry& entry) { return entry.day < oldestKept; });
    defaults.setValue(WeeklySpaceLog::defaultsKey(), WeeklySpaceLog::encode(entries));
}

} // namespace

namespace WeeklySpaceLog {

QList<WeeklySpaceEntry> load(const UserDefaults& defaults)
{
    const std::optional<QByteArray> data = defaults.dataValue(defaultsKey());
    if (!data)
        return {};
    return decode(*data).value_or(QList<WeeklySpaceEntry>());
}

QByteArray encode(const QList<WeeklySpaceEntry>& entries)
{
    OrderedJsonArray array;
    for (const WeeklySpaceEntry& entry : entries) {
        OrderedJsonArray places;
        // A QMap runs in key order, so the pairs come in the places' declaration order: caches at
        // 5 bytes and pictures at 7 give ["caches",5,"pictures",7].
        for (auto place = entry.places.cbegin(); place != entry.places.cend(); ++place)
            places.append(QJsonValue(toString(place.key()))).append(QJsonValue(place.value()));
        array.append(OrderedJsonObject()
                         .insert(QStringLiteral("day"), encodeDate(entry.day))
                         .insert(QStringLiteral("freeBytes"), QJsonValue(entry.freeBytes))
                         .insert(QStringLiteral("places"), places));
    }
    return array.toJson();
}

std::optional<QList<WeeklySpaceEntry>> decode(const QByteArray& data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<WeeklySpaceEntry> entries;
    for (const QJsonValue& value : document.array()) {
        std::optional<WeeklySpaceEntry> entry = decodeWeeklySpaceEntry(value);
        if (!entry)
            return std::nullopt;
        entries.append(std::move(*entry));
    }
    return entries;
}

QFuture<void> record(qint64 freeBytes, const QDateTime& now, UserDefaults& defaults, const QTimeZone& calendar,
                     const QString& home, bool fullDiskAccess, const PlaceMeasuring& measure)
{
    const QDateTime today = startOfDay(now, calendar);
    if (!today.isValid() || endsWithDay(load(defaults), today))
        return QtFuture::makeReadyFuture();
    // Tied to the defaults, not to the caller: the caller going away stops nothing.
    return runInBackgroundTracked<PlaceSizes>(
        &defaults, WorkPriority::utility, [measure, home, fullDiskAccess] { return measure(home, fullDiskAccess); },
        [defaults = &defaults, today, freeBytes](PlaceSizes places) {
            // The day and the free bytes are those of the call, so a measurement that runs past
            // midnight is still stored under the day it began.
            appendWeeklySpaceEntry(*defaults, today, freeBytes, std::move(places));
        });
}

// The false passed on here is not used: the measuring function ignores that argument and asks its
// own copy of the checker, so the caller's checker need not outlive the call.
QFuture<void> record(qint64 freeBytes, const QDateTime& now, UserDefaults& defaults, const QTimeZone& calendar,
                     const HostFullDiskAccessChecker& access)
{
    // The probe reads the disk, so it waits for the worker, and for a day not yet recorded.
    return record(freeBytes, now, defaults, calendar, access.homeURL().toLocalFile(), false,
                  [access](const QString& home, bool) { return measurePlaces(home, access.hasFullDiskAccess()); });
}

QDateTime startOfDay(const QDateTime& date, const QTimeZone& calendar)
{
    if (!date.isValid())
        return {};
    // The zone comes first, as it decides the date: 23:30 UTC is 01:30 of the next day in a zone
    // two hours ahead, so the result is that next day's midnight, 22:00 UTC.
    return date.toTimeZone(calendar).date().startOfDay(calendar);
}

} // namespace WeeklySpaceLog

} // namespace corvane
