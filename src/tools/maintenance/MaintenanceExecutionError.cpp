/*
 * Builds the errors of maintenance requests and words them for the user. Each factory fixes the
 * case and the request that goes with it, through the one private constructor, and the description
 * later picks its sentence by that case. The helper's own text, when there is one, is joined on at
 * that point, so it stays available unaltered on its own.
 */
#include "tools/maintenance/MaintenanceExecutionError.h"

#include <utility>

namespace corvane {

namespace {

// A sentence that stands alone with a full stop, or leads into the message after a colon.
QString maintenanceSentenceWithMessage(const QString& sentence, const QString& message)
{
    // The sentence must come without end punctuation: "macOS could not free memory" becomes "macOS
    // could not free memory." alone, or "macOS could not free memory: busy" with the message
    // "busy", whose own ending is kept.
    return message.isEmpty() ? sentence + QLatin1Char('.') : sentence + QStringLiteral(": ") + message;
}

QString commandFailedSentence(MaintenanceRequest request)
{
    switch (request) {
    case MaintenanceRequest::rebuildSpotlightIndex:
        return QStringLiteral("macOS could not rebuild the Spotlight index");
    case MaintenanceRequest::repairUserPermissions:
        return QStringLiteral("macOS could not repair user permissions");
    case MaintenanceRequest::thinLocalSnapshots:
        return QStringLiteral("macOS could not thin local snapshots");
    case MaintenanceRequest::freeMemory:
        return QStringLiteral("macOS could not free memory");
    // These share the sentence after the switch, which also keeps a return on every path.
    case MaintenanceRequest::flushDNSCache:
    case MaintenanceRequest::protocolVersion:
    case MaintenanceRequest::removeLegacyBackgroundItems:
        break;
    }
    return QStringLiteral("macOS could not flush the DNS cache");
}

} // namespace

MaintenanceExecutionError::MaintenanceExecutionError(Case errorCase, MaintenanceRequest request, QString message)
    : case_(errorCase)
    , request_(request)
    , message_(std::move(message))
{
}

MaintenanceExecutionError MaintenanceExecutionError::helperConnectionFailed(QString message)
{
    // No particular request is at fault here, so protocolVersion fills the field; it still counts
    // in comparisons, and the description does not read it.
    return MaintenanceExecutionError(Case::helperConnectionFailed, MaintenanceRequest::protocolVersion,
                                     std::move(message));
}

MaintenanceExecutionError MaintenanceExecutionError::commandFailed(MaintenanceRequest request, QString message)
{
    return MaintenanceExecutionError(Case::commandFailed, request, std::move(message));
}

MaintenanceExecutionError MaintenanceExecutionError::backgroundItemRemovalFailed(QString message,
                                                                                 QStringList removedBefore)
{
    MaintenanceExecutionError error(Case::backgroundItemRemovalFailed, MaintenanceRequest::removeLegacyBackgroundItems,
                                    std::move(message));
    // Set after construction, as the constructor takes no tokens. The description leaves them out,
    // so a caller must read them separately to learn of a partial removal.
    error.removedBefore_ = std::move(removedBefore);
    return error;
}

MaintenanceExecutionError MaintenanceExecutionError::helperTimedOut()
{
    return MaintenanceExecutionError(Case::helperTimedOut, MaintenanceRequest::protocolVersion, {});
}

MaintenanceExecutionError MaintenanceExecutionError::incompatibleHelper()
{
    return MaintenanceExecutionError(Case::incompatibleHelper, MaintenanceRequest::protocolVersion, {});
}

QString MaintenanceExecutionError::description() const
{
    switch (case_) {
    case Case::helperConnectionFailed:
        return maintenanceSentenceWithMessage(QStringLiteral("Corvane could not connect to its maintenance helper"),
                                              message_);
    case Case::commandFailed:
        return maintenanceSentenceWithMessage(commandFailedSentence(request_), message_);
    case Case::backgroundItemRemovalFailed:
        return maintenanceSentenceWithMessage(QStringLiteral("macOS could not remove the selected background items"),
                                              message_);
    // This case and the next carry no message, so their sentences are complete with their full
    // stop.
    case Case::helperTimedOut:
        return QStringLiteral("The maintenance helper did not respond in time.");
    case Case::incompatibleHelper:
        return QStringLiteral("The installed maintenance helper is not compatible with this version of Corvane.");
    }
    // Reached only by a value outside the enumeration, as each case above returns.
    return {};
}

} // namespace corvane
