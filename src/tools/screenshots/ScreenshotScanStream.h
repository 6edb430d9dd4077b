#pragma once

#include "tools/screenshots/ScreenshotScanEvent.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class QObject;

namespace corvane {

// How a screenshot scan's stream ended.
struct ScreenshotScanEnding {
    enum class Kind : std::uint8_t { finished, cancelled, failed };

    Kind kind = Kind::finished;
    QString message; // failed: the error's sentence

    bool operator==(const ScreenshotScanEnding&) const = default;
};

// The events of one screenshot scan between the scan and its one consumer: queued without limit,
// so the scan never waits, and handed over in order on the GUI thread, then the ending. A consumer
// that goes, or stops listening, stops the scan.
class ScreenshotScanStream {
    class Channel;

public:
    using EventHandler = std::function<void(const ScreenshotScanEvent&)>;
    using EndHandler = std::function<void(const ScreenshotScanEnding&)>;

    // The scan's end; any thread, copies feed the same stream.
    class Feed {
    public:
        // Dropped once the stream has ended or the consumer has left.
        void yield(ScreenshotScanEvent event) const;
        // The first ending counts; nothing is queued after it.
        void finish(ScreenshotScanEnding ending) const;

    private:
        friend class ScreenshotScanStream;
        explicit Feed(std::shared_ptr<Channel> channel);
        std::shared_ptr<Channel> channel_;
    };

    // A new stream and its feed; `consumerLeft` runs once, on the consumer's thread, when the
    // consumer stops listening or lets go of the stream.
    static std::pair<ScreenshotScanStream, Feed> make(std::function<void()> consumerLeft);

    ScreenshotScanStream(ScreenshotScanStream&& other) noexcept;
    ScreenshotScanStream& operator=(ScreenshotScanStream&& other) noexcept;
    ScreenshotScanStream(const ScreenshotScanStream&) = delete;
    ScreenshotScanStream& operator=(const ScreenshotScanStream&) = delete;
    ~ScreenshotScanStream();

    // Hands what was fed, what came before first, to the handlers from the event loop of the GUI
    // thread, for as long as `context` exists. Once per stream. A handler may stop the listening
    // or let go of the stream.
    void listen(QObject* context, EventHandler onEvent, EndHandler onEnd);
    // Gone for good: nothing more is handed over and the scan stops.
    void stopListening();

private:
    explicit ScreenshotScanStream(std::shared_ptr<Channel> channel);
    std::shared_ptr<Channel> channel_;
};

} // namespace corvane
