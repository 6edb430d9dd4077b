/*
 * Forwards to the shared queue and ties the consumer's presence to the stream's lifetime.
 */
#include "tools/veviroduz/VevirOduzScanStream.h"

#include "tools/veviroduz/VevirOduzScanEventQueue.h"

#include <utility>

namespace corvane {

VevirOduzScanStream::VevirOduzScanStream(std::shared_ptr<VevirOduzScanEventQueue> queue)
    : queue_(std::move(queue))
{
}

// The source is left without a queue, so destroying it does not end the listening.
VevirOduzScanStream::VevirOduzScanStream(VevirOduzScanStream&& other) noexcept = default;

VevirOduzScanStream& VevirOduzScanStream::operator=(VevirOduzScanStream&& other) noexcept
{
    // Without this test, assigning a stream to itself would stop its own scan.
    if (this != &other) {
        stopListening();
        queue_ = std::move(other.queue_);
    }
    return *this;
}

VevirOduzScanStream::~VevirOduzScanStream()
{
    stopListening();
}

void VevirOduzScanStream::listen(QObject* context, Handler handler)
{
    if (queue_)
        queue_->listen(context, std::move(handler));
}

void VevirOduzScanStream::stopListening()
{
    // Repeated calls do no harm, since the queue ignores a second leave().
    if (queue_)
        queue_->leave();
}

} // namespace corvane
