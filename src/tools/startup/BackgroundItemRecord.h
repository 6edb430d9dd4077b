#pragma once

#include "platform/ipc/BackgroundItemKind.h"
#include "tools/startup/BackgroundItemStatus.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// One background item: a launch agent or daemon, or a service unit of the same kind.
struct BackgroundItemRecord {
    QUrl plistURL; // standardized file URL of the file that describes the item
    QString label; // as stored, not trimmed; a unit's file name
    QString displayName;
    BackgroundItemKind kind = BackgroundItemKind::userAgent;
    BackgroundItemStatus status = BackgroundItemStatus::unavailable;
    std::optional<QString> executablePath; // as written in the file
    std::optional<QUrl> applicationURL; // the bundle the item belongs to
    std::optional<QString> bundleIdentifier;
    // Its property list says "Disabled": launchd never loads it, so it does not start at all.
    bool isDisabledByItsFile = false;
    // Why the helper would not remove this item, for an item listed all the same since it still
    // starts; empty when nothing known stands in the way.
    QString notRemovableReason;

    // The path of plistURL, standardized; selections key on it.
    QString id() const;

    // What the helper is asked to remove: the kind's text, "|" and the label as it is.
    QString removalToken() const;
    // Whether it starts at all: not when its own file turns it off, nor when the host says it is
    // off (a unit with no link in a "*.wants" folder). The one answer the rows, the counts and
    // the startup audit give.
    bool isTurnedOff() const;

    // Whether the item may be offered for removal: no reason against it and a label the helper
    // takes as it is. A label is never trimmed, since that could name another item.
    bool isRemovable() const;

    // Why the helper would refuse a label, for the user; empty for a label it takes.
    static QString labelRefusal(const QString& label);

    bool operator==(const BackgroundItemRecord&) const = default;
};

} // namespace corvane
