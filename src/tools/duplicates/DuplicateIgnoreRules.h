#pragma once

#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/DuplicateIgnoreRule.h"

#include <QDateTime>

#include <vector>

namespace corvane {

// The rule that hides a whole group of identical files: keyed by its content identity, so the
// files are shown again once they change.
DuplicateIgnoreRule makeGroupIgnoreRule(const DuplicateGroup& group, const QDateTime& now);

// The rule that hides one copy at its place: keyed by the copy's own path, never a folder's
// contents.
DuplicateIgnoreRule makeLocationIgnoreRule(const DuplicateFileItem& item, const QDateTime& now);

// `groups` without the groups a group rule names and without the copies a location rule names,
// keeping only groups left with more than one copy; order kept.
std::vector<DuplicateGroup> applyingDuplicateIgnoreRules(const std::vector<DuplicateGroup>& groups,
                                                         const std::vector<DuplicateIgnoreRule>& rules);

} // namespace corvane
