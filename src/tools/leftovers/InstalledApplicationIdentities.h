#pragma once

#include "tools/leftovers/InstalledApplicationIdentity.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

namespace corvane {

class SystemLocations;
class VevirOduzDirectoryReading;

// (completed, total, the bundle just inspected): reports made in order on the collecting thread.
using ApplicationDiscoveryProgress =
    std::function<void(int completed, int total, const std::optional<QString>& currentName)>;
using RunningBundleIdentifiers = std::function<QSet<QString>()>;

// Walks every root deeply (packages not entered, hidden entries skipped, places that cannot be
// read counted as denied), then reads each application bundle found. Throws CancellationError
// only; checks `stop` at each root, every 64 entries of a walk and before each bundle.
InstalledApplicationIdentitySnapshot collectInstalledApplicationIdentities(
    const QStringList& roots, const RunningBundleIdentifiers& runningBundleIdentifiers,
    const ApplicationDiscoveryProgress& progress, std::stop_token stop, const VevirOduzDirectoryReading& reader);

// The bundle's identifier with its embedded components' and its name; none when the bundle
// cannot be opened or its identifier is not plausible.
std::optional<InstalledApplicationIdentity> readApplicationIdentity(const QString& bundlePath,
                                                                    const VevirOduzDirectoryReading& reader);

// The plausible identifiers of the bundles under the six component folders of "Contents". A
// component inside a component is found only when the outer one has no plausible identifier.
QSet<QString> embeddedComponentIdentifiers(const QString& bundlePath, const VevirOduzDirectoryReading& reader);

// Holds a ".", no "/", and neither begins nor ends with ".".
bool isPlausibleBundleIdentifier(const QString& text);

// "path|modification date|names of the .app entries": cheap enough to ask before every scan.
QString applicationRootFingerprint(const QString& root, const VevirOduzDirectoryReading& reader);
QString applicationInventoryFingerprint(const QStringList& roots, const VevirOduzDirectoryReading& reader);

// The system's applications folder, the user's, the system's own applications and its core
// services, in that order.
QStringList defaultApplicationRoots();
QStringList defaultApplicationRoots(const SystemLocations& locations, const QString& homePath);

// The bundle identifiers of the applications running now; empty when they cannot be read.
QSet<QString> runningApplicationBundleIdentifiers();

} // namespace corvane
