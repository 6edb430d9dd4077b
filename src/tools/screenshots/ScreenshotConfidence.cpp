/*
 * Maps each confidence to its text and back through one table, so the two directions cannot
 * disagree. Changing a text here also changes what stored values must match.
 */
#include "tools/screenshots/ScreenshotConfidence.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto screenshotConfidenceTexts = enumTexts<ScreenshotConfidence>({
    {ScreenshotConfidence::confirmed, u"Confirmed"},
    {ScreenshotConfidence::likely, u"Likely"},
});

} // namespace

QString toString(ScreenshotConfidence confidence)
{
    return screenshotConfidenceTexts.text(confidence);
}

std::optional<ScreenshotConfidence> screenshotConfidenceFromString(QStringView text)
{
    return screenshotConfidenceTexts.value(text);
}

} // namespace corvane
