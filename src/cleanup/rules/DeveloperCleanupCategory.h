#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

#include <array>
#include <optional>

namespace corvane {

// The kinds of developer and cache data the developer files engine sorts files into; each
// is governed by exactly one built-in cleanup rule. The stored value is the case's name.
enum class DeveloperCleanupCategory {
    xcodeDerivedData,
    xcodeCache,
    packageDownloadCache,
    applicationCache,
    browserCache,
    oldLogs,
    diagnostics,
    trash,
    xcodeArchive,
    simulatorData,
    deviceBackup,
    knownTemporaryResource,
};

const std::array<DeveloperCleanupCategory, 12>& allDeveloperCleanupCategories();

QString toString(DeveloperCleanupCategory category);
// Exact, case-sensitive.
std::optional<DeveloperCleanupCategory> developerCleanupCategoryFromString(QStringView text);

// The identifier of the built-in cleanup rule for the category's files.
QString ruleIdentifier(DeveloperCleanupCategory category);
QString displayName(DeveloperCleanupCategory category);
// Fixed, so one category is the same finding across scans.
QUuid findingIdentifier(DeveloperCleanupCategory category);

} // namespace corvane
