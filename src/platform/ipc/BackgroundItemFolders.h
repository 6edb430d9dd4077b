#pragma once

#include "platform/ipc/BackgroundItemKind.h"

#include <QList>
#include <QString>

namespace corvane {

class SystemLocations;

// How the items of a folder are described: launchd property lists, or systemd service units,
// which is how this host starts programs with the session or the computer.
enum class BackgroundItemFormat { launchdPropertyList, systemdUnit };

// One folder background items start from.
struct BackgroundItemFolder {
    QString path; // absolute
    BackgroundItemKind kind = BackgroundItemKind::userAgent;
    BackgroundItemFormat format = BackgroundItemFormat::launchdPropertyList;

    bool operator==(const BackgroundItemFolder&) const = default;
};

// The seven folders of a user, each kind's launchd folder with the systemd folders beside it
// where software puts the units it installs:
//   userAgent     <home>/Library/LaunchAgents   <home>/.config/systemd/user, <home>/.local/share/systemd/user
//   sharedAgent   /Library/LaunchAgents         /etc/systemd/user
//   systemDaemon  /Library/LaunchDaemons        /etc/systemd/system
// The distribution's own folders (/usr/lib/systemd and those beside it) hold the system's units,
// which the package manager keeps, and are no place of these. The system-wide ones as `system`
// places them.
QList<BackgroundItemFolder> backgroundItemFolders(const QString& home, const SystemLocations& system);

} // namespace corvane
