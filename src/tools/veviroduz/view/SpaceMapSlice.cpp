/*
 * Turns a folder's items into the slices to draw: drops the empty ones, orders the others by
 * allocated size, gives the first few a slice each and sums up what remains. The work is done on
 * pointers into the caller's items, and each slice then takes its own copy, so the result does not
 * depend on the span afterwards.
 */
#include "tools/veviroduz/view/SpaceMapSlice.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

constexpr std::array kSpaceMapRotation = {
    LFFolderKind::documents, LFFolderKind::library,   LFFolderKind::users,    LFFolderKind::movies,
    LFFolderKind::developer, LFFolderKind::downloads, LFFolderKind::pictures, LFFolderKind::music,
};

LFFolderKind sliceToneKind(const VevirOduzItem& item, size_t position)
{
    if (item.kind != VevirOduzItemKind::directory)
        return LFFolderKind::plain;
    // Only a folder without a telling kind takes its tone from the rotation. Its position among
    // the slices picks it, so the tone can change when sizes reorder, and position 8 starts over
    // at documents.
    const LFFolderKind kind = folderKindFor(item.displayName, item.relativePath);
    if (kind == LFFolderKind::unix || kind == LFFolderKind::plain)
        return kSpaceMapRotation[position % kSpaceMapRotation.size()];
    return kind;
}

} // namespace

std::span<const LFFolderKind> SpaceMapSlice::rotation()
{
    return kSpaceMapRotation;
}

std::vector<SpaceMapSlice> SpaceMapSlice::slices(std::span<const VevirOduzItem> items, int limit)
{
    std::vector<const VevirOduzItem*> sized;
    sized.reserve(items.size());
    for (const VevirOduzItem& item : items) {
        if (item.allocatedSize >= 1)
            sized.push_back(&item);
    }
    // Must stay a strict comparison: with >= equal sizes would count as unsorted and break the
    // ordering the sort requires.
    const auto larger = [](const VevirOduzItem* a, const VevirOduzItem* b) {
        return a->allocatedSize > b->allocatedSize;
    };
    // A folder's listing comes largest first already: its thousands of items are only checked.
    if (!std::is_sorted(sized.begin(), sized.end(), larger))
        std::stable_sort(sized.begin(), sized.end(), larger);

    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const size_t shown = std::min(sized.size(), size_t(std::max(limit, 0)));
    std::vector<SpaceMapSlice> result;
    result.reserve(shown + 1);
    for (size_t position = 0; position < shown; ++position) {
        const VevirOduzItem& item = *sized[position];
        result.push_back({item.id, shownPathText(item.displayName), item.allocatedSize,
                          SpaceMapTone::of(sliceToneKind(item, position)), item});
    }
    qint64 rest = 0;
    // Sizes 50, 30, 20 and 0 with a limit of 2 give slices of 50 and 30, then "Other" with 20.
    for (size_t index = shown; index < sized.size(); ++index)
        rest = saturatingAdd(rest, sized[index]->allocatedSize);
    if (rest > 0) {
        result.push_back({QString::fromLatin1(otherID), QStringLiteral("Other"), rest,
                          SpaceMapTone::of(LFFolderKind::plain), std::nullopt});
    }
    return result;
}

} // namespace corvane
