#pragma once

#include "tools/screenshots/ScreenshotScanPhase.h"

#include <QString>

namespace corvane {

// Where a running screenshot scan is.
struct ScreenshotScanProgress {
    ScreenshotScanPhase phase = ScreenshotScanPhase::queued;
    int inspectedItemCount = 0; // files inspected so far in this scan
    int foundItemCount = 0; // screenshots found so far
    QString currentLocation; // the name of the place being scanned

    bool operator==(const ScreenshotScanProgress&) const = default;
};

} // namespace corvane
