#pragma once

#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/scanning/ScanEventStream.h"

#include <functional>

namespace corvane {

// How the reading of a scan's events ended.
enum class ScanEventReadingEnd {
    streamEnded, // every event was read and taken
    declined, // `take` wanted no more events
    stopped, // the run was stopped or replaced before the stream ended
};

// Reads a scan's events for a run that holds the disk-work turn. `open` opens the stream on the
// GUI thread; each event then goes to `take` there, one at a time, the next read waiting until
// it was taken, so the page shows an event before the scan's next one. The run's thread, one of
// the shared pool's eight or more, blocks while it waits for an event, and a stop ends that wait
// at once; the scan's own workers run on threads of their own, so the wait holds none of them.
ScanEventReadingEnd readScanEventsOnGuiThread(const ToolRunLifecycle::Run& run,
                                              const std::function<ScanEventStream()>& open,
                                              const std::function<bool(const ScanEvent&)>& take);

} // namespace corvane
