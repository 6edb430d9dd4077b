/*
 * Reads the power profile and the thermal zones under a sysfs root into one PowerConditions value.
 * Each zone is reduced to the worst trip point its temperature has reached, and the machine takes
 * the state of its worst zone. Nothing is kept between calls, and a reading that fails leaves the
 * default in place.
 */
#include "platform/system/PowerConditions.h"

#include "platform/system/KernelFile.h"

#include <QByteArray>
#include <QDir>

#include <algorithm>
#include <optional>

namespace corvane {

namespace {

std::optional<ThermalState> stateOfTripType(const QByteArray& type)
{
    if (type == "active")
        return ThermalState::fair;
    if (type == "passive")
        return ThermalState::serious;
    if (type == "hot" || type == "critical")
        return ThermalState::critical;
    return std::nullopt;
}

ThermalState zoneState(const QDir& zone)
{
    ThermalState state = ThermalState::nominal;
    const std::optional<qint64> temperature = readKernelInteger(zone.filePath(QStringLiteral("temp")));
    if (!temperature)
        return state;
    const QStringList trips = zone.entryList({QStringLiteral("trip_point_*_type")}, QDir::Files | QDir::System);
    for (const QString& typeName : trips) {
        // Trip files come in pairs with a common prefix: "trip_point_0_type" is cut to
        // "trip_point_0_", and adding "temp" names the file with its threshold.
        const QString prefix = typeName.chopped(QStringLiteral("type").size());
        const std::optional<QByteArray> type = readKernelAttribute(zone.filePath(typeName));
        const std::optional<qint64> trip = readKernelInteger(zone.filePath(prefix + QStringLiteral("temp")));
        // Firmware leaves unused trip points at 0 or below; they mean nothing.
        if (!type || !trip || *trip <= 0 || *temperature < *trip)
            continue;
        // The maximum relies on ThermalState being declared from cool to hot, and makes the order
        // of the files irrelevant. With a passive trip at 80000 and a critical one at 100000, a
        // temperature of 85000 gives serious.
        if (const std::optional<ThermalState> reached = stateOfTripType(*type))
            state = std::max(state, *reached);
    }
    return state;
}

} // namespace

PowerConditions readPowerConditions(const QString& sysRoot)
{
    PowerConditions conditions;
    // An optional without a value never equals a QByteArray, so an unreadable profile gives false.
    conditions.isLowPowerModeEnabled =
        readKernelAttribute(sysRoot + QStringLiteral("/firmware/acpi/platform_profile")) == QByteArray("low-power");

    const QDir thermal(sysRoot + QStringLiteral("/class/thermal"));
    const QStringList zones = thermal.entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& zone : zones)
        conditions.thermalState = std::max(conditions.thermalState, zoneState(QDir(thermal.filePath(zone))));
    return conditions;
}

} // namespace corvane
