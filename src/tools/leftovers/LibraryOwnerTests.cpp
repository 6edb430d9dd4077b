/*
 * Works out which Library identifiers still belong to software that is present. The evidence is
 * gathered in stages: the snapshot's identifiers, the names of installed applications, the groups
 * their signatures carry, and last the creators named in container metadata, which are tested
 * against everything found before. Signatures are read only for applications that a comparison of
 * identifiers or vendors first links to a candidate group.
 */
#include "tools/leftovers/LibraryOwnerTests.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/leftovers/ContainerMetadata.h"
#include "tools/leftovers/LeftoverIdentifierRules.h"

#include <algorithm>
#include <optional>

namespace corvane {

namespace {

// Only a filter that decides whose signature gets read; a match proves no ownership. Either side
// may be the longer one, so application "org.example.editor" is linked to group
// "org.example.editor.shared" and the other way round. Failing that, a shared vendor prefix is
// enough.
bool isLinkedToGroups(const QString& identifier, const QSet<QString>& groups, const QSet<QString>& groupVendors)
{
    for (const QString& group : groups) {
        if (identifier == group || startsWithIdentifierPiece(group, identifier)
            || startsWithIdentifierPiece(identifier, group))
            return true;
    }
    const std::optional<QString> vendor = vendorPrefix(identifier);
    return vendor && groupVendors.contains(*vendor);
}

// Both sides of a comparison must pass through here. "é" written as one character or as "e" with a
// combining accent then compares equal, as do "Zoom.US" and "zoom.us".
QString foldedApplicationName(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QSet<QString> foldedApplicationNames(const QList<InstalledApplicationIdentity>& applications)
{
    QSet<QString> names;
    for (const InstalledApplicationIdentity& application : applications) {
        // The last path component without its suffix: "/Applications/zoom.us.app" gives
        // "zoom.us.app" and then "zoom.us".
        QString bundleName = application.bundleURL.section(QLatin1Char('/'), -1);
        if (bundleName.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
            bundleName.chop(4);
        for (const QString& name : {bundleName, application.displayName, application.executableName}) {
            // An empty name must stay out, or an empty candidate name would count as installed.
            if (!name.isEmpty())
                names.insert(foldedApplicationName(name));
        }
    }
    return names;
}

} // namespace

// Builds the whole name set on each call. To test many names, build the set once, as
// `activeIdentifiers` does.
bool isInstalledApplicationName(const QString& name, const QList<InstalledApplicationIdentity>& applications)
{
    return foldedApplicationNames(applications).contains(foldedApplicationName(name));
}

bool isDirectoryNotSymbolicLink(const QString& path)
{
    ItemAttributes attributes;
    // Any failure to read the attributes, a missing item included, answers false.
    if (readItemAttributes(pathBytes(path).constData(), &attributes) != 0)
        return false;
    return attributes.kind == ItemKind::directory;
}

QSet<QString> applicationGroupEntitlements(const QString& bundlePath,
                                           const ApplicationGroupEntitlementReading& readEntitlements)
{
    QSet<QString> groups;
    // Calling an empty std::function would throw, so without a reader no group counts as entitled.
    if (!readEntitlements)
        return groups;
    for (const QString& group : readEntitlements(bundlePath)) {
        if (!isProtectedIdentifier(group))
            groups.insert(group);
    }
    return groups;
}

QSet<QString> entitledGroupIdentifiers(const QSet<QString>& candidateIdentifiers,
                                       const QList<InstalledApplicationIdentity>& applications,
                                       const ApplicationGroupEntitlementReading& readEntitlements)
{
    QSet<QString> groupLike;
    for (const QString& identifier : candidateIdentifiers) {
        if (isGroupLikeIdentifier(identifier))
            groupLike.insert(identifier);
    }
    QSet<QString> result;
    // Without a group-like candidate no signature is read at all.
    if (groupLike.isEmpty())
        return result;
    QSet<QString> groups;
    QSet<QString> groupVendors;
    for (const QString& identifier : groupLike) {
        // The normalized form serves only the linking test. The comparison with the signature
        // further down uses the identifier as it was given.
        const QString group = normalizedIdentifier(identifier);
        groups.insert(group);
        if (std::optional<QString> vendor = vendorPrefix(group))
            groupVendors.insert(*vendor);
    }
    for (const InstalledApplicationIdentity& application : applications) {
        const bool linked = std::any_of(application.identifiers.cbegin(), application.identifiers.cend(),
                                        [&](const QString& id) { return isLinkedToGroups(id, groups, groupVendors); });
        if (!linked)
            continue;
        // Reached once per linked application, and the answer is then compared with all group-like
        // candidates.
        const QSet<QString> entitled = applicationGroupEntitlements(application.bundleURL, readEntitlements);
        for (const QString& identifier : groupLike) {
            if (entitled.contains(identifier))
                result.insert(identifier);
        }
    }
    return result;
}

QSet<QString> containerOwnedIdentifiers(const QList<LibraryCandidate>& candidates,
                                        const QSet<QString>& activeIdentifiers)
{
    QSet<QString> owned;
    for (const LibraryCandidate& candidate : candidates) {
        if (candidate.category != ApplicationDataCategory::container
            && candidate.category != ApplicationDataCategory::groupContainer)
            continue;
        const std::optional<QString> creator = containerMetadataCreator(candidate.url);
        // Without a recorded creator the container gives no evidence here; another stage may still
        // claim it.
        if (!creator)
            continue;
        // The creator is tested but the candidate's own identifier is recorded. A container
        // "org.example.shared" created by the active "org.example.editor" is owned even if its own
        // name matches nothing.
        if (isProtectedIdentifier(*creator) || activeIdentifiers.contains(*creator)
            || isRelatedIdentifier(*creator, activeIdentifiers))
            owned.insert(candidate.identifier);
    }
    return owned;
}

QSet<QString> activeIdentifiers(const InstalledApplicationIdentitySnapshot& snapshot,
                                const QList<LibraryCandidate>& candidates,
                                const ApplicationGroupEntitlementReading& readEntitlements)
{
    QSet<QString> active = snapshot.identifiers;
    QSet<QString> candidateIdentifiers;
    for (const LibraryCandidate& candidate : candidates)
        candidateIdentifiers.insert(candidate.identifier);
    const QSet<QString> applicationNames = foldedApplicationNames(snapshot.applications);
    for (const QString& identifier : std::as_const(candidateIdentifiers)) {
        // Inserts the candidate's own spelling rather than the folded one, so later exact lookups
        // find it.
        if (applicationNames.contains(foldedApplicationName(identifier)))
            active.insert(identifier);
    }
    active.unite(entitledGroupIdentifiers(candidateIdentifiers, snapshot.applications, readEntitlements));
    // Must come last: a creator may be known only through the application names or groups added
    // above. It is a single pass, so a container claimed here does not in turn vouch for another.
    active.unite(containerOwnedIdentifiers(candidates, active));
    return active;
}

} // namespace corvane
