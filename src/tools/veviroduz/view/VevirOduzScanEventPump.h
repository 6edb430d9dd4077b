#pragma once

#include "tools/veviroduz/VevirOduzScanEvent.h"
#include "tools/veviroduz/VevirOduzScanStream.h"

#include <deque>
#include <functional>
#include <memory>

class QObject;

namespace corvane {

// The events of one map scan handed over one at a time, in the engine's order: an event whose
// handling has to wait (for its map to be read) holds back the events after it. Cancelling drops
// what is still queued and leaves the stream, which stops the scan. `ended` runs once: after the
// closing event has been handled, or at the cancel. GUI thread.
class VevirOduzScanEventPump : public std::enable_shared_from_this<VevirOduzScanEventPump> {
public:
    // Handles one event and calls `done` once finished, at once or later.
    using Handler = std::function<void(const VevirOduzScanEvent& event, std::function<void()> done)>;

    // Listens to the stream on the thread of `context`, as long as `context` lives.
    static std::shared_ptr<VevirOduzScanEventPump> start(VevirOduzScanStream stream, QObject* context, Handler handler,
                                                         std::function<void()> ended);

    void cancel();
    bool isCancelled() const { return cancelled_; }

private:
    VevirOduzScanEventPump(Handler handler, std::function<void()> ended);

    void receive(const VevirOduzScanEvent& event);
    void pump();
    void end();

    Handler handler_;
    std::function<void()> ended_;
    std::unique_ptr<VevirOduzScanStream> stream_;
    std::deque<VevirOduzScanEvent> pending_;
    bool handling_ = false;
    bool pumping_ = false;
    bool cancelled_ = false;
    bool hasEnded_ = false;
};

} // namespace corvane
