#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// Space on the volume holding a path, in bytes.
struct VolumeSpace {
    quint64 availableBytes = 0; // free to an ordinary user (the root reserve left out)
    quint64 freeBytes = 0; // free in all
    quint64 totalBytes = 0;

    bool operator==(const VolumeSpace&) const = default;
};

// Asks the file system afresh each time; none when the path cannot be examined.
std::optional<VolumeSpace> readVolumeSpace(const QString& path);

} // namespace corvane
