/*
 * Calls the measuring function just for a permanent deletion, and gives the figure out only if the
 * removal proved permanent.
 */
#include "ui/remove/FreeSpaceBeforeRemoval.h"

namespace corvane {

void FreeSpaceBeforeRemoval::measure(LFRemovalMethod method, const Measure& freeSpace)
{
    measured_ = method == LFRemovalMethod::deletePermanently ? freeSpace() : std::nullopt;
}

std::optional<qint64> FreeSpaceBeforeRemoval::shownAfter(bool removalWasPermanent) const
{
    return removalWasPermanent ? measured_ : std::nullopt;
}

} // namespace corvane
