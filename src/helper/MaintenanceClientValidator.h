#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>

#include <optional>

namespace corvane {

struct SocketPeer;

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

private:
    QString clientExecutable_;
};

} // namespace corvane
