/*
 * Turns one StatusTileInputs snapshot into the content of the eight Status tiles: texts, button,
 * chart kind and chart figures. statusTiles first boils the inputs down to a few shared
 * conditions, then hands those and the inputs to one builder per tile, so a tag, a highlighted
 * button and the attention sentence rest on the same thresholds. The builders keep no state, so
 * equal inputs give equal tiles. The stats reading and the storage figures are optional and
 * independent of each other, and a missing one leads to a placeholder instead of a figure.
 */
#include "tools/status/view/StatusTiles.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "status/HealthScore.h"
#include "tools/status/StatusTexts.h"
#include "ui/SizeFigureText.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// An en dash, which stands in a tile's value while there is no figure to show.
const QString statusTilePlaceholder = QStringLiteral("\u2013");

// The conditions several tiles share.
struct StatusTileConditions {
    bool cpuBusy = false;
    bool memoryTight = false;
    bool diskNearlyFull = false;
    bool runningHot = false;
};

// Starts from conditions that are false and sets them from whatever is present, so a missing
// reading or missing storage raises no alarm. The disk condition depends on the storage alone and
// can be true before the first stats reading.
StatusTileConditions statusTileConditions(const StatusTileInputs& inputs)
{
    StatusTileConditions conditions;
    if (inputs.reading) {
        // The unrounded load is compared, and 70 itself counts as busy. A load of 69.6 is not
        // busy, though the CPU tile rounds it to 70.
        conditions.cpuBusy = inputs.reading->cpuPercent >= 70;
        conditions.memoryTight = inputs.reading->memoryPressure != MemoryPressureLevel::normal;
        conditions.runningHot = inputs.reading->thermalState == ThermalState::serious
            || inputs.reading->thermalState == ThermalState::critical;
    }
    if (inputs.storage) {
        const StorageCapacitySnapshot& storage = *inputs.storage;
        // The test for a total below 1 comes first and guards the division; such a total counts as
        // nearly full. With 40 GB available of 500 GB the share is 0.08 and the condition holds,
        // while 75 GB gives exactly 0.15 and does not.
        conditions.diskNearlyFull =
            storage.totalBytes < 1 || std::min(double(storage.availableBytes) / double(storage.totalBytes), 1.0) < 0.15;
    }
    return conditions;
}

// The free share for the health score, from 0 to 1. Unknown storage counts as wholly free, but a
// known total below 1 counts as full. This is therefore not simply 1 minus statusUsedFraction,
// which gives 0 in both of those cases.
double statusFreeFraction(const std::optional<StorageCapacitySnapshot>& storage)
{
    if (!storage)
        return 1;
    if (storage->totalBytes < 1)
        return 0;
    return std::clamp(double(storage->availableBytes) / double(storage->totalBytes), 0.0, 1.0);
}

// The used share for the disk meter and its caption, from 0 to 1. With 500 GB in total and 125 GB
// available it is 375 / 500 = 0.75. Without usable figures it is 0, which leaves the meter empty.
double statusUsedFraction(const std::optional<StorageCapacitySnapshot>& storage)
{
    if (!storage || storage->totalBytes < 1)
        return 0;
    // More space available than the total would make the difference negative; it is raised to 0
    // here.
    const double used = double(std::max<qint64>(storage->totalBytes - storage->availableBytes, 0));
    return std::clamp(used / double(storage->totalBytes), 0.0, 1.0);
}

// Rounds to the nearest whole percent: 12 GB used of 16 GB gives 75. The result is not capped, so
// a used figure above the total would come out above 100.
int statusMemoryPercentOf(const SystemStatsReading& reading)
{
    if (reading.memoryTotalBytes < 1)
        return 0;
    const double percent = double(reading.memoryUsedBytes) / double(reading.memoryTotalBytes) * 100;
    // The check has to come before the rounding, because lround has no defined result for a value
    // that is not finite.
    return std::isfinite(percent) ? int(std::lround(percent)) : 0;
}

// Rounds halves away from zero, so 37.5 becomes "38", and a value that is not finite becomes "0".
// The 'f' format with no decimals keeps large values out of exponent notation.
QString statusWholeNumber(double value)
{
    return QString::number(std::isfinite(value) ? std::round(value) : 0.0, 'f', 0);
}

QString statusMemoryText(qint64 bytes)
{
    return formatByteCount(bytes, {ByteCountStyle::memory, true});
}

