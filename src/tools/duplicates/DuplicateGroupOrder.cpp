#include "tools/duplicates/DuplicateGroupOrder.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/StandardSortKey.h"
#include "storage/InventoryTextComparison.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>

namespace corvane {

namespace {

// How often a long pass over the groups looks at its stop token.
constexpr std::size_t orderStopInterval = 256;

char orderAsciiLowered(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool orderIsPlainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// A search text as the passes over the copies use it: when it is plain ASCII, its lower-case
// bytes, so the many paths that are plain ASCII too are searched without being made text.
struct OrderSearchPattern {
    explicit OrderSearchPattern(const QString& text)
        : text(text)
    {
        const QByteArray bytes = text.toUtf8();
        if (orderIsPlainAscii(bytes)) {
            loweredBytes.reserve(bytes.size());
            for (const char byte : bytes)
                loweredBytes.append(orderAsciiLowered(byte));
            isAscii = true;
        }
    }

    bool pathMatches(const QByteArray& path) const
    {
        // For ASCII on both sides, folding letter case is lowering A to Z, which the inventory's
        // test agrees with; anything else goes through that test itself.
        if (isAscii && orderIsPlainAscii(path)) {
            const auto found =
                std::search(path.begin(), path.end(), loweredBytes.begin(), loweredBytes.end(),
                            [](char value, char lowered) { return orderAsciiLowered(value) == lowered; });
            return found != path.end();
        }
        return inventoryContains(QFile::decodeName(path), text);
    }

    bool itemMatches(const DuplicateFileItem& item) const
    {
        return inventoryContains(item.displayName, text) || pathMatches(item.url);
    }

    QString text;
    QByteArray loweredBytes;
    bool isAscii = false;
};

// A missing date counts as the distant past.
int orderCompareNewest(const std::optional<FileTimestamp>& left, const std::optional<FileTimestamp>& right)
{
    if (left == right)
        return 0;
    if (!left)
        return -1;
    if (!right)
        return 1;
    return *left < *right ? -1 : 1;
}

} // namespace

bool areInIncreasingOrder(const DuplicateGroup& left, const DuplicateGroup& right, DuplicateSortOption option)
{
    const auto byName = [&] { return standardCompare(left.displayName(), right.displayName()) < 0; };
    switch (option) {
    case DuplicateSortOption::size: {
        const qint64 leftBytes = left.totalBytes();
        const qint64 rightBytes = right.totalBytes();
        return leftBytes != rightBytes ? leftBytes > rightBytes : byName();
    }
    case DuplicateSortOption::name:
        return byName();
    case DuplicateSortOption::copies:
        return left.items.size() != right.items.size() ? left.items.size() > right.items.size() : byName();
    case DuplicateSortOption::newest: {
        const int newest = orderCompareNewest(left.newestModificationDate(), right.newestModificationDate());
        return newest != 0 ? newest > 0 : byName();
    }
    }
    return byName();
}

DuplicateGroupOrderKeys::DuplicateGroupOrderKeys(const std::vector<DuplicateGroup>& groups, const std::stop_token& stop)
{
    keys_.resize(groups.size());
    std::vector<StandardSortKey> names;
    names.reserve(groups.size());
    for (std::size_t position = 0; position < groups.size(); ++position) {
        if (position % orderStopInterval == 0)
            throwIfStopped(stop);
        const DuplicateGroup& group = groups[position];
        Keys& keys = keys_[position];
        keys.totalBytes = group.totalBytes();
        if (const std::optional<FileTimestamp> newest = group.newestModificationDate()) {
            keys.hasNewest = true;
            keys.newestSeconds = newest->seconds;
            keys.newestNanoseconds = newest->nanoseconds;
        }
        keys.category = groupCategory(group);
        keys.copies = static_cast<std::uint32_t>(
            std::min<std::size_t>(group.items.size(), std::numeric_limits<std::uint32_t>::max()));
        names.emplace_back(group.displayName());
    }

    // Each name's place among all of them, once; equal names share a place, so a stable sort on
    // the places keeps their groups in list order.
    std::vector<std::size_t> byName(groups.size());
    std::iota(byName.begin(), byName.end(), std::size_t{0});
    throwIfStopped(stop);
    std::sort(byName.begin(), byName.end(),
              [&names](std::size_t left, std::size_t right) { return names[left] < names[right]; });
    std::uint32_t rank = 0;
    for (std::size_t index = 0; index < byName.size(); ++index) {
        if (index > 0 && names[byName[index - 1]].compare(names[byName[index]]) != 0)
            ++rank;
        keys_[byName[index]].nameRank = rank;
    }
}

bool DuplicateGroupOrderKeys::precedes(std::size_t left, std::size_t right, DuplicateSortOption option) const
{
    const Keys& first = keys_[left];
    const Keys& second = keys_[right];
    switch (option) {
    case DuplicateSortOption::size:
        if (first.totalBytes != second.totalBytes)
            return first.totalBytes > second.totalBytes;
        break;
    case DuplicateSortOption::name:
        break;
    case DuplicateSortOption::copies:
        if (first.copies != second.copies)
            return first.copies > second.copies;
        break;
    case DuplicateSortOption::newest:
        if (first.hasNewest != second.hasNewest)
            return first.hasNewest;
        if (first.hasNewest
            && (first.newestSeconds != second.newestSeconds || first.newestNanoseconds != second.newestNanoseconds))
            return std::tie(first.newestSeconds, first.newestNanoseconds)
                > std::tie(second.newestSeconds, second.newestNanoseconds);
        break;
    }
    return first.nameRank < second.nameRank;
}

std::vector<std::size_t> filteredAndSortedPositions(const std::vector<DuplicateGroup>& groups,
                                                    const DuplicateGroupOrderKeys& keys, DuplicateCategory category,
                                                    const QString& searchText, DuplicateSortOption option,
                                                    const std::stop_token& stop)
{
    const QString trimmed = searchText.trimmed();
    const OrderSearchPattern pattern(trimmed);
    std::vector<std::size_t> kept;
    for (std::size_t position = 0; position < groups.size(); ++position) {
        if (position % orderStopInterval == 0 && stop.stop_requested())
            return {};
        if (category != DuplicateCategory::all && keys.category(position) != category)
            continue;
        if (!trimmed.isEmpty()) {
            const std::vector<DuplicateFileItem>& items = groups[position].items;
            if (std::none_of(items.begin(), items.end(),
                             [&pattern](const DuplicateFileItem& item) { return pattern.itemMatches(item); }))
                continue;
        }
        kept.push_back(position);
    }
    std::stable_sort(kept.begin(), kept.end(), [&keys, option](std::size_t left, std::size_t right) {
        return keys.precedes(left, right, option);
    });
    return kept;
}

std::vector<DuplicateGroup> filteredAndSorted(const std::vector<DuplicateGroup>& groups, DuplicateCategory category,
                                              const QString& searchText, DuplicateSortOption option,
                                              const std::stop_token& stop)
{
    std::vector<DuplicateGroup> result;
    try {
        const DuplicateGroupOrderKeys keys(groups, stop);
        for (const std::size_t position : filteredAndSortedPositions(groups, keys, category, searchText, option, stop))
            result.push_back(groups[position]);
    } catch (const CancellationError&) {
        return {};
    }
    return result;
}

DuplicateCategory groupCategory(const DuplicateGroup& group)
{
    return group.items.empty() ? DuplicateCategory::other : group.items.front().duplicateCategory;
}

} // namespace corvane
