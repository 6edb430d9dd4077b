#pragma once

namespace corvane {

struct VevirOduzItem;

// What a click on a row of the folder list does: an application that may be ticked is ticked,
// any other folder opens, and anything else that may be ticked is ticked.
enum class SpaceMapRowAction { toggle, open, nothing };
SpaceMapRowAction spaceMapRowAction(const VevirOduzItem& item, bool canSelect);

// What a row shows before its size: nothing for an item that may be ticked, the hand-off chip
// for one that can go to its tool, else the lock.
enum class SpaceMapRowMark { nothing, handOffChip, lock };
SpaceMapRowMark spaceMapRowMark(const VevirOduzItem& item, bool canSelect, bool canHandOff);

// Only rows that open on a click show the chevron.
bool spaceMapRowShowsChevron(const VevirOduzItem& item, bool canSelect);

} // namespace corvane
