#pragma once

#include "tools/applications/ApplicationResidueReport.h"

#include <QList>
#include <QString>

namespace corvane {

struct InstalledApplicationDescriptor;
struct OwnedApplicationItem;

// After a removal, which of an application's places still hold something, whether its group
// containers could be told, and which Library entries carry only its name. Tests whether paths
// exist and lists the Library's data folders; measures and changes nothing.
struct ApplicationResidueVerifier {
    QString libraryRoot; // the home folder's "Library"

    // Looks at the bundle, every related-data place and every item of the footprint (chosen or
    // not), each path once, leaving out the items other applications share; then lists the
    // entries named after it that none of those are.
    ApplicationResidueReport verify(const InstalledApplicationDescriptor& application,
                                    const QList<OwnedApplicationItem>& items) const;

    bool operator==(const ApplicationResidueVerifier&) const = default;
};

} // namespace corvane
