/*
 * Decides whether a nudge may be shown and keeps the record that decision rests on. allows() only
 * reads the record; recordShown() has to follow a showing for the daily count and the spacing to
 * advance, and notNow() lengthens later waits without touching either. The record is stored as one
 * JSON object, and the decoding helpers give none at the first bad element, so one bad entry costs
 * the whole ledger. Loading then starts from an empty one.
 */
#include "menubar/nudges/NudgeLedger.h"

#include "menubar/nudges/Nudge.h"
#include "platform/foundation/JsonCoding.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UserDefaults.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace corvane {

namespace {

constexpr qint64 nudgesPerDay = 2;
constexpr qint64 largestBackoff = 16;
// Seven days; recordShown() goes back this far from now to find the oldest day it keeps.
constexpr qint64 shownDaysKeptSeconds = 604'800;

QString shownByDayMember()
{
    return QStringLiteral("shownByDay");
}
QString lastShownMember()
{
    return QStringLiteral("lastShown");
}
QString backoffMember()
{
    return QStringLiteral("backoff");
}
QString disabledMember()
{
    return QStringLiteral("disabled");
}

QJsonObject ledgerCountsJson(const QMap<QString, qint64>& counts)
{
    QJsonObject object;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        object.insert(it.key(), QJsonValue(it.value()));
    return object;
}

// Serves both the day counts and the back-offs. A missing member arrives as an undefined value,
// which is not an object, so it fails the first test too.
std::optional<QMap<QString, qint64>> ledgerCountsFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    QMap<QString, qint64> counts;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const std::optional<qint64> count = decodeInt64(it.value());
        if (!count)
            return std::nullopt;
        counts.insert(it.key(), *count);
    }
    return counts;
}

std::optional<QMap<QString, QDateTime>> ledgerDatesFromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    QMap<QString, QDateTime> dates;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        std::optional<QDateTime> date = decodeDate(it.value());
        if (!date)
            return std::nullopt;
        dates.insert(it.key(), *date);
    }
    return dates;
}

// A kind listed twice collapses into one entry, while a single unknown text rejects the list.
std::optional<QSet<NudgeKind>> ledgerKindsFromJson(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QSet<NudgeKind> kinds;
    const QJsonArray array = value.toArray();
    for (const QJsonValue& element : array) {
        if (!element.isString())
            return std::nullopt;
        const std::optional<NudgeKind> kind = nudgeKindFromString(element.toString());
        if (!kind)
            return std::nullopt;
        kinds.insert(*kind);
    }
    return kinds;
}

} // namespace

bool NudgeLedger::allows(const Nudge& nudge, const QDateTime& now, const QTimeZone& zone) const
{
    if (disabled.contains(nudge.kind))
        return false;
    // The count covers all kinds together, so one storage and one Trash nudge today leave no room
    // for a memory nudge.
    const auto today = shownByDay.constFind(dayKey(now, zone));
    if (today != shownByDay.cend() && *today >= nudgesPerDay)
        return false;
    const auto last = lastShown.constFind(nudge.key);
    if (last == lastShown.cend())
        return true;
    // A memory key with back-off 4 waits 21,600 × 4 = 86,400 s.
    const double requiredSeconds =
        nudgeBaseSpacingSeconds(nudge.kind) * static_cast<double>(backoff.value(nudge.key, 1));
    // Both times are taken as milliseconds since the epoch, so the zone plays no part in the wait.
    // A last showing later than now gives a negative span, which refuses the nudge.
    const double elapsedSeconds =
        static_cast<double>(saturatingSubtract(now.toMSecsSinceEpoch(), last->toMSecsSinceEpoch())) / 1000.0;
    return elapsedSeconds >= requiredSeconds;
}

void NudgeLedger::recordShown(const Nudge& nudge, const QDateTime& now, const QTimeZone& zone)
{
    // operator[] starts a new day at 0. The reference is finished with before removeIf() below may
    // erase entries.
    qint64& count = shownByDay[dayKey(now, zone)];
    count = saturatingAdd(count, 1);
    lastShown.insert(nudge.key, now);
    const QString cutOff = dayKey(now.addSecs(-shownDaysKeptSeconds), zone);
    // The cut-off day itself stays: for a showing on the 12th, the 5th is kept and the 4th goes.
    shownByDay.removeIf([&cutOff](const auto& entry) { return entry.key() < cutOff; });
}

void NudgeLedger::notNow(const Nudge& nudge)
{
    const qint64 current = backoff.value(nudge.key, 1);
    // Steps through 1, 2, 4, 8 and 16. Testing against half the limit before doubling makes 8 land
    // on 16 and keeps 16 there.
    backoff.insert(nudge.key, current >= largestBackoff / 2 ? largestBackoff : saturatingAdd(current, current));
}

QString NudgeLedger::dayKey(const QDateTime& date, const QTimeZone& zone)
{
    // An invalid date has no components; each reads as 0.
    const QDate day = date.isValid() ? date.toTimeZone(zone).date() : QDate();
    // The zero padding is what makes text order match day order: month 09 sorts before 10, while a
    // bare 9 would sort after it.
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

std::optional<QByteArray> NudgeLedger::toJson() const
{
    QJsonObject dates;
    for (auto it = lastShown.cbegin(); it != lastShown.cend(); ++it) {
        const QJsonValue seconds = encodeDate(it.value());
        // Inserting an undefined value would leave the key out of the object, and its spacing
        // would be lost on the next load, so the whole encoding gives up instead.
        if (seconds.isUndefined())
            return std::nullopt;
        dates.insert(it.key(), seconds);
    }
    QJsonArray kinds;
    // Walks the kinds in declaration order rather than the set, whose own order is not fixed, so
    // equal sets are written alike.
    for (const NudgeKind kind : allNudgeKinds()) {
        if (disabled.contains(kind))
            kinds.append(toString(kind));
    }
    QJsonObject object;
    object.insert(shownByDayMember(), ledgerCountsJson(shownByDay));
    object.insert(lastShownMember(), dates);
    object.insert(backoffMember(), ledgerCountsJson(backoff));
    object.insert(disabledMember(), kinds);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<NudgeLedger> NudgeLedger::fromJson(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    auto shownByDay = ledgerCountsFromJson(object.value(shownByDayMember()));
    auto lastShown = ledgerDatesFromJson(object.value(lastShownMember()));
    auto backoff = ledgerCountsFromJson(object.value(backoffMember()));
    auto disabled = ledgerKindsFromJson(object.value(disabledMember()));
    if (!shownByDay || !lastShown || !backoff || !disabled)
        return std::nullopt;
    // The members are filled by position, so this order must follow their declaration. shownByDay
    // and backoff have the same type, and swapping them would still compile.
    return NudgeLedger{std::move(*shownByDay), std::move(*lastShown), std::move(*backoff), std::move(*disabled)};
}

NudgeLedger loadNudgeLedger(const UserDefaults& defaults)
{
    const std::optional<QByteArray> data = defaults.dataValue(nudgeLedgerKey());
    if (!data)
        return {};
    return NudgeLedger::fromJson(*data).value_or(NudgeLedger{});
}

void storeNudgeLedger(const NudgeLedger& ledger, UserDefaults& defaults)
{
    if (const std::optional<QByteArray> json = ledger.toJson())
        defaults.setValue(nudgeLedgerKey(), *json);
}

} // namespace corvane
