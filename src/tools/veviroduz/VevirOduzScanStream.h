#pragma once

#include "tools/veviroduz/VevirOduzScanEvent.h"

#include <functional>
#include <memory>

class QObject;

namespace corvane {

class VevirOduzScanEventQueue;

// The consumer's end of one map scan's events: every event, in order, on the GUI thread. When it
// goes, or stops listening, the consumer is gone and its scan stops as cancel() would stop it.
class VevirOduzScanStream {
public:
    using Handler = std::function<void(const VevirOduzScanEvent&)>;

    explicit VevirOduzScanStream(std::shared_ptr<VevirOduzScanEventQueue> queue);
    VevirOduzScanStream(VevirOduzScanStream&& other) noexcept;
    VevirOduzScanStream& operator=(VevirOduzScanStream&& other) noexcept;
    VevirOduzScanStream(const VevirOduzScanStream&) = delete;
    VevirOduzScanStream& operator=(const VevirOduzScanStream&) = delete;
    ~VevirOduzScanStream();

    // Hands the events, those already sent first, to `handler` from the event loop of the GUI
    // thread, where `context` lives, for as long as `context` exists. Once per stream.
    void listen(QObject* context, Handler handler);
    // Gone for good: nothing more is handed over and the scan stops.
    void stopListening();

private:
    std::shared_ptr<VevirOduzScanEventQueue> queue_;
};

} // namespace corvane
