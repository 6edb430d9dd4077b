#pragma once

#include <QSet>
#include <QString>

#include <array>
#include <optional>

namespace corvane {

struct DuplicateGroup;

// What the group detail works out from a group and the ticked copies each time it is drawn.

// The copy treated as kept: once some copies of the group are ticked, the first one in the
// group's order that is not; none while no copy, or every copy, is ticked.
std::optional<QString> duplicateKeeperID(const DuplicateGroup& group, const QSet<QString>& selection);

// What removing the group's ticked copies frees: their effective sizes, a copy whose file keeps
// another name (in the group or outside the scanned folders) counting 0.
qint64 duplicateBytesToFree(const DuplicateGroup& group, const QSet<QString>& selection);

// Exactly two copies lie side by side around the equals sign; one, or three and more, in a grid.
bool duplicateGroupShowsPair(const DuplicateGroup& group);

// The cards' turns in degrees, by a copy's place in the group, round and round.
inline constexpr std::array<double, 4> duplicateCopyCardTilts = {-1.2, 0.8, -0.6, 1.0};
double duplicateCopyCardTilt(qsizetype position);

// A Shift-click from the copy last clicked (`anchorID`) to `clickedID`: the selection with every
// copy between the two, both included, added; nothing is ever taken away. None when either copy
// is not in the group, and the click is a plain toggle instead.
std::optional<QSet<QString>> duplicateRangeSelection(const DuplicateGroup& group, const QSet<QString>& selection,
                                                     const QString& anchorID, const QString& clickedID);

// The grid's columns across a width: as many as fit at least 200 points wide with 18 between
// them (always one), sharing the width, each at most 260.
struct DuplicateGridColumns {
    int count = 1;
    double width = 0;

    bool operator==(const DuplicateGridColumns&) const = default;
};
inline constexpr double duplicateGridMinimumColumnWidth = 200;
inline constexpr double duplicateGridMaximumColumnWidth = 260;
inline constexpr double duplicateGridColumnSpacing = 18;
DuplicateGridColumns duplicateGridColumns(double availableWidth);

} // namespace corvane
