#pragma once

#include "tools/updates/InstalledAppUpdateCheckSettings.h"
#include "tools/updates/InstalledAppUpdateSources.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

namespace corvane {

// The display names of the installed applications that have a newer version, in the update
// scan's order; none when the scan failed. Blocks; a stop ends its network loads.
using InstalledAppUpdateCheck =
    std::function<std::optional<QStringList>(const InstalledAppUpdateCheckSettings& settings, std::stop_token stop)>;

// One update scan, without progress, over the sources with the settings.
std::optional<QStringList> checkInstalledAppUpdates(const InstalledAppUpdateSources& sources,
                                                    const InstalledAppUpdateCheckSettings& settings,
                                                    std::stop_token stop);

// The check bound to its sources.
InstalledAppUpdateCheck installedAppUpdateCheck(InstalledAppUpdateSources sources);

} // namespace corvane
