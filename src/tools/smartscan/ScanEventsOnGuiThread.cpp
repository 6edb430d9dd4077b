/*
 * Drives a scan's event stream from the run's thread while the stream is opened and its events are
 * handled through reportAndWait, so locals captured by reference stay alive during each call.
 */
#include "tools/smartscan/ScanEventsOnGuiThread.h"

#include <optional>

namespace corvane {

ScanEventReadingEnd readScanEventsOnGuiThread(const ToolRunLifecycle::Run& run,
                                              const std::function<ScanEventStream()>& open,
                                              const std::function<bool(const ScanEvent&)>& take)
{
    std::optional<ScanEventStream> stream;
    run.reportAndWait([&] { stream.emplace(open()); });
    if (!stream)
        return ScanEventReadingEnd::stopped;
    while (std::optional<ScanEvent> event = stream->next(run.stopToken())) {
        // Tells a callback that never ran, or met a stop, from one where `take` declined.
        bool taken = false;
        bool wantsMore = false;
        run.reportAndWait([&] {
            if (run.stopRequested())
                return;
            taken = true;
            wantsMore = take(*event);
        });
        if (!taken)
            return ScanEventReadingEnd::stopped;
        if (!wantsMore)
            return ScanEventReadingEnd::declined;
    }
    // A stop can also end the loop without an event.
    return run.stopRequested() ? ScanEventReadingEnd::stopped : ScanEventReadingEnd::streamEnded;
}

} // namespace corvane
