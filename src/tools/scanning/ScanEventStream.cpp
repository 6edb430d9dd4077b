/*
 * Implements the stream as a queue with a finished flag, shared by the reader and the
 * continuations. Events enter through append and leave through next in the same order. Finishing
 * blocks new events but leaves queued ones readable.
 */
#include "tools/scanning/ScanEventStream.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace corvane {

struct ScanEventStream::State {
    std::mutex mutex;
    // The _any variant is needed because only it offers a wait that takes a stop token.
    std::condition_variable_any changed;
    std::deque<ScanEvent> events;
    bool finished = false;

    bool append(ScanEvent event)
    {
        {
            const std::lock_guard lock(mutex);
            if (finished)
                return false;
            // The flag is checked and set under one lock, so two continuation copies cannot both
            // queue a closing event. It must be read before the event is moved away.
            finished = event.isClosing();
            events.push_back(std::move(event));
        }
        changed.notify_all();
        return true;
    }

    void finish()
    {
        {
            const std::lock_guard lock(mutex);
            finished = true;
        }
        changed.notify_all();
    }
};

// Shared by the copies of a continuation; the last copy to go finishes the stream.
struct ScanEventStream::Continuation::Feed {
    std::shared_ptr<State> state;

    explicit Feed(std::shared_ptr<State> streamState)
        : state(std::move(streamState))
    {
    }
    ~Feed() { state->finish(); }
    Feed(const Feed&) = delete;
    Feed& operator=(const Feed&) = delete;
};

ScanEventStream::Continuation::Continuation(std::shared_ptr<Feed> feed)
    : feed_(std::move(feed))
{
}

bool ScanEventStream::Continuation::yield(ScanEvent event) const
{
    return feed_->state->append(std::move(event));
}

void ScanEventStream::Continuation::finish() const
{
    feed_->state->finish();
}

std::pair<ScanEventStream, ScanEventStream::Continuation> ScanEventStream::make()
{
    auto state = std::make_shared<State>();
    // The feed gets its own reference before `state` is moved into the stream. The reader holds
    // State but not Feed, so it does not delay the finish.
    Continuation continuation(std::make_shared<Continuation::Feed>(state));
    return {ScanEventStream(std::move(state)), std::move(continuation)};
}

ScanEventStream ScanEventStream::closedWith(ScanEvent closing)
{
    auto [stream, continuation] = make();
    // Yield comes first, since finish would make the stream drop the event.
    continuation.yield(std::move(closing));
    continuation.finish();
    return std::move(stream);
}

ScanEventStream::ScanEventStream(std::shared_ptr<State> state)
    : state_(std::move(state))
{
}

ScanEventStream::~ScanEventStream() = default;

std::optional<ScanEvent> ScanEventStream::next(std::stop_token stop)
{
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, stop, [this] { return !state_->events.empty() || state_->finished; });
    // Testing the queue rather than the wait's result means an event already queued is still
    // delivered after a stop request.
    if (state_->events.empty())
        return std::nullopt;
    ScanEvent event = std::move(state_->events.front());
    state_->events.pop_front();
    return event;
}

} // namespace corvane
