#pragma once

#include "tools/veviroduz/VevirOduzScanEvent.h"

#include <QPointer>
#include <QUuid>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QObject;

namespace corvane {

class VevirOduzMapHandle;
class VevirOduzTransientMapCache;

// The events of one map scan between the scan and its one consumer: queued without limit, so the
// scan never waits, and handed to the consumer in order on the GUI thread. The first closing event
// ends it; whatever is sent after it is dropped.
class VevirOduzScanEventQueue : public std::enable_shared_from_this<VevirOduzScanEventQueue> {
public:
    using Handler = std::function<void(const VevirOduzScanEvent&)>;

    // `consumerLeft` runs once, on the consumer's thread, when the consumer stops listening.
    explicit VevirOduzScanEventQueue(std::function<void()> consumerLeft);

    // The scan's side, any thread. Dropped once the consumer has left.
    void send(VevirOduzScanEvent event);
    // Puts the scan's map into the cache for the consumer. It stays there until the closing event
    // is handed over or the consumer leaves; it is not put there when the consumer has left.
    void publishMap(VevirOduzTransientMapCache& cache, const QUuid& scanIdentifier, const VevirOduzMapHandle& map);

    // The consumer's side, on the GUI thread. Events already queued come first; once `context` is
    // destroyed the consumer counts as gone.
    void listen(QObject* context, Handler handler);
    void leave();

private:
    void scheduleDeliveryLocked();
    void deliver();
    void dropPublishedMapLocked();

    std::function<void()> consumerLeft_;
    std::mutex mutex_;
    std::deque<VevirOduzScanEvent> pending_;
    bool closed_ = false;
    bool left_ = false;
    bool deliveryScheduled_ = false;
    std::shared_ptr<const Handler> handler_;
    VevirOduzTransientMapCache* cache_ = nullptr;
    std::optional<QUuid> publishedMap_;
    // Read and written on the GUI thread only.
    QPointer<QObject> context_;
};

} // namespace corvane
