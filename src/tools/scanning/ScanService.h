#pragma once

#include "tools/scanning/ScanEventStream.h"

namespace corvane {

// A folder scan that can be paused and stopped. Each member may be called from any thread.
// The consumer keeps the service it started so that it can steer the scan it reads.
class ScanService {
public:
    virtual ~ScanService() = default;

    // Clears the paused and cancelled flags and hands back the stream at once; the scan runs on
    // its own, sends any number of progress events and ends the stream with exactly one of
    // completed, completed-limited, cancelled or failed.
    virtual ScanEventStream scan() = 0;
    // Holds the work between items without ending the stream.
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Stops the scan at its next check, paused or not; the stream ends with cancelled.
    virtual void cancel() = 0;

protected:
    ScanService() = default;
    ScanService(const ScanService&) = delete;
    ScanService& operator=(const ScanService&) = delete;
};

} // namespace corvane
