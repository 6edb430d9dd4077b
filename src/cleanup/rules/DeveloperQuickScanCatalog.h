#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::DeveloperQuickScanCatalog {

// One well-known developer or cache place below the home folder.
struct Location {
    QString relativePath; // "/"-separated, no leading or trailing "/"
    QString displayName;
    DeveloperCleanupCategory category = DeveloperCleanupCategory::xcodeDerivedData;
    std::optional<QString> ownerBundleIdentifier;

    bool operator==(const Location&) const = default;
};

// The 58 places, in the order the quick scan walks them (the order also decides which
// package-cache place wins when several match one file). Built once, never changed.
const QList<Location>& locations();

} // namespace corvane::DeveloperQuickScanCatalog
