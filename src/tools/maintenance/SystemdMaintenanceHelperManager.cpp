/*
 * Tells how far the maintenance helper is set up by looking at directory entries, and changes that
 * state by running systemctl through pkexec. currentStatus walks its checks from the broadest to
 * the narrowest (booted with systemd, unit file present, unit masked, unit enabled, socket
 * present) and returns at the first one that decides. registerHelper and openApprovalSettings
 * share one runner and report only failure, so the resulting state has to be asked for again.
 * Nothing read is kept: the object holds just its locations and the cleaned prefix.
 */
#include "tools/maintenance/SystemdMaintenanceHelperManager.h"

#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/process/RunProcess.h"
#include "tools/maintenance/PolkitMissingError.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

namespace corvane {

namespace {

// The administrator reads and answers a dialog first.
constexpr double administratorAnswerSeconds = 300;

// Where systemd looks for unit files, highest precedence first.
constexpr const char16_t* systemdUnitFolders[] = {
    u"/etc/systemd/system",
    u"/usr/local/lib/systemd/system",
    u"/lib/systemd/system",
};

// With followLink false the entry itself is examined, so a link whose target is gone still counts
// as present. Every failure gives none, a missing entry and an unreadable folder alike.
std::optional<struct stat> helperManagerEntryStatus(const QString& path, bool followLink)
{
    struct stat status {};
    const QByteArray encoded = QFile::encodeName(path);
    const int result = followLink ? ::stat(encoded.constData(), &status) : ::lstat(encoded.constData(), &status);
    if (result < 0)
        return std::nullopt;
    return status;
}

// Where a link points, as written in it; none for anything that is not a link.
std::optional<QString> helperManagerLinkText(const QString& path)
{
    char target[PATH_MAX];
    // readlink writes no terminating zero, so the length has to travel with the buffer. A
    // completely filled buffer may hold a cut-off path and is therefore treated as no answer.
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    if (length < 0 || length == ssize_t(sizeof target))
        return std::nullopt;
    return QFile::decodeName(QByteArray(target, length));
}

} // namespace

SystemdMaintenanceHelperManager::SystemdMaintenanceHelperManager(const SystemLocations& locations,
                                                                 const QString& installPrefix)
    : locations_(locations)
    , installPrefix_(QDir::cleanPath(installPrefix))
{
}

QString SystemdMaintenanceHelperManager::builtInstallPrefix()
{
    return QStringLiteral(CORVANE_INSTALL_PREFIX);
}

QString SystemdMaintenanceHelperManager::helperExecutablePath() const
{
    return QDir::cleanPath(installPrefix_ + QStringLiteral("/" CORVANE_HELPER_INSTALL_PATH));
}

QString SystemdMaintenanceHelperManager::socketUnitPath() const
{
    // Cleaning after joining matters for a prefix of "/": the joined text starts with "//lib" and
    // becomes "/lib".
    return QDir::cleanPath(installPrefix_ + QStringLiteral("/lib/systemd/system/")
                           + QString::fromUtf16(maintenanceHelperSocketUnit));
}

MaintenanceHelperStatus SystemdMaintenanceHelperManager::currentStatus() const
{
    // systemd's own test for having booted the system.
    const std::optional<struct stat> booted = helperManagerEntryStatus(locations_.path(u"/run/systemd/system"), false);
    if (!booted || !S_ISDIR(booted->st_mode))
        return MaintenanceHelperStatus::unavailable;

    const QString unit = QString::fromUtf16(maintenanceHelperSocketUnit);
    std::optional<QString> unitEntry;
    for (const char16_t* folder : systemdUnitFolders) {
        const QString candidate = locations_.path(folder) + QLatin1Char('/') + unit;
        // Links are not followed, so a masking link counts as the unit's entry. The search stops
        // there: an entry in /etc hides one of the same name in /lib, in keeping with the
        // precedence of the folders.
        if (helperManagerEntryStatus(candidate, false)) {
            unitEntry = candidate;
            break;
        }
    }
    // No folder searched has the unit. The answer then depends on whether the helper's files exist
    // under the prefix and, if they do, whether this process was started from there.
    if (!unitEntry) {
        if (!bundleContainsHelper())
            return MaintenanceHelperStatus::notFound;
        return isInstalledInApplicationsFolder() ? MaintenanceHelperStatus::notRegistered
                                                 : MaintenanceHelperStatus::requiresInstallation;
    }
    // systemd masks a unit by linking its name to /dev/null. This has to be tested before the
    // wants link, because a wants link left beside a masked unit would otherwise read as enabled
    // or awaiting approval. An ordinary unit file has no link text and passes on.
    if (helperManagerLinkText(*unitEntry) == QStringLiteral("/dev/null"))
        return MaintenanceHelperStatus::unavailable;

    const std::optional<struct stat> wanted =
        helperManagerEntryStatus(locations_.path(u"/etc/systemd/system/sockets.target.wants/") + unit, false);
    // The wants link means the unit is enabled for boot; the socket node tells whether it has been
    // started as well. A link without a socket gives requiresApproval, which openApprovalSettings
    // answers by starting the unit.
    if (wanted && S_ISLNK(wanted->st_mode)) {
        const std::optional<struct stat> socket =
            helperManagerEntryStatus(locations_.path(maintenanceHelperSocketPath), false);
        return socket && S_ISSOCK(socket->st_mode) ? MaintenanceHelperStatus::enabled
                                                   : MaintenanceHelperStatus::requiresApproval;
    }
    return MaintenanceHelperStatus::notRegistered;
}

void SystemdMaintenanceHelperManager::registerHelper() const
{
    // The --now option starts the unit in the same call, so one answer from the administrator
    // covers both enabling and starting.
    runSystemctlAsAdministrator({QStringLiteral("enable"), QStringLiteral("--now")});
}

void SystemdMaintenanceHelperManager::openApprovalSettings() const
{
    runSystemctlAsAdministrator({QStringLiteral("start")});
}

bool SystemdMaintenanceHelperManager::bundleContainsHelper() const
{
    const QString helper = locations_.path(helperExecutablePath());
    const std::optional<struct stat> executable = helperManagerEntryStatus(helper, true);
    // A folder can pass the X_OK test too, hence the check for a regular file. Links are followed
    // here, so a linked helper or unit is judged by its target.
    const bool helperRuns =
        executable && S_ISREG(executable->st_mode) && ::access(QFile::encodeName(helper).constData(), X_OK) == 0;
    const std::optional<struct stat> unit = helperManagerEntryStatus(locations_.path(socketUnitPath()), true);
    return helperRuns && unit && S_ISREG(unit->st_mode);
}

bool SystemdMaintenanceHelperManager::isInstalledInApplicationsFolder() const
{
    // The slash keeps a sibling such as "<prefix>Old/bin" out.
    const QString binFolder =
        QDir::cleanPath(installPrefix_ + QStringLiteral("/" CORVANE_INSTALL_BINDIR)) + QLatin1Char('/');
    // The kernel's link names the executable really running, whatever the command line said. With
    // the prefix /opt/a and the bin folder "bin", /opt/a/bin/x/app matches; an unreadable link
    // gives false.
    const std::optional<QString> running = helperManagerLinkText(locations_.path(u"/proc/self/exe"));
    return running && running->startsWith(binFolder);
}

void SystemdMaintenanceHelperManager::runSystemctlAsAdministrator(const QStringList& verb) const
{
    // pkexec runs systemctl itself, with these words as its arguments; no shell reads them.
    try {
        runProcess(locations_.path(u"/usr/bin/pkexec"),
                   QStringList{QStringLiteral("/usr/bin/systemctl")} + verb
                       + QStringList{QString::fromUtf16(maintenanceHelperSocketUnit)},
                   administratorAnswerSeconds);
    } catch (const ProcessLaunchError& error) {
        // ENOENT at launch is taken to mean that pkexec is not installed. Other launch errors are
        // rethrown as they are, and exceptions of other types pass by this handler.
        if (error.code() == ENOENT)
            throw PolkitMissingError();
        throw;
    }
}

} // namespace corvane
