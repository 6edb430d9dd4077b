#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// What kind of thing an uninstall advisory reports. The stored text of a case is its name.
enum class ApplicationUninstallAdvisoryKind : std::uint8_t {
    packageReceipt, // an installer package claims the application
    launchdJob, // a launchd agent or daemon belongs to it
    privilegedHelper, // it declares a privileged helper tool
    systemExtension, // it carries a system extension
};

inline constexpr std::array<ApplicationUninstallAdvisoryKind, 4> allApplicationUninstallAdvisoryKinds{
    ApplicationUninstallAdvisoryKind::packageReceipt,
    ApplicationUninstallAdvisoryKind::launchdJob,
    ApplicationUninstallAdvisoryKind::privilegedHelper,
    ApplicationUninstallAdvisoryKind::systemExtension,
};

QString toString(ApplicationUninstallAdvisoryKind kind);
// Exact, case-sensitive; anything else is none.
std::optional<ApplicationUninstallAdvisoryKind> applicationUninstallAdvisoryKindFromString(const QString& rawValue);

} // namespace corvane
