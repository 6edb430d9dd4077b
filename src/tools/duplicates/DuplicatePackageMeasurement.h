#pragma once

#include "disk/FileTimestamp.h"

#include <QByteArray>

#include <optional>
#include <stop_token>

namespace corvane {

// A package folder measured as one unit: the regular files and links inside it, hidden ones
// and those of nested packages included.
struct DuplicatePackageMeasurement {
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0; // the blocks each item holds, else its size
    std::optional<FileTimestamp> earliestCreation;
    std::optional<FileTimestamp> latestModification;

    bool operator==(const DuplicatePackageMeasurement&) const = default;
};

// None when the folder cannot be opened as one, or when stop is asked while it is listed.
// Items that cannot be examined are left out and the rest still counted.
std::optional<DuplicatePackageMeasurement> measureDuplicatePackage(const QByteArray& path, const std::stop_token& stop);

} // namespace corvane
