#pragma once

#include "app/shell/InstallersSetup.h"

namespace corvane::test {

// Installers as on a host with Full Disk Access where no installer lies anywhere: it reaches
// neither the disk nor the Trash, never hears of activations, and offers no tab.
inline InstallersSetup quietInstallers(const QString& home)
{
    InstallersSetup installers;
    installers.home = home;
    installers.scanInstallers = [](const QString&) { return QList<InstallerFile>(); };
    installers.clean = [](const QList<TrashFind>&, LFRemovalMethod) {
        return std::optional<UserSelectedFileTrashResult>();
    };
    installers.canLookQuietly = [] { return true; };
    installers.environment.observeActivation = [](QObject*, std::function<void()>) {};
    return installers;
}

} // namespace corvane::test
