/*
 * Works out what a group's detail draws from the group and the set of ticked ids: the kept copy,
 * the bytes to free, a card's tilt, the ticks after a Shift-click and the grid's columns. The
 * functions hold no state and leave their arguments as they are, so a new selection goes back to
 * the caller to apply. The order of the group's items decides both the keeper and what lies
 * between two clicks.
 */
#include "DuplicateCopyRules.h"

#include "tools/duplicates/DuplicateGroup.h"

#include "platform/foundation/SaturatingSum.h"

#include <algorithm>
#include <cmath>

namespace corvane {

std::optional<QString> duplicateKeeperID(const DuplicateGroup& group, const QSet<QString>& selection)
{
    const DuplicateFileItem* firstUnticked = nullptr;
    bool anyTicked = false;
    for (const DuplicateFileItem& item : group.items) {
        if (selection.contains(item.id))
            anyTicked = true;
        else if (firstUnticked == nullptr)
            firstUnticked = &item;
    }
    // With copies A, B and C and A ticked, the keeper is B.
    if (!anyTicked || firstUnticked == nullptr)
        return std::nullopt;
    return firstUnticked->id;
}

qint64 duplicateBytesToFree(const DuplicateGroup& group, const QSet<QString>& selection)
{
    qint64 total = 0;
    const std::vector<bool> freeing = group.copiesFreeingTheirFile();
    for (std::size_t index = 0; index < group.items.size(); ++index) {
        if (selection.contains(group.items[index].id) && freeing[index])
            total = saturatingAdd(total, group.items[index].effectiveSize());
    }
    return total;
}

bool duplicateGroupShowsPair(const DuplicateGroup& group)
{
    return group.items.size() == 2;
}

double duplicateCopyCardTilt(qsizetype position)
{
    const auto count = qsizetype(duplicateCopyCardTilts.size());
    // The second remainder brings a negative position into range: -1 becomes 3, a tilt of 1.0; 5
    // becomes 1, a tilt of 0.8.
    return duplicateCopyCardTilts[std::size_t(((position % count) + count) % count)];
}

std::optional<QSet<QString>> duplicateRangeSelection(const DuplicateGroup& group, const QSet<QString>& selection,
                                                     const QString& anchorID, const QString& clickedID)
{
    const auto positionOf = [&group](const QString& id) -> std::optional<std::size_t> {
        const auto found = std::find_if(group.items.begin(), group.items.end(),
                                        [&id](const DuplicateFileItem& item) { return item.id == id; });
        if (found == group.items.end())
            return std::nullopt;
        return std::size_t(found - group.items.begin());
    };
    const std::optional<std::size_t> anchor = positionOf(anchorID);
    const std::optional<std::size_t> clicked = positionOf(clickedID);
    if (!anchor || !clicked)
        return std::nullopt;
    QSet<QString> next = selection;
    // Either copy may come first: an anchor at 3 and a click at 1 walk places 1 to 3.
    for (std::size_t position = std::min(*anchor, *clicked); position <= std::max(*anchor, *clicked); ++position)
        next.insert(group.items[position].id);
    return next;
}

DuplicateGridColumns duplicateGridColumns(double availableWidth)
{
    // A NaN or infinite width counts as 0, since neither could be converted to a column count.
    const double width = std::isfinite(availableWidth) ? std::max(0.0, availableWidth) : 0.0;
    // A width of 500 gives floor(518 / 218) = 2 columns of 241 each; a width of 100 gives 0,
    // raised to 1 so that the division below has a divisor.
    const int count = std::max(1,
                               int(std::floor((width + duplicateGridColumnSpacing)
                                              / (duplicateGridMinimumColumnWidth + duplicateGridColumnSpacing))));
    const double shared = (width - duplicateGridColumnSpacing * (count - 1)) / count;
    return {count, std::clamp(shared, 0.0, duplicateGridMaximumColumnWidth)};
}

} // namespace corvane
