#pragma once

#include "tools/duplicates/DuplicateGroup.h"

#include <QByteArray>
#include <QSet>

#include <vector>

namespace corvane {

// `groups` without the copies at `paths` (standardised, as copies keep them), the others in
// their order; a group stays, its identity and size unchanged, only while more than one copy is
// left. A file that lost names keeps the count of those left.
std::vector<DuplicateGroup> removingDuplicateCopies(const QSet<QByteArray>& paths,
                                                    const std::vector<DuplicateGroup>& groups);

// The paths of the copies of `groups` where nothing is found any more (a link counting as what
// it points to).
QSet<QByteArray> vanishedDuplicateCopyPaths(const std::vector<DuplicateGroup>& groups);

} // namespace corvane
