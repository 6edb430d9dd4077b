#pragma once

#include "tools/permissions/ApplicationPermissionRecord.h"

#include <QList>

#include <stop_token>

namespace corvane {

// Takes privacy grants back. Blocks, so callers run it off the GUI thread; any thread.
class ApplicationPermissionRevoking {
public:
    virtual ~ApplicationPermissionRevoking() = default;

    // Returns once every grant is taken back; throws ApplicationPermissionRevokeError, the error
    // of a tool that could not be started, or CancellationError once `stop` is requested.
    virtual void reset(const QList<ApplicationPermissionRecord>& records, std::stop_token stop) const = 0;
};

} // namespace corvane
