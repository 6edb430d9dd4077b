#include "helper/BackgroundItemJobControl.h"

#include "helper/HelperCommandError.h"
#include "platform/process/ProcessPosixError.h"

#include <QFileInfo>

#include <cerrno>
#include <utility>

namespace corvane {

namespace {

QString jobTarget(const BackgroundItemJobControl::Candidate& candidate)
{
    return candidate.launchDomain + QLatin1Char('/') + candidate.label;
}

// "--" keeps a unit whose name begins with "-" from reading as an option.
QStringList unitCommand(QStringList scope, const QStringList& verb, const QString& unit)
{
    scope << verb << QStringLiteral("--") << unit;
    return scope;
}

bool isPropertyList(const BackgroundItemJobControl::Candidate& candidate)
{
    return candidate.format == BackgroundItemFormat::launchdPropertyList;
}

} // namespace

BackgroundItemJobControl::BackgroundItemJobControl(HelperCommandRunning& runner, const SystemLocations& locations,
                                                   QString clientUserName)
    : runner_(runner)
    , locations_(locations)
    , clientUserName_(std::move(clientUserName))
{
}

QString BackgroundItemJobControl::launchctl() const
{
    return locations_.path(u"/bin/launchctl");
}

QString BackgroundItemJobControl::systemctl() const
{
    return locations_.path(u"/usr/bin/systemctl");
}

QStringList BackgroundItemJobControl::sessionScope() const
{
    return {QStringLiteral("--user"), QStringLiteral("--machine=") + clientUserName_ + QStringLiteral("@.host")};
}

QStringList BackgroundItemJobControl::unitScope(const Candidate& candidate) const
{
    switch (candidate.kind) {
    case BackgroundItemKind::userAgent:
        return sessionScope();
    case BackgroundItemKind::sharedAgent:
        return {QStringLiteral("--global")};
    case BackgroundItemKind::systemDaemon:
        break;
    }
    return {};
}

bool BackgroundItemJobControl::isLoaded(const Candidate& candidate, HelperDeadline deadline) const
{
    if (isPropertyList(candidate)) {
        try {
            return runner_.runWithDeadline(launchctl(), {QStringLiteral("print"), jobTarget(candidate)}, deadline)
                .succeeded();
        } catch (const ProcessLaunchError& error) {
            if (error.code() == ENOENT)
                return false;
            throw;
        }
    }
    const QString unit = QFileInfo(candidate.path).fileName();
    return runner_
        .runWithDeadline(
            systemctl(),
            unitCommand(unitScope(candidate), {QStringLiteral("is-enabled"), QStringLiteral("--quiet")}, unit),
            deadline)
        .succeeded();
}

void BackgroundItemJobControl::unload(const Candidate& candidate, HelperDeadline deadline) const
{
    if (isPropertyList(candidate)) {
        runChecked(launchctl(), {QStringLiteral("bootout"), jobTarget(candidate)}, deadline);
        return;
    }
    const QString unit = QFileInfo(candidate.path).fileName();
    if (candidate.kind == BackgroundItemKind::sharedAgent) {
        // The global settings start nothing themselves: the client's own session runs the unit.
        runChecked(systemctl(), unitCommand(unitScope(candidate), {QStringLiteral("disable")}, unit), deadline);
        runChecked(systemctl(), unitCommand(sessionScope(), {QStringLiteral("stop")}, unit), deadline);
        return;
    }
    runChecked(systemctl(),
               unitCommand(unitScope(candidate), {QStringLiteral("disable"), QStringLiteral("--now")}, unit), deadline);
}

bool BackgroundItemJobControl::loadAgain(const Candidate& candidate) const
{
    if (isPropertyList(candidate))
        return runWithinReloadLimit(launchctl(), {QStringLiteral("bootstrap"), candidate.launchDomain, candidate.path});
    const QString unit = QFileInfo(candidate.path).fileName();
    if (candidate.kind == BackgroundItemKind::sharedAgent) {
        const bool enabled =
            runWithinReloadLimit(systemctl(), unitCommand(unitScope(candidate), {QStringLiteral("enable")}, unit));
        return runWithinReloadLimit(systemctl(), unitCommand(sessionScope(), {QStringLiteral("start")}, unit))
            && enabled;
    }
    return runWithinReloadLimit(
        systemctl(), unitCommand(unitScope(candidate), {QStringLiteral("enable"), QStringLiteral("--now")}, unit));
}

void BackgroundItemJobControl::afterDeletion(const Candidate& candidate) const
{
    if (isPropertyList(candidate))
        return;
    QStringList arguments = candidate.kind == BackgroundItemKind::systemDaemon ? QStringList() : sessionScope();
    arguments << QStringLiteral("daemon-reload");
    // The item is gone already; a manager that does not follow changes nothing of it.
    runWithinReloadLimit(systemctl(), arguments);
}

QString BackgroundItemJobControl::managerName(const Candidate& candidate) const
{
    return helperToolName(isPropertyList(candidate) ? launchctl() : systemctl());
}

void BackgroundItemJobControl::runChecked(const QString& executable, const QStringList& arguments,
                                          HelperDeadline deadline) const
{
    const HelperRunResult result = runner_.runWithDeadline(executable, arguments, deadline);
    if (!result.succeeded())
        throw HelperCommandError::failed(helperToolName(executable), result.status, result.detail);
}

bool BackgroundItemJobControl::runWithinReloadLimit(const QString& executable, const QStringList& arguments) const
{
    try {
        return runner_.run(executable, arguments, PrivilegedLegacyBackgroundItemRemovalService::jobReloadLimitSeconds)
            .succeeded();
    } catch (...) {
        return false;
    }
}

} // namespace corvane
