#pragma once

#include "tools/startup/LoginItemRecord.h"

#include <QList>

#include <stop_token>

namespace corvane {

// Reads the login items. Blocks, so callers run it off the GUI thread; any thread.
class LoginItemScanning {
public:
    virtual ~LoginItemScanning() = default;

    // The records in display order; throws LoginItemError, or CancellationError once `stop` is
    // requested.
    virtual QList<LoginItemRecord> scan(std::stop_token stop) const = 0;
};

} // namespace corvane
