/*
 * Turns a reviewed footprint and a set of chosen item ids into a plan, or throws at the first
 * check that fails. The checks go from the application itself (its place, its recorded running
 * state, its bundle on disk) to the selection, so a caller gets one reason even when several hold.
 */
#include "tools/applications/ApplicationUninstallPlan.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/PathComponentPrefix.h"
#include "platform/fs/PathLookup.h"
#include "tools/applications/ApplicationFootprint.h"
#include "tools/applications/ApplicationUninstallPlanningError.h"
#include "tools/applications/SafeUninstallCandidate.h"

namespace corvane {

ApplicationUninstallPlan ApplicationUninstallPlan::make(const ApplicationFootprint& footprint,
                                                        const QSet<QString>& selectedItemIdentifiers,
                                                        const QDateTime& createdAt)
{
    return make(footprint, selectedItemIdentifiers, createdAt, SystemLocations::production());
}

ApplicationUninstallPlan ApplicationUninstallPlan::make(const ApplicationFootprint& footprint,
                                                        const QSet<QString>& selectedItemIdentifiers,
                                                        const QDateTime& createdAt,
                                                        const SystemLocations& systemLocations)
{
    using Error = ApplicationUninstallPlanningError;
    const InstalledApplicationDescriptor& application = footprint.application;
    const QString bundlePath = standardizedPath(application.bundleURL);

    // Both paths are standardized and split into components first, so a sibling such as
    // "/System/Applications2/X.app" does not count as lying inside the system folder.
    if (pathComponentsHavePrefix(pathComponents(standardizedPath(systemLocations.systemApplications())),
                                 pathComponents(bundlePath)))
        throw Error(Error::Case::systemApplication);
    // As recorded when the application was reviewed; the caller asks the system afresh.
    if (application.isRunning)
        throw Error(Error::Case::applicationRunning);
    if (!somethingExistsAt(pathBytes(bundlePath).constData()))
        throw Error(Error::Case::applicationBundleMissing);

    // Walking the footprint and not the id set keeps the footprint's order; an id that matches no
    // item is passed over without an error.
    QList<OwnedApplicationItem> selected;
    bool bundleSelected = false;
    for (const OwnedApplicationItem& item : footprint.items) {
        if (!selectedItemIdentifiers.contains(item.id()))
            continue;
        selected.append(item);
        bundleSelected = bundleSelected || item.category == ApplicationDataCategory::application;
    }
    // An empty selection ends here too, as does one that holds only Library data.
    if (!bundleSelected)
        throw Error(Error::Case::noSelection);

    // One unsafe item refuses the whole plan; it is not dropped from it.
    qint64 selectedBytes = 0;
    for (const OwnedApplicationItem& item : selected) {
        if (!isSafeUninstallCandidate(item, protectedHomeFolderNames()))
            throw Error(Error::Case::unsafeCandidate);
        selectedBytes = saturatingAdd(selectedBytes, item.candidate.allocatedSize);
    }

    // The fresh id makes two plans from the same input unequal.
    return {QUuid::createUuid(), application, selected,
            selectedBytes,       createdAt,   ApplicationCleanupOperation::uninstall};
}

} // namespace corvane
