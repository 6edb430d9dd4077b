#pragma once

#include "tools/scanning/ScanEvent.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace corvane {

// The events of one scan, from the scan to its one reader. It buffers without limit, so a
// slow reader never holds the scan up, and it keeps the contract itself: the first closing
// event finishes it and anything sent after that is dropped.
class ScanEventStream {
    struct State;

public:
    // The scan's end of the stream; copies feed the same stream. When the last copy goes, the
    // stream finishes, so a reader never waits for a scan that is gone.
    class Continuation {
    public:
        // Queues the event; false when the stream had already finished and it was dropped.
        bool yield(ScanEvent event) const;
        // Ends the stream without a further event.
        void finish() const;

    private:
        friend class ScanEventStream;
        struct Feed;
        explicit Continuation(std::shared_ptr<Feed> feed);
        std::shared_ptr<Feed> feed_;
    };

    // A new stream and the continuation that feeds it.
    static std::pair<ScanEventStream, Continuation> make();
    // A stream of a scan that has already ended: it holds only the closing event.
    static ScanEventStream closedWith(ScanEvent closing);

    ScanEventStream(ScanEventStream&&) noexcept = default;
    ScanEventStream& operator=(ScanEventStream&&) noexcept = default;
    ScanEventStream(const ScanEventStream&) = delete;
    ScanEventStream& operator=(const ScanEventStream&) = delete;
    ~ScanEventStream();

    // The next event, waiting for it; none once the stream has finished and every event has
    // been read, or when `stop` is requested first. Call from one thread at a time.
    std::optional<ScanEvent> next(std::stop_token stop = {});

private:
    explicit ScanEventStream(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

} // namespace corvane
