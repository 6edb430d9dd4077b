#pragma once

#include "tools/simulators/DeveloperSimulator.h"
#include "tools/simulators/DeveloperSimulatorRuntime.h"
#include "tools/simulators/SimulatorRuntimeImage.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace corvane {

// The device list command's answer, read.
struct SimulatorDeviceListing {
    QList<DeveloperSimulator> simulators; // unavailable first, then by last use, oldest and undated first
    QList<DeveloperSimulatorRuntime> runtimes; // by name, digits compared by value
    // The runtime identifier of every device record, also of those left out for an unreadable UDID.
    QStringList deviceRuntimeIdentifiers;
};

// Reads "simctl list --json". A member of the wrong type, or a required one missing or null,
// throws SimulatorInventoryError invalidResponse; a device whose UDID is not in the hyphenated
// 8-4-4-4-12 form is left out. Each device's last use is its data folder's modification date,
// read without following a link.
SimulatorDeviceListing decodeSimulatorDeviceListing(const QByteArray& json);

// Reads "simctl runtime list -j": the images in the "Ready" state or without one, largest first.
// None when any record is unreadable.
std::optional<QList<SimulatorRuntimeImage>> decodeSimulatorRuntimeImages(const QByteArray& json,
                                                                         const QStringList& deviceRuntimeIdentifiers);

// "com.apple.CoreSimulator.SimRuntime.iOS-17-2" gives "iOS 17 2".
QString simulatorRuntimeLabel(const QString& runtimeIdentifier);

// "iOS", "tvOS", "watchOS" or "visionOS" for the simulator platforms' exact identifiers, else "Simulator".
QString simulatorPlatformName(const std::optional<QString>& platformIdentifier);

} // namespace corvane
