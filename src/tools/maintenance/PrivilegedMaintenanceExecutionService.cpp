#include "tools/maintenance/PrivilegedMaintenanceExecutionService.h"

#include "platform/foundation/SystemErrorText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MessageFrames.h"
#include "platform/ipc/UnixSockets.h"
#include "tools/maintenance/MaintenanceExecutionError.h"

#include <QJsonObject>

#include <cerrno>
#include <chrono>
#include <utility>

namespace corvane {

namespace {

// A few seconds beyond the helper's own budget for each, so that its answer about a stopped
// tool still arrives.
constexpr double flushDNSCacheLimitSeconds = 20;
constexpr double rebuildSpotlightIndexLimitSeconds = 20;
constexpr double repairUserPermissionsLimitSeconds = 900;
constexpr double thinLocalSnapshotsLimitSeconds = 180;
constexpr double freeMemoryLimitSeconds = 60;
// Keeps the deadline arithmetic finite whatever a caller passes.
constexpr double longestMaintenanceLimitSeconds = 86'400;

const QString connectionInvalidatedMessage = QStringLiteral("Connection invalidated.");
const QString connectionInterruptedMessage = QStringLiteral("Connection interrupted.");

std::chrono::steady_clock::time_point maintenanceDeadlineAfter(double seconds)
{
    // A NaN compares false and lands on zero too.
    if (!(seconds > 0))
        seconds = 0;
    if (seconds > longestMaintenanceLimitSeconds)
        seconds = longestMaintenanceLimitSeconds;
    return std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// The first outcome of one request; whatever the connection does after it is dropped.
class MaintenanceHelperResultBox {
public:
    void finish(MaintenanceReply reply)
    {
        if (!isFinished())
            reply_ = std::move(reply);
    }
    void finish(MaintenanceExecutionError error)
    {
        if (!isFinished())
            error_ = std::move(error);
    }
    bool isFinished() const { return reply_ || error_; }

    // The reply; the failure is thrown, and an empty box means the time ran out.
    MaintenanceReply take()
    {
        if (error_)
            throw *error_;
        if (!reply_)
            throw MaintenanceExecutionError::helperTimedOut();
        return std::move(*reply_);
    }

private:
    std::optional<MaintenanceReply> reply_;
    std::optional<MaintenanceExecutionError> error_;
};

// A socket error: the helper's end going away reads as `endedMessage`; a deadline that passed
// leaves the box empty.
void finishWithSocketError(MaintenanceHelperResultBox& box, int error, const QString& endedMessage)
{
    if (error == ETIMEDOUT)
        return;
    const bool ended = error == EPIPE || error == ECONNRESET;
    box.finish(MaintenanceExecutionError::helperConnectionFailed(ended ? endedMessage : systemErrorText(error)));
}

// The next reply on the connection; none when the box got an outcome instead or time ran out.
std::optional<MaintenanceReply> receiveMaintenanceReply(int socket, std::chrono::steady_clock::time_point deadline,
                                                        const QString& endedMessage, MaintenanceHelperResultBox& box)
{
    const MessageFrameReceipt receipt = receiveMessageFrame(socket, deadline);
    switch (receipt.status) {
    case MessageFrameReceipt::Status::message:
        if (std::optional<MaintenanceReply> reply = MaintenanceReply::fromJson(receipt.message))
            return reply;
        break;
    case MessageFrameReceipt::Status::closed:
        box.finish(MaintenanceExecutionError::helperConnectionFailed(endedMessage));
        return std::nullopt;
    case MessageFrameReceipt::Status::timedOut:
        return std::nullopt;
    case MessageFrameReceipt::Status::failed:
        finishWithSocketError(box, receipt.error, endedMessage);
        return std::nullopt;
    case MessageFrameReceipt::Status::invalid:
        break;
    }
    // The helper broke the protocol; the connection is of no further use.
    box.finish(MaintenanceExecutionError::helperConnectionFailed(connectionInvalidatedMessage));
    return std::nullopt;
}

// The version check and the one request on an open connection, stopping at the first outcome.
// Until the version arrives an ending connection is the helper refusing this client or not
// running; after it, the helper ended during the request.
void exchangeMaintenanceRequest(int socket, const MaintenanceRequestMessage& request, MaintenanceHelperResultBox& box,
                                double limitSeconds)
{
    const auto deadline = maintenanceDeadlineAfter(limitSeconds);
    const MaintenanceRequestMessage versionRequest{MaintenanceRequest::protocolVersion, std::nullopt};
    if (const int error = sendMessageFrame(socket, versionRequest.toJson(), deadline)) {
        finishWithSocketError(box, error, connectionInvalidatedMessage);
        return;
    }
    const std::optional<MaintenanceReply> version =
        receiveMaintenanceReply(socket, deadline, connectionInvalidatedMessage, box);
    if (!version)
        return;
    if (!version->isVersionReply()) {
        box.finish(MaintenanceExecutionError::helperConnectionFailed(connectionInvalidatedMessage));
        return;
    }
    if (*version->version != QStringView(maintenanceProtocolVersion)) {
        box.finish(MaintenanceExecutionError::incompatibleHelper());
        return;
    }

    if (const int error = sendMessageFrame(socket, request.toJson(), deadline)) {
        finishWithSocketError(box, error, connectionInterruptedMessage);
        return;
    }
    const std::optional<MaintenanceReply> reply =
        receiveMaintenanceReply(socket, deadline, connectionInterruptedMessage, box);
    if (!reply)
        return;
    if (reply->isVersionReply()) {
        box.finish(MaintenanceExecutionError::helperConnectionFailed(connectionInvalidatedMessage));
        return;
    }
    box.finish(*reply);
}

} // namespace

PrivilegedMaintenanceExecutionService::PrivilegedMaintenanceExecutionService(const SystemLocations& locations)
    : socketPath_(locations.path(maintenanceHelperSocketPath))
{
}

void PrivilegedMaintenanceExecutionService::flushDNSCache() const
{
    perform(MaintenanceRequest::flushDNSCache, flushDNSCacheLimitSeconds);
}

void PrivilegedMaintenanceExecutionService::rebuildSpotlightIndex() const
{
    perform(MaintenanceRequest::rebuildSpotlightIndex, rebuildSpotlightIndexLimitSeconds);
}

void PrivilegedMaintenanceExecutionService::repairUserPermissions() const
{
    perform(MaintenanceRequest::repairUserPermissions, repairUserPermissionsLimitSeconds);
}

void PrivilegedMaintenanceExecutionService::thinLocalSnapshots() const
{
    perform(MaintenanceRequest::thinLocalSnapshots, thinLocalSnapshotsLimitSeconds);
}

void PrivilegedMaintenanceExecutionService::freeMemory() const
{
    perform(MaintenanceRequest::freeMemory, freeMemoryLimitSeconds);
}

MaintenanceReply PrivilegedMaintenanceExecutionService::execute(MaintenanceRequest request,
                                                                const std::optional<QByteArray>& payload,
                                                                double limitSeconds) const
{
    MaintenanceHelperResultBox box;
    {
        UniqueDescriptor socket;
        if (const int error = connectUnixSocket(socketPath_, &socket))
            throw MaintenanceExecutionError::helperConnectionFailed(systemErrorText(error));
        exchangeMaintenanceRequest(socket.get(), MaintenanceRequestMessage{request, payload}, box, limitSeconds);
        // Closed here, whatever came of it.
    }
    return box.take();
}

void PrivilegedMaintenanceExecutionService::perform(MaintenanceRequest request, double limitSeconds) const
{
    const MaintenanceReply reply = execute(request, std::nullopt, limitSeconds);
    if (!reply.ok)
        throw MaintenanceExecutionError::commandFailed(request, reply.message.value_or(QString()));
}

} // namespace corvane
