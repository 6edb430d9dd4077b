#pragma once

#include "tools/duplicates/DuplicateIgnoreRule.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace corvane {

// The ignore list of Similar Photos has the Duplicates list's shape and stored texts exactly: a
// `group` rule's key is a set's key (similarPhotoGroupKey), a `location` rule's key the
// standardized path of one photo file, hidden in whatever set it turns up.
using SimilarPhotoIgnoreKind = DuplicateIgnoreKind;
using SimilarPhotoIgnoreRule = DuplicateIgnoreRule;

// The list as stored in the user defaults: a JSON array of rule objects, in list order.
QByteArray encodeSimilarPhotoIgnoreRules(const std::vector<SimilarPhotoIgnoreRule>& rules);
// None when the bytes are no JSON array or any one rule misses a key or has a value of another
// type: the list is read whole or not at all.
std::optional<std::vector<SimilarPhotoIgnoreRule>> decodeSimilarPhotoIgnoreRules(const QByteArray& data);

} // namespace corvane
