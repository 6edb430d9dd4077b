/*
 * Builds small trees shaped like /sys in temporary directories and compares what
 * readPowerConditions makes of them. The thermal state comes from comparing each zone's
 * temperature with its trip points, and low-power mode from the firmware's profile file. Each case
 * writes into a fresh tree, so nothing carries over from the case before.
 */
#include "platform/system/PowerConditions.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// One thermal zone of a /sys-shaped folder: its temperature and trip points (type, temperature).
void addZone(const TemporaryDirectory& sys, int index, const QByteArray& temperature,
             const QList<std::pair<QByteArray, QByteArray>>& trips)
{
    const QString zone = QStringLiteral("class/thermal/thermal_zone%1/").arg(index);
    sys.writeFile(zone + QStringLiteral("temp"), temperature + "\n");
    for (qsizetype trip = 0; trip < trips.size(); ++trip) {
        sys.writeFile(zone + QStringLiteral("trip_point_%1_type").arg(trip), trips.at(trip).first + "\n");
        sys.writeFile(zone + QStringLiteral("trip_point_%1_temp").arg(trip), trips.at(trip).second + "\n");
    }
}

TEST(PowerConditionsTest, ThermalStateIsTheWorstTripReached)
{
    const QList<std::pair<QByteArray, QByteArray>> laptopTrips{
        {"active", "60000"}, {"passive", "85000"}, {"hot", "95000"}, {"critical", "105000"}};
    struct Case {
        const char* name;
        QByteArray temperature;
        QList<std::pair<QByteArray, QByteArray>> trips;
        ThermalState state;
    };
    // Temperatures are in thousandths of a degree Celsius, and 60000 against a 60000 trip shows
    // that equality counts as reached. At 96000 only the "critical" trip at 105000 is still ahead,
    // so it is the "hot" trip at 95000 that yields ThermalState::critical. Trips at zero or below
    // must be ignored, or 45000 would count as past both of them.
    const Case cases[] = {
        {"cool", "45000", laptopTrips, ThermalState::nominal},
        {"fans on", "60000", laptopTrips, ThermalState::fair},
        {"throttling", "90000", laptopTrips, ThermalState::serious},
        {"hot", "96000", laptopTrips, ThermalState::critical},
        {"unused trip points", "45000", {{"passive", "0"}, {"critical", "-273200"}}, ThermalState::nominal},
        {"unknown trip type", "45000", {{"something", "1000"}}, ThermalState::nominal},
        {"unreadable temperature", "n/a", laptopTrips, ThermalState::nominal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryDirectory sys;
        // Zone 0 stays below its lowest trip, so a worse state can come only from zone 1, and a
        // reader that stopped at the first zone would fail.
        addZone(sys, 0, "40000", laptopTrips);
        addZone(sys, 1, c.temperature, c.trips);
        EXPECT_EQ(readPowerConditions(sys.path()), (PowerConditions{false, c.state}));
    }
}

TEST(PowerConditionsTest, LowPowerModeIsTheLowPowerProfile)
{
    for (const auto& [profile, lowPower] :
         {std::pair{"low-power\n", true}, std::pair{"balanced\n", false}, std::pair{"quiet\n", false}}) {
        const TemporaryDirectory sys;
        sys.writeFile(QStringLiteral("firmware/acpi/platform_profile"), profile);
        EXPECT_EQ(readPowerConditions(sys.path()).isLowPowerModeEnabled, lowPower) << profile;
    }
    // A machine without these files reads as the default value, not as an error.
    const TemporaryDirectory empty;
    EXPECT_EQ(readPowerConditions(empty.path()), PowerConditions{});
}

} // namespace
} // namespace corvane
