#pragma once

#include "tools/screenshots/ScreenshotConfidence.h"
#include "tools/screenshots/ScreenshotDateSource.h"
#include "tools/screenshots/ScreenshotEvidence.h"

#include "cleanup/removal/UserSelectedFileItem.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace corvane {

// One found screenshot as the page lists it. Equality compares every field.
struct ScreenshotItem {
    // The authorized root's identifier as upper-case UUID text, ":", then `relativePath`: the
    // same file under the same root has the same identifier in every scan.
    QString id;
    QUrl url; // the standardized file URL
    QString relativePath; // below its authorized root
    QUuid authorizedRootIdentifier;
    QString displayName; // the last path component
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0; // never negative
    int width = 0; // pixels; 0 when unknown
    int height = 0;
    std::optional<QDateTime> date; // what the item is sorted by
    std::optional<ScreenshotDateSource> dateSource; // absent exactly when `date` is
    std::optional<QDateTime> modificationDate;
    std::optional<QString> captureType; // the index's capture type as stored
    ScreenshotConfidence confidence = ScreenshotConfidence::likely;
    QSet<ScreenshotEvidence> evidence;
    std::optional<QString> volumeIdentifier;
    std::optional<QString> fileResourceIdentifier;
    int hardLinkCount = 1; // at least 1
    bool isCloudOnly = false; // the current content is only in the cloud
    // The file as the scan inspected it: a removal leaves alone a file that no longer matches,
    // such as another file put under the same name since. None for an item no scan made.
    std::optional<UserSelectedFileExpectation> expected;

    bool operator==(const ScreenshotItem&) const = default;
};

} // namespace corvane
