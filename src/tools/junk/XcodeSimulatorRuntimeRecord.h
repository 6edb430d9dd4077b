#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One downloaded simulator runtime as the simulator tools list it.
struct XcodeSimulatorRuntimeRecord {
    QString identifier; // of the runtime image: what the delete command takes
    QString runtimeIdentifier;
    QString platformName; // "iOS", "watchOS", "tvOS", "visionOS" or "Simulator"
    QString version;
    QString build;
    QString backingImageURL; // the image on disk, absolute path
    std::optional<QString> mountURL; // where the image is mounted, when it is
    qint64 reclaimableBytes = 0; // never negative
    std::optional<QDateTime> lastUsedDate;
    bool isDeletable = false;

    bool operator==(const XcodeSimulatorRuntimeRecord&) const = default;
};

} // namespace corvane
