#include "tools/startup/PrivilegedBackgroundItemRemovalService.h"

#include "tools/maintenance/MaintenanceExecutionError.h"
#include "tools/startup/BackgroundItemRemovalError.h"

#include <optional>

namespace corvane {

PrivilegedBackgroundItemRemovalService::PrivilegedBackgroundItemRemovalService(const SystemLocations& locations)
    : execution_(locations)
{
}

QStringList PrivilegedBackgroundItemRemovalService::removeItems(const QStringList& tokens) const
{
    const MaintenanceReply reply = execution_.execute(MaintenanceRequest::removeLegacyBackgroundItems,
                                                      encodeBackgroundItemTokens(tokens), replyLimitSeconds);
    if (!reply.ok) {
        // What the helper removed before it stopped stays removed; without a readable list the
        // caller keeps every item listed until it looks again.
        throw MaintenanceExecutionError::backgroundItemRemovalFailed(
            reply.message.value_or(QString()),
            decodeBackgroundItemTokens(reply.result.value_or(QByteArray())).value_or(QStringList()));
    }
    std::optional<QStringList> removed = reply.result ? decodeBackgroundItemTokens(*reply.result) : std::nullopt;
    if (!removed)
        throw BackgroundItemRemovalError(BackgroundItemRemovalError::Case::invalidResponse);
    return *removed;
}

} // namespace corvane
