#pragma once

#include <QString>

#include <optional>

namespace corvane {

// Everything the classifier looks at for one file.
struct ScreenshotClassificationFacts {
    QString filename; // the last path component, extension included
    std::optional<QString> configuredNamePrefix; // from the capture preferences
    bool isInConfiguredLocation = false; // the file's folder is the capture folder or lies below it
    std::optional<bool> spotlightIsScreenCapture; // none when the index has no value
    std::optional<QString> spotlightCaptureType; // as stored
    std::optional<QString> imageProducer; // the producing program the image names, as stored
    bool hasCameraMetadata = false; // camera, lens or GPS metadata

    bool operator==(const ScreenshotClassificationFacts&) const = default;
};

} // namespace corvane
