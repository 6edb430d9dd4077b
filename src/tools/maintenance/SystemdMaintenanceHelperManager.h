#pragma once

#include "platform/foundation/SystemLocations.h"
#include "tools/maintenance/PrivilegedMaintenanceHelperManaging.h"

#include <QString>
#include <QStringList>

namespace corvane {

// The socket unit that starts the helper on the first connection; enabling it registers the helper.
inline constexpr char16_t maintenanceHelperSocketUnit[] = u"corvane-maintenance-helper.socket";

// The helper as systemd sees it, read from systemd's own files (no child process, so asking on
// the GUI thread is fine), and turned on through pkexec, which asks an administrator.
class SystemdMaintenanceHelperManager final : public PrivilegedMaintenanceHelperManaging {
public:
    // `installPrefix` is where the application, the helper and its units are installed (the
    // build's prefix by default); system paths are read under `locations`.
    explicit SystemdMaintenanceHelperManager(const SystemLocations& locations = SystemLocations::production(),
                                             const QString& installPrefix = builtInstallPrefix());

    static QString builtInstallPrefix();

    // The installed helper executable and socket unit, as absolute system paths.
    QString helperExecutablePath() const;
    QString socketUnitPath() const;

    MaintenanceHelperStatus currentStatus() const override;
    // Both wait for an administrator to answer the desktop's dialog: run them off the GUI thread.
    // A refusal or failure throws with pkexec's or systemctl's own message; without pkexec,
    // PolkitMissingError.
    void registerHelper() const override;
    // Here approving is starting the registered socket unit.
    void openApprovalSettings() const override;

    // The helper executable (with its execute permission) and the socket unit under the prefix.
    bool bundleContainsHelper() const;
    // This process runs an executable from the prefix's bin folder, at any depth.
    bool isInstalledInApplicationsFolder() const;

private:
    // pkexec /usr/bin/systemctl <verb...> <socket unit>.
    void runSystemctlAsAdministrator(const QStringList& verb) const;

    SystemLocations locations_;
    QString installPrefix_;
};

} // namespace corvane
