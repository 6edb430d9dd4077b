#pragma once

#include "platform/system/BatteryReading.h"
#include "platform/system/PowerConditions.h"
#include "status/MachineFacts.h"
#include "status/StorageCapacitySnapshot.h"
#include "status/SystemStatsReading.h"
#include "tools/maintenance/MaintenanceHelperStatus.h"
#include "tools/status/view/SpeedTestState.h"
#include "tools/status/view/StatusMemoryAction.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace corvane {

// Everything the eight tiles of the Status page are worked out from.
struct StatusTileInputs {
    std::optional<SystemStatsReading> reading;
    MachineFacts machine;
    QList<double> gpuHistory;
    QList<double> memoryHistory;
    QList<double> networkHistory;
    QString connection; // "Offline", "Wi-Fi", …
    StatusMemoryAction memoryAction;
    MaintenanceHelperStatus helperStatus = MaintenanceHelperStatus::notRegistered;
    SpeedTestState speedTest;
    std::optional<StorageCapacitySnapshot> storage;
    double uptimeSeconds = 0;
    int activeProcessorCount = 1;
};

// What a tile's button does when pressed.
enum class StatusTileCommand {
    none, // pressing does nothing (memory is being freed)
    seeApps,
    openSmartScan,
    startSpeedTest,
    freeMemory,
    turnOnHelper,
};

struct StatusTileButton {
    QString title;
    bool isHot = false;
    bool isDisabled = false;
    StatusTileCommand command = StatusTileCommand::none;

    bool operator==(const StatusTileButton&) const = default;
};

// What fills a tile's chart area.
enum class StatusTileChart { attention, coreBars, sparkline, meter, battery, heatSteps, note, beforeAfter };

struct StatusTileContent {
    QString key; // "health", "cpu", "gpu", "memory", "battery", "disk", "network", "thermal"
    QString name;
    std::optional<QString> tag;
    QString value;
    QString unit;
    QString caption;
    bool valueIsWord = false;
    std::optional<StatusTileButton> action;

    StatusTileChart chart = StatusTileChart::attention;
    QList<double> chartValues; // sparkline history or core loads
    std::optional<double> chartTop; // sparkline: none fits the data
    std::optional<double> chartFraction; // meter; battery: none draws no meter
    QString chartText; // attention sentence, battery sentence, note
    ThermalState heat = ThermalState::nominal;
    QString before; // before and after
    QString after;
    QString result;

    bool operator==(const StatusTileContent&) const = default;
};

// The tiles in their order: Health, CPU, GPU, Memory, then Battery, Disk, Network, Thermal.
std::array<StatusTileContent, 8> statusTiles(const StatusTileInputs& inputs);

// "Good" from 80, "Fair" from 60, "Poor" below.
QString statusHealthWord(int score);

// What the Battery tile says of the time left; a Mac without a battery runs on mains power.
QString statusBatterySentence(const std::optional<BatteryReading>& battery);

} // namespace corvane
