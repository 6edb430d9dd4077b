/*
 * Carries a scan's events from its thread to one consumer on the GUI thread. The stream and its
 * feeds share a channel: the feed queues entries under a lock, and a single posted delivery drains
 * them in order once handlers are set. Leaving, whether by request, by destruction of the stream
 * or because the context object is gone, empties the queue and calls back to stop the scan.
 */
#include "tools/screenshots/ScreenshotScanStream.h"

#include "platform/concurrency/GuiThread.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <mutex>
#include <optional>
#include <variant>

namespace corvane {

// Held by the stream, the feeds and a posted delivery alike, so it outlives whichever of them goes
// first.
class ScreenshotScanStream::Channel : public std::enable_shared_from_this<Channel> {
public:
    using Entry = std::variant<ScreenshotScanEvent, ScreenshotScanEnding>;

    explicit Channel(std::function<void()> consumerLeft)
        : consumerLeft_(std::move(consumerLeft))
    {
    }

    void put(Entry entry)
    {
        std::lock_guard lock(mutex_);
        if (ended_ || left_)
            return;
        // The ending itself is still queued; only entries after it are turned away.
        ended_ = std::holds_alternative<ScreenshotScanEnding>(entry);
        pending_.push_back(std::move(entry));
        scheduleDeliveryLocked();
    }

    // Belongs on the GUI thread, since `context_` is set outside the lock. Entries fed earlier
    // have waited in the queue and are scheduled here.
    void listen(QObject* context, EventHandler onEvent, EndHandler onEnd)
    {
        context_ = context;
        std::lock_guard lock(mutex_);
        if (left_)
            return;
        handlers_ = std::make_shared<const Handlers>(Handlers{std::move(onEvent), std::move(onEnd)});
        scheduleDeliveryLocked();
    }

    void leave()
    {
        {
            std::lock_guard lock(mutex_);
            if (left_)
                return;
            left_ = true;
            pending_.clear();
            handlers_.reset();
        }
        // Called after the lock is released, because stopping a scan can run code at once that
        // feeds this channel again. The early return above makes it run only once.
        if (consumerLeft_)
            consumerLeft_();
    }

private:
    // `onEnd` may be empty; `onEvent` is called without a check and must not be.
    struct Handlers {
        EventHandler onEvent;
        EndHandler onEnd;
    };

    // Call with the mutex held.
    void scheduleDeliveryLocked()
    {
        if (!handlers_ || deliveryScheduled_ || pending_.empty())
            return;
        // Stays set while deliver() runs, so entries fed meanwhile join its loop instead of
        // posting a second delivery.
        deliveryScheduled_ = true;
        // Through the application object, which outlives every consumer, so that a consumer
        // destroyed meanwhile is found out on the GUI thread rather than raced with.
        runOnGuiThread([channel = shared_from_this()] { channel->deliver(); });
    }

    void deliver()
    {
        for (;;) {
            std::optional<Entry> entry;
            std::shared_ptr<const Handlers> handlers;
            {
                std::lock_guard lock(mutex_);
                // Looked at anew for each entry, since the last handler may have left. The flag is
                // cleared under the same lock that found the queue empty; otherwise an entry fed
                // in between would see a delivery scheduled and never be handed over.
                if (left_ || pending_.empty()) {
                    deliveryScheduled_ = false;
                    return;
                }
                if (context_) {
                    entry = std::move(pending_.front());
                    pending_.pop_front();
                    handlers = handlers_;
                }
            }
            // No entry was taken because the context object is gone, which counts as leaving.
            // leave() locks the mutex itself, so it is called outside the block above.
            if (!entry) {
                leave();
                return;
            }
            // Kept alive for the call, which may end the listening.
            if (const auto* event = std::get_if<ScreenshotScanEvent>(&*entry))
                handlers->onEvent(*event);
            else if (handlers->onEnd)
                handlers->onEnd(std::get<ScreenshotScanEnding>(*entry));
        }
    }

    std::function<void()> consumerLeft_;
    std::mutex mutex_;
    std::deque<Entry> pending_;
    bool ended_ = false;
    bool left_ = false;
    bool deliveryScheduled_ = false;
    std::shared_ptr<const Handlers> handlers_;
    // Read and written on the GUI thread only.
    QPointer<QObject> context_;
};

ScreenshotScanStream::Feed::Feed(std::shared_ptr<Channel> channel)
    : channel_(std::move(channel))
{
}

void ScreenshotScanStream::Feed::yield(ScreenshotScanEvent event) const
{
    channel_->put(std::move(event));
}

void ScreenshotScanStream::Feed::finish(ScreenshotScanEnding ending) const
{
    channel_->put(std::move(ending));
}

std::pair<ScreenshotScanStream, ScreenshotScanStream::Feed>
ScreenshotScanStream::make(std::function<void()> consumerLeft)
{
    auto channel = std::make_shared<Channel>(std::move(consumerLeft));
    return {ScreenshotScanStream(channel), Feed(channel)};
}

ScreenshotScanStream::ScreenshotScanStream(std::shared_ptr<Channel> channel)
    : channel_(std::move(channel))
{
}

// The stream moved from has no channel left, so its destructor stops nothing.
ScreenshotScanStream::ScreenshotScanStream(ScreenshotScanStream&& other) noexcept = default;

ScreenshotScanStream& ScreenshotScanStream::operator=(ScreenshotScanStream&& other) noexcept
{
    // Replacing a stream stops its scan first; without this test, assigning a stream to itself
    // would stop its own.
    if (this != &other) {
        stopListening();
        channel_ = std::move(other.channel_);
    }
    return *this;
}

ScreenshotScanStream::~ScreenshotScanStream()
{
    stopListening();
}

void ScreenshotScanStream::listen(QObject* context, EventHandler onEvent, EndHandler onEnd)
{
    if (channel_)
        channel_->listen(context, std::move(onEvent), std::move(onEnd));
}

void ScreenshotScanStream::stopListening()
{
    if (channel_)
        channel_->leave();
}

} // namespace corvane
