#pragma once

#include "tools/startup/BackgroundItemRecord.h"
#include "tools/startup/LoginItemRecord.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// One application's startup items, or the background items that belong to no application.
struct StartupAppGroup {
    QString id; // the app's standardized path, or unlinkedGroupId()
    QString name;
    std::optional<QUrl> applicationURL; // none for the unlinked group
    std::optional<QString> bundleIdentifier;
    std::optional<LoginItemRecord> loginItem;
    QList<BackgroundItemRecord> helpers; // user agents, shared agents, daemons; by label within each

    // The id of the group of background items without an application. Paths start with "/",
    // so no app's id is ever this.
    static QString unlinkedGroupId() { return QStringLiteral("startup-unlinked"); }

    int itemCount() const { return static_cast<int>(helpers.size()) + (loginItem ? 1 : 0); }

    bool operator==(const StartupAppGroup&) const = default;
};

} // namespace corvane
