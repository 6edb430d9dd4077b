#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QUrl;

namespace corvane {

// Fetches the update feed and update downloads. GUI thread.
class UpdateTransport {
public:
    struct Handlers {
        // The announced size, once, when the server gives one; false stops the transfer.
        std::function<bool(qint64 bytes)> expectedLength;
        // Each piece as it arrives; false stops the transfer.
        std::function<bool(const QByteArray& chunk)> received;
        // Exactly once, last, and never from inside get(): none when everything arrived, else
        // why not (a stopped transfer included).
        std::function<void(const std::optional<QString>& error)> finished;
    };

    virtual ~UpdateTransport() = default;

    virtual void get(const QUrl& url, Handlers handlers) = 0;
};

} // namespace corvane
