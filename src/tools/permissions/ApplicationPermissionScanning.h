#pragma once

#include "tools/permissions/ApplicationPermissionRecord.h"

#include <QList>

#include <stop_token>

namespace corvane {

// Reads the apps' privacy grants. Blocks, so callers run it off the GUI thread; any thread.
class ApplicationPermissionScanning {
public:
    virtual ~ApplicationPermissionScanning() = default;

    // Every grant, ordered by kind and then by name; throws ApplicationPermissionScanError, or
    // CancellationError once `stop` is requested.
    virtual QList<ApplicationPermissionRecord> scan(std::stop_token stop) const = 0;
};

} // namespace corvane
