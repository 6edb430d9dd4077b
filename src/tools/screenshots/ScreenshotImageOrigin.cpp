/*
 * Extracts from an image's properties the two facts the classifier uses: the producing program and
 * signs of a camera.
 */
#include "tools/screenshots/ScreenshotImageOrigin.h"

#include "platform/images/ImageProperties.h"

namespace corvane {

namespace {

// Text of only whitespace does not count, but a tag without a text value does.
bool isMeaningfulScreenshotTag(const std::optional<ImageTagValue>& tag)
{
    return tag && (!tag->text || !tag->text->trimmed().isEmpty());
}

} // namespace

std::optional<QString> screenshotImageProducer(const ImageProperties& properties)
{
    // The PNG value takes precedence; the general software tag is used only when it is absent and
    // holds text.
    if (properties.pngSoftware)
        return properties.pngSoftware;
    if (properties.origin.software && properties.origin.software->text)
        return properties.origin.software->text;
    return std::nullopt;
}

bool screenshotHasCameraMetadata(const ImageOriginTags& origin)
{
    if (isMeaningfulScreenshotTag(origin.make) || isMeaningfulScreenshotTag(origin.model))
        return true;
    if (origin.gpsTagCount > 0)
        return true;
    // Presence alone is enough for these fields, whatever their value.
    for (const std::optional<ImageTagValue>* exposureField :
         {&origin.exposureTime, &origin.fNumber, &origin.isoSpeedRatings, &origin.focalLength, &origin.lensModel}) {
        if (exposureField->has_value())
            return true;
    }
    return false;
}

} // namespace corvane
