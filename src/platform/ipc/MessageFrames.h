#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <chrono>
#include <cstdint>
#include <optional>

namespace corvane {

// One message on a stream socket: a 4-byte big-endian length, then that many bytes of one
// compact JSON object. A length of zero or above the limit, or a body that is not one JSON
// object, makes the frame invalid; the reader stops there and reads nothing more.
inline constexpr std::uint32_t maximumMessageFrameBytes = 1'048'576;

using MessageFrameDeadline = std::optional<std::chrono::steady_clock::time_point>;

QByteArray encodeMessageFrame(const QJsonObject& message);

struct MessageFrameReceipt {
    enum class Status {
        message,
        // The other side closed the connection before a frame began.
        closed,
        // Too long, empty, cut short or not one JSON object.
        invalid,
        timedOut,
        // The socket failed; `error` holds the errno.
        failed,
    };
    Status status = Status::closed;
    QJsonObject message;
    int error = 0;
};

// Blocks until one whole frame has arrived, the connection ends or the deadline passes (none: no limit).
MessageFrameReceipt receiveMessageFrame(int socket, MessageFrameDeadline deadline = std::nullopt);

// Writes one frame whole; 0, ETIMEDOUT when the deadline passed first, or the errno of the failure.
// Never raises SIGPIPE on a closed connection.
int sendMessageFrame(int socket, const QJsonObject& message, MessageFrameDeadline deadline = std::nullopt);

} // namespace corvane
