#pragma once

#include "tools/updates/InstalledAppUpdateCandidate.h"

#include <QDateTime>
#include <QList>

namespace corvane {

// The outcome of one update scan.
struct InstalledAppUpdateScanResult {
    QList<InstalledAppUpdateCandidate> candidates; // in the scan's order
    int inspectedApplicationCount = 0; // listed by the inventory
    int checkedSourceCount = 0; // applications whose store entry or feed was examined
    int failedSourceCount = 0; // of those, the ones whose source could not be read
    int unreadableSourceCount = 0; // of the failed, those that answered with what could not be read
    QDateTime checkedAt; // when the scan finished

    bool operator==(const InstalledAppUpdateScanResult&) const = default;
};

} // namespace corvane
