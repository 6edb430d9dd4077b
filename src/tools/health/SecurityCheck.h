#pragma once

#include "tools/health/HealthCheckState.h"
#include "tools/health/SecurityCheckKind.h"

#include <QString>

namespace corvane {

// One reading of the security checkup; identified by its kind.
struct SecurityCheck {
    SecurityCheckKind kind = SecurityCheckKind::firewall;
    HealthCheckState state = HealthCheckState::checking;
    // The sentence shown under the title.
    QString detail;

    SecurityCheckKind id() const { return kind; }

    // What every reading that fails becomes.
    static SecurityCheck unreadable(SecurityCheckKind kind)
    {
        return {kind, HealthCheckState::unknown, QStringLiteral("Couldn’t read this setting.")};
    }

    bool operator==(const SecurityCheck&) const = default;
};

} // namespace corvane
