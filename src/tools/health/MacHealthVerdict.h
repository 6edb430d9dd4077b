#pragma once

#include "tools/health/SecurityCheck.h"
#include "tools/health/StartupFinding.h"

#include <QList>

namespace corvane {

// How much of the last check could be read: a summary claims nothing that no reading showed.
enum class MacHealthReadingExtent {
    everything,
    // Some protections or signatures could not be read.
    part,
    // No protection and no signature could be read.
    nothing,
};

// What the last check says as a whole: the one judgement the Mac Health page and the menu-bar
// popover both put into words.
struct MacHealthVerdict {
    bool hasResults = false; // a check has ended
    int needCount = 0; // checks needing a fix and findings needing a look
    MacHealthReadingExtent extent = MacHealthReadingExtent::everything;

    bool operator==(const MacHealthVerdict&) const = default;
};

// The verdict on the checks and findings of a check, or of none when `hasResults` is false.
// The signatures of findings that need no look count as readings; an unknown one is unread.
MacHealthVerdict macHealthVerdict(bool hasResults, const QList<SecurityCheck>& checks,
                                  const QList<StartupFinding>& findings);

} // namespace corvane
