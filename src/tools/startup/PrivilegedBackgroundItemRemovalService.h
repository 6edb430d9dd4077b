#pragma once

#include "platform/foundation/SystemLocations.h"
#include "tools/maintenance/PrivilegedMaintenanceExecutionService.h"
#include "tools/startup/BackgroundItemRemoving.h"

#include <QStringList>

namespace corvane {

// Removes background items through the maintenance helper: sends their tokens as a JSON array of
// texts and returns the tokens the helper removed. It does not check the tokens; callers send
// them only while the helper is `enabled`. Blocks the calling worker thread for at most about
// 30 seconds.
class PrivilegedBackgroundItemRemovalService final : public BackgroundItemRemoving {
public:
    // How long the answer may take after the version request went out: beyond the helper's own
    // budget for the whole removal, so its answer about a stopped tool still arrives.
    static constexpr double replyLimitSeconds = 30;

    explicit PrivilegedBackgroundItemRemovalService(const SystemLocations& locations = SystemLocations::production());

    // Throws MaintenanceExecutionError (backgroundItemRemovalFailed carries the tokens the helper
    // removed before it failed) or BackgroundItemRemovalError invalidResponse.
    QStringList removeItems(const QStringList& tokens) const override;

private:
    PrivilegedMaintenanceExecutionService execution_;
};

} // namespace corvane
