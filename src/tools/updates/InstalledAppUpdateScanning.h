#pragma once

#include "tools/updates/InstalledAppUpdateScanProgress.h"
#include "tools/updates/InstalledAppUpdateScanResult.h"

#include <functional>
#include <stop_token>

namespace corvane {

// Finds the installed applications that have a newer version available.
class InstalledAppUpdateScanning {
public:
    // Called on the scanning thread, never the GUI thread; it must return quickly.
    using Progress = std::function<void(const InstalledAppUpdateScanProgress&)>;

    virtual ~InstalledAppUpdateScanning() = default;

    // Blocks its caller. Throws the inventory's error when the applications cannot be listed,
    // and InstalledAppUpdaterError::metadataUnavailable when every examined source failed and
    // nothing was found. A stop ends the network loads in flight, which then count as failed
    // sources.
    virtual InstalledAppUpdateScanResult scan(const Progress& progress, std::stop_token stop) const = 0;

    // The same without progress reports.
    InstalledAppUpdateScanResult scan(std::stop_token stop) const { return scan(Progress(), std::move(stop)); }
};

} // namespace corvane
