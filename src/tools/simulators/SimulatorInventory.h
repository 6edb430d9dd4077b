#pragma once

#include "tools/simulators/DeveloperSimulator.h"
#include "tools/simulators/DeveloperSimulatorRuntime.h"
#include "tools/simulators/SimulatorRuntimeImage.h"

#include <QList>

namespace corvane {

// Everything one listing found, each list sorted for display.
struct SimulatorInventory {
    QList<DeveloperSimulator> simulators;
    QList<DeveloperSimulatorRuntime> runtimes;
    QList<SimulatorRuntimeImage> runtimeImages;

    bool operator==(const SimulatorInventory&) const = default;
};

} // namespace corvane