StatusTileContent healthTile(const StatusTileInputs& inputs, const StatusTileConditions& conditions)
{
    StatusTileContent tile;
    tile.key = QStringLiteral("health");
    tile.name = QStringLiteral("Health");
    const std::optional<SystemStatsReading>& reading = inputs.reading;
    const int score = healthScore(
        0, 0, reading ? reading->memoryPressure : MemoryPressureLevel::normal, statusFreeFraction(inputs.storage),
        reading ? reading->thermalState : ThermalState::nominal, reading ? reading->cpuPercent : 0);
    tile.value = reading ? QString::number(score) : statusTilePlaceholder;
    tile.unit = reading ? statusHealthWord(score) : QString();
    tile.caption = QStringLiteral("Up ") + uptimeText(inputs.uptimeSeconds);
    tile.chart = StatusTileChart::attention;
    tile.chartText =
        attentionLine(conditions.cpuBusy, conditions.memoryTight, conditions.diskNearlyFull, conditions.runningHot);
    return tile;
}

StatusTileContent cpuTile(const StatusTileInputs& inputs, const StatusTileConditions& conditions)
{
    StatusTileContent tile;
    tile.key = QStringLiteral("cpu");
    tile.name = QStringLiteral("CPU");
    // The tag stays unset below the threshold, which is different from an empty tag.
    if (conditions.cpuBusy)
        tile.tag = QStringLiteral("Busy");
    tile.value = inputs.reading ? statusWholeNumber(inputs.reading->cpuPercent) : statusTilePlaceholder;
    tile.unit = QStringLiteral("%");
    tile.caption = QString::number(inputs.activeProcessorCount) + QStringLiteral(" cores");
    // A busy processor only highlights the button; it can be pressed at any load.
    tile.action = StatusTileButton{QStringLiteral("See apps"), conditions.cpuBusy, false, StatusTileCommand::seeApps};
    tile.chart = StatusTileChart::coreBars;
    if (inputs.reading)
        tile.chartValues = inputs.reading->corePercents;
    return tile;
}

StatusTileContent gpuTile(const StatusTileInputs& inputs)
{
    StatusTileContent tile;
    tile.key = QStringLiteral("gpu");
    tile.name = QStringLiteral("GPU");
    // Two things can be absent here: the whole reading, or just its GPU figure. The test is for
    // presence, not for the value, so an idle GPU at 0 still shows "0" and its percent sign.
    const bool hasFigure = inputs.reading && inputs.reading->gpuPercent;
    tile.value = hasFigure ? statusWholeNumber(*inputs.reading->gpuPercent) : statusTilePlaceholder;
    tile.unit = hasFigure ? QStringLiteral("%") : QString();
    tile.caption = inputs.machine.gpuCores ? QString::number(*inputs.machine.gpuCores) + QStringLiteral(" GPU cores")
                                           : QStringLiteral("Graphics");
    tile.chart = StatusTileChart::sparkline;
    tile.chartValues = inputs.gpuHistory;
    // A fixed top of 100 keeps the curve on a percent scale. Without it the chart would fit itself
    // to the data, and small changes at a low load would look like peaks.
    tile.chartTop = 100;
    return tile;
}

// Two separate decisions shape this tile. The button and caption depend on the running action
// first and the helper's status second, while the chart depends on the action alone. A result or
// failure text therefore stays in the chart even when the button has changed to "Turn on helper".
StatusTileContent memoryTile(const StatusTileInputs& inputs, const StatusTileConditions& conditions)
{
    StatusTileContent tile;
    tile.key = QStringLiteral("memory");
    tile.name = QStringLiteral("Memory");
    const std::optional<SystemStatsReading>& reading = inputs.reading;
    if (reading) {
        switch (reading->memoryPressure) {
        case MemoryPressureLevel::normal:
            tile.tag = QStringLiteral("Fine");
            break;
        case MemoryPressureLevel::warning:
            tile.tag = QStringLiteral("Tight");
            break;
        case MemoryPressureLevel::critical:
            tile.tag = QStringLiteral("Very tight");
            break;
        }
    }
    tile.value = reading ? QString::number(statusMemoryPercentOf(*reading)) : statusTilePlaceholder;
    tile.unit = QStringLiteral("%");

    const StatusMemoryAction& action = inputs.memoryAction;
    const StatusTileButton freeUp{QStringLiteral("Free up"), conditions.memoryTight, false,
                                  StatusTileCommand::freeMemory};
    // This case must come before the helper check, so that a change of the helper's status does
    // not replace the disabled button while memory is being freed. The command is none, so a press
    // cannot start a second request.
    if (action.current == StatusMemoryAction::Case::working) {
        tile.action = StatusTileButton{QStringLiteral("Free up"), false, true, StatusTileCommand::none};
        tile.caption = QStringLiteral("A few seconds");
    } else if (inputs.helperStatus != MaintenanceHelperStatus::enabled) {
        tile.action = StatusTileButton{QStringLiteral("Turn on helper"), conditions.memoryTight, false,
                                       StatusTileCommand::turnOnHelper};
        tile.caption = QStringLiteral("Needs the helper");
    } else if (action.current == StatusMemoryAction::Case::done) {
        tile.action = freeUp;
        tile.caption = QStringLiteral("Just now");
    } else {
        // Reached when the action is idle or failed and the helper is enabled; a failure keeps the
        // button, so the user can try again.
        tile.action = freeUp;
        // Only the number is taken from the used size, so its unit is dropped and the one after
        // the total remains.
        tile.caption = reading ? sizeFigureText(statusMemoryText(reading->memoryUsedBytes)).number
                + QStringLiteral(" of ") + statusMemoryText(reading->memoryTotalBytes)
                               : QStringLiteral("Reading…");
    }

    switch (action.current) {
    case StatusMemoryAction::Case::idle:
        tile.chart = StatusTileChart::sparkline;
        tile.chartValues = inputs.memoryHistory;
        tile.chartTop = 100;
        break;
    case StatusMemoryAction::Case::working:
        tile.chart = StatusTileChart::note;
        tile.chartText = QStringLiteral("Freeing memory…");
        break;
    case StatusMemoryAction::Case::failed:
        tile.chart = StatusTileChart::note;
        tile.chartText = action.text;
        break;
    case StatusMemoryAction::Case::done: {
        tile.chart = StatusTileChart::beforeAfter;
        tile.before = QString::number(action.before) + QLatin1Char('%');
        tile.after = QString::number(action.after) + QLatin1Char('%');
        // The freed amount is an estimate from the two percentages, not a measured byte count.
        // Going from 80 to 65 percent on 16 GB gives 15 / 100 * 16 = 2.4 GB. An equal or higher
        // percentage afterwards reads "No change", so a negative amount is never shown.
        if (action.after < action.before) {
            const double total = reading ? double(reading->memoryTotalBytes) : 0;
            const auto freed = qint64(std::llround(double(action.before - action.after) / 100 * total));
            tile.result = statusMemoryText(freed) + QStringLiteral(" freed");
        } else {
            tile.result = QStringLiteral("No change");
        }
        break;
    }
    }
    return tile;
}

