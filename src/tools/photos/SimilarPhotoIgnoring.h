#pragma once

#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotoIgnoreRule.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <vector>

namespace corvane {

// The key a `location` rule and a vanished photo are known by: the standardized path of the
// photo's URL (a library photo's is "/" and its identifier).
QString similarPhotoPathKey(const PhotoItem& photo);

// The rule that hides one photo wherever it turns up, described by its name and its folder.
SimilarPhotoIgnoreRule makeSimilarPhotoLocationRule(const PhotoItem& photo, const QDateTime& now);
// The rule that hides the set of exactly these photos, described by the first photo's name and
// the number of photos.
SimilarPhotoIgnoreRule makeSimilarPhotoGroupRule(const std::vector<PhotoItem>& photos, const QDateTime& now);

// The sets the rules leave visible: a set a group rule names is left out, photos a location rule
// names are dropped, and a set keeps its id and score only with two photos or more left.
std::vector<SimilarPhotoGroup> applyingSimilarPhotoIgnoreRules(const std::vector<SimilarPhotoGroup>& groups,
                                                               const std::vector<SimilarPhotoIgnoreRule>& rules);

// The sets without the photos at these path keys (or of these ids); a set stays, with its id and
// score, only while more than one photo is left.
std::vector<SimilarPhotoGroup> removingSimilarPhotosAtPaths(const std::vector<SimilarPhotoGroup>& groups,
                                                            const QSet<QString>& pathKeys);
std::vector<SimilarPhotoGroup> removingSimilarPhotosWithIdentifiers(const std::vector<SimilarPhotoGroup>& groups,
                                                                    const QSet<QString>& identifiers);

} // namespace corvane
