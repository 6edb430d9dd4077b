/*
 * Hands out the applications in list order and tallies what the caller reports back through
 * noteRemoved and noteSkipped; taking an application changes no count by itself.
 */
#include "tools/veviroduz/view/SpaceMapAppRemovalRun.h"

#include "cleanup/removal/RemovalRun.h"
#include "tools/veviroduz/view/SpaceMapSelection.h"

#include <utility>

namespace corvane {

SpaceMapAppRemovalRun::SpaceMapAppRemovalRun(bool permanently, QList<VevirOduzItem> apps, QSet<QString> openIdentifiers,
                                             const QString& folderOnScreen,
                                             std::shared_ptr<const RemovalRun> removalRun)
    : permanently_(permanently)
    , apps_(std::move(apps))
    , openIdentifiers_(std::move(openIdentifiers))
    , staleFolders_({folderOnScreen})
    , removalRun_(std::move(removalRun))
{
}

std::optional<VevirOduzItem> SpaceMapAppRemovalRun::takeNext()
{
    if (next_ >= apps_.size())
        return std::nullopt;
    // The index only moves forward, so each list entry is handed out at most once.
    return apps_.at(next_++);
}

void SpaceMapAppRemovalRun::noteRemoved(const VevirOduzItem& app, qint64 bytes)
{
    ++removed_;
    removedBytes_ += bytes;
    // The folder that listed the application is now out of date; the set holds it once, however
    // many applications left it.
    staleFolders_.insert(SpaceMapSelection::parentPath(app.relativePath));
}

VevirOduzMoveReceipt SpaceMapAppRemovalRun::receiptWith(const std::optional<VevirOduzMoveReceipt>& files) const
{
    // A default receipt stands in when there was no file step. With one, 2 removed applications
    // and 5 files give 7 items.
    const VevirOduzMoveReceipt step = files.value_or(VevirOduzMoveReceipt{});
    return VevirOduzMoveReceipt{
        removed_ + step.itemCount, removedBytes_ + step.bytes, step.skippedItemCount + skipped_, permanently_,
        step.skippedReasons,       step.goneItemCount};
}

} // namespace corvane
