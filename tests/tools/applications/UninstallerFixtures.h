/*
 * Builds the values that uninstaller tests start from: an application descriptor, file locations
 * and owned items that wrap such a location. Each builder fills a few fields and leaves the others
 * at their type's defaults, so a test sets just what it is about. Nothing here touches the disk.
 */
#pragma once

#include "tools/applications/ApplicationFileCandidate.h"
#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/applications/OwnedApplicationItem.h"

#include <QSet>
#include <QString>
#include <QUuid>

namespace corvane::uninstaller_fixtures {

inline const QString home = QStringLiteral("/home/tester");
// Must stay below home: inline variables of one header are initialized in the order of their
// definitions.
inline const QString library = home + QStringLiteral("/Library");

// The identifier also serves as display name and bundle name, so "com.a.b" lies at
// /Applications/com.a.b.app.
inline InstalledApplicationDescriptor application(const QString& bundleIdentifier, QSet<QString> related = {},
                                                  QSet<QString> groups = {})
{
    InstalledApplicationDescriptor made;
    made.bundleURL = QStringLiteral("/Applications/") + bundleIdentifier + QStringLiteral(".app");
    made.bundleIdentifier = bundleIdentifier;
    made.displayName = bundleIdentifier;
    made.relatedBundleIdentifiers = std::move(related);
    made.applicationGroupIdentifiers = std::move(groups);
    return made;
}

// A measured location with fresh identity; the volume and file identifiers are left absent.
inline ApplicationFileCandidate candidate(const QString& url, qint64 allocatedSize = 0)
{
    ApplicationFileCandidate made;
    // Random on each call, so two candidates for one url still differ by id.
    made.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    made.url = url;
    made.logicalSize = allocatedSize;
    made.allocatedSize = allocatedSize;
    return made;
}

// The flags are independent: a plain folder that holds a link is isLink false, containsLink true.
inline ApplicationFileCandidate linkCandidate(const QString& url, bool isLink, bool containsLink)
{
    ApplicationFileCandidate made = candidate(url);
    made.isSymbolicLink = isLink;
    made.containsSymbolicLink = containsLink;
    return made;
}

// An item that is recommended until a test changes it.
inline OwnedApplicationItem recommendedItem(const ApplicationFileCandidate& location, ApplicationDataCategory category,
                                            ApplicationOwnershipEvidence evidence)
{
    OwnedApplicationItem item;
    item.candidate = location;
    item.category = category;
    item.evidence = evidence;
    item.exclusivity = ApplicationExclusivityLevel::exclusive;
    item.removalSupport = ApplicationRemovalSupport::supported;
    return item;
}

} // namespace corvane::uninstaller_fixtures
