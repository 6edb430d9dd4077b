/*
 * Checks the tiles that statusTiles builds from one set of inputs. Most tests start from
 * calmInputs, a machine on which nothing needs attention, change the few fields they are about and
 * look up a tile by its key. What a test sees in tags, buttons and captions thus follows from its
 * own change. The tiles are built anew on each lookup, so a change to the inputs shows in the next
 * one but not in a tile already held.
 */
#include "tools/status/view/StatusTiles.h"
#include "support/TestConstants.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::GB;
// Memory is counted in binary units although its caption says GB: 16 GiB reads as 16 GB. Disk
// sizes in these tests use the GB constant instead.
constexpr qint64 GiB = 1024LL * 1024 * 1024;

// Half of the memory is used, which gives the 50 percent expected below. Battery, graphics and
// heat are left at their defaults.
SystemStatsReading calmReading()
{
    SystemStatsReading reading;
    reading.cpuPercent = 12;
    reading.memoryUsedBytes = 8 * GiB;
    reading.memoryTotalBytes = 16 * GiB;
    reading.corePercents = {10, 20};
    return reading;
}

// The values stay clear of the limits tested further down: half the disk is free and the processor
// is at 12 percent. The count of 8 processors differs from the two core loads on purpose of
// telling caption and chart apart.
StatusTileInputs calmInputs()
{
    StatusTileInputs inputs;
    inputs.reading = calmReading();
    inputs.connection = QStringLiteral("Wi-Fi");
    inputs.helperStatus = MaintenanceHelperStatus::enabled;
    inputs.storage = StorageCapacitySnapshot{500 * GB, 1000 * GB, 0, {}};
    inputs.uptimeSeconds = 5 * 3600;
    inputs.activeProcessorCount = 8;
    return inputs;
}

// Finds a tile by key and returns a copy, as the list lives only for the loop. An unknown key
// records a failure and gives an empty tile, since a helper with a return value cannot use a fatal
// assertion.
StatusTileContent tileOf(const StatusTileInputs& inputs, const char* key)
{
    for (const StatusTileContent& tile : statusTiles(inputs)) {
        if (tile.key == QLatin1String(key))
            return tile;
    }
    ADD_FAILURE() << "no tile " << key;
    return {};
}

// The order is the layout, four tiles to a row, so moving a tile is a visible change.
TEST(StatusTiles, EightTilesInTwoFixedRows)
{
    QStringList names;
    for (const StatusTileContent& tile : statusTiles(calmInputs()))
        names.append(tile.name);
    EXPECT_EQ(names, (QStringList{"Health", "CPU", "GPU", "Memory", "Battery", "Disk", "Network", "Thermal"}));
}

