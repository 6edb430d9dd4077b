/*
 * Takes permission grants back by running the system's tccutil, one child process for each pair of
 * service and bundle identifier. The records are first thinned to one representative per pair, the
 * representatives are all checked, and only then do the commands run in list order. Every failure
 * leaves as an exception, so the first one ends the run and the commands after it are not started.
 */
#include "tools/permissions/TCCApplicationPermissionResetService.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/process/ChildRunUntilDeadline.h"
#include "platform/process/ProcessPosixError.h"
#include "tools/permissions/ApplicationPermissionRevokeError.h"

#include <QHash>

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace corvane {

namespace {

// The records that one reset command covers: the first stands for them all.
QList<ApplicationPermissionRecord> permissionResetRepresentatives(const QList<ApplicationPermissionRecord>& records)
{
    QList<ApplicationPermissionRecord> representatives;
    QHash<QString, bool> seen;
    for (const ApplicationPermissionRecord& record : records) {
        // The service name, not the kind, makes the key, so two kinds that reset the same service
        // need one command. A record without a bundle identifier counts as having an empty one, so
        // all such records of a service share one group.
        const QString group =
            resetServiceName(record.kind) + QLatin1Char('|') + record.bundleIdentifier.value_or(QString());
        if (seen.contains(group))
            continue;
        seen.insert(group, true);
        representatives.append(record);
    }
    return representatives;
}

} // namespace

TCCApplicationPermissionResetService::TCCApplicationPermissionResetService(SystemLocations system)
    : system_(std::move(system))
{
}

QString TCCApplicationPermissionResetService::toolPath() const
{
    return system_.path(u"/usr/bin/tccutil");
}

void TCCApplicationPermissionResetService::reset(const QList<ApplicationPermissionRecord>& records,
                                                 std::stop_token stop) const
{
    const QList<ApplicationPermissionRecord> representatives = permissionResetRepresentatives(records);
    for (const ApplicationPermissionRecord& record : representatives) {
        // The command loop dereferences bundleIdentifier without a test of its own, so it relies
        // on canReset() refusing a record that has none.
        if (!record.canReset())
            throw ApplicationPermissionRevokeError::unsupportedClient();
    }
    const QString tool = toolPath();
    for (const ApplicationPermissionRecord& record : representatives) {
        throwIfStopped(stop);
        // What the tool says is not shown, so it goes nowhere.
        const UniqueDescriptor discarded(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        if (!discarded.isOpen())
            throw ProcessPosixError(errno, QStringLiteral("Opening the null device"));
        std::optional<ChildTermination> ended;
        try {
            // The largest time point there is serves as the deadline, so in effect the wait has no
            // limit.
            ended = runChildUntilDeadline(
                tool, {QStringLiteral("reset"), resetServiceName(record.kind), *record.bundleIdentifier},
                discarded.get(), std::chrono::steady_clock::time_point::max(), std::chrono::milliseconds(0));
        } catch (const ProcessLaunchError& error) {
            // Only a missing file becomes toolMissing; any other launch error goes on to the
            // caller unchanged.
            if (error.code() == ENOENT)
                throw ApplicationPermissionRevokeError::toolMissing();
            throw;
        }
        // A run without a termination, an abnormal end and a nonzero exit status all count as a
        // failed reset. The first test must stay first, because the others read through the
        // optional.
        if (!ended || !ended->exitedNormally || ended->status != 0)
            throw ApplicationPermissionRevokeError::resetFailed(title(record.kind), *record.bundleIdentifier);
    }
}

} // namespace corvane
