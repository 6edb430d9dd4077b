#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

namespace corvane {

struct SocketPeer;

// What the helper knows of a connection when one of its requests is to be served.
struct MaintenanceClientConnection {
    int socket = -1;
    const SocketPeer* peer = nullptr;
    // The peer's start time, read when the connection was accepted.
    std::optional<std::uint64_t> startTime;
};

// What the examination of a connection's peer found, at one request.
enum class MaintenanceClientVerdict {
    serve,
    // Another program, or a process gone: turned away without a word.
    notTheApplication,
    // The application file is missing or may be rewritten by others: nobody is served.
    noRequirement,
    // The process number names another process now.
    processChanged,
    // Another process holds the client's end too, or the peer no longer does.
    socketHeldElsewhere,
    // The peer holds the client's end without close-on-exec, so it may have been opened, and the
    // request written, by the program the process ran before it started the application.
    socketFromBeforeExec,
    // The kernel's socket records do not name the client's end (none without socket diagnostics).
    clientEndUnknown,
    // The examination could not be finished in time.
    undecided,
};

// Decides who the helper serves: a process running the application's own executable file.
// That file stands in for the signing team: when it cannot be trusted, nobody is served.
class MaintenanceClientValidator {
public:
    explicit MaintenanceClientValidator(QString clientExecutable);

    QString clientExecutable() const { return clientExecutable_; }

    // The application file a client must run, read afresh: a regular file (not a link) owned by
    // this process's user (root in production) that neither its group nor others may write.
    // None when it is missing or breaks a rule.
    std::optional<FileIdentity> clientRequirement() const;

    // Whether the peer runs exactly the required file.
    static bool satisfies(const SocketPeer& peer, const FileIdentity& requirement);

    // Whether a request of the connection may be served now: the peer is still the process that
    // connected (number and start time), runs the required file, and alone holds the client's end
    // of the connection, opened since it started the application. Reads only /proc and the
    // kernel's socket records, never the peer's file system; gives undecided after the deadline.
    MaintenanceClientVerdict examine(const MaintenanceClientConnection& connection,
                                     std::chrono::steady_clock::time_point deadline) const;

private:
    QString clientExecutable_;
};

} // namespace corvane
