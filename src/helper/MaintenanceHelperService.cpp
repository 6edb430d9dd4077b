/*
 * Runs one maintenance request per call and turns its outcome into a reply. Apart from the version
 * answer and the background-item removal, requests share one path: performExclusiveOperation sets
 * a deadline, asks the gate, tries the shared lock, takes a turn and only then runs the request's
 * body. A body reports failure by throwing, and the catch around it turns the exception into the
 * reply's text. The removal takes the same lock on its own path, because it needs an approval of
 * its own and sends a list back even when it fails halfway.
 */
#include "helper/MaintenanceHelperService.h"

#include "helper/HelperCommandError.h"
#include "helper/HelperLogging.h"
#include "helper/LegacyBackgroundItemRemovalError.h"
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/system/KernelCacheDrop.h"

#include <chrono>
#include <optional>
#include <utility>

namespace corvane {

namespace {

// Each a few seconds inside the application's own wait, so a stopped tool still gets its reply through.
constexpr double dnsFlushBudgetSeconds = 15;
constexpr double locateRebuildBudgetSeconds = 15;
constexpr double permissionRepairBudgetSeconds = 880;
constexpr double snapshotThinningBudgetSeconds = 170;
constexpr double memoryPurgeBudgetSeconds = 55;

} // namespace

// The runner, the locations, the lock and the gate are kept by reference or pointer, so they must
// outlive this object; the client record and the removal host are its own copies.
MaintenanceHelperService::MaintenanceHelperService(MaintenanceClientProcess client, HelperCommandRunning& runner,
                                                   const SystemLocations& locations, std::mutex& operationLock,
                                                   BackgroundItemRemovalHost removalHost, SystemActGate* systemActs)
    : client_(client)
    , runner_(runner)
    , locations_(locations)
    , operationLock_(operationLock)
    , systemActs_(systemActs)
    , removalHost_(std::move(removalHost))
{
}

MaintenanceReply MaintenanceHelperService::handle(const MaintenanceRequestMessage& request)
{
    // There is no default label, so a compiler can warn when a new enumerator gets no case here.
    switch (request.request) {
    case MaintenanceRequest::protocolVersion:
        return MaintenanceReply::versionReply(QString::fromUtf16(maintenanceProtocolVersion));
    case MaintenanceRequest::flushDNSCache:
        // The lambda captures this, which is fine because performExclusiveOperation runs the body
        // before it returns and keeps no copy of it.
        return performExclusiveOperation(
            QStringLiteral("DNS cache flush"), dnsFlushBudgetSeconds,
            [this](HelperDeadline deadline) {
                runCheckedCommand(u"/usr/bin/resolvectl", {QStringLiteral("flush-caches")}, deadline);
            },
            request.request);
    case MaintenanceRequest::rebuildSpotlightIndex:
        // The locate database stands in for the search index here; --no-block leaves the
        // rebuild to the service manager instead of holding the budget for it.
        return performExclusiveOperation(
            QStringLiteral("Spotlight index rebuild"), locateRebuildBudgetSeconds,
            [this](HelperDeadline deadline) {
                // With --no-block, an exit status of 0 says that the start was queued, so a
                // success reply does not mean that the rebuild has finished.
                runCheckedCommand(
                    u"/usr/bin/systemctl",
                    {QStringLiteral("start"), QStringLiteral("--no-block"), QStringLiteral("plocate-updatedb.service")},
                    deadline);
            },
            request.request);
    case MaintenanceRequest::repairUserPermissions:
        return performExclusiveOperation(
            QStringLiteral("user permission repair"), permissionRepairBudgetSeconds,
            [this](HelperDeadline deadline) {
                // The user number comes from the connection's process record and not from the
                // request, so a client cannot name another account here.
                runCheckedCommand(u"/usr/sbin/diskutil",
                                  {QStringLiteral("resetUserPermissions"), QStringLiteral("/"),
                                   QString::number(client_.userIdentifier)},
                                  deadline);
            },
            request.request);
    case MaintenanceRequest::thinLocalSnapshots:
        return performExclusiveOperation(
            QStringLiteral("Time Machine local snapshot thinning"), snapshotThinningBudgetSeconds,
            [this](HelperDeadline deadline) {
                runCheckedCommand(u"/usr/bin/tmutil",
                                  {QStringLiteral("thinlocalsnapshots"), QStringLiteral("/"),
                                   QStringLiteral("999999999999"), QStringLiteral("4")},
                                  deadline);
            },
            request.request);
    case MaintenanceRequest::freeMemory:
        // The body ignores its deadline, so this budget bounds only what the gate does with it
        // beforehand.
        return performExclusiveOperation(
            QStringLiteral("memory purge"), memoryPurgeBudgetSeconds, [this](HelperDeadline) { freeMemory(); },
            request.request);
    case MaintenanceRequest::removeLegacyBackgroundItems:
        // A request without data goes on as empty bytes, and the decoding there decides what they
        // mean.
        return removeLegacyBackgroundItems(request.data.value_or(QByteArray()));
    }
    // Reached only when the request holds a value that matches no case above.
    return MaintenanceReply::failure(LegacyBackgroundItemRemovalError::invalidRequest().description());
}

MaintenanceReply MaintenanceHelperService::performExclusiveOperation(const QString& name, double budgetSeconds,
                                                                     const Body& body, MaintenanceRequest act)
{
    // The clock starts before the gate is asked, so time spent on its answer comes off the body's
    // share: with a budget of 15 seconds and an answer after 5, the tool has 10 left. The steady
    // clock keeps a change of the system time from moving the deadline.
    const HelperDeadline deadline = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(budgetSeconds));
    // True only when a gate exists, so both uses of systemActs_ below are covered by this one null
    // check.
    const bool limited = systemActs_ != nullptr && SystemActGate::isLimitedAct(act);
    // Asked before the lock, so an administrator's answer, or a user's spent turns, hold up no
    // one else's operation.
    if (systemActs_ == nullptr && SystemActGate::isSystemAct(act))
        return MaintenanceReply::failure(QString::fromUtf16(systemActNotAuthorizedSentence));
    if (limited) {
        // An empty result means go on; a value is the sentence for the client.
        if (const std::optional<QString> refused = systemActs_->refusal(client_, act, deadline))
            return MaintenanceReply::failure(*refused);
    }
    // A second request is turned away at once instead of queueing, because its client is waiting
    // against a time limit. Once taken, the lock is held until this method returns, whichever way
    // it does.
    std::unique_lock lock(operationLock_, std::try_to_lock);
    if (!lock.owns_lock())
        return MaintenanceReply::failure(QString::fromUtf16(maintenanceBusySentence));
    // Taken only once the act is sure to run: a busy helper costs no turn.
    if (limited) {
        // This can still refuse after the check above passed, since another connection of the same
        // user may have used the turn before this one got the lock. Turns are counted by user and
        // not by process. The turn is not given back here when the body fails.
        if (const std::optional<QString> refused = systemActs_->takeTurn(client_.userIdentifier, act))
            return MaintenanceReply::failure(*refused);
    }
    try {
        body(deadline);
    } catch (...) {
        // Must be called inside the handler, because it reads the exception being handled.
        // Catching everything here keeps a failing body from throwing out of handle.
        const QString reason = describeCurrentException();
        qCCritical(lcHelperMaintenance).noquote() << name << "failed:" << reason;
        return MaintenanceReply::failure(reason);
    }
    qCInfo(lcHelperMaintenance).noquote() << name << "completed";
    return MaintenanceReply::success();
}

