#pragma once

#include "menubar/nudges/NudgeAction.h"
#include "menubar/nudges/NudgeKind.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The content of one nudge card.
struct Nudge {
    NudgeKind kind = NudgeKind::storage;
    QString key; // the situation; spacing, back-off and the last showing are kept per key
    QString title;
    QString message;
    QStringList emphasis; // pieces of the message the card sets in bold
    QString actionTitle;
    NudgeAction action;
    std::optional<QString> appPath; // the bundle of the application the nudge is about

    // A nudge is identified by its key.
    const QString& id() const { return key; }

    bool operator==(const Nudge&) const = default;
};

} // namespace corvane
