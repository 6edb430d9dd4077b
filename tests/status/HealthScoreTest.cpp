#include "status/HealthScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvane;

namespace {

TEST(HealthScore, SubtractsEachConcernAndStaysWithinRange)
{
    using MP = MemoryPressureLevel;
    using TS = ThermalState;
    constexpr int most = std::numeric_limits<int>::max();
    const double nan = std::nan("");
    const struct {
        const char* name;
        int checks;
        int startup;
        MP pressure;
        double freeShare;
        TS thermal;
        double cpu;
        int expected;
    } cases[] = {
        {"all at their best", 0, 0, MP::normal, 1.0, TS::nominal, 0, 100},
        {"every concern at once", 1, 2, MP::warning, 0.08, TS::serious, 90, 49},
        {"critical pressure, little space, busy", 2, 0, MP::critical, 0.12, TS::fair, 86, 48},
        {"nearly full volume", 0, 0, MP::normal, 0.049, TS::nominal, 0, 80},
        {"free share exactly 0.05", 0, 0, MP::normal, 0.05, TS::nominal, 0, 88},
        {"free share exactly 0.10", 0, 0, MP::normal, 0.10, TS::nominal, 0, 94},
        {"free share exactly 0.15", 0, 0, MP::normal, 0.15, TS::nominal, 0, 100},
        {"critical heat", 0, 0, MP::normal, 1.0, TS::critical, 0, 80},
        {"load of exactly 85", 0, 0, MP::normal, 1.0, TS::nominal, 85, 100},
        {"load just above 85", 0, 0, MP::normal, 1.0, TS::nominal, 85.01, 95},
        {"thirteen checks never go negative", 13, 0, MP::normal, 1.0, TS::nominal, 0, 0},
        {"a huge count does not wrap around", most, most, MP::critical, 0, TS::critical, 100, 0},
        {"an unknown free share subtracts nothing", 0, 0, MP::normal, nan, TS::nominal, nan, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(healthScore(c.checks, c.startup, c.pressure, c.freeShare, c.thermal, c.cpu), c.expected);
    }
}

} // namespace
