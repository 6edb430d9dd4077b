#pragma once

#include "tools/leftovers/InstalledApplicationIdentity.h"
#include "tools/leftovers/LibraryCandidate.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace corvane {

// The application groups a bundle's signature entitles it to, as signed (protected ones
// included); empty when the signature cannot be read.
using ApplicationGroupEntitlementReading = std::function<QSet<QString>(const QString& bundlePath)>;

// A folder that is not a symbolic link; false when it cannot be looked at.
bool isDirectoryNotSymbolicLink(const QString& path);

// The signed groups of the bundle without the protected ones.
QSet<QString> applicationGroupEntitlements(const QString& bundlePath,
                                           const ApplicationGroupEntitlementReading& readEntitlements);

// The group-like candidate identifiers some installed application's signature names letter for
// letter. Only applications linked to those groups by identifier or vendor have their
// signatures read, each at most once.
QSet<QString> entitledGroupIdentifiers(const QSet<QString>& candidateIdentifiers,
                                       const QList<InstalledApplicationIdentity>& applications,
                                       const ApplicationGroupEntitlementReading& readEntitlements);

// The identifiers of the container and group-container candidates whose metadata names a
// creator that is protected, among `activeIdentifiers` or related to them.
QSet<QString> containerOwnedIdentifiers(const QList<LibraryCandidate>& candidates,
                                        const QSet<QString>& activeIdentifiers);

// Whether `name` is, ignoring letter case and Unicode form, an installed application's bundle
// file name without ".app", its display name or its executable name: some applications name
// their Library folders so rather than by their identifier ("zoom.us" beside "zoom.us.app").
bool isInstalledApplicationName(const QString& name, const QList<InstalledApplicationIdentity>& applications);

// Everything present software owns: the snapshot's identifiers, the entitled groups and the
// containers whose creator is present.
QSet<QString> activeIdentifiers(const InstalledApplicationIdentitySnapshot& snapshot,
                                const QList<LibraryCandidate>& candidates,
                                const ApplicationGroupEntitlementReading& readEntitlements);

} // namespace corvane
