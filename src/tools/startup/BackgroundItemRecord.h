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
    // Why the helper would turn its removal down, as the scan found it; none when it would not.
    std::optional<QString> removalRefusal;

    // The path of plistURL, standardized; selections key on it.
    QString id() const;

    // What the helper is asked to remove: the kind's text, "|" and the label as it is.
    QString removalToken() const;
    // Whether the helper would take the label as it is and the item has no removal refusal. A
    // label with blanks around it is listed, since the item still starts, but is never offered for
    // removal: the helper refuses it, and trimming it could name another item.
    bool isRemovable() const;

    bool operator==(const BackgroundItemRecord&) const = default;
};

} // namespace corvane
