#pragma once

#include "tools/junk/JunkCleanupCategory.h"
#include "tools/junk/JunkCleanupItem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace corvane {

// What the junk step of a Smart Scan clean removes.
struct SmartCleanJunkSelection {
    QSet<JunkCleanupCategory> categories; // ticked
    QSet<QString> chatApps; // bundle identifiers of the ticked chat-app caches
    QSet<QString> untickedItemIdentifiers;
    QStringList quitApplications; // held apps quit for this clean
};

// The items of a junk result the step removes, in their order: never a blocked item nor one of
// a category Smart Scan leaves to other tools; an item of a quit app whatever its category's
// tick; a chat app's item only when that chat app is ticked; any other item when its category
// is ticked.
QList<JunkCleanupItem> pickSmartCleanJunkItems(const QList<JunkCleanupItem>& items,
                                               const SmartCleanJunkSelection& selection);

} // namespace corvane
