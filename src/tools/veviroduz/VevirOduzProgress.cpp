/*
 * Builds the status line from the phase, naming the count and the location only where they say
 * something.
 */
#include "tools/veviroduz/VevirOduzProgress.h"

#include "platform/foundation/CountPhrase.h"

namespace corvane {

QString VevirOduzProgress::statusText() const
{
    const QString count = groupedCount(scannedItemCount);
    switch (phase) {
    case Phase::waitingForDisk:
        return QStringLiteral("Waiting for another disk operation to finish…");
    case Phase::scanning:
        if (currentLocation.isEmpty())
            return count + QStringLiteral(" items mapped");
        // Before anything is counted the location stands alone; once bytes are known, a count of 0
        // is shown as well.
        if (scannedItemCount == 0 && discoveredBytes == 0)
            return currentLocation;
        return currentLocation + QStringLiteral(" · ") + count + QStringLiteral(" items mapped");
    case Phase::savingMap:
        if (scannedItemCount == 0)
            return QStringLiteral("Saving compact folder map…");
        return QStringLiteral("Saving ") + count + QStringLiteral(" mapped folders…");
    }
    // Reached only by a value outside the enumeration, which gives an empty line.
    return {};
}

} // namespace corvane