// Covers tag, value, unit and caption of all eight tiles. Figures that the reading lacks, graphics
// and battery, show a dash; the tag stays empty where there is nothing to say.
TEST(StatusTiles, ACalmMachineWithItsFigures)
{
    const StatusTileInputs inputs = calmInputs();
    struct Case {
        const char* key;
        std::optional<QString> tag;
        QString value;
        QString unit;
        QString caption;
    };
    const Case cases[] = {
        {"health", std::nullopt, "100", "Good", "Up 5 hours"},
        {"cpu", std::nullopt, "12", "%", "8 cores"},
        {"gpu", std::nullopt, "\u2013", "", "Graphics"},
        {"memory", QStringLiteral("Fine"), "50", "%", "8 of 16 GB"},
        {"battery", std::nullopt, "\u2013", "", ""},
        {"disk", QStringLiteral("1 TB"), "500", "GB free", "50% full"},
        {"network", QStringLiteral("Wi-Fi"), "0", "B/s", "\u2191 0 B/s"},
        {"thermal", std::nullopt, "Normal", "", "macOS reading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const StatusTileContent tile = tileOf(inputs, c.key);
        EXPECT_EQ(tile.tag, c.tag);
        EXPECT_EQ(tile.value, c.value);
        EXPECT_EQ(tile.unit, c.unit);
        EXPECT_EQ(tile.caption, c.caption);
        // The thermal tile alone has a word as its value; the health word stands in the unit.
        EXPECT_EQ(tile.valueIsWord, QLatin1String(c.key) == QLatin1String("thermal"));
    }
    EXPECT_EQ(tileOf(inputs, "health").chartText, QStringLiteral("Nothing needs attention."));
    // The chart draws the two core loads, while the caption counts the 8 active processors.
    EXPECT_EQ(tileOf(inputs, "cpu").chartValues, (QList<double>{10, 20}));
    EXPECT_EQ(tileOf(inputs, "battery").chartText, QStringLiteral("This Mac runs on mains power."));
    EXPECT_EQ(tileOf(inputs, "battery").chartFraction, std::nullopt) << "no meter without a battery";
}

// The reading is missing but storage, uptime and connection are there, which is why the disk tile
// is not among the dashes. Missing values must not light a button or claim any heat.
TEST(StatusTiles, BeforeTheFirstReading)
{
    StatusTileInputs inputs = calmInputs();
    inputs.reading.reset();
    for (const char* key : {"health", "cpu", "gpu", "memory", "network", "thermal", "battery"})
        EXPECT_EQ(tileOf(inputs, key).value, QStringLiteral("\u2013")) << key;
    EXPECT_EQ(tileOf(inputs, "health").unit, QString());
    EXPECT_EQ(tileOf(inputs, "memory").caption, QStringLiteral("Reading…"));
    EXPECT_EQ(tileOf(inputs, "memory").tag, std::nullopt);
    // Unlike health, the network tile keeps its unit beside the dash.
    EXPECT_EQ(tileOf(inputs, "network").unit, QStringLiteral("B/s"));
    EXPECT_TRUE(tileOf(inputs, "cpu").chartValues.isEmpty());
    EXPECT_EQ(tileOf(inputs, "thermal").heat, ThermalState::nominal);
    for (const char* key : {"cpu", "memory", "thermal"})
        EXPECT_FALSE(tileOf(inputs, key).action->isHot) << key;
}

// Each case changes one field of a fresh copy, so no condition carries over into the next. The
// pairs straddle the limits: 70 percent load counts as busy and 69.9 does not.
TEST(StatusTiles, ConditionsLightTagsAndButtons)
{
    struct Case {
        const char* name;
        std::function<void(StatusTileInputs&)> change;
        const char* key;
        std::optional<QString> tag;
        bool hot;
    };
    const Case cases[] = {
        {"cpu at 70", [](StatusTileInputs& in) { in.reading->cpuPercent = 70; }, "cpu", QStringLiteral("Busy"), true},
        {"cpu at 69.9", [](StatusTileInputs& in) { in.reading->cpuPercent = 69.9; }, "cpu", std::nullopt, false},
        {"memory warning", [](StatusTileInputs& in) { in.reading->memoryPressure = MemoryPressureLevel::warning; },
         "memory", QStringLiteral("Tight"), true},
        {"memory critical", [](StatusTileInputs& in) { in.reading->memoryPressure = MemoryPressureLevel::critical; },
         "memory", QStringLiteral("Very tight"), true},
        {"free exactly 15 %", [](StatusTileInputs& in) { in.storage->availableBytes = 150 * GB; }, "disk",
         QStringLiteral("1 TB"), false},
        {"free just under 15 %", [](StatusTileInputs& in) { in.storage->availableBytes = 150 * GB - 1; }, "disk",
         QStringLiteral("1 TB"), true},
        {"serious heat", [](StatusTileInputs& in) { in.reading->thermalState = ThermalState::serious; }, "thermal",
         std::nullopt, true},
        {"fair heat", [](StatusTileInputs& in) { in.reading->thermalState = ThermalState::fair; }, "thermal",
         std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusTileInputs inputs = calmInputs();
        c.change(inputs);
        const StatusTileContent tile = tileOf(inputs, c.key);
        EXPECT_EQ(tile.tag, c.tag);
        // Stops before the next line reads a button that is not there.
        ASSERT_TRUE(tile.action);
        EXPECT_EQ(tile.action->isHot, c.hot);
    }
}

TEST(StatusTiles, HealthScoreAndItsWord)
{
    // Memory warning (−10), 10 % free (−6) and a busy processor (−5).
    StatusTileInputs inputs = calmInputs();
    // 100 − 10 − 6 − 5 = 79, one point below the lowest score that counts as good. The disk share
    // comes from 100 of 1000 GB.
    inputs.reading->memoryPressure = MemoryPressureLevel::warning;
    inputs.reading->cpuPercent = 90;
    inputs.storage->availableBytes = 100 * GB;
    const StatusTileContent health = tileOf(inputs, "health");
    EXPECT_EQ(health.value, QStringLiteral("79"));
    EXPECT_EQ(health.unit, QStringLiteral("Fair"));
    EXPECT_EQ(health.chartText, QStringLiteral("CPU load is high, memory is tight and the disk is nearly full."));

    // The lowest scores for their words are 80 and 60; one point less gives the next word down.
    const std::pair<int, const char*> words[] = {{80, "Good"}, {79, "Fair"}, {60, "Fair"}, {59, "Poor"}};
    for (const auto& [score, word] : words)
        EXPECT_EQ(statusHealthWord(score), QString::fromLatin1(word)) << score;

    // No snapshot counts the disk as free.
    inputs = calmInputs();
    // An unknown disk must not cost points, or the score would dip until the snapshot arrives.
    inputs.storage.reset();
    EXPECT_EQ(tileOf(inputs, "health").value, QStringLiteral("100"));
}

TEST(StatusTiles, DiskWithAnOddOrMissingSnapshot)
{
    StatusTileInputs inputs = calmInputs();
    // A total of zero must not be divided by. The tile says 0% full, yet its button is hot,
    // because no space is free either.
    inputs.storage = StorageCapacitySnapshot{0, 0, 0, {}};
    StatusTileContent disk = tileOf(inputs, "disk");
    EXPECT_EQ(disk.caption, QStringLiteral("0% full"));
    EXPECT_EQ(disk.chartFraction, 0);
    EXPECT_TRUE(disk.action->isHot);
    EXPECT_EQ(disk.action->command, StatusTileCommand::openSmartScan);
    // An entirely full disk costs 20 points, against 6 at 10 percent free.
    EXPECT_EQ(tileOf(inputs, "health").value, QStringLiteral("80")) << "no free space at all";

    // More free than there is in total would make the used share −100 percent; it is held at 0.
    inputs.storage = StorageCapacitySnapshot{2000 * GB, 1000 * GB, 0, {}};
    EXPECT_EQ(tileOf(inputs, "disk").caption, QStringLiteral("0% full"));

    // A missing snapshot differs from one full of zeros: it shows a dash and leaves the button
    // unlit, as nothing is known yet.
    inputs.storage.reset();
    disk = tileOf(inputs, "disk");
    EXPECT_EQ(disk.value, QStringLiteral("\u2013"));
    EXPECT_EQ(disk.unit, QString());
    EXPECT_EQ(disk.tag, std::nullopt);
    EXPECT_EQ(disk.caption, QStringLiteral("Reading…"));
    // The disk keeps an empty meter here, whereas the battery tile without a battery has none.
    EXPECT_EQ(disk.chartFraction, 0);
    EXPECT_FALSE(disk.action->isHot);
}

// The action and the helper's status together decide the tile. Work in progress comes first: even
// with the helper off, the button still says "Free up" and carries no command, so it cannot start
// a second run.
TEST(StatusTiles, MemoryButtonCaptionAndChartFollowTheAction)
{
    struct Case {
        const char* name;
        StatusMemoryAction action;
        MaintenanceHelperStatus helper;
        StatusTileButton button;
        QString caption;
        StatusTileChart chart;
        QString chartText;
    };
    // Short names for the table; requiresApproval stands in for a helper that cannot be used yet.
    const auto enabled = MaintenanceHelperStatus::enabled;
    const auto off = MaintenanceHelperStatus::requiresApproval;
    const Case cases[] = {
        {"freeing, helper off",
         StatusMemoryAction::working(),
         off,
         {"Free up", false, true, StatusTileCommand::none},
         "A few seconds",
         StatusTileChart::note,
         "Freeing memory…"},
        {"idle, helper off",
         StatusMemoryAction::idle(),
         off,
         {"Turn on helper", false, false, StatusTileCommand::turnOnHelper},
         "Needs the helper",
         StatusTileChart::sparkline,
         ""},
        {"done",
         StatusMemoryAction::done(62, 55),
         enabled,
         {"Free up", false, false, StatusTileCommand::freeMemory},
         "Just now",
         StatusTileChart::beforeAfter,
         ""},
        {"failed",
         StatusMemoryAction::failed("The helper didn’t answer."),
         enabled,
         {"Free up", false, false, StatusTileCommand::freeMemory},
         "8 of 16 GB",
         StatusTileChart::note,
         "The helper didn’t answer."},
    };
    // The reading is the calm one in each case, so the failed row still has its usage caption and
    // puts the failure in place of the chart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusTileInputs inputs = calmInputs();
        inputs.memoryAction = c.action;
        inputs.helperStatus = c.helper;
        const StatusTileContent memory = tileOf(inputs, "memory");
        EXPECT_EQ(memory.action, c.button);
        EXPECT_EQ(memory.caption, c.caption);
        EXPECT_EQ(memory.chart, c.chart);
        EXPECT_EQ(memory.chartText, c.chartText);
    }
}

// The gain is worked out from the two percentages and the total in the reading: 62 − 55 = 7, and 7
// percent of 16 is 1.12. Equal figures and a rise from 40 to 45 both read "No change", so no
// negative amount appears.
TEST(StatusTiles, WhatFreeingMemoryGained)
{
    struct Case {
        int before;
        int after;
        const char* result;
    };
    // 7 % of 16 GiB.
    const Case cases[] = {{62, 55, "1.12 GB freed"}, {40, 40, "No change"}, {40, 45, "No change"}};
    for (const Case& c : cases) {
        StatusTileInputs inputs = calmInputs();
        inputs.memoryAction = StatusMemoryAction::done(c.before, c.after);
        const StatusTileContent memory = tileOf(inputs, "memory");
        EXPECT_EQ(memory.before, QString::number(c.before) + QLatin1Char('%'));
        EXPECT_EQ(memory.after, QString::number(c.after) + QLatin1Char('%'));
        EXPECT_EQ(memory.result, QString::fromUtf8(c.result)) << c.before << " → " << c.after;
    }
}

// Runs each state with both connections, eight combinations in all. Being offline disables the
// button but alters neither title nor caption, even while a test is running. A failed test looks
// like one that was never run; its text is not on this tile.
TEST(StatusTiles, NetworkButtonFollowsTheSpeedTestAndTheConnection)
{
    struct Case {
        SpeedTestState state;
        const char* title;
        const char* caption;
    };
    const Case cases[] = {
        {SpeedTestState::idle(), "Test speed", "\u2191 2.5 MB/s"},
        {SpeedTestState::failed("No route"), "Test speed", "\u2191 2.5 MB/s"},
        {SpeedTestState::running(), "Show", "Testing…"},
        {SpeedTestState::done({95.2, 4.44, std::nullopt}), "Test again", "\u2193 95 \u2191 4.4 Mbps"},
    };
    for (const Case& c : cases) {
        for (const char* connection : {"Wi-Fi", "Offline"}) {
            SCOPED_TRACE(std::string(c.title) + " " + connection);
            StatusTileInputs inputs = calmInputs();
            // Bytes for the live rate, megabits for the result: 2,500,000 shows as 2.5 MB/s, while
            // the finished test shows 95 and 4.4 Mbps.
            inputs.reading->uploadBytesPerSecond = 2'500'000;
            inputs.speedTest = c.state;
            inputs.connection = QString::fromLatin1(connection);
            const StatusTileContent network = tileOf(inputs, "network");
            EXPECT_EQ(network.action->title, QString::fromUtf8(c.title));
            EXPECT_EQ(network.caption, QString::fromUtf8(c.caption));
            EXPECT_FALSE(network.action->isHot);
            EXPECT_EQ(network.action->isDisabled, QLatin1String(connection) == QLatin1String("Offline"));
            EXPECT_EQ(network.tag, QString::fromLatin1(connection));
        }
    }
}

// The value is rounded, 33.6 to 34, and a known number of cores replaces the plain caption. The
// chart comes from the history and not from the current reading.
TEST(StatusTiles, GpuAndThermalFigures)
{
    StatusTileInputs inputs = calmInputs();
    inputs.reading->gpuPercent = 33.6;
    inputs.machine.gpuCores = 10;
    inputs.gpuHistory = {1, 2};
    StatusTileContent gpu = tileOf(inputs, "gpu");
    EXPECT_EQ(gpu.value, QStringLiteral("34"));
    EXPECT_EQ(gpu.unit, QStringLiteral("%"));
    EXPECT_EQ(gpu.caption, QStringLiteral("10 GPU cores"));
    EXPECT_EQ(gpu.chartValues, (QList<double>{1, 2}));
    // Percentages get a fixed top of 100, so a low load looks low.
    EXPECT_EQ(gpu.chartTop, 100);
    EXPECT_EQ(tileOf(inputs, "network").chartTop, std::nullopt) << "the network history fits its data";

    const std::pair<ThermalState, const char*> words[] = {{ThermalState::nominal, "Normal"},
                                                          {ThermalState::fair, "Warm"},
                                                          {ThermalState::serious, "Hot"},
                                                          {ThermalState::critical, "Very hot"}};
    // The state is handed on beside its word, so the drawing need not read the text.
    for (const auto& [state, word] : words) {
        inputs.reading->thermalState = state;
        const StatusTileContent thermal = tileOf(inputs, "thermal");
        EXPECT_EQ(thermal.value, QString::fromLatin1(word));
        EXPECT_EQ(thermal.heat, state);
    }
}

// The first battery runs down with 125 minutes to go, which gives 2 h 5 min, and its 76 percent
// fills the meter to 0.76. The second has neither a time nor a health figure, so its caption is
// empty.
TEST(StatusTiles, BatteryTagCaptionAndSentence)
{
    StatusTileInputs inputs = calmInputs();
    inputs.reading->battery = BatteryReading{76, false, false, 125, 91};
    StatusTileContent battery = tileOf(inputs, "battery");
    EXPECT_EQ(battery.tag, QStringLiteral("On battery"));
    EXPECT_EQ(battery.value, QStringLiteral("76"));
    EXPECT_EQ(battery.unit, QStringLiteral("%"));
    EXPECT_EQ(battery.caption, QStringLiteral("91% health"));
    EXPECT_EQ(battery.chartFraction, 0.76);
    EXPECT_EQ(battery.chartText, QStringLiteral("2 h 5 min left"));

    inputs.reading->battery = BatteryReading{100, false, true, std::nullopt, std::nullopt};
    battery = tileOf(inputs, "battery");
    EXPECT_EQ(battery.tag, QStringLiteral("Charged"));
    EXPECT_EQ(battery.caption, QString());
    // Only this flag changes, and the tag goes from "Charged" to "Charging": charging wins even at
    // 100 percent.
    inputs.reading->battery->isCharging = true;
    EXPECT_EQ(tileOf(inputs, "battery").tag, QStringLiteral("Charging"));

    struct Case {
        std::optional<BatteryReading> battery;
        const char* sentence;
    };
    // The sentence follows from the power source and the minutes left. Without minutes it says so
    // instead of showing 0; 59 stays in minutes, and 60 becomes 1 h 0 min with the zero kept.
    const Case cases[] = {
        {std::nullopt, "This Mac runs on mains power."},
        {BatteryReading{50, false, true, std::nullopt, std::nullopt}, "Plugged in"},
        {BatteryReading{50, false, false, std::nullopt, std::nullopt}, "Working out time left"},
        {BatteryReading{50, false, false, 59, std::nullopt}, "59 min left"},
        {BatteryReading{50, false, false, 60, std::nullopt}, "1 h 0 min left"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusBatterySentence(c.battery), QString::fromLatin1(c.sentence)) << c.sentence;
}

} // namespace
} // namespace corvane
