/*
 * Gathers the paths where the application could still have something, drops repeats and shared
 * ones, and tests the rest for existence. The set of paths seen in that pass is used again at the
 * end, so that entries found by name alone are reported only if they were not already looked at.
 * Comparisons use standardized paths, since the bundle, the locator and the items may spell one
 * place differently. The shared places must therefore be collected before the pass, and the name
 * search must follow it.
 */
#include "tools/applications/ApplicationResidueVerifier.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "tools/applications/ApplicationNamedPlaces.h"
#include "tools/applications/ApplicationRelatedDataLocator.h"
#include "tools/applications/FolderChildren.h"
#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/applications/OwnedApplicationItem.h"

#include <QSet>

#include <algorithm>

namespace corvane {

ApplicationResidueReport ApplicationResidueVerifier::verify(const InstalledApplicationDescriptor& application,
                                                            const QList<OwnedApplicationItem>& items) const
{
    // What other applications share stays where it is and is no residue; a link among it is
    // this application's own entry and is still looked at.
    QSet<QString> sharedPlaces;
    // Counts items, not distinct paths: two shared items at one path add 2 here but one entry to
    // `sharedPlaces`.
    qint64 sharedItemCount = 0;
    for (const OwnedApplicationItem& item : items) {
        if (item.exclusivity == ApplicationExclusivityLevel::shared && !item.candidate.isSymbolicLink) {
            sharedPlaces.insert(standardizedPath(item.candidate.url));
            ++sharedItemCount;
        }
    }

    // Overlap between the three sources is expected and is removed in the loop below. With one
    // bundle identifier, no groups and items that all lie at known places, the count is 1 + 13 =
    // 14, less any place that is shared.
    QStringList places{application.bundleURL};
    const ApplicationRelatedDataLocator locator{standardizedPath(libraryRoot)};
    for (const ApplicationRelatedDataLocation& location : locator.locations(application))
        places.append(location.url);
    for (const OwnedApplicationItem& item : items)
        places.append(item.candidate.url);

    QSet<QString> seen;
    qint64 inspectedLocationCount = 0;
    QStringList remaining;
    for (const QString& place : std::as_const(places)) {
        const QString path = standardizedPath(place);
        // A shared place is skipped before it is counted, so it appears neither in
        // `inspectedLocationCount` nor in `remaining`.
        if (sharedPlaces.contains(path) || seen.contains(path))
            continue;
        seen.insert(path);
        ++inspectedLocationCount;
        if (somethingExistsAt(pathBytes(path).constData()))
            remaining.append(place);
    }
    std::sort(remaining.begin(), remaining.end());

    ApplicationResidueReport report;
    report.inspectedLocationCount = inspectedLocationCount;
    report.remainingVerifiedURLs = remaining;
    report.sharedItemCount = sharedItemCount;
    report.userLibraryCoverage = ApplicationResidueCoverage::inspected;
    // These coverages are set outright and do not depend on what the loop found.
    report.systemLibraryCoverage = ApplicationResidueCoverage::unavailable;
    report.cloudDataCoverage = ApplicationResidueCoverage::excluded;
    QList<FolderChild> groupContainers;
    const bool holdsGroupContainers =
        listFolderChildren(standardizedPath(libraryRoot) + QStringLiteral("/Group Containers"), HiddenEntries::include,
                           &groupContainers)
            == 0
        && std::any_of(groupContainers.cbegin(), groupContainers.cend(),
                       [](const FolderChild& child) { return child.isPlainDirectory(); });
    // When group identifiers are known, the locator has already turned them into places for the
    // loop, so the coverage stays `inspected`.
    if (application.applicationGroupIdentifiers.isEmpty() && holdsGroupContainers)
        report.groupContainerCoverage = ApplicationResidueCoverage::unavailable;
    for (const QString& place : application_named_places::find(standardizedPath(libraryRoot), application)) {
        const QString path = standardizedPath(place);
        // An entry such as "Caches/zoom.us" may also be an identifier's place or an item. It then
        // has its answer from the pass above and must not be listed a second time as tied by name
        // only.
        if (!seen.contains(path) && !sharedPlaces.contains(path))
            report.nameOnlyPlaces.append(path);
    }
    return report;
}

} // namespace corvane
