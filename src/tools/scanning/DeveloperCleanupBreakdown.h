#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One part of a finding: a place below the scan root with what was counted there. The developer
// engine makes them for its findings, Large Files for the largest files of a kind. Lists key it by
// `id`; it lives in memory only, inside findings.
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
