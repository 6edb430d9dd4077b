/*
 * Turns the kernel's power supply attributes into one reading for the machine's own battery. Each
 * supply folder is filtered by type and scope, its amounts are gathered in one family of units,
 * and the first one with a known percentage supplies the result. Attributes that are missing
 * travel as empty optionals, so a figure that depends on them is left out while the rest of the
 * reading stands.
 */
#include "platform/system/BatteryReading.h"

#include "platform/system/KernelFile.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Half away from zero, as the battery figures are rounded.
int batteryRoundedPercent(double value)
{
    return int(std::round(value));
}

// Zero and negative values count as missing, which also keeps them from becoming divisors in the
// ratios below.
std::optional<qint64> positiveBatteryAttribute(const QDir& supply, const char* name)
{
    const std::optional<qint64> value = readKernelInteger(supply.filePath(QLatin1String(name)));
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

// Drivers report either energy (µWh, with power in µW) or charge (µAh, with current in µA).
struct BatteryAmounts {
    std::optional<qint64> now;
    std::optional<qint64> full;
    std::optional<qint64> design;
    std::optional<qint64> rate;
};

BatteryAmounts batteryAmounts(const QDir& supply)
{
    // Either attribute settles the choice for all four amounts. Mixing the families would divide
    // µWh by µAh or µA and give meaningless ratios.
    if (positiveBatteryAttribute(supply, "energy_full") || positiveBatteryAttribute(supply, "energy_now"))
        return {positiveBatteryAttribute(supply, "energy_now"), positiveBatteryAttribute(supply, "energy_full"),
                positiveBatteryAttribute(supply, "energy_full_design"), positiveBatteryAttribute(supply, "power_now")};
    // Some drivers write the discharge current as a negative number.
    std::optional<qint64> current = readKernelInteger(supply.filePath(QStringLiteral("current_now")));
    // A current of -1500000 becomes 1500000; zero becomes none, because the time left is divided
    // by it.
    if (current)
        current = *current == 0 ? std::nullopt : std::optional<qint64>(std::llabs(*current));
    return {positiveBatteryAttribute(supply, "charge_now"), positiveBatteryAttribute(supply, "charge_full"),
            positiveBatteryAttribute(supply, "charge_full_design"), current};
}

std::optional<int> batteryPercent(const QDir& supply, const BatteryAmounts& amounts)
{
    // The driver's own percentage; anything outside 0–100 is a fault of the driver's.
    if (const std::optional<qint64> capacity = readKernelInteger(supply.filePath(QStringLiteral("capacity"))))
        return int(std::clamp<qint64>(*capacity, 0, 100));
    // Fallback for a driver without a capacity figure: 30000000 now of 40000000 full gives 75.
    if (amounts.now && amounts.full)
        return batteryRoundedPercent(double(*amounts.now) / double(*amounts.full) * 100);
    return std::nullopt;
}

bool isAnyPowerAdapterOnline(const QDir& supplies, const QStringList& names)
{
    return std::any_of(names.cbegin(), names.cend(), [&supplies](const QString& name) {
        const QDir supply(supplies.filePath(name));
        const std::optional<QByteArray> type = readKernelAttribute(supply.filePath(QStringLiteral("type")));
        // An attribute that could not be read is an empty optional, which equals neither the type
        // names nor 1, so such a supply counts as offline.
        return (type == QByteArray("Mains") || type == QByteArray("USB"))
            && readKernelInteger(supply.filePath(QStringLiteral("online"))) == 1;
    });
}

} // namespace

std::optional<BatteryReading> readBatteryReading(const QString& sysRoot)
{
    const QDir supplies(sysRoot + QStringLiteral("/class/power_supply"));
    const QStringList names = supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QDir supply(supplies.filePath(name));
        // A missing scope does not equal "Device", so a battery without that attribute is taken as
        // the machine's own.
        if (readKernelAttribute(supply.filePath(QStringLiteral("type"))) != QByteArray("Battery")
            || readKernelAttribute(supply.filePath(QStringLiteral("scope"))) == QByteArray("Device"))
            continue;
        const BatteryAmounts amounts = batteryAmounts(supply);
        const std::optional<int> percent = batteryPercent(supply, amounts);
        // A battery whose charge is unknown does not end the search; the next supply by name gets
        // its turn.
        if (!percent)
            continue;

        BatteryReading reading;
        reading.percent = *percent;
        const std::optional<QByteArray> status = readKernelAttribute(supply.filePath(QStringLiteral("status")));
        reading.isCharging = status == QByteArray("Charging");
        reading.isOnPower = isAnyPowerAdapterOnline(supplies, names);
        // The rate tells the time to empty only while the battery drains. With 30000000 µWh left
        // at 12000000 µW, 2.5 hours become 150 minutes. A result that rounds to 0 is left out.
        if (status == QByteArray("Discharging") && !reading.isOnPower && amounts.now && amounts.rate) {
            const int minutes = int(std::round(double(*amounts.now) / double(*amounts.rate) * 60));
            if (minutes > 0)
                reading.minutesLeft = minutes;
        }
        // A new battery can hold more than its design: 52 against 50 would be 104 percent and is
        // given as 100.
        if (amounts.full && amounts.design)
            reading.healthPercent =
                std::min(100, batteryRoundedPercent(double(*amounts.full) / double(*amounts.design) * 100));
        return reading;
    }
    return std::nullopt;
}

} // namespace corvane
