/*
 * Works out which photos are ticked, as pure functions from the sets and the present ticks to new
 * ticks; nothing here holds state or changes its input. Policies tick all but one keeper per set,
 * a range gives up the best photo of a set it covers whole, and a click is refused when it would
 * tick a set's last free photo. Ticks are photo ids, so they mean something only together with the
 * sets they came from.
 */
#include "tools/photos/SimilarPhotosSelection.h"

#include "tools/photos/SimilarPhotoSetListing.h"

#include <algorithm>

namespace corvane {

namespace {

// Whether `photo` replaces `keeper` under the policy: only when strictly better.
bool selectionReplacesKeeper(const PhotoItem& photo, const PhotoItem& keeper, SimilarPhotosSelectionPolicy policy)
{
    switch (policy) {
    case SimilarPhotosSelectionPolicy::oldest:
        // An undated photo counts as later than every date.
        return photo.modificationDate
            && (!keeper.modificationDate || *photo.modificationDate < *keeper.modificationDate);
    case SimilarPhotosSelectionPolicy::newest:
        // An undated photo counts as earlier than every date.
        return photo.modificationDate
            && (!keeper.modificationDate || *photo.modificationDate > *keeper.modificationDate);
    // Compares the space taken on disk, not the length of the file, so two files of different
    // length can tie.
    case SimilarPhotosSelectionPolicy::smallest:
        return photo.allocatedSize < keeper.allocatedSize;
    case SimilarPhotosSelectionPolicy::largest:
        return photo.allocatedSize > keeper.allocatedSize;
    case SimilarPhotosSelectionPolicy::smartly:
    case SimilarPhotosSelectionPolicy::deselectAll:
        return false;
    }
    return false;
}

} // namespace

// The result points into `photos`, so it is good only while that vector lives and isn't changed.
const PhotoItem* similarPhotosPolicyKeeper(const std::vector<PhotoItem>& photos, SimilarPhotosSelectionPolicy policy)
{
    if (policy == SimilarPhotosSelectionPolicy::deselectAll || photos.empty())
        return nullptr;
    if (policy == SimilarPhotosSelectionPolicy::smartly)
        return bestPhoto(photos);
    // The first photo is also compared with itself, which changes nothing since only a strictly
    // better one replaces the keeper. With sizes 5, 3, 3 and the smallest wanted, the keeper moves
    // to the second photo and stays there, so ties go to the earlier one.
    const PhotoItem* keeper = &photos.front();
    for (const PhotoItem& photo : photos) {
        if (selectionReplacesKeeper(photo, *keeper, policy))
            keeper = &photo;
    }
    return keeper;
}

QSet<QString> similarPhotosPolicyTicks(const std::vector<SimilarPhotoGroup>& groups,
                                       SimilarPhotosSelectionPolicy policy, const std::optional<QString>& onlyGroupId)
{
    QSet<QString> ticks;
    for (const SimilarPhotoGroup& group : groups) {
        if (group.items.size() < 2 || (onlyGroupId && group.id != *onlyGroupId))
            continue;
        const PhotoItem* keeper = similarPhotosPolicyKeeper(group.items, policy);
        // This is how deselectAll works: it has no keeper in any set, so no id is added and the
        // result is empty.
        if (keeper == nullptr)
            continue;
        for (const PhotoItem& photo : group.items) {
            if (photo.id != keeper->id)
                ticks.insert(photo.id);
        }
    }
    return ticks;
}

QSet<QString> similarPhotosRangeTicks(const std::vector<SimilarPhotoGroup>& groups, const QSet<QString>& requested)
{
    QSet<QString> ticks;
    for (const SimilarPhotoGroup& group : groups) {
        QSet<QString> taken;
        for (const PhotoItem& photo : group.items) {
            if (requested.contains(photo.id))
                taken.insert(photo.id);
        }
        // Only a set taken whole loses a tick. If all of a, b and c are requested and b is best, a
        // and c are ticked; if only a and b are requested, both are, as c stays.
        if (!taken.isEmpty() && std::size_t(taken.size()) == group.items.size()) {
            if (const PhotoItem* keeper = bestPhoto(group.items))
                taken.remove(keeper->id);
        }
        ticks.unite(taken);
    }
    return ticks;
}

std::optional<QSet<QString>> togglingSimilarPhotoTick(const std::vector<SimilarPhotoGroup>& groups,
                                                      const QSet<QString>& ticks, const QString& photoId,
                                                      const QString& groupId)
{
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&groupId](const SimilarPhotoGroup& candidate) { return candidate.id == groupId; });
    if (group == groups.end())
        return std::nullopt;
    const bool inGroup = std::any_of(group->items.begin(), group->items.end(),
                                     [&photoId](const PhotoItem& photo) { return photo.id == photoId; });
    // The photo must belong to the set named, since the limit below is counted in that set.
    if (!inGroup)
        return std::nullopt;
    QSet<QString> next = ticks;
    // Unticking needs no limit, as it can only leave more photos in place; `remove` is true only
    // when the id was ticked.
    if (next.remove(photoId))
        return next;
    const auto tickedInGroup = std::count_if(group->items.begin(), group->items.end(),
                                             [&ticks](const PhotoItem& photo) { return ticks.contains(photo.id); });
    // Counts the new tick in: of three photos with one ticked, 1 + 1 is below 3 and the click goes
    // through; with two ticked, 2 + 1 reaches 3 and it is refused. A set of one photo can't be
    // ticked at all. Adding on the left avoids taking 1 from an unsigned size.
    if (std::size_t(tickedInGroup) + 1 >= group->items.size())
        return std::nullopt;
    next.insert(photoId);
    return next;
}

// Collects from the sets, not from the ticks, so an id whose photo has left the sets drops out.
QSet<QString> similarPhotoTicksWithin(const std::vector<SimilarPhotoGroup>& groups, const QSet<QString>& ticks)
{
    QSet<QString> kept;
    for (const SimilarPhotoGroup& group : groups) {
        for (const PhotoItem& photo : group.items) {
            if (ticks.contains(photo.id))
                kept.insert(photo.id);
        }
    }
    return kept;
}

} // namespace corvane
