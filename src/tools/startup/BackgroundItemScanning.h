#pragma once

#include "tools/startup/BackgroundItemRecord.h"

#include <QList>

#include <stop_token>

namespace corvane {

// Reads the background items. Blocks, so callers run it off the GUI thread; any thread.
class BackgroundItemScanning {
public:
    virtual ~BackgroundItemScanning() = default;

    // The records in display order; throws the scan's error, or CancellationError once `stop`
    // is requested.
    virtual QList<BackgroundItemRecord> scan(std::stop_token stop) const = 0;
};

} // namespace corvane
