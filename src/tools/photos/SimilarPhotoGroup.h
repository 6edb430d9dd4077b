#pragma once

#include "tools/photos/PhotoItem.h"

#include <QString>

#include <optional>
#include <vector>

namespace corvane {

// Photos that look alike, as one detection found them.
struct SimilarPhotoGroup {
    QString id; // made by the service that built the set
    int similarityScorePercentage = 0; // 0…100
    std::vector<PhotoItem> items; // in the order the service gave them

    // The latest of each photo's captured date, or its modification date when it has none;
    // photos with neither are left out, and so is every creation date.
    std::optional<FileTimestamp> latestPhotoDate() const;

    bool operator==(const SimilarPhotoGroup&) const = default;
};

// The key of a set's ignore rule: the standardized paths of its photos in ascending order,
// joined by U+001F. Only which files are in the set counts, so a later scan that finds the same
// files, in whatever order or under whatever set id, meets the rule again.
QString similarPhotoGroupKey(const std::vector<PhotoItem>& items);

} // namespace corvane
