#pragma once

#include "platform/foundation/SystemLocations.h"
#include "tools/permissions/ApplicationPermissionRevoking.h"

namespace corvane {

// Takes grants back with the system's privacy reset tool, one command per service and bundle
// identifier, one after another; never edits a privacy database. Keeps no state; any thread.
class TCCApplicationPermissionResetService final : public ApplicationPermissionRevoking {
public:
    // The tool is "/usr/bin/tccutil" as found under `system`.
    explicit TCCApplicationPermissionResetService(SystemLocations system = SystemLocations::production());

    QString toolPath() const;

    // Every record is checked before the first command runs: a group whose first record cannot
    // be reset by bundle identifier refuses the whole take-back. Each command is waited for until
    // the tool exits; a stop is noticed between commands. A failure part-way leaves the commands
    // before it in effect.
    void reset(const QList<ApplicationPermissionRecord>& records, std::stop_token stop) const override;

private:
    SystemLocations system_;
};

} // namespace corvane
