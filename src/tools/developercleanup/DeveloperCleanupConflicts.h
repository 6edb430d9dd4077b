#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"

#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

class ApplicationLocator;

// The apps that must not run while the category, or one place of it, is cleaned: those its
// built-in rule names, plus the owner of the catalogue place at or above the prefix.
QSet<QString> conflictingBundleIdentifiers(DeveloperCleanupCategory category,
                                           const std::optional<QString>& relativePathPrefix);

// The first of `identifiers`, in ascending order, that runs (letter case ignored).
std::optional<QString> firstRunningBundleIdentifier(const QSet<QString>& identifiers, const QSet<QString>& running);

// The name an app is known by in sentences: "Xcode", "Simulator", else its installed bundle's
// name, else "Its app".
QString applicationName(const QString& bundleIdentifier);
QString applicationName(const QString& bundleIdentifier, const ApplicationLocator& locator);

} // namespace corvane
