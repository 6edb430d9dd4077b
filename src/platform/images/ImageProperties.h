#pragma once

#include <QString>

#include <optional>

namespace corvane {

// One tag as a file stores it: its text when the tag holds text, otherwise only that it is there
// (a number, a fraction, a list).
struct ImageTagValue {
    std::optional<QString> text;

    bool operator==(const ImageTagValue&) const = default;
};

// What a picture says about the program or camera that made it: the TIFF tags of its main image,
// the Exif fields of an exposure and the GPS block.
struct ImageOriginTags {
    std::optional<ImageTagValue> software; // TIFF Software
    std::optional<ImageTagValue> make; // TIFF Make
    std::optional<ImageTagValue> model; // TIFF Model
    std::optional<ImageTagValue> exposureTime; // Exif ExposureTime
    std::optional<ImageTagValue> fNumber; // Exif FNumber
    std::optional<ImageTagValue> isoSpeedRatings; // Exif ISOSpeedRatings
    std::optional<ImageTagValue> focalLength; // Exif FocalLength
    std::optional<ImageTagValue> lensModel; // Exif LensModel
    int gpsTagCount = 0; // the tags of the GPS block

    bool operator==(const ImageOriginTags&) const = default;
};

// What a picture file says about itself besides its pixels, each text as stored.
struct ImageProperties {
    std::optional<QString> exifDateTimeOriginal; // Exif DateTimeOriginal, "yyyy:MM:dd HH:mm:ss" when well formed
    std::optional<QString> tiffDateTime; // the TIFF DateTime of the main image
    std::optional<QString> colorModel; // "RGB", "Gray", "CMYK" or "Lab", as the pixels are stored
    std::optional<QString> profileName; // the description of the embedded ICC profile
    std::optional<QString> pngSoftware; // a PNG's "Software" text chunk (before its pixel data)
    ImageOriginTags origin;

    bool operator==(const ImageProperties&) const = default;
};

} // namespace corvane
