#pragma once

#include <QString>

namespace corvane {

// The place a breakdown row stands for. Every descriptor the path operations build has `id`
// equal to `relativePathPrefix`.
struct DeveloperCleanupBreakdownDescriptor {
    QString id;
    QString displayName;
    QString relativePathPrefix; // "/"-joined below the scan root, no leading or trailing "/"

    bool operator==(const DeveloperCleanupBreakdownDescriptor&) const = default;
};

} // namespace corvane
