// What another tool removed leaving App Uninstaller: its list, and the application under review.

#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/SaturatingSum.h"

namespace corvane {

namespace {

// The footprint without the items at or below a removed place, its sizes counted again from what
// stays; the identifiers of the items that went.
QSet<QString> withoutRemovedItems(ApplicationFootprint& footprint, const RemovedPaths& removed)
{
    QSet<QString> gone;
    footprint.items.removeIf([&](const OwnedApplicationItem& item) {
        if (!removed.covers(standardizedPath(item.candidate.url)))
            return false;
        gone.insert(item.candidate.id);
        return true;
    });
    if (gone.isEmpty())
        return gone;
    footprint.logicalSize = 0;
    footprint.allocatedSize = 0;
    footprint.bytesByCategory.clear();
    for (const OwnedApplicationItem& item : std::as_const(footprint.items)) {
        footprint.logicalSize = saturatingAdd(footprint.logicalSize, item.candidate.logicalSize);
        footprint.allocatedSize = saturatingAdd(footprint.allocatedSize, item.candidate.allocatedSize);
        qint64& category = footprint.bytesByCategory[item.category];
        category = saturatingAdd(category, item.candidate.allocatedSize);
    }
    return gone;
}

} // namespace

void AppUninstallerViewModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty())
        return;
    listing_.forgetRemoved(removed);
    if (state_.kind != AppUninstallerState::Kind::ready)
        return;
    if (removed.covers(standardizedPath(state_.footprint.application.bundleURL))) {
        // The application is gone: nothing of it is left to review.
        reset();
        return;
    }
    AppUninstallerState next = state_;
    const QSet<QString> gone = withoutRemovedItems(next.footprint, removed);
    if (gone.isEmpty())
        return;
    QSet<QString> ticked = ticks_.identifiers();
    ticked.subtract(gone);
    setState(std::move(next));
    setSelectedItemIdentifiers(std::move(ticked));
}

} // namespace corvane
