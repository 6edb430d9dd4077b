/*
 * Indexes a list of groups by id when made and puts off the costlier answers until they are asked
 * for. The constructor fills the hashes and totals, which nothing changes afterwards, so lookups
 * need no lock. The order keys, keepers and policy ticks are each filled once under a mutex of
 * their own, and the references handed out last as long as the object. Policy ticks are built from
 * the keepers and the copy sizes, so their lock is taken before the keepers' lock, and the reverse
 * order must not be introduced.
 */
#include "tools/duplicates/DuplicateResultGroups.h"

#include "tools/duplicates/DuplicateKeeperChoice.h"

#include "platform/foundation/OptionalRecordField.h"
#include "platform/foundation/SaturatingSum.h"

namespace corvane {

DuplicateResultGroups::DuplicateResultGroups()
    : groups_(std::make_shared<const std::vector<DuplicateGroup>>())
{
}

// A null list becomes an empty one, so groups_ can be dereferenced everywhere without a test.
DuplicateResultGroups::DuplicateResultGroups(Groups groups, std::shared_ptr<const DuplicateNameOrder> names)
    : groups_(groups ? std::move(groups) : std::make_shared<const std::vector<DuplicateGroup>>())
    , names_(std::move(names))
{
    qsizetype copies = 0;
    for (const DuplicateGroup& group : *groups_) {
        // The sum stops at the limit of the type instead of wrapping to a negative total.
        totalReclaimableBytes_ = saturatingAdd(totalReclaimableBytes_, group.wastedBytes());
        freeingCopyCount_ += group.freeingCopyCount();
        copies += static_cast<qsizetype>(group.items.size());
    }
    positions_.reserve(static_cast<qsizetype>(groups_->size()));
    places_.reserve(copies);
    // From the end, so that where two share an id, the first group or copy is the one kept.
    for (std::size_t group = groups_->size(); group-- > 0;) {
        const DuplicateGroup& value = (*groups_)[group];
        // QHash::insert replaces an earlier value: with ids a, b, a the walk stores a at 2, then b
        // at 1, then a at 0.
        positions_.insert(value.id, group);
        const std::vector<bool> sharing = value.copiesSharingAFile();
        const std::vector<bool> freeing = value.copiesFreeingTheirFile();
        for (std::size_t item = value.items.size(); item-- > 0;) {
            const DuplicateFileItem& copy = value.items[item];
            // The size and the right to be ticked come from separate tests: a copy alone of its
            // file in this group may be ticked and still have size 0, because the file has another
            // name elsewhere.
            places_.insert(copy.id, CopyPlace{group, item, freeing[item] ? copy.effectiveSize() : 0, !sharing[item]});
        }
    }
}

std::optional<std::size_t> DuplicateResultGroups::positionOf(const QString& groupId) const
{
    const auto found = positions_.constFind(groupId);
    if (found == positions_.cend())
        return std::nullopt;
    return *found;
}

const DuplicateResultGroups::CopyPlace* DuplicateResultGroups::placeOf(const QString& itemId) const
{
    const auto found = places_.constFind(itemId);
    return found == places_.cend() ? nullptr : &*found;
}

qint64 DuplicateResultGroups::itemSize(const QString& itemId) const
{
    return fieldOf(placeOf(itemId), &CopyPlace::size);
}

const DuplicateGroupOrderKeys& DuplicateResultGroups::orderKeys(const std::stop_token& stop) const
{
    const std::lock_guard lock(keysMutex_);
    // If the keys throw on a stop, the optional stays empty and the lock is released, which is
    // what lets a later call start afresh.
    if (!keys_)
        keys_.emplace(*groups_, names_.get(), stop);
    return *keys_;
}

const std::vector<std::size_t>& DuplicateResultGroups::keepers(DuplicateSelectionPolicy policy) const
{
    const std::lock_guard lock(keepersMutex_);
    // The policy's numeric value is the index, so the enum must keep counting from 0 without gaps,
    // in step with the size of the array.
    std::optional<std::vector<std::size_t>>& keepers = keepers_[std::size_t(policy)];
    if (!keepers) {
        keepers.emplace();
        if (policy != DuplicateSelectionPolicy::deselectAll) {
            keepers->reserve(groups_->size());
            for (const DuplicateGroup& group : *groups_)
                keepers->push_back(duplicateKeeperPlace(group, policy));
        }
    }
    return *keepers;
}

const DuplicateResultGroups::PolicyTicks& DuplicateResultGroups::policyTicks(DuplicateSelectionPolicy policy) const
{
    // Its own lock: the keepers it reads take theirs.
    const std::lock_guard lock(policyTicksMutex_);
    std::optional<PolicyTicks>& ticks = policyTicks_[std::size_t(policy)];
    if (!ticks) {
        ticks.emplace();
        if (policy != DuplicateSelectionPolicy::deselectAll) {
            ticks->identifiers = duplicateIdentifiersToTick(*groups_, keepers(policy));
            // Stops at the limit as well; DuplicateTickedCopies::take reads a total at exactly
            // that limit as one that may be too low.
            for (const QString& id : std::as_const(ticks->identifiers))
                ticks->bytes = saturatingAdd(ticks->bytes, itemSize(id));
        }
    }
    return *ticks;
}

} // namespace corvane
