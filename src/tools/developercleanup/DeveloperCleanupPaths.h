#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "tools/developercleanup/DeveloperCleanupBreakdownDescriptor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The pure path operations of the developer categories: which category a file falls in, which
// breakdown place it belongs to and which app owns it. They read the quick-scan catalogue and
// nothing on disk. Components compare lowercased and in composed form, so a name typed in
// another case or decomposed matches; results keep the path's own spelling.
namespace corvane::DeveloperCleanupPaths {

// The category of the file at the absolute path, or none. Logs, crash reports, archives,
// simulator data and backups count only from a minimum age, which needs a modification date.
std::optional<DeveloperCleanupCategory>
classify(const QString& absolutePath, const std::optional<QDateTime>& modificationDate, const QDateTime& now);
// The same over the path's components already lowercased and composed ("/" first), for a
// walk that keeps them from folder to folder.
std::optional<DeveloperCleanupCategory> classifyComponents(const QStringList& foldedComponents,
                                                           const std::optional<QDateTime>& modificationDate,
                                                           const QDateTime& now);

// The steps of `classify`, for a walk that settles the rule once per folder: the category of
// the first rule whose places lie on the path, before its minimum age is looked at.
std::optional<DeveloperCleanupCategory> matchedCategory(const QStringList& foldedComponents);
// Logs 14 days, crash reports 7, archives, simulator data and backups 30; none for the rest.
std::optional<qint64> minimumAgeSeconds(DeveloperCleanupCategory category);
// Whether a file of the category with this date counts: always without a minimum age, else
// only with a date at least that old.
bool isOldEnough(DeveloperCleanupCategory category, const std::optional<QDateTime>& modificationDate,
                 const QDateTime& now);
// Whether a name, folded, ends one of the places the rules look for; a file with any other
// name is classified exactly as its folder's path.
bool mayEndARulePlace(const QString& foldedName);

// Whether the verified cleanup's built-in rule for the category refuses an item on this path
// (lowercased, composed components, "/" first): its disallowed patterns keep user folders such
// as an app's Documents and the simulator device registry. A scan leaves such files out, so it
// never offers what the clean keeps. The folder categories are judged by the folder cleanup
// and are never refused here.
bool isKeptByRule(DeveloperCleanupCategory category, const QStringList& foldedComponents);
// Whether a file of this folded name in a folder the rule does not refuse may still be refused
// for its own name; only then is the full test worth making.
bool ruleMayKeepName(DeveloperCleanupCategory category, const QString& foldedName);

// The breakdown place of the file. `rootComponents` are the scan root's ("/" first); the
// fallback is the file's parent folder, so a folder's own place is asked with a child path.
DeveloperCleanupBreakdownDescriptor breakdownDescriptor(const QString& absolutePath, const QStringList& rootComponents,
                                                        DeveloperCleanupCategory category);
// The same over the components below the root as written.
DeveloperCleanupBreakdownDescriptor breakdownDescriptorOfRelative(const QStringList& relativeComponents,
                                                                  DeveloperCleanupCategory category);

// The bundle identifier of the app owning the place, from the longest catalogue row of the
// category that names an owner and lies on the path.
std::optional<QString> ownerBundleIdentifier(const QString& absolutePath, DeveloperCleanupCategory category);
std::optional<QString> ownerBundleIdentifierOfComponents(const QStringList& foldedComponents,
                                                         DeveloperCleanupCategory category);

// "MyApp" for "MyApp-abcdefghijklmnop"; any name without a 12-or-more letter-and-digit tail
// after its last dash, or with nothing before it, is returned whole.
QString derivedDataProjectName(const QString& folderName);

// A component as the operations compare it: lowercased, then composed.
QString foldedComponent(const QString& component);
QStringList foldedComponents(const QStringList& components);

} // namespace corvane::DeveloperCleanupPaths
