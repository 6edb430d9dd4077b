/*
 * Decides from an item's kind, its hand-off and two permissions what its row does and shows. The
 * action and the chevron share one test for applications, so a row that ticks on a click never
 * promises to open.
 */
#include "tools/veviroduz/view/SpaceMapRowRules.h"

#include "tools/veviroduz/VevirOduzItem.h"

namespace corvane {
namespace {

bool rowTicksApplication(const VevirOduzItem& item, bool canSelect)
{
    return item.handoff == AppRoute::appUninstaller && canSelect;
}

} // namespace

SpaceMapRowAction spaceMapRowAction(const VevirOduzItem& item, bool canSelect)
{
    if (rowTicksApplication(item, canSelect))
        return SpaceMapRowAction::toggle;
    // Comes after the application test, since an application can itself be a directory and would
    // open instead of being ticked.
    if (item.kind == VevirOduzItemKind::directory)
        return SpaceMapRowAction::open;
    return canSelect ? SpaceMapRowAction::toggle : SpaceMapRowAction::nothing;
}

SpaceMapRowMark spaceMapRowMark(const VevirOduzItem& item, bool canSelect, bool canHandOff)
{
    if (canSelect)
        return SpaceMapRowMark::nothing;
    if (canHandOff && item.handoff)
        return SpaceMapRowMark::handOffChip;
    return SpaceMapRowMark::lock;
}

bool spaceMapRowShowsChevron(const VevirOduzItem& item, bool canSelect)
{
    return item.kind == VevirOduzItemKind::directory && !rowTicksApplication(item, canSelect);
}

} // namespace corvane
