#include "tools/veviroduz/VevirOduzScanEventQueue.h"

#include "platform/concurrency/GuiThread.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzTransientMapCache.h"

#include <QObject>

#include <utility>

namespace corvane {

VevirOduzScanEventQueue::VevirOduzScanEventQueue(std::function<void()> consumerLeft)
    : consumerLeft_(std::move(consumerLeft))
{
}

void VevirOduzScanEventQueue::send(VevirOduzScanEvent event)
{
    std::lock_guard lock(mutex_);
    if (closed_ || left_)
        return;
    closed_ = event.isClosing();
    pending_.push_back(std::move(event));
    scheduleDeliveryLocked();
}

void VevirOduzScanEventQueue::publishMap(VevirOduzTransientMapCache& cache, const QUuid& scanIdentifier,
                                         const VevirOduzMapHandle& map)
{
    std::lock_guard lock(mutex_);
    if (left_)
        return;
    dropPublishedMapLocked();
    cache.put(scanIdentifier, map);
    cache_ = &cache;
    publishedMap_ = scanIdentifier;
}

void VevirOduzScanEventQueue::listen(QObject* context, Handler handler)
{
    context_ = context;
    std::lock_guard lock(mutex_);
    if (left_)
        return;
    handler_ = std::make_shared<const Handler>(std::move(handler));
    scheduleDeliveryLocked();
}

void VevirOduzScanEventQueue::leave()
{
    {
        std::lock_guard lock(mutex_);
        if (left_)
            return;
        left_ = true;
        pending_.clear();
        handler_.reset();
        dropPublishedMapLocked();
    }
    if (consumerLeft_)
        consumerLeft_();
}

void VevirOduzScanEventQueue::scheduleDeliveryLocked()
{
    if (!handler_ || deliveryScheduled_ || pending_.empty())
        return;
    deliveryScheduled_ = true;
    // Through the application object, which outlives every consumer, so that a consumer destroyed
    // meanwhile is found out on the GUI thread rather than raced with.
    runOnGuiThread([queue = shared_from_this()] { queue->deliver(); });
}

void VevirOduzScanEventQueue::deliver()
{
    for (;;) {
        std::optional<VevirOduzScanEvent> event;
        std::shared_ptr<const Handler> handler;
        {
            std::lock_guard lock(mutex_);
            if (left_ || pending_.empty()) {
                deliveryScheduled_ = false;
                return;
            }
            if (context_) {
                event = std::move(pending_.front());
                pending_.pop_front();
                handler = handler_;
                // Until the closing event the consumer may still take the map; after it, nobody will.
                if (event->isClosing())
                    dropPublishedMapLocked();
            }
        }
        if (!event) {
            leave();
            return;
        }
        // The handler may end the listening, even destroy the stream; it is kept alive for the call.
        (*handler)(*event);
    }
}

void VevirOduzScanEventQueue::dropPublishedMapLocked()
{
    if (cache_ && publishedMap_)
        cache_->remove(*publishedMap_);
    publishedMap_.reset();
}

} // namespace corvane
