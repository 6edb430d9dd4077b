#pragma once

#include "tools/duplicates/DuplicateFingerprintGroups.h"
#include "tools/duplicates/DuplicateGroup.h"

#include <stop_token>
#include <vector>

namespace corvane {

class BoundedTaskGroup;

// The groups of two or more copies among a run's full digests, each copy's dates and private
// size read from its file, beside each other on the jobs' threads.
void appendDuplicateGroups(const FingerprintGroups& digestGroups, const BoundedTaskGroup& jobs,
                           std::vector<DuplicateGroup>& groups, const std::stop_token& stop);

// The returned order, with each group's figures worked out once.
void sortDuplicateGroups(std::vector<DuplicateGroup>& groups);

} // namespace corvane
