#pragma once

#include <QString>

namespace corvane {

// How far a running junk clean has come.
struct JunkCleanupProgress {
    qint64 completedItemCount = 0;
    qint64 totalItemCount = 0;
    QString currentItemName;
    qint64 deletedBytes = 0;

    bool operator==(const JunkCleanupProgress&) const = default;
};

} // namespace corvane
