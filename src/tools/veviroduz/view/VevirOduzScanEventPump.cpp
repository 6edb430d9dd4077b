/*
 * Events from a scan stream are queued and given to a handler one at a time. The stream's callback
 * appends to the queue and runs the loop, which stops while a handling is open; the handler's
 * `done` clears that mark and runs the loop again. The closing event's `done` and a cancel both
 * lead to the same ending step, which takes effect once.
 */
#include "tools/veviroduz/view/VevirOduzScanEventPump.h"

#include <utility>

namespace corvane {

VevirOduzScanEventPump::VevirOduzScanEventPump(Handler handler, std::function<void()> ended)
    : handler_(std::move(handler))
    , ended_(std::move(ended))
{
}

std::shared_ptr<VevirOduzScanEventPump> VevirOduzScanEventPump::start(VevirOduzScanStream stream, QObject* context,
                                                                      Handler handler, std::function<void()> ended)
{
    // The constructor is private, which rules out make_shared; the pump must be owned by a
    // shared_ptr before events come, as the loop calls shared_from_this().
    const std::shared_ptr<VevirOduzScanEventPump> pump(
        new VevirOduzScanEventPump(std::move(handler), std::move(ended)));
    pump->stream_ = std::make_unique<VevirOduzScanStream>(std::move(stream));
    // The stream holds the pump only weakly: whoever started it keeps it.
    pump->stream_->listen(context,
                          [weak = std::weak_ptr<VevirOduzScanEventPump>(pump)](const VevirOduzScanEvent& event) {
                              if (const std::shared_ptr<VevirOduzScanEventPump> current = weak.lock())
                                  current->receive(event);
                          });
    return pump;
}

void VevirOduzScanEventPump::cancel()
{
    cancelled_ = true;
    end();
}

void VevirOduzScanEventPump::receive(const VevirOduzScanEvent& event)
{
    if (hasEnded_)
        return;
    pending_.push_back(event);
    pump();
}

void VevirOduzScanEventPump::pump()
{
    // A handling that finishes at once comes back here; the loop below takes the next event.
    if (pumping_)
        return;
    pumping_ = true;
    // Each `done` holds this pointer, so the pump outlives its owner's release while a handling is
    // open.
    const std::shared_ptr<VevirOduzScanEventPump> self = shared_from_this();
    while (!handling_ && !hasEnded_ && !pending_.empty()) {
        // Taken out of the queue first, since a cancel during the handling clears the queue.
        const VevirOduzScanEvent event = std::move(pending_.front());
        pending_.pop_front();
        const bool closing = event.isClosing();
        // Set before the call, because `done` may run inside it and clear the mark again.
        handling_ = true;
        handler_(event, [self, closing] {
            self->handling_ = false;
            if (closing)
                self->end();
            self->pump();
        });
    }
    pumping_ = false;
}

void VevirOduzScanEventPump::end()
{
    if (hasEnded_)
        return;
    // Set before the stream goes and `ended_` runs, so a cancel or a late `done` arriving from
    // there finds nothing left to do.
    hasEnded_ = true;
    pending_.clear();
    // Leaving a stream that has not closed stops its scan.
    stream_.reset();
    if (ended_)
        ended_();
}

} // namespace corvane
