#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The machine's own battery at one moment.
struct BatteryReading {
    int percent = 0; // charge
    bool isCharging = false;
    bool isOnPower = false;
    std::optional<int> minutesLeft; // to empty, only while running on the battery
    std::optional<int> healthPercent; // full capacity as a share of the design capacity, at most 100

    bool operator==(const BatteryReading&) const = default;
};

// From "<sysRoot>/class/power_supply": the first supply (by name) of type "Battery" that is not
// scoped "Device" (a mouse's or a headset's). On power when a "Mains" or "USB" supply is online;
// minutes left from energy (or charge) now over power (or current) now while discharging.
// None on a machine without such a battery or when its charge cannot be read.
std::optional<BatteryReading> readBatteryReading(const QString& sysRoot = QStringLiteral("/sys"));

} // namespace corvane
