#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace corvane {

// One reading of the startup volume's capacity.
struct StorageSample {
    QDateTime at;
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;

    bool operator==(const StorageSample&) const = default;
};

} // namespace corvane
