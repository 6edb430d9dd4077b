#pragma once

#include "tools/applications/ApplicationRemovalSupport.h"
#include "tools/applications/ApplicationUninstallAdvisoryKind.h"

#include <QString>

namespace corvane {

// Something that moving an application's files to the Trash cannot undo. It is reported,
// never removed.
struct ApplicationUninstallAdvisory {
    ApplicationUninstallAdvisoryKind kind = ApplicationUninstallAdvisoryKind::packageReceipt;
    // The package identifier, the job's or helper's label, or the extension's bundle identifier.
    QString identifier;
    QString title;
    QString detail;
    ApplicationRemovalSupport removalSupport = ApplicationRemovalSupport::unsupported;
    bool requiresAdministrator = false;

    // The kind's stored text, ":" and the identifier ("launchdJob:com.example.agent"), so the
    // same label under two kinds is two advisories.
    QString id() const { return toString(kind) + QLatin1Char(':') + identifier; }

    bool operator==(const ApplicationUninstallAdvisory&) const = default;
};

} // namespace corvane