void MaintenanceHelperService::runCheckedCommand(QStringView absolutePath, const QStringList& arguments,
                                                 HelperDeadline deadline)
{
    const QString executable = locations_.path(absolutePath);
    // On failure the status and detail travel in the exception, which performExclusiveOperation's
    // handler turns into the reply; a successful run's result is dropped.
    const HelperRunResult result = runner_.runWithDeadline(executable, arguments, deadline);
    if (!result.succeeded())
        throw HelperCommandError::failed(helperToolName(executable), result.status, result.detail);
}

void MaintenanceHelperService::freeMemory()
{
    // No tool to stop here: the kernel call is short and cannot be interrupted anyway.
    const QString controlFile = locations_.path(u"/proc/sys/vm/drop_caches");
    // Zero means the write worked; any other value is an error number and becomes an exception, so
    // this fails in the same way as a tool does.
    if (const int error = dropKernelCaches(controlFile))
        throw ProcessPosixError(error, QStringLiteral("Writing \"%1\"").arg(controlFile));
}

MaintenanceReply MaintenanceHelperService::removeLegacyBackgroundItems(const QByteArray& request)
{
    // No value means the bytes could not be decoded. An empty list does decode; it goes on and is
    // refused by parseRequests as an invalid request.
    const std::optional<QStringList> tokens = decodeBackgroundItemTokens(request);
    if (!tokens) {
        const QString reason = QStringLiteral("The data couldn’t be read because it isn’t in the correct format.");
        qCCritical(lcHelperMaintenance).noquote() << "Background-item removal failed:" << reason;
        return MaintenanceReply::failure(reason);
    }
    const PrivilegedLegacyBackgroundItemRemovalService removal(
        client_, PrivilegedLegacyBackgroundItemRemovalService::defaultArchiveBaseDirectory(locations_), runner_,
        locations_, removalHost_);
    // Declared outside the try so that the handler can still read which items were done before the
    // exception.
    QStringList removed;
    try {
        // Approved before the lock, so an administrator's answer holds up no one else's operation.
        const PrivilegedLegacyBackgroundItemRemovalService::ApprovedRemoval approved = removal.approve(*tokens);
        // Taken inside the try, so the lock is already released when the handler builds its reply.
        std::unique_lock lock(operationLock_, std::try_to_lock);
        if (!lock.owns_lock())
            return MaintenanceReply::failure(QString::fromUtf16(maintenanceBusySentence));
        // The returned list is not needed: the same tokens are appended to removed one by one, and
        // those survive an exception.
        removal.remove(approved, &removed);
    } catch (...) {
        const QString reason = describeCurrentException();
        qCCritical(lcHelperMaintenance).noquote() << "Background-item removal failed:" << reason;
        // The items removed before the failure stay removed; the client learns which.
        MaintenanceReply reply = MaintenanceReply::failure(reason);
        // Without this a failure reply carries no result, which tells the client that nothing was
        // removed.
        if (!removed.isEmpty())
            reply.result = encodeBackgroundItemTokens(removed);
        return reply;
    }
    qCInfo(lcHelperMaintenance).noquote() << "Removed" << removed.size() << "legacy background item(s)";
    // These tokens are rebuilt from the items found, so they can differ in form from those sent: a
    // token with leading bars comes back without them.
    return MaintenanceReply::success(encodeBackgroundItemTokens(removed));
}

} // namespace corvane
