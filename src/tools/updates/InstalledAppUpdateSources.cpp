#include "tools/updates/InstalledAppUpdateSources.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/SystemLocations.h"

namespace corvane {

InstalledAppUpdateSources InstalledAppUpdateSources::standard(const SystemLocations& system, const QString& home)
{
    InstalledAppUpdateSources sources;
    sources.applicationRoots = {standardizedPath(system.applications()),
                                standardizedPath(home + QStringLiteral("/Applications"))};
    sources.libraryRoot = standardizedPath(home + QStringLiteral("/Library"));
    return sources;
}

} // namespace corvane
