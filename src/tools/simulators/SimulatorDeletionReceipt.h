#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// The record of one deleted simulator device.
struct SimulatorDeletionReceipt {
    QString simulatorName;
    QString runtimeName;
    std::optional<qint64> reclaimedBytes; // the device's reported data size, when there was one
    QDateTime completedAt;

    bool operator==(const SimulatorDeletionReceipt&) const = default;
};

} // namespace corvane
