/*
 * Decides item by item what the junk step takes. The checks in isPicked run from strongest to
 * weakest, and the first that applies settles the item, so their order is the rule.
 */
#include "tools/smartscan/SmartCleanJunkPick.h"

#include "tools/junk/JunkCleanupService.h"
#include "tools/smartscan/SmartScanJunkCategories.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include <algorithm>

namespace corvane {

namespace {

bool isPicked(const JunkCleanupItem& item, const SmartCleanJunkSelection& selection)
{
    // These refusals come first, so neither a quit app nor a ticked category can bring back a
    // blocked or unticked item.
    if (item.cleanupBlockReason || !isSmartScanJunkCategory(item.category)
        || selection.untickedItemIdentifiers.contains(item.id))
        return false;
    const bool ownedByQuitApp =
        std::any_of(selection.quitApplications.cbegin(), selection.quitApplications.cend(), [&](const QString& app) {
            return JunkCleanupService::ownerIsRunning(item.ownerBundleIdentifier, QSet<QString>{app});
        });
    if (ownedByQuitApp)
        return true;
    // Returns either way: an unticked chat app keeps its items even when their category is ticked.
    if (const std::optional<QString> chatApp = ChatMediaScanner::chatApp(item.ownerBundleIdentifier))
        return selection.chatApps.contains(*chatApp);
    return selection.categories.contains(item.category);
}

} // namespace

QList<JunkCleanupItem> pickSmartCleanJunkItems(const QList<JunkCleanupItem>& items,
                                               const SmartCleanJunkSelection& selection)
{
    QList<JunkCleanupItem> picked;
    for (const JunkCleanupItem& item : items) {
        if (isPicked(item, selection))
            picked.append(item);
    }
    return picked;
}

} // namespace corvane
