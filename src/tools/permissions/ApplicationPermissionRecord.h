#pragma once

#include "tools/permissions/ApplicationPermissionGrant.h"
#include "tools/permissions/ApplicationPermissionKind.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// One app's grant of one kind, merged from the privacy database rows that share its id.
struct ApplicationPermissionRecord {
    ApplicationPermissionKind kind = ApplicationPermissionKind::accessibility;
    QString tccService; // the database service name of the row it came from
    QString clientIdentifier; // as stored: a bundle identifier, or an executable's path
    qint64 clientType = 0; // 0: clientIdentifier is a bundle identifier; anything else: a path
    // Type 0: the client identifier; a path client: that of its enclosing bundle, if it declares one.
    std::optional<QString> bundleIdentifier;
    QString displayName;
    std::optional<QUrl> applicationURL; // the registered or enclosing application bundle
    ApplicationPermissionGrant grant = ApplicationPermissionGrant::allowed;
    std::optional<QDateTime> lastModified;

    // The kind's stored value, "|", the client type in decimal, "|", the client identifier.
    QString id() const;

    // Whether the system's reset tool can take the grant back: a bundle-identifier client whose
    // identifier is not blank. The identifier goes to the tool as an argument, so one that begins
    // with "-" (read as an option) or holds a control character is refused too.
    bool canReset() const;

    bool operator==(const ApplicationPermissionRecord&) const = default;
};

} // namespace corvane
