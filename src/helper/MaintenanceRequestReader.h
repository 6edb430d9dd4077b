#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <cstdint>

namespace corvane {

// Gathers one request frame from a non-blocking connection, a piece at a time as bytes arrive,
// taking only what the frame holds so a next request stays queued. Every piece must carry the
// kernel's record of the sending process (SO_PASSCRED) naming the connecting process: bytes
// written by anyone else who holds the client's end, a forked child among them, end the
// connection, and so do descriptors passed along.
class MaintenanceRequestReader {
public:
    enum class Progress {
        partial, // nothing more to read now
        complete, // message() holds the frame's object
        closed, // the client closed before a frame began
        invalid, // too long, empty, cut short, not one JSON object, a name repeated in it, or passed descriptors
        fromAnotherProcess,
        failed, // the socket failed
    };

    explicit MaintenanceRequestReader(std::int64_t connectingProcess);

    // Reads what is there; call again on readiness while it gives partial. After complete, the
    // next call starts the next frame.
    Progress readFrom(int socket);
    const QJsonObject& message() const { return message_; }

private:
    std::int64_t connectingProcess_;
    QByteArray bytes_;
    qsizetype wanted_ = 4;
    bool inBody_ = false;
    QJsonObject message_;
};

} // namespace corvane
