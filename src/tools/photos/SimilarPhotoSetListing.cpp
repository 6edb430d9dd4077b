#include "tools/photos/SimilarPhotoSetListing.h"

#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/StandardCompare.h"

#include <QCollator>

#include <algorithm>
#include <optional>

namespace corvane {

namespace {

std::optional<FileTimestamp> keeperDateOf(const PhotoItem& photo)
{
    return photo.capturedDate ? photo.capturedDate : photo.modificationDate;
}

bool listingMatches(const SimilarPhotoGroup& group, const QString& query)
{
    if (query.isEmpty())
        return true;
    return std::any_of(group.items.begin(), group.items.end(), [&query](const PhotoItem& photo) {
        return photo.displayName.toLower().contains(query) || photo.relativePath.toLower().contains(query);
    });
}

// Negative, zero or positive like the option's key of a against b's, before any tie-break.
int listingKeyOrder(const SimilarPhotoGroup& a, const SimilarPhotoGroup& b, SimilarPhotosSortOption option)
{
    // The names' order says equal for names that differ in letter case only.
    const int names = standardCollator().compare(similarPhotoGroupDisplayName(a), similarPhotoGroupDisplayName(b));
    switch (option) {
    case SimilarPhotosSortOption::size: {
        const qint64 sizeA = similarPhotoGroupTotalBytes(a);
        const qint64 sizeB = similarPhotoGroupTotalBytes(b);
        return sizeA != sizeB ? (sizeA < sizeB ? -1 : 1) : names;
    }
    case SimilarPhotosSortOption::name:
        return names;
    case SimilarPhotosSortOption::date: {
        // No date counts as the earliest there is.
        const std::optional<FileTimestamp> dateA = a.latestPhotoDate();
        const std::optional<FileTimestamp> dateB = b.latestPhotoDate();
        return dateA != dateB ? (dateA < dateB ? -1 : 1) : names;
    }
    }
    return names;
}

} // namespace

const PhotoItem* bestPhoto(const std::vector<PhotoItem>& photos)
{
    const PhotoItem* keeper = nullptr;
    for (const PhotoItem& photo : photos) {
        if (keeper == nullptr) {
            keeper = &photo;
            continue;
        }
        if (photo.megapixels != keeper->megapixels) {
            if (photo.megapixels > keeper->megapixels)
                keeper = &photo;
            continue;
        }
        if (photo.fileSize != keeper->fileSize) {
            if (photo.fileSize > keeper->fileSize)
                keeper = &photo;
            continue;
        }
        if (keeperDateOf(photo) > keeperDateOf(*keeper))
            keeper = &photo;
    }
    return keeper;
}

QString similarPhotoGroupDisplayName(const SimilarPhotoGroup& group)
{
    return group.items.empty() ? QStringLiteral("Similar photos") : group.items.front().displayName;
}

qint64 similarPhotoGroupTotalBytes(const SimilarPhotoGroup& group)
{
    qint64 total = 0;
    for (const PhotoItem& photo : group.items)
        total = saturatingAdd(total, photo.allocatedSize);
    return total;
}

qint64 similarPhotoGroupSavings(const SimilarPhotoGroup& group)
{
    const PhotoItem* keeper = bestPhoto(group.items);
    return saturatingSubtract(similarPhotoGroupTotalBytes(group), keeper ? keeper->allocatedSize : 0);
}

qint64 similarPhotosPotentialSavings(const std::vector<SimilarPhotoGroup>& groups)
{
    qint64 total = 0;
    for (const SimilarPhotoGroup& group : groups)
        total = saturatingAdd(total, similarPhotoGroupSavings(group));
    return total;
}

bool similarPhotoGroupSortsBefore(const SimilarPhotoGroup& a, const SimilarPhotoGroup& b,
                                  SimilarPhotosSortOption option, bool ascending)
{
    const int order = listingKeyOrder(a, b, option);
    if (order == 0)
        return a.id < b.id;
    return ascending ? order < 0 : order > 0;
}

std::vector<std::size_t> listedSimilarPhotoGroupPositions(const std::vector<SimilarPhotoGroup>& groups,
                                                          const QString& searchText, SimilarPhotosSortOption option,
                                                          bool ascending)
{
    const QString query = searchText.trimmed().toLower();
    std::vector<std::size_t> positions;
    positions.reserve(groups.size());
    for (std::size_t position = 0; position < groups.size(); ++position) {
        if (listingMatches(groups[position], query))
            positions.push_back(position);
    }
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t left, std::size_t right) {
        return similarPhotoGroupSortsBefore(groups[left], groups[right], option, ascending);
    });
    return positions;
}

} // namespace corvane
