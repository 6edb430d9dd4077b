#pragma once

#include "helper/HelperCommandRunner.h"
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"
#include "platform/foundation/SystemLocations.h"

#include <QString>
#include <QStringList>

namespace corvane {

// Starts and stops the job of a background item through its manager. A property list's job goes
// through "/bin/launchctl" (print, bootout, bootstrap); where no launchctl exists, as on this
// host, its launch failure means the job is not loaded. A service unit goes through
// "/usr/bin/systemctl" in its scope: the client's user manager for the user's own units, the
// global settings for units every user starts (and then the client's own manager for running
// them), the system manager for daemons.
class BackgroundItemJobControl {
public:
    using Candidate = PrivilegedLegacyBackgroundItemRemovalService::Candidate;

    // `clientUserName` names the client's user manager; units only.
    BackgroundItemJobControl(HelperCommandRunning& runner, const SystemLocations& locations, QString clientUserName);

    // Throws what the run threw (HelperCommandError, ProcessLaunchError).
    bool isLoaded(const Candidate& candidate, HelperDeadline deadline) const;
    // Throws HelperCommandError failed when the manager refuses.
    void unload(const Candidate& candidate, HelperDeadline deadline) const;
    // Within a fixed limit, whatever the deadline; never throws. Whether the manager did it.
    bool loadAgain(const Candidate& candidate) const;
    // Lets a unit's manager forget the deleted file; best effort, never throws.
    void afterDeletion(const Candidate& candidate) const;
    // The tool's name, for sentences: "launchctl" or "systemctl".
    QString managerName(const Candidate& candidate) const;

private:
    QString launchctl() const;
    QString systemctl() const;
    QStringList sessionScope() const;
    // Where the unit is enabled.
    QStringList unitScope(const Candidate& candidate) const;
    void runChecked(const QString& executable, const QStringList& arguments, HelperDeadline deadline) const;
    // Whether the tool ran and exited 0.
    bool runWithinReloadLimit(const QString& executable, const QStringList& arguments) const;

    HelperCommandRunning& runner_;
    const SystemLocations& locations_;
    QString clientUserName_;
};

} // namespace corvane
