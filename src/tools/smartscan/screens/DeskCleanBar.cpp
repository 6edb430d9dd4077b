/*
 * Composes the bar's texts and picks its action from the counts passed in, keeping no state. The
 * byte text is made once and used again in the button title.
 */
#include "tools/smartscan/screens/DeskCleanBar.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/smartscan/screens/SmartScanScreenFigures.h"

namespace corvane {

DeskCleanBar DeskCleanBar::of(qint64 tickedBytes, qsizetype placesTicked, qsizetype places, qsizetype quickFixes)
{
    DeskCleanBar bar;
    bar.tickedBytes = formatByteCount(tickedBytes);
    // "places" stays plural, one place included.
    bar.summaryRest = QStringLiteral(" selected \u00B7 %1 of %2 places").arg(placesTicked).arg(places);
    if (quickFixes > 0)
        bar.summaryRest += QStringLiteral(" \u00B7 ") + smartscan_screens::fixCountPhrase(quickFixes);

    // Bytes come first, so quick fixes ticked beside them only extend the title and the action
    // stays clean. With 0 bytes and 2 fixes the action is runFixes; with neither it keeps its
    // default, none.
    if (tickedBytes > 0) {
        bar.buttonTitle = QStringLiteral("Clean ") + bar.tickedBytes;
        if (quickFixes > 0)
            bar.buttonTitle += QStringLiteral(" & tune up");
        bar.action = Action::clean;
    } else if (quickFixes > 0) {
        bar.buttonTitle = QStringLiteral("Run ") + smartscan_screens::fixCountPhrase(quickFixes);
        bar.action = Action::runFixes;
    } else {
        bar.buttonTitle = QStringLiteral("Nothing selected");
    }
    return bar;
}

} // namespace corvane