StatusTileContent batteryTile(const StatusTileInputs& inputs)
{
    StatusTileContent tile;
    tile.key = QStringLiteral("battery");
    tile.name = QStringLiteral("Battery");
    // Empty both when there is no reading and when the reading has no battery; the rest of the
    // tile does not tell the two apart.
    const std::optional<BatteryReading> battery = inputs.reading ? inputs.reading->battery : std::nullopt;
    if (battery) {
        // Charging is tested first because it wins over being on power; "Charged" is what remains
        // for a battery on power that is not charging.
        tile.tag = battery->isCharging ? QStringLiteral("Charging")
            : battery->isOnPower       ? QStringLiteral("Charged")
                                       : QStringLiteral("On battery");
        tile.value = QString::number(battery->percent);
        tile.unit = QStringLiteral("%");
        if (battery->healthPercent)
            tile.caption = QString::number(*battery->healthPercent) + QStringLiteral("% health");
        // Dividing by 100.0 keeps the fraction: 55 percent gives 0.55. Without a battery the
        // fraction stays unset, which means no meter is drawn, whereas 0 would mean an empty one.
        tile.chartFraction = battery->percent / 100.0;
    } else {
        tile.value = statusTilePlaceholder;
    }
    tile.chart = StatusTileChart::battery;
    tile.chartText = statusBatterySentence(battery);
    return tile;
}

StatusTileContent diskTile(const StatusTileInputs& inputs, const StatusTileConditions& conditions)
{
    StatusTileContent tile;
    tile.key = QStringLiteral("disk");
    tile.name = QStringLiteral("Disk");
    const double used = statusUsedFraction(inputs.storage);
    if (inputs.storage) {
        tile.tag = formatByteCount(inputs.storage->totalBytes, {ByteCountStyle::file, true});
        // The size is split so that the number can stand as the tile's value and the unit beside
        // it. The unit is trimmed because " free" brings its own space.
        const SizeFigureText free = sizeFigureText(inputs.storage->availableBytes);
        tile.value = free.number;
        tile.unit = free.unit.trimmed() + QStringLiteral(" free");
        tile.caption = statusWholeNumber(used * 100) + QStringLiteral("% full");
    } else {
        tile.value = statusTilePlaceholder;
        tile.caption = QStringLiteral("Reading…");
    }
    tile.action =
        StatusTileButton{QStringLiteral("Free up"), conditions.diskNearlyFull, false, StatusTileCommand::openSmartScan};
    tile.chart = StatusTileChart::meter;
    tile.chartFraction = used;
    return tile;
}

