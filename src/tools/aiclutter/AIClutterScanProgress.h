#pragma once

#include <QString>

namespace corvane {

// One report of a running AI clutter scan.
struct AIClutterScanProgress {
    double fraction = 0; // 0...1
    QString currentTool; // display name of the tool being scanned; empty in the last report
    qint64 foundBytes = 0;

    bool operator==(const AIClutterScanProgress&) const = default;
};

} // namespace corvane
