#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

// How hot the machine runs, from cool to about to throttle hard.
enum class ThermalState : std::uint8_t { nominal, fair, serious, critical };

// What decides how much background work the machine should take on at once.
struct PowerConditions {
    bool isLowPowerModeEnabled = false;
    ThermalState thermalState = ThermalState::nominal;

    bool operator==(const PowerConditions&) const = default;
};

// Low Power Mode is the ACPI platform profile "low-power" ("<sysRoot>/firmware/acpi/
// platform_profile"). The thermal state is the worst over the thermal zones of the trip
// point each zone's temperature has reached: an active trip (fans) is fair, a passive trip
// (throttling) serious, a hot or critical trip critical. Whatever cannot be read counts as
// off and nominal, so a machine without these files is never slowed down.
PowerConditions readPowerConditions(const QString& sysRoot = QStringLiteral("/sys"));

} // namespace corvane
