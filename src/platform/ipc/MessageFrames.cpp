/*
 * Sends and receives length-prefixed JSON frames on a socket, within an optional deadline. Both
 * directions loop over poll and a non-blocking transfer, since a stream may pass a frame in
 * pieces. The deadline is a point in time, not a duration, so header and body share it and retries
 * do not extend it. Receiving checks the length before reading the body, and turns the way a read
 * ended into a receipt.
 */
#include "platform/ipc/MessageFrames.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <climits>

namespace corvane {

namespace {

constexpr int frameHeaderBytes = 4;

// 0 when the socket is ready, ETIMEDOUT, or the errno of poll.
int waitForSocket(int socket, short events, const MessageFrameDeadline& deadline)
{
    for (;;) {
        int timeout = -1;
        if (deadline) {
            // Worked out anew on each pass, so a poll interrupted by a signal resumes with the
            // time left, not the full wait.
            const auto remaining = *deadline - std::chrono::steady_clock::now();
            if (remaining <= std::chrono::steady_clock::duration::zero())
                return ETIMEDOUT;
            // Rounded up: 0.4 ms left becomes 1. Rounding down would give 0, and the loop would
            // spin without sleeping until the deadline.
            const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
            timeout = milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
        }
        pollfd watched{socket, events, 0};
        const int ready = ::poll(&watched, 1, timeout);
        // Also true for a hang-up or socket error; the recv or send that follows reports which.
        if (ready > 0)
            return 0;
        // A poll that ran out (0) or was interrupted goes round again, where the deadline check
        // decides.
        if (ready < 0 && errno != EINTR)
            return errno;
    }
}

// How a read ended; a close before the first byte is kept apart from one partway through.
enum class ReadEnd { complete, closedAtStart, closedInside, timedOut, failed };

// Reads exactly `count` bytes into `bytes`.
ReadEnd readExactly(int socket, char* bytes, qsizetype count, const MessageFrameDeadline& deadline, int* error)
{
    qsizetype done = 0;
    while (done < count) {
        const int waited = waitForSocket(socket, POLLIN, deadline);
        if (waited == ETIMEDOUT)
            return ReadEnd::timedOut;
        if (waited != 0) {
            *error = waited;
            return ReadEnd::failed;
        }
        // MSG_DONTWAIT because readiness can prove false; a blocking recv could then wait past the
        // deadline.
        const ssize_t received = ::recv(socket, bytes + done, static_cast<size_t>(count - done), MSG_DONTWAIT);
        if (received == 0)
            return done == 0 ? ReadEnd::closedAtStart : ReadEnd::closedInside;
        if (received < 0) {
            // Nothing was transferred, so wait again under the same deadline.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            *error = errno;
            return ReadEnd::failed;
        }
        done += received;
    }
    return ReadEnd::complete;
}

MessageFrameReceipt receiptFor(ReadEnd end, int error, bool atStart)
{
    using Status = MessageFrameReceipt::Status;
    switch (end) {
    case ReadEnd::closedAtStart:
        // A close before the header's first byte is an orderly end. Before the body's first byte
        // it cuts a frame short, because the header has already promised a body.
        return {atStart ? Status::closed : Status::invalid, {}, 0};
    case ReadEnd::closedInside:
        return {Status::invalid, {}, 0};
    case ReadEnd::timedOut:
        return {Status::timedOut, {}, 0};
    case ReadEnd::failed:
    case ReadEnd::complete:
        break;
    }
    return {Status::failed, {}, error};
}

} // namespace

QByteArray encodeMessageFrame(const QJsonObject& message)
{
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    const auto length = static_cast<std::uint32_t>(body.size());
    QByteArray frame;
    frame.reserve(frameHeaderBytes + body.size());
    // Most significant byte first: a body of 300 bytes (0x012C) gets the header 00 00 01 2C.
    frame.append(static_cast<char>((length >> 24) & 0xff));
    frame.append(static_cast<char>((length >> 16) & 0xff));
    frame.append(static_cast<char>((length >> 8) & 0xff));
    frame.append(static_cast<char>(length & 0xff));
    frame.append(body);
    return frame;
}

MessageFrameReceipt receiveMessageFrame(int socket, MessageFrameDeadline deadline)
{
    unsigned char header[frameHeaderBytes] = {};
    int error = 0;
    ReadEnd end = readExactly(socket, reinterpret_cast<char*>(header), frameHeaderBytes, deadline, &error);
    if (end != ReadEnd::complete)
        return receiptFor(end, error, true);
    // Each byte is widened to 32 unsigned bits before shifting, since a first byte of 0x80 or more
    // would not fit a signed int.
    const std::uint32_t length = (std::uint32_t(header[0]) << 24) | (std::uint32_t(header[1]) << 16)
        | (std::uint32_t(header[2]) << 8) | std::uint32_t(header[3]);
    // Refused before a byte of the body is read or any room is made for it.
    if (length == 0 || length > maximumMessageFrameBytes)
        return {MessageFrameReceipt::Status::invalid, {}, 0};

    // Left uninitialized because it is parsed only after readExactly has filled it completely.
    QByteArray body(static_cast<qsizetype>(length), Qt::Uninitialized);
    end = readExactly(socket, body.data(), body.size(), deadline, &error);
    if (end != ReadEnd::complete)
        return receiptFor(end, error, false);
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return {MessageFrameReceipt::Status::invalid, {}, 0};
    return {MessageFrameReceipt::Status::message, document.object(), 0};
}

// After a failure or timeout partway the peer may hold part of a frame, so the connection cannot
// carry another one.
int sendMessageFrame(int socket, const QJsonObject& message, MessageFrameDeadline deadline)
{
    const QByteArray frame = encodeMessageFrame(message);
    // The limit covers the body without its header, as on the receiving side, and is tested before
    // anything is written.
    if (frame.size() - frameHeaderBytes > qsizetype(maximumMessageFrameBytes))
        return EMSGSIZE;
    qsizetype done = 0;
    while (done < frame.size()) {
        const int waited = waitForSocket(socket, POLLOUT, deadline);
        if (waited != 0)
            return waited;
        const ssize_t sent = ::send(socket, frame.constData() + done, static_cast<size_t>(frame.size() - done),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return errno;
        }
        // send may take fewer bytes than offered; the next pass continues from there.
        done += sent;
    }
    return 0;
}

} // namespace corvane
