/*
 * Filters measured locations down to what one application owns and adds up their sizes. Each
 * candidate passes through the ownership resolver, the link rule and the check for places already
 * taken, and what is left is judged by the exclusivity resolver. The remaining items are sorted by
 * path, then summed in total and per category. The first accepted candidate for a place wins, so
 * the order of the input list matters when two paths lead to one place.
 */
#include "tools/applications/ApplicationFootprintCalculator.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/StandardCompare.h"
#include "tools/applications/ApplicationExclusivityResolver.h"
#include "tools/applications/ApplicationFootprint.h"
#include "tools/applications/DeterministicApplicationOwnershipResolver.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

using EvidenceCase = ApplicationOwnershipEvidence::Case;

// The bundle and containers are taken whole, links inside them included; only a location
// that is itself a link is refused. Elsewhere a link anywhere keeps the place out.
bool isRefusedForLinks(const ApplicationFileCandidate& candidate, const ApplicationOwnershipEvidence& evidence)
{
    const bool takenWhole = evidence.evidenceCase == EvidenceCase::applicationBundle
        || evidence.evidenceCase == EvidenceCase::exactApplicationGroupIdentifier
        || (evidence.evidenceCase == EvidenceCase::exactBundleIdentifier
            && (evidence.category == ApplicationDataCategory::container
                || evidence.category == ApplicationDataCategory::groupContainer));
    // With a link somewhere inside, a container passes and a cache folder is refused; a container
    // that is itself a link is refused too.
    if (takenWhole)
        return candidate.containsSymbolicLink && candidate.isSymbolicLink;
    return candidate.containsSymbolicLink;
}

// One place reached by two paths has one volume and file identity.
QString placeKey(const ApplicationFileCandidate& candidate)
{
    // Volume 5 and file 42 give "5:42"; the colon keeps pairs such as 1, 23 and 12, 3 apart. Both
    // identifiers are needed, since an inode number is unique only within its volume.
    if (candidate.volumeIdentifier && candidate.fileResourceIdentifier)
        return *candidate.volumeIdentifier + QLatin1Char(':') + *candidate.fileResourceIdentifier;
    return standardizedPath(candidate.url);
}

// Bundle and group evidence have a fixed category, whatever evidence.category holds. The none case
// does not get here from calculate, which drops it first.
ApplicationDataCategory categoryOf(const ApplicationOwnershipEvidence& evidence)
{
    switch (evidence.evidenceCase) {
    case EvidenceCase::applicationBundle:
        return ApplicationDataCategory::application;
    case EvidenceCase::exactApplicationGroupIdentifier:
        return ApplicationDataCategory::groupContainer;
    case EvidenceCase::exactBundleIdentifier:
    case EvidenceCase::none:
        break;
    }
    return evidence.category;
}

} // namespace

ApplicationFootprintCalculator::ApplicationFootprintCalculator()
    : ownershipResolver_(std::make_shared<DeterministicApplicationOwnershipResolver>())
{
}

// The resolver must not be null, because calculate calls it for each candidate.
ApplicationFootprintCalculator::ApplicationFootprintCalculator(
    std::shared_ptr<const ApplicationOwnershipResolving> ownershipResolver)
    : ownershipResolver_(std::move(ownershipResolver))
{
}

ApplicationFootprint
ApplicationFootprintCalculator::calculate(const InstalledApplicationDescriptor& application,
                                          const QList<ApplicationFileCandidate>& candidates,
                                          const std::optional<InstalledApplicationOwnershipIndex>& ownershipIndex) const
{
    const ApplicationExclusivityResolver exclusivityResolver{ownershipIndex};
    QSet<QString> seenPlaces;
    QList<OwnedApplicationItem> items;
    for (const ApplicationFileCandidate& candidate : candidates) {
        const ApplicationOwnershipEvidence evidence = ownershipResolver_->evidence(candidate, application);
        if (evidence.evidenceCase == EvidenceCase::none || isRefusedForLinks(candidate, evidence))
            continue;
        // The place is recorded only after the candidate has passed the checks above, so a path
        // refused for its links does not block a later path to the same place.
        const QString key = placeKey(candidate);
        if (seenPlaces.contains(key))
            continue;
        seenPlaces.insert(key);

        ApplicationExclusivity exclusivity = exclusivityResolver.resolve(candidate, evidence, application);
        items.append({candidate, categoryOf(evidence), evidence, exclusivity.level,
                      ApplicationRemovalSupport::supported, std::move(exclusivity.otherOwners)});
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const OwnedApplicationItem& left, const OwnedApplicationItem& right) {
                         return standardCompare(left.candidate.url, right.candidate.url) < 0;
                     });

    ApplicationFootprint footprint;
    footprint.application = application;
    for (const OwnedApplicationItem& item : std::as_const(items)) {
        footprint.logicalSize = saturatingAdd(footprint.logicalSize, item.candidate.logicalSize);
        footprint.allocatedSize = saturatingAdd(footprint.allocatedSize, item.candidate.allocatedSize);
        // The first item of a category creates its entry at zero, so categories without items stay
        // out of the map. Two caches of 100 and 50 bytes and a log folder of 30 give cache 150,
        // logs 30 and a total of 180.
        qint64& categoryBytes = footprint.bytesByCategory[item.category];
        categoryBytes = saturatingAdd(categoryBytes, item.candidate.allocatedSize);
    }
    // Moved only now, because the sums above still read the list.
    footprint.items = std::move(items);
    return footprint;
}

} // namespace corvane
