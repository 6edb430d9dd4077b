#pragma once

#include <QString>

#include <optional>

namespace corvane {

// One simulator runtime the simulator tool knows.
struct DeveloperSimulatorRuntime {
    QString id; // the runtime identifier
    QString name;
    QString version;
    bool isAvailable = false;
    std::optional<QString> bundlePath;

    bool operator==(const DeveloperSimulatorRuntime&) const = default;
};

} // namespace corvane