StatusTileContent networkTile(const StatusTileInputs& inputs)
{
    StatusTileContent tile;
    tile.key = QStringLiteral("network");
    tile.name = QStringLiteral("Network");
    tile.tag = inputs.connection;
    // A rate of 0 is formatted when there is no reading, so the unit is still filled in next to
    // the placeholder.
    const RateText download = rateText(inputs.reading ? inputs.reading->downloadBytesPerSecond : 0);
    tile.value = inputs.reading ? download.number : statusTilePlaceholder;
    tile.unit = download.unit;

    // This compares with the exact text that marks a missing connection in StatusTileInputs; if
    // that wording changes, this line must change with it, or the button stays enabled offline.
    const bool offline = inputs.connection == QLatin1String("Offline");
    // Only the title follows the state of the speed test below; the command stays startSpeedTest
    // under all three titles.
    StatusTileButton button{QStringLiteral("Test speed"), false, offline, StatusTileCommand::startSpeedTest};
    switch (inputs.speedTest.current) {
    case SpeedTestState::Case::done:
        button.title = QStringLiteral("Test again");
        tile.caption = QStringLiteral("↓ ") + speedNumberText(inputs.speedTest.result.downloadMbps)
            + QStringLiteral(" ↑ ") + speedNumberText(inputs.speedTest.result.uploadMbps) + QStringLiteral(" Mbps");
        break;
    case SpeedTestState::Case::running:
        button.title = QStringLiteral("Show");
        tile.caption = QStringLiteral("Testing…");
        break;
    case SpeedTestState::Case::idle:
    // Without a result to show, the caption falls back to the live upload rate, so a failed test
    // looks the same as one that was never run.
    case SpeedTestState::Case::failed: {
        const RateText upload = rateText(inputs.reading ? inputs.reading->uploadBytesPerSecond : 0);
        tile.caption = QStringLiteral("↑ ") + upload.number + QLatin1Char(' ') + upload.unit;
        break;
    }
    }
    tile.action = button;
    tile.chart = StatusTileChart::sparkline;
    // No chart top is set, unlike for the GPU and memory, because a transfer rate has no natural
    // maximum; the curve is fitted to its data.
    tile.chartValues = inputs.networkHistory;
    return tile;
}

StatusTileContent thermalTile(const StatusTileInputs& inputs, const StatusTileConditions& conditions)
{
    StatusTileContent tile;
    tile.key = QStringLiteral("thermal");
    tile.name = QStringLiteral("Thermal");
    // The value is a word here, also while only the placeholder is shown.
    tile.valueIsWord = true;
    if (inputs.reading) {
        switch (inputs.reading->thermalState) {
        case ThermalState::nominal:
            tile.value = QStringLiteral("Normal");
            break;
        case ThermalState::fair:
            tile.value = QStringLiteral("Warm");
            break;
        case ThermalState::serious:
            tile.value = QStringLiteral("Hot");
            break;
        case ThermalState::critical:
            tile.value = QStringLiteral("Very hot");
            break;
        }
        tile.heat = inputs.reading->thermalState;
    } else {
        tile.value = statusTilePlaceholder;
    }
    tile.caption = QStringLiteral("macOS reading");
    // The button is highlighted for "Hot" and "Very hot" but not for "Warm", the same limit that
    // the attention sentence uses.
    tile.action =
        StatusTileButton{QStringLiteral("See apps"), conditions.runningHot, false, StatusTileCommand::seeApps};
    tile.chart = StatusTileChart::heatSteps;
    return tile;
}

} // namespace

std::array<StatusTileContent, 8> statusTiles(const StatusTileInputs& inputs)
{
    // Worked out once for the tiles that share it. A load of 85 percent, for example, reaches the
    // attention line, the "Busy" tag and the highlighted "See apps" button together.
    const StatusTileConditions conditions = statusTileConditions(inputs);
    return {healthTile(inputs, conditions),
            cpuTile(inputs, conditions),
            gpuTile(inputs),
            memoryTile(inputs, conditions),
            batteryTile(inputs),
            diskTile(inputs, conditions),
            networkTile(inputs),
            thermalTile(inputs, conditions)};
}

QString statusHealthWord(int score)
{
    if (score >= 80)
        return QStringLiteral("Good");
    if (score >= 60)
        return QStringLiteral("Fair");
    return QStringLiteral("Poor");
}

QString statusBatterySentence(const std::optional<BatteryReading>& battery)
{
    if (!battery)
        return QStringLiteral("This Mac runs on mains power.");
    // A known time left takes precedence over the power state; being plugged in only matters when
    // there is no estimate.
    if (!battery->minutesLeft)
        return battery->isOnPower ? QStringLiteral("Plugged in") : QStringLiteral("Working out time left");
    // A negative estimate is shown as "0 min left".
    const int minutes = std::max(*battery->minutesLeft, 0);
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min left");
    // Whole hours and the remainder: 135 minutes gives "2 h 15 min left", and exactly 60 gives "1
    // h 0 min left".
    return QString::number(minutes / 60) + QStringLiteral(" h ") + QString::number(minutes % 60)
        + QStringLiteral(" min left");
}

} // namespace corvane
