#pragma once

#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotosSortOption.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace corvane {

// The suggested keeper of a set: the most megapixels, then the larger file, then the later date
// (captured, else modified, else none); on a full tie the earlier photo. Null without photos.
const PhotoItem* bestPhoto(const std::vector<PhotoItem>& photos);

// The first photo's name, "Similar photos" for a set without photos.
QString similarPhotoGroupDisplayName(const SimilarPhotoGroup& group);
qint64 similarPhotoGroupTotalBytes(const SimilarPhotoGroup& group);
// What removing every photo but the keeper frees.
qint64 similarPhotoGroupSavings(const SimilarPhotoGroup& group);
// The same over every set, whatever the list shows.
qint64 similarPhotosPotentialSavings(const std::vector<SimilarPhotoGroup>& groups);

// Whether `a` is listed before `b`: by the option's key in the direction asked, equal keys by
// display name, and sets equal by both by id ascending in either direction.
bool similarPhotoGroupSortsBefore(const SimilarPhotoGroup& a, const SimilarPhotoGroup& b,
                                  SimilarPhotosSortOption option, bool ascending);

// The positions of the sets that match the search (trimmed, any letter case, in a photo's name
// or relative path; an empty search matches every set), in list order.
std::vector<std::size_t> listedSimilarPhotoGroupPositions(const std::vector<SimilarPhotoGroup>& groups,
                                                          const QString& searchText, SimilarPhotosSortOption option,
                                                          bool ascending);

} // namespace corvane
