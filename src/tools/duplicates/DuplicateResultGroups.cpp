#include "tools/duplicates/DuplicateResultGroups.h"

#include "storage/SaturatingSum.h"

namespace corvane {

DuplicateResultGroups::DuplicateResultGroups(std::vector<DuplicateGroup> groups,
                                             std::shared_ptr<const DuplicateNameOrder> names)
    : groups_(std::move(groups))
    , names_(std::move(names))
{
    positions_.reserve(static_cast<qsizetype>(groups_.size()));
    for (std::size_t group = 0; group < groups_.size(); ++group) {
        const DuplicateGroup& value = groups_[group];
        // The first group of an id is the one found by it, as with copies.
        if (!positions_.contains(value.id))
            positions_.insert(value.id, group);
        totalReclaimableBytes_ = saturatingAdd(totalReclaimableBytes_, value.wastedBytes());
        for (std::size_t item = 0; item < value.items.size(); ++item) {
            const DuplicateFileItem& copy = value.items[item];
            if (!places_.contains(copy.id))
                places_.insert(copy.id, CopyPlace{group, item, copy.isHardLink ? 0 : copy.effectiveSize()});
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
    const CopyPlace* place = placeOf(itemId);
    return place ? place->size : 0;
}

const DuplicateGroupOrderKeys& DuplicateResultGroups::orderKeys(const std::stop_token& stop) const
{
    const std::lock_guard lock(keysMutex_);
    if (!keys_)
        keys_.emplace(groups_, names_.get(), stop);
    return *keys_;
}

} // namespace corvane
