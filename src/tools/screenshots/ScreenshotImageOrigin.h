#pragma once

#include <QString>

#include <optional>

namespace corvane {

struct ImageOriginTags;
struct ImageProperties;

// The producing program a picture names: its PNG "Software" text, else its TIFF Software tag,
// each only when stored as text.
std::optional<QString> screenshotImageProducer(const ImageProperties& properties);

// Whether a picture carries camera metadata: a TIFF make or model with a meaningful value (any
// non-text value, or text that is not blank), any GPS tag, or any of the Exif exposure time,
// f-number, ISO speed, focal length or lens model.
bool screenshotHasCameraMetadata(const ImageOriginTags& origin);

} // namespace corvane
