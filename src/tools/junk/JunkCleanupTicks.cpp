// The part of the System Junk view model that keeps the ticks: by category, by group and by
// item, and how much of each is ticked as its box draws it.

#include "tools/junk/JunkCleanupViewModel.h"

#include <algorithm>

namespace corvane {

void JunkCleanupViewModel::setCategory(Category category, bool selected)
{
    // The cast holds only while both enums list their cases in the same order, so a case added to
    // one belongs at the same place in the other.
    setCategory(static_cast<JunkCleanupCategory>(category), selected);
}

void JunkCleanupViewModel::setCategory(JunkCleanupCategory category, bool selected)
{
    if (isBusy() || !result_)
        return;
    const auto found =
        std::find_if(result_->categories.cbegin(), result_->categories.cend(),
                     [category](const JunkCleanupCategoryResult& each) { return each.category == category; });
    if (found == result_->categories.cend())
        return;
    // The ids of cleanable items go into the tick set; items of the category that are not
    // cleanable keep whatever they had.
    for (const JunkCleanupItem& item : found->cleanableItems)
        selected_.setTicked(item.id, selected);
    // Held groups follow the category only when nothing else of it can be ticked.
    if (!selected) {
        for (const JunkCleanupGroup& group : found->groups)
            quitGroupIDs_.remove(group.id);
    } else if (found->cleanableItems.isEmpty()) {
        // With no cleanable items and two held groups, ticking the box marks both for quitting.
        // With three cleanable items it ticks those three and leaves the quit ticks as they were.
        for (const JunkCleanupGroup& group : heldGroups(*found, blockedGroupIDs()))
            quitGroupIDs_.insert(group.id);
    }
    selectionWasEdited_ = true;
    // The result itself is untouched, so only the selection is announced as changed.
    publishSelection(false);
}

void JunkCleanupViewModel::toggleGroup(const QString& groupId)
{
    if (const JunkCleanupGroup* group = findGroup(groupId))
        toggleGroup(*group);
}

void JunkCleanupViewModel::toggleGroup(const JunkCleanupGroup& group)
{
    if (isBusy())
        return;
    // A mixed box fills up before it clears: with 2 of 5 items ticked the state is some, so all 5
    // become ticked, and the next toggle unticks them.
    const bool allTicked = selectionState(group.cleanableItems) == SelectionState::all;
    for (const JunkCleanupItem& item : group.cleanableItems)
        selected_.setTicked(item.id, !allTicked);
    selectionWasEdited_ = true;
    publishSelection(false);
}

void JunkCleanupViewModel::toggleItem(const QString& itemId)
{
    if (const JunkCleanupItem* item = findItem(itemId))
        toggleItem(*item);
}

void JunkCleanupViewModel::toggleItem(const JunkCleanupItem& item)
{
    if (isBusy() || !item.isCleanable())
        return;
    selected_.toggle(item.id);
    selectionWasEdited_ = true;
    publishSelection(false);
}

JunkCleanupViewModel::SelectionState JunkCleanupViewModel::selectionState(const QList<JunkCleanupItem>& items) const
{
    const qsizetype ticked = std::count_if(items.cbegin(), items.cend(),
                                           [this](const JunkCleanupItem& item) { return selected_.contains(item.id); });
    // Tested before the comparison with the size, so that an empty list reads as none; 0 of 0
    // would otherwise count as all.
    if (ticked == 0)
        return SelectionState::none;
    return ticked == items.size() ? SelectionState::all : SelectionState::some;
}

JunkCleanupViewModel::SelectionState JunkCleanupViewModel::selectionState(JunkCleanupCategory category) const
{
    if (!result_)
        return SelectionState::none;
    const auto found =
        std::find_if(result_->categories.cbegin(), result_->categories.cend(),
                     [category](const JunkCleanupCategoryResult& each) { return each.category == category; });
    if (found == result_->categories.cend())
        return SelectionState::none;
    // This count comes from the snapshot, not from the tick set, so the snapshot has to be rebuilt
    // before the rows ask for the state.
    const JunkCleanupSelectionSection* section = snapshot_.section(category);
    const qsizetype ticked = section ? section->itemIndexes.size() : 0;
    const qsizetype cleanable = found->cleanableItems.size();
    const QList<JunkCleanupGroup> held = heldGroups(*found, blockedGroupIDs());
    const qsizetype quitTicked = std::count_if(
        held.cbegin(), held.cend(), [this](const JunkCleanupGroup& group) { return quitGroupIDs_.contains(group.id); });
    if (ticked == 0 && quitTicked == 0)
        return SelectionState::none;
    // Cleanable items alone decide between all and some. With 4 of 4 ticked the box is full even
    // if no held group is ticked for quitting; with 0 of 4 and one quit tick it is mixed.
    if (cleanable != 0)
        return ticked == cleanable ? SelectionState::all : SelectionState::some;
    return quitTicked == held.size() ? SelectionState::all : SelectionState::some;
}

} // namespace corvane
