/*
 * One pass over the scan sessions keeps the best candidate met so far and returns it, or nothing
 * when no session of the root has stopped scanning.
 */
#include "tools/veviroduz/view/VevirOduzSavedMap.h"

namespace corvane {

std::optional<VevirOduzSavedMap> VevirOduzSavedMap::newest(const QList<InventoryScanSession>& sessions,
                                                           const QUuid& rootIdentifier)
{
    std::optional<VevirOduzSavedMap> newest;
    for (const InventoryScanSession& session : sessions) {
        if (session.authorizedRootIdentifier != rootIdentifier || session.status == InventoryScanStatus::scanning)
            continue;
        VevirOduzSavedMap candidate{session.id, session.completedAt.value_or(session.startedAt), session.startedAt};
        // The comparison is strict, so a later session with an equal date does not displace the
        // one held.
        if (!newest || candidate.date > newest->date)
            newest = std::move(candidate);
    }
    return newest;
}

} // namespace corvane
