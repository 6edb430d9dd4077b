#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

struct InstalledApplicationDescriptor;

// Which installed applications claim each bundle identifier and each application-group
// identifier. Identifiers are kept exactly as the descriptors give them.
struct InstalledApplicationOwnershipIndex {
    // Identifier to the bundle identifiers of the applications that claim it: an application
    // claims its own identifier and its related ones.
    QHash<QString, QSet<QString>> bundleOwners;
    // Group to the bundle identifiers of the applications that declare it.
    QHash<QString, QSet<QString>> applicationGroupOwners;

    InstalledApplicationOwnershipIndex() = default;
    // Every application given is indexed, whatever its source, signature or running state.
    explicit InstalledApplicationOwnershipIndex(const QList<InstalledApplicationDescriptor>& applications);

    bool operator==(const InstalledApplicationOwnershipIndex&) const = default;
};

} // namespace corvane
