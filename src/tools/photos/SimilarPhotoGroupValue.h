#pragma once

#include <QVariantMap>

namespace corvane {

struct PhotoItem;
struct SimilarPhotoGroup;

// A set as the Similar Photos views take it in QML:
//   {id, similarityScorePercentage, items: [photo, …]}
// and each photo:
//   {id, url, displayName, relativePath, fileSize, allocatedSize, width, height, megapixels,
//    resolutionLabel, isLibraryPhoto, assetIdentifier (absent for a file), creationDate,
//    modificationDate, capturedDate (dates, each absent without one)}
// Byte counts are numbers; dates keep their milliseconds.
QVariantMap similarPhotoGroupValue(const SimilarPhotoGroup& group);
QVariantMap photoItemValue(const PhotoItem& photo);

// The set or photo back from such a value, for the rules the views ask C++ for; what is missing
// reads as empty, 0 and no date.
SimilarPhotoGroup similarPhotoGroupFromValue(const QVariantMap& value);
PhotoItem photoItemFromValue(const QVariantMap& value);

} // namespace corvane
