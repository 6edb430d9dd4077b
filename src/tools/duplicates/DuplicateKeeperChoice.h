#pragma once

#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/DuplicateSelectionPolicy.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace corvane {

// Where a copy is best kept, from its path alone: lower is better. Applications first, then
// documents and pictures, the Desktop, anything else, Downloads, and last build products,
// caches and temporary folders.
int duplicateKeeperScore(const DuplicateFileItem& item);

// The copies a policy ticks: in every group of more than one copy all but the keeper, which
// the policy's rule chooses and ties leave to the copy listed first. Hard links are never
// ticked (removing one frees nothing); `deselectAll` ticks nothing.
QSet<QString> duplicateIdentifiersToTick(const std::vector<DuplicateGroup>& groups, DuplicateSelectionPolicy policy);
// The same with the keeper of each group, by its place there, already chosen.
QSet<QString> duplicateIdentifiersToTick(const std::vector<DuplicateGroup>& groups,
                                         const std::vector<std::size_t>& keepers);
// The place in its group of the copy `policy` keeps (not deselectAll); 0 for a group without copies.
std::size_t duplicateKeeperPlace(const DuplicateGroup& group, DuplicateSelectionPolicy policy);

// A selection handed over as a whole, made safe: only copies of `groups` that are not hard
// links, and in a group whose every copy is given, all but the keeper the smart rule chooses.
QSet<QString> duplicateSelectionKeepingKeepers(const QSet<QString>& identifiers,
                                               const std::vector<DuplicateGroup>& groups);
// The same rule for one group: its copies among `identifiers` that may stay ticked, in its order.
QStringList duplicateGroupSelectionKeepingKeeper(const QSet<QString>& identifiers, const DuplicateGroup& group);

} // namespace corvane
