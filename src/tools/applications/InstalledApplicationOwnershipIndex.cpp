#include "tools/applications/InstalledApplicationOwnershipIndex.h"

#include "tools/applications/InstalledApplicationDescriptor.h"

namespace corvane {

InstalledApplicationOwnershipIndex::InstalledApplicationOwnershipIndex(
    const QList<InstalledApplicationDescriptor>& applications)
{
    // Two installed copies with one bundle identifier land in the same set: one owner.
    for (const InstalledApplicationDescriptor& application : applications) {
        bundleOwners[application.bundleIdentifier].insert(application.bundleIdentifier);
        for (const QString& related : application.relatedBundleIdentifiers)
            bundleOwners[related].insert(application.bundleIdentifier);
        for (const QString& group : application.applicationGroupIdentifiers)
            applicationGroupOwners[group].insert(application.bundleIdentifier);
    }
}

} // namespace corvane
