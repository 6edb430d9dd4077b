#pragma once

#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotosSelectionPolicy.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace corvane {

// The photo a policy leaves unticked: the first photo unless a later one is strictly better by
// the policy (an undated photo is older than none and newer than none). Null for deselectAll and
// for no photos.
const PhotoItem* similarPhotosPolicyKeeper(const std::vector<PhotoItem>& photos, SimilarPhotosSelectionPolicy policy);

// The ids a policy ticks: every photo but its keeper, in each set of two photos or more (only in
// the set of `onlyGroupId` when one is given).
QSet<QString> similarPhotosPolicyTicks(const std::vector<SimilarPhotoGroup>& groups,
                                       SimilarPhotosSelectionPolicy policy,
                                       const std::optional<QString>& onlyGroupId = std::nullopt);

// A drag or range selection as ticks: the requested ids that name photos of these sets, less
// the best photo of each set the request covers whole.
QSet<QString> similarPhotosRangeTicks(const std::vector<SimilarPhotoGroup>& groups, const QSet<QString>& requested);

// The ticks after a click on one photo of one set: a ticked photo is unticked; an unticked one is
// ticked only while another photo of its set stays unticked. None when nothing changes.
std::optional<QSet<QString>> togglingSimilarPhotoTick(const std::vector<SimilarPhotoGroup>& groups,
                                                      const QSet<QString>& ticks, const QString& photoId,
                                                      const QString& groupId);

// The ticks that name photos of these sets.
QSet<QString> similarPhotoTicksWithin(const std::vector<SimilarPhotoGroup>& groups, const QSet<QString>& ticks);

} // namespace corvane
