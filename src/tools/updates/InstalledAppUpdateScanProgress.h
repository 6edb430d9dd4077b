#pragma once

namespace corvane {

// How far one update scan has come: sources finished so far of the sources it examines.
struct InstalledAppUpdateScanProgress {
    int checked = 0;
    int total = 0;

    bool operator==(const InstalledAppUpdateScanProgress&) const = default;
};

} // namespace corvane
