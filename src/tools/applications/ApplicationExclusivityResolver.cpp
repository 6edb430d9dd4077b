/*
 * Judges whether a found item belongs to one application alone. The kind of ownership evidence
 * picks the route: bundle evidence is decided at once, while group and bundle-identifier evidence
 * leads to an identifier read from the item's path. That identifier is looked up in the index of
 * installed applications, and the owners found there, less the application itself, give the level.
 */
#include "tools/applications/ApplicationExclusivityResolver.h"

#include "cleanup/StandardizedPath.h"
#include "tools/applications/ApplicationFileCandidate.h"
#include "tools/applications/ApplicationOwnershipEvidence.h"
#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/applications/NameSuffix.h"

namespace corvane {

namespace {

// Takes the set by value because it removes the application's own identifier from it. Owners {a,
// b} seen from a give shared with {b}; {a} alone, or an empty set, gives exclusive.
ApplicationExclusivity fromOwners(QSet<QString> owners, const QString& ownBundleIdentifier)
{
    owners.remove(ownBundleIdentifier);
    if (owners.isEmpty())
        return {ApplicationExclusivityLevel::exclusive, {}};
    return {ApplicationExclusivityLevel::shared, std::move(owners)};
}

} // namespace

ApplicationExclusivity ApplicationExclusivityResolver::resolve(const ApplicationFileCandidate& candidate,
                                                               const ApplicationOwnershipEvidence& evidence,
                                                               const InstalledApplicationDescriptor& application) const
{
    using Case = ApplicationOwnershipEvidence::Case;
    switch (evidence.evidenceCase) {
    case Case::applicationBundle:
        return {ApplicationExclusivityLevel::exclusive, {}};
    case Case::none:
        return {};
    case Case::exactApplicationGroupIdentifier: {
        const std::optional<QString> group = applicationGroupIdentifier(candidate.url);
        if (!group || !ownershipIndex)
            return {};
        return fromOwners(ownershipIndex->applicationGroupOwners.value(*group), application.bundleIdentifier);
    }
    case Case::exactBundleIdentifier: {
        // Read by the place the evidence names, not the item's own category.
        const std::optional<QString> identifier = bundleIdentifier(candidate.url, evidence.category);
        // A name lacking the suffix its category requires also ends here as exclusive, with no
        // owners looked up; group evidence without an identifier stays unknown instead.
        if (!identifier || !ownershipIndex)
            return {ApplicationExclusivityLevel::exclusive, {}};
        return fromOwners(ownershipIndex->bundleOwners.value(*identifier), application.bundleIdentifier);
    }
    }
    return {};
}

std::optional<QString> ApplicationExclusivityResolver::applicationGroupIdentifier(const QString& url)
{
    const QStringList components = pathComponents(standardizedPath(url));
    // Searched from the end so that the deepest matching folder decides: /L/Group
    // Containers/g.one/Data stops at "Group Containers" and gives g.one.
    for (qsizetype index = components.size() - 1; index >= 0; --index) {
        const QString& component = components.at(index);
        if (component == QLatin1String("Group Containers") || component == QLatin1String("Application Scripts")) {
            if (index + 1 < components.size())
                return components.at(index + 1);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QString> ApplicationExclusivityResolver::bundleIdentifier(const QString& url,
                                                                        ApplicationDataCategory category)
{
    const QStringList components = pathComponents(standardizedPath(url));
    const QString name = components.isEmpty() ? QString() : components.last();
    switch (category) {
    case ApplicationDataCategory::preferences:
    case ApplicationDataCategory::launchAgent:
        return nameWithoutSuffix(name, QLatin1String(".plist"));
    case ApplicationDataCategory::savedState:
        return nameWithoutSuffix(name, QLatin1String(".savedState"));
    case ApplicationDataCategory::httpStorage:
    case ApplicationDataCategory::cookies:
        // The suffix is optional here: both a.b and a.b.binarycookies give a.b. Without the
        // fallback a bare name would give none, and resolve would not look up its owners.
        return nameWithoutSuffix(name, QLatin1String(".binarycookies")).value_or(name);
    case ApplicationDataCategory::application:
    case ApplicationDataCategory::applicationSupport:
    case ApplicationDataCategory::cache:
    case ApplicationDataCategory::container:
    case ApplicationDataCategory::groupContainer:
    case ApplicationDataCategory::webKit:
    case ApplicationDataCategory::logs:
    case ApplicationDataCategory::applicationScripts:
        break;
    }
    // The last component is used unchanged; a path without components gives an empty text, not
    // none.
    return name;
}

} // namespace corvane
