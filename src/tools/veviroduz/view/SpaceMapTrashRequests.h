#pragma once

#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "tools/veviroduz/VevirOduzItem.h"

#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>

namespace corvane {

class SpaceMapChangeCheck;

// Items inside a ticked folder go with it and are not sent on their own.
QList<VevirOduzItem> spaceMapItemsToRemove(QList<VevirOduzItem> items);

// What the trash service is asked to remove for one ticked file or folder; a permanent deletion
// first checks that it has not changed since the map was made.
UserSelectedFileItem spaceMapRemovalRequest(const VevirOduzItem& item, bool permanently,
                                            const std::shared_ptr<const SpaceMapChangeCheck>& changeCheck,
                                            const std::optional<QDateTime>& mapStartedAt);

// The size a removed item counts for in the receipt: the map's, as its row showed it.
qint64 spaceMapMappedBytes(const VevirOduzItem& item);

} // namespace corvane
