#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// The eleven kinds of privacy grant the App Permissions tool understands, in the order they are
// listed, sorted and offered.
enum class ApplicationPermissionKind {
    accessibility,
    automation,
    camera,
    desktopFolder,
    documentsFolder,
    downloadsFolder,
    fullDiskAccess,
    microphone,
    networkVolumes,
    photos,
    screenRecording,
};

// Every kind, in declaration order.
const std::array<ApplicationPermissionKind, 11>& allApplicationPermissionKinds();

// The stored value, which is the case name ("camera"); also the kind's id.
QString toString(ApplicationPermissionKind kind);
// Exact, case-sensitive; any other text gives none.
std::optional<ApplicationPermissionKind> applicationPermissionKindFromString(QStringView text);

// What the pages show for a kind: its name, one sentence about it and a system symbol name.
QString title(ApplicationPermissionKind kind);
QString detail(ApplicationPermissionKind kind);
QString symbolName(ApplicationPermissionKind kind);

// The service names under which the privacy database stores grants of the kind; only photos has two.
QStringList tccServices(ApplicationPermissionKind kind);
// The service name the system's reset tool takes: the first database name without "kTCCService".
QString resetServiceName(ApplicationPermissionKind kind);

// The kind one of whose database service names is exactly `service`; none for any other text.
std::optional<ApplicationPermissionKind> applicationPermissionKindFromTCCService(QStringView service);

// The twelve database service names of all kinds, in the kinds' order.
const QStringList& scannedServices();

} // namespace corvane
