#pragma once

#include "tools/applications/ApplicationCodeSignatureStatus.h"
#include "tools/applications/ApplicationInstallSource.h"
#include "tools/applications/ApplicationUpdateMechanism.h"

#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// Who one installed application is, as read from its bundle when the descriptor was made;
// nothing changes it afterwards. Its identity is the bundle's path. Equality takes in every
// field, the running state too: the same application before and after it quits is two
// unequal descriptors.
struct InstalledApplicationDescriptor {
    QString bundleURL; // the ".app" folder, standardized
    QString bundleIdentifier; // never empty
    QString displayName;
    std::optional<QString> version; // "CFBundleShortVersionString"
    std::optional<QString> buildVersion; // "CFBundleVersion"
    std::optional<QString> teamIdentifier;
    std::optional<QString> designatedRequirement;
    ApplicationCodeSignatureStatus codeSignatureStatus = ApplicationCodeSignatureStatus::unavailable;
    ApplicationInstallSource installSource = ApplicationInstallSource::unknown;
    ApplicationUpdateMechanism updateMechanism;
    // Nested bundles from the same developer, which the application claims as its own.
    QSet<QString> relatedBundleIdentifiers;
    // Its entitled groups and those of the nested bundles above.
    QSet<QString> applicationGroupIdentifiers;
    QSet<QString> declaredPrivilegedExecutableLabels; // keys of "SMPrivilegedExecutables"
    bool isRunning = false; // when the descriptor was made

    const QString& id() const { return bundleURL; }

    bool operator==(const InstalledApplicationDescriptor&) const = default;
};

} // namespace corvane
