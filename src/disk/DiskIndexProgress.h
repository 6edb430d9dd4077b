#pragma once

#include <QString>

namespace corvane {

// What a caller waiting for the index is told while it gets ready.
struct DiskIndexProgress {
    qint64 directories = 0;
    qint64 bytes = 0;
    QString currentFolder;

    bool operator==(const DiskIndexProgress&) const = default;
};

} // namespace corvane
