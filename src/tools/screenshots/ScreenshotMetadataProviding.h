#pragma once

#include "tools/screenshots/ScreenshotInspectedFile.h"

#include <functional>
#include <optional>

class QUrl;

namespace corvane {

// Reads what the screenshot scan needs to know about one file.
class ScreenshotMetadataProviding {
public:
    virtual ~ScreenshotMetadataProviding() = default;

    // Told what is known of a file before its picture is opened: false leaves the picture unread,
    // the file then keeping one image and no picture facts, as for a file no decoder takes.
    using PictureNeed = std::function<bool(const ScreenshotInspectedFile& known)>;

    // None when the file is not a candidate: not a regular file (a link never is), or smaller
    // than 2048 bytes. An empty `needsPicture` reads every picture. Blocking; runs on the
    // caller's thread.
    virtual std::optional<ScreenshotInspectedFile> inspect(const QUrl& url, const PictureNeed& needsPicture) const = 0;
};

} // namespace corvane
