#pragma once

#include <QByteArray>

#include <optional>

namespace corvane {

// One file at or above the index's large-file threshold, kept by itself. Dates are
// seconds since 1970, as the snapshot file stores them, so a saved tree reads back equal.
struct IndexedFile {
    QByteArray name; // as the file system gave it
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<double> modificationDate;
    std::optional<double> creationDate;
    std::optional<double> accessDate;
    quint64 deviceIdentifier = 0;
    quint64 fileIdentifier = 0;
    quint32 linkCount = 1;
    bool mayShareBlocks = false;
    quint32 flags = 0;

    bool operator==(const IndexedFile&) const = default;
};

} // namespace corvane
