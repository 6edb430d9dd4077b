#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// The six protections the security checkup reads.
enum class SecurityCheckKind { firewall, fileVault, gatekeeper, systemIntegrity, xprotect, macOSUpdates };

// Every kind in the order of every list of results.
inline constexpr std::array<SecurityCheckKind, 6> allSecurityCheckKinds{
    SecurityCheckKind::firewall,        SecurityCheckKind::fileVault, SecurityCheckKind::gatekeeper,
    SecurityCheckKind::systemIntegrity, SecurityCheckKind::xprotect,  SecurityCheckKind::macOSUpdates,
};

// The case names, "firewall" and so on.
QString toString(SecurityCheckKind kind);
// Exact, case-sensitive; any other text gives none.
std::optional<SecurityCheckKind> securityCheckKindFromString(QStringView text);
// What the Mac Health page and the menu bar call the protection ("System Integrity Protection").
QString title(SecurityCheckKind kind);

} // namespace corvane
