/*
 * Converts scan phases to text and back through one table, so the two directions cannot drift
 * apart.
 */
#include "tools/screenshots/ScreenshotScanPhase.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// A phase added to the enum needs a row here, with a text no other row uses, to convert both ways.
constexpr auto screenshotScanPhaseTexts = enumTexts<ScreenshotScanPhase>({
    {ScreenshotScanPhase::queued, u"queued"},
    {ScreenshotScanPhase::spotlight, u"spotlight"},
    {ScreenshotScanPhase::quickLocations, u"quickLocations"},
    {ScreenshotScanPhase::deepScan, u"deepScan"},
    {ScreenshotScanPhase::completed, u"completed"},
});

} // namespace

QString toString(ScreenshotScanPhase phase)
{
    return screenshotScanPhaseTexts.text(phase);
}

std::optional<ScreenshotScanPhase> screenshotScanPhaseFromString(QStringView text)
{
    return screenshotScanPhaseTexts.value(text);
}

} // namespace corvane
