#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One part of a developer finding: a place below the scan root with what was counted there.
// Lists key it by `id`; it lives in memory only, inside findings.
struct DeveloperCleanupBreakdown {
    QString id;
    QString displayName;
    QString relativePathPrefix; // "/"-joined, without a leading or trailing "/"
    qint64 bytes = 0;
    qint64 itemCount = 0;
    std::optional<QDateTime> lastModifiedDate; // the newest seen
    QString consequence; // what removing the place may cause

    bool operator==(const DeveloperCleanupBreakdown&) const = default;
};

} // namespace corvane
