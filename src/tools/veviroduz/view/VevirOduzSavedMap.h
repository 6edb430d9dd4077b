#pragma once

#include "storage/InventoryScanSession.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <optional>

namespace corvane {

// The newest finished map of the Space Map's root as the scan history tells it; whether its
// file is still there is found out only when it is opened.
struct VevirOduzSavedMap {
    QUuid id; // the scan's, which also names the session and the map's file
    QDateTime date; // when the map was finished
    QDateTime startedAt; // when its scan began

    bool operator==(const VevirOduzSavedMap&) const = default;

    // Of the sessions of `rootIdentifier` no longer scanning, the one dated latest by its end
    // (its start when it has none); of equal dates the one listed first, the store listing the
    // latest start first.
    static std::optional<VevirOduzSavedMap> newest(const QList<InventoryScanSession>& sessions,
                                                   const QUuid& rootIdentifier);
};

} // namespace corvane
