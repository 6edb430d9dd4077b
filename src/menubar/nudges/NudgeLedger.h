#pragma once

#include "menubar/nudges/NudgeKind.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <optional>

class QTimeZone;

namespace corvane {

struct Nudge;
class UserDefaults;

// What was shown when, and how often the user said "Not now": the record that keeps nudges
// rare. Days are read in a time zone the caller gives (the system's in the app), so a new day
// begins at local midnight.
struct NudgeLedger {
    QMap<QString, qint64> shownByDay; // day key to nudges shown that day, all kinds together
    QMap<QString, QDateTime> lastShown; // nudge key to its last showing
    QMap<QString, qint64> backoff; // nudge key to its spacing multiplier; absent counts as 1
    QSet<NudgeKind> disabled; // kinds the user turned off

    // Whether the nudge may be shown at now: its kind is on, fewer than two nudges were shown
    // on now's day, and its key's spacing times its back-off has passed (exactly is enough).
    bool allows(const Nudge& nudge, const QDateTime& now, const QTimeZone& zone) const;
    // Counts the showing on now's day, stamps the key, and forgets days more than a week old.
    void recordShown(const Nudge& nudge, const QDateTime& now, const QTimeZone& zone);
    // Doubles the key's spacing multiplier, up to 16.
    void notNow(const Nudge& nudge);

    // "2025-03-05": the date's day in the zone. Keys compare as text in the order of their days.
    static QString dayKey(const QDateTime& date, const QTimeZone& zone);

    // The JSON object of the four collections, dates as seconds since 2001; none when a time
    // cannot be written (an invalid date).
    std::optional<QByteArray> toJson() const;
    // None when any member is missing or of the wrong type, or a kind is unknown: a ledger is
    // read whole or not at all.
    static std::optional<NudgeLedger> fromJson(const QByteArray& json);

    bool operator==(const NudgeLedger&) const = default;
};

inline QString nudgeLedgerKey()
{
    return QStringLiteral("nudges.ledger");
}

// The stored ledger, or the empty one when none is stored or it cannot be read.
NudgeLedger loadNudgeLedger(const UserDefaults& defaults);
// Stores the ledger's JSON; when it cannot be written, what is stored stays as it was.
void storeNudgeLedger(const NudgeLedger& ledger, UserDefaults& defaults);

} // namespace corvane
