/*
 * Measures the disk size of the locations in classified groups and assembles the sorted scan
 * result. measureClassifiedGroups flattens the groups into one work list and runs measureLocation
 * on each entry through a bounded task group. finishLeftoverScan then gathers the measured
 * locations by identifier, has makeLeftoverFinding merge each set, and sorts the findings and the
 * routed ones. Whether a location was fully counted travels as a flag until the merge, where one
 * incomplete location blocks the whole finding.
 */
#include "tools/leftovers/LeftoverMeasurement.h"

#include "disk/NativeTreeSizer.h"
#include "disk/VevirOduzDirectoryReaderError.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/leftovers/AppLeftoverScanError.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>

namespace corvane {

namespace {

// Both pointers refer into the caller's list of groups, which must stay alive and unchanged while
// the jobs run.
struct WorkItem {
    const ClassifiedGroup* group;
    const LibraryCandidate* candidate;
};

// Selectability is tested before the category, so an item of a verdict that may not be removed
// carries no ownership evidence, whatever kind of location it is.
ApplicationOwnershipEvidence itemEvidence(const LeftoverFindingAssessment& assessment, ApplicationDataCategory category)
{
    if (!assessment.isSelectable())
        return ApplicationOwnershipEvidence::none();
    if (category == ApplicationDataCategory::groupContainer)
        return ApplicationOwnershipEvidence::exactApplicationGroupIdentifier();
    return ApplicationOwnershipEvidence::exactBundleIdentifier(category);
}

ApplicationExclusivityLevel itemExclusivity(LeftoverOwnershipExclusivity exclusivity)
{
    switch (exclusivity) {
    case LeftoverOwnershipExclusivity::exclusive:
        return ApplicationExclusivityLevel::exclusive;
    case LeftoverOwnershipExclusivity::shared:
        return ApplicationExclusivityLevel::shared;
    case LeftoverOwnershipExclusivity::unknown:
        // Unknown leaves the switch and shares the final return. With no default label, a compiler
        // that checks switches can point out a case added later.
        break;
    }
    return ApplicationExclusivityLevel::unknown;
}

qint64 totalAllocated(const AppLeftoverFinding& finding)
{
    qint64 total = 0;
    // The sum saturates, so very large sizes cannot wrap to a negative total and upset the
    // ordering of findings.
    for (const OwnedApplicationItem& item : finding.items)
        total = saturatingAdd(total, item.candidate.allocatedSize);
    return total;
}

} // namespace

std::optional<MeasuredLocation> measureLocation(const LibraryCandidate& candidate, const ClassifiedGroup& group,
                                                const ApplicationLeftoverScanService& service, std::stop_token stop)
{
    throwIfStopped(stop);
    const QString path = QDir::cleanPath(candidate.url);
    const QByteArray nativePath = pathBytes(path);
    ItemAttributes attributes;
    // Only ENOENT counts as gone and yields no result. Other errors, such as a refused permission,
    // are thrown, because leaving the location out would make the finding look smaller than it is.
    if (const int error = readItemAttributes(nativePath.constData(), &attributes); error != 0) {
        if (error == ENOENT)
            return std::nullopt;
        throw VevirOduzDirectoryReaderError(nativePath, error);
    }
    // Tested before any size is taken, so the tree measurement is not started on a path already
    // seen to be a link, whose target may lie elsewhere.
    if (attributes.kind == ItemKind::symbolicLink)
        throw AppLeftoverScanError::candidateBecameSymbolicLink(path);

    ApplicationFileCandidate measured;
    // The id is random for each measurement, so scanning the same path twice gives two different
    // ids.
    measured.id = uuidText(QUuid::createUuid());
    measured.url = path;
    measured.volumeIdentifier = QString::fromStdString(attributes.identity.deviceText());
    measured.fileResourceIdentifier = QString::fromStdString(attributes.identity.inodeText());
    bool complete = true;
    if (attributes.kind == ItemKind::directory) {
        const NativeTreeSummary summary = service.treeSizer->measure(nativePath, stop);
        measured.logicalSize = summary.logicalBytes;
        measured.allocatedSize = summary.allocatedBytes;
        measured.containsSymbolicLink = summary.containsSymbolicLink;
        // Errors inside the tree do not throw. The sizes counted so far are kept and the location
        // is marked incomplete.
        complete = !summary.encounteredError;
    } else {
        measured.logicalSize = std::max<qint64>(attributes.size, 0);
        measured.allocatedSize = std::max<qint64>(attributes.allocatedSize, 0);
        // Something that is neither a directory nor a regular file, such as a socket, gets its
        // sizes but counts as incomplete, which later blocks its finding. Negative sizes are
        // raised to 0 first.
        complete = attributes.kind == ItemKind::regularFile;
    }

    OwnedApplicationItem item;
    item.candidate = std::move(measured);
    item.category = candidate.category;
    item.evidence = itemEvidence(group.assessment, candidate.category);
    item.exclusivity = itemExclusivity(group.assessment.exclusivity);
    item.removalSupport = group.assessment.removalRisk == LeftoverRemovalRisk::blocked
        ? ApplicationRemovalSupport::unsupported
        : ApplicationRemovalSupport::supported;
    return MeasuredLocation{group.identifier, group.displayName, std::move(item),
                            group.assessment, complete,          candidate.carriesOnlyTheName};
}

std::vector<MeasuredLocation> measureClassifiedGroups(const QList<ClassifiedGroup>& groups,
                                                      const AppLeftoverScanProgressHandler& progress,
                                                      const ApplicationLeftoverScanService& service,
                                                      std::stop_token stop)
{
    std::vector<WorkItem> work;
    // One flat list lets the worker limit apply across groups: a group with three locations and a
    // group with one give four jobs for the same workers.
    for (const ClassifiedGroup& group : groups) {
        for (const LibraryCandidate& candidate : group.candidates)
            work.push_back({&group, &candidate});
    }
    std::vector<MeasuredLocation> results;
    if (work.empty())
        return results;
    const int total = static_cast<int>(work.size());
    int finished = 0;
    // A limit of 0 or less is raised to 1, so there is always a worker to run the jobs.
    BoundedTaskGroup(std::max(service.workerLimit, 1))
        .forEachAsFinished(
            work.size(),
            [&](std::size_t index, std::stop_token jobStop) {
                return measureLocation(*work[index].candidate, *work[index].group, service, std::move(jobStop));
            },
            [&](std::size_t index, std::optional<MeasuredLocation> location) {
                // The counter and the results are changed without a lock, so this relies on the
                // task group delivering finished jobs one at a time. Locations that have vanished
                // are counted too: with four candidates and one gone, progress still reaches 4 of
                // 4 while three results are returned.
                ++finished;
                if (location)
                    results.push_back(std::move(*location));
                if (progress) {
                    const QString name = QFileInfo(QDir::cleanPath(work[index].candidate->url)).fileName();
                    progress({AppLeftoverScanStage::measuring(finished, total, name)});
                }
            },
            std::move(stop));
    return results;
}

AppLeftoverFinding makeLeftoverFinding(const QString& identifier, const std::vector<MeasuredLocation>& locations)
{
    AppLeftoverFinding finding;
    finding.bundleIdentifier = identifier;
    // Needs at least one location. The first one speaks for all, since measureLocation copies the
    // name and the verdict from the group without changing them.
    finding.displayName = locations.front().displayName;
    finding.assessment = locations.front().assessment;
    const bool incomplete = std::any_of(locations.cbegin(), locations.cend(),
                                        [](const MeasuredLocation& location) { return !location.isComplete; });
    // This edits the finding's own copy of the verdict. Setting the risk to blocked is what makes
    // isSelectable false; the added evidence and sentence tell the user why.
    if (incomplete) {
        finding.assessment.evidence.append(
            {LeftoverEvidenceKind::incompleteMeasurement, LeftoverEvidenceStrength::strong,
             QStringLiteral("At least one descendant could not be measured; cleanup is blocked.")});
        finding.assessment.explanation +=
            QStringLiteral(" Measurement was incomplete, so this finding cannot be selected.");
        finding.assessment.removalRisk = LeftoverRemovalRisk::blocked;
    }
    finding.measurementIsComplete = !incomplete;
    for (const MeasuredLocation& location : locations) {
        finding.items.append(location.item);
        // Remembered by item id rather than by position, because the sort below moves the items.
        if (location.carriesOnlyTheName)
            finding.nameOnlyItemIDs.insert(location.item.id());
    }
    // Locations arrive in the order their measurements finished, which varies between runs;
    // sorting by path gives a steady order.
    std::sort(
        finding.items.begin(), finding.items.end(),
        [](const OwnedApplicationItem& a, const OwnedApplicationItem& b) { return a.candidate.url < b.candidate.url; });
    return finding;
}

bool leftoverFindingPrecedes(const AppLeftoverFinding& a, const AppLeftoverFinding& b)
{
    // Selectability outranks size: a selectable finding of 1 MB comes before an unselectable one
    // of 5 GB.
    const bool aSelectable = a.assessment.isSelectable();
    if (aSelectable != b.assessment.isSelectable())
        return aSelectable;
    const qint64 aTotal = totalAllocated(a);
    const qint64 bTotal = totalAllocated(b);
    if (aTotal != bTotal)
        return aTotal > bTotal;
    return standardCompare(a.displayName, b.displayName) < 0;
}

bool routedFindingPrecedes(const RoutedLeftoverFinding& a, const RoutedLeftoverFinding& b)
{
    // Comparing the texts gives alphabetical order, not declaration order: "protected" sorts
    // before "unclassifiedLibraryData" and "userCache", though its enumerator is declared last.
    const QString aRoute = toString(a.assessment.route);
    const QString bRoute = toString(b.assessment.route);
    if (aRoute != bRoute)
        return aRoute < bRoute;
    return a.identifier < b.identifier;
}

AppLeftoverScanResult finishLeftoverScan(const std::vector<MeasuredLocation>& measured,
                                         QList<RoutedLeftoverFinding> routed, AppLeftoverScanCoverage coverage,
                                         const AppLeftoverScanProgressHandler& progress)
{
    // Locations that vanished are not in the list, so this can be lower than the number of
    // candidates that were listed.
    coverage.measuredCandidateCount = static_cast<int>(measured.size());
    coverage.incompleteMeasurementCount = static_cast<int>(std::count_if(
        measured.cbegin(), measured.cend(), [](const MeasuredLocation& location) { return !location.isComplete; }));
    if (progress)
        progress({AppLeftoverScanStage::finishing()});

    // QHash iterates in no dependable order, so the list keeps the identifiers in the order they
    // were first seen. An identifier enters it together with its first location, so each vector
    // passed to makeLeftoverFinding is non-empty.
    QList<QString> order;
    QHash<QString, std::vector<MeasuredLocation>> byIdentifier;
    for (const MeasuredLocation& location : measured) {
        if (!byIdentifier.contains(location.groupIdentifier))
            order.append(location.groupIdentifier);
        byIdentifier[location.groupIdentifier].push_back(location);
    }
    AppLeftoverScanResult result;
    for (const QString& identifier : order)
        result.findings.append(makeLeftoverFinding(identifier, byIdentifier.value(identifier)));
    // The stable sorts leave entries that compare equal in the order they already had.
    std::stable_sort(result.findings.begin(), result.findings.end(), leftoverFindingPrecedes);
    std::stable_sort(routed.begin(), routed.end(), routedFindingPrecedes);
    result.routedFindings = std::move(routed);
    result.coverage = coverage;
    return result;
}

} // namespace corvane
