#pragma once

#include "tools/screenshots/ScreenshotInspectedFile.h"

#include <optional>

class QUrl;

namespace corvane {

// Reads what the screenshot scan needs to know about one file.
class ScreenshotMetadataProviding {
public:
    virtual ~ScreenshotMetadataProviding() = default;

    // None when the file is not a candidate: not a regular file (a link never is), or smaller
    // than 2048 bytes. Blocking; runs on the caller's thread.
    virtual std::optional<ScreenshotInspectedFile> inspect(const QUrl& url) const = 0;
};

} // namespace corvane
