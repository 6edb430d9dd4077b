#pragma once

#include <QString>

#include <optional>

namespace corvane {

// What a picture file says about itself besides its pixels, each text as stored.
struct ImageProperties {
    std::optional<QString> exifDateTimeOriginal; // Exif DateTimeOriginal, "yyyy:MM:dd HH:mm:ss" when well formed
    std::optional<QString> tiffDateTime; // the TIFF DateTime of the main image
    std::optional<QString> colorModel; // "RGB", "Gray", "CMYK" or "Lab", as the pixels are stored
    std::optional<QString> profileName; // the description of the embedded ICC profile

    bool operator==(const ImageProperties&) const = default;
};

} // namespace corvane
