#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One downloaded simulator runtime disk image.
struct SimulatorRuntimeImage {
    QString id; // also the argument that deletes the image
    QString name; // platform name and version, such as "watchOS 10.2"
    qint64 sizeBytes = 0;
    std::optional<QDateTime> lastUsedDate;
    int deviceCount = 0; // devices listed under the image's runtime
    bool isDeletable = false;

    bool operator==(const SimulatorRuntimeImage&) const = default;
};

} // namespace corvane
