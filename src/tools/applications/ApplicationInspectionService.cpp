/*
 * Measures an application's bundle and, when Library data is wanted, those of its Library places
 * that can be read, then hands the measurements to the footprint calculator. The places are
 * gathered before measuring starts, so the first progress report already carries the final total.
 * The bundle goes first and the advisories are added last. An exception on the way ends the
 * inspection without a footprint.
 */
#include "tools/applications/ApplicationInspectionService.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/ApplicationRelatedDataLocator.h"
#include "tools/applications/ApplicationUninstallPlanningError.h"

namespace corvane {

ApplicationInspectionService::ApplicationInspectionService(QString homePath,
                                                           ApplicationUninstallAdvisoryCollector advisoryCollector,
                                                           LocalApplicationFileInspector inspector,
                                                           ApplicationFootprintCalculator footprintCalculator)
    : homePath_(std::move(homePath))
    , advisoryCollector_(std::move(advisoryCollector))
    , inspector_(inspector)
    , footprintCalculator_(std::move(footprintCalculator))
{
}

ApplicationFootprint
ApplicationInspectionService::inspect(const InstalledApplicationDescriptor& application, RelatedDataScope relatedData,
                                      const std::optional<InstalledApplicationOwnershipIndex>& ownershipIndex,
                                      const Progress& progress, const std::stop_token& stop) const
{
    // Held for the whole call, progress reports included, so a progress callback must not call
    // inspect on the same service: the mutex is not recursive. Stop is checked after the wait, so
    // a request cancelled while queued does no file work.
    const std::lock_guard serial(serial_);
    if (stop.stop_requested())
        throw CancellationError();
    const auto report = [&progress](const ApplicationInspectionProgress& value) {
        if (progress)
            progress(value);
    };

    QList<ApplicationRelatedDataLocation> places;
    if (relatedData == RelatedDataScope::withLibraryData) {
        const ApplicationRelatedDataLocator locator{standardizedPath(homePath_ + QStringLiteral("/Library"))};
        for (const ApplicationRelatedDataLocation& place : locator.locations(application)) {
            ItemAttributes attributes;
            if (readItemAttributes(pathBytes(place.url).constData(), &attributes) == 0)
                places.append(place);
        }
    }

    // The extra one is the bundle. With three places the reports read 0, 1, 2 and 3 of 4, then 4
    // of 4 without a current place.
    ApplicationInspectionProgress current{
        application.displayName,      application.bundleURL, 0, static_cast<int>(places.size()) + 1, 0,
        QStringLiteral("Application")};
    report(current);
    QList<ApplicationFileCandidate> candidates{inspector_.inspect(application.bundleURL, stop)};
    // Only a bundle that is itself a link is refused; links inside it are allowed. The calculator
    // would silently leave such a bundle out of the footprint, so it is reported here.
    if (candidates.first().isSymbolicLink)
        throw ApplicationUninstallPlanningError(
            ApplicationUninstallPlanningError::Case::applicationContainsSymbolicLinks);
    current.checkedPlaces = 1;
    current.bytesFound = candidates.first().allocatedSize;
    for (const ApplicationRelatedDataLocation& place : places) {
        if (stop.stop_requested())
            throw CancellationError();
        current.currentPlace = displayName(place.category);
        report(current);
        candidates.append(inspector_.inspect(place.url, stop));
        current.checkedPlaces += 1;
        // Counts everything measured, including places the calculator may drop later, so the
        // footprint's total can be lower.
        current.bytesFound += candidates.last().allocatedSize;
    }
    current.currentPlace.reset();
    report(current);

    ApplicationFootprint footprint = footprintCalculator_.calculate(application, candidates, ownershipIndex);
    footprint.advisories = relatedData == RelatedDataScope::withLibraryData
        ? advisoryCollector_.collect(application, stop)
        : QList<ApplicationUninstallAdvisory>();
    return footprint;
}

} // namespace corvane
