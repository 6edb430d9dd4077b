/*
 * Answers the Full Disk Access question for hosts that may lack the macOS privacy gate. It looks
 * for the privacy folder under the home first and grants access if that is surely absent;
 * otherwise the wrapped MacFullDiskAccessChecker decides, working from the same home and library
 * URLs.
 */
#include "access/HostFullDiskAccessChecker.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/PathLookup.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <utility>

namespace corvane {

HostFullDiskAccessChecker::HostFullDiskAccessChecker(QUrl homeURL, QUrl systemLibraryURL)
    : probes_(std::move(homeURL), std::move(systemLibraryURL))
{
}

HostFullDiskAccessChecker HostFullDiskAccessChecker::forCurrentUser()
{
    return HostFullDiskAccessChecker(QUrl::fromLocalFile(AppPaths::fromEnvironment().home()),
                                     QUrl::fromLocalFile(SystemLocations::production().library()));
}

bool HostFullDiskAccessChecker::hasFullDiskAccess() const
{
    const QString privacyFolder =
        QDir(homeURL().toLocalFile()).filePath(QStringLiteral("Library/Application Support/com.apple.TCC"));
    PathStatus status;
    // ENOTDIR means that a parent in the path is not a directory, so the folder cannot exist.
    // Another error, such as EACCES, leaves its presence unknown and goes on to the probes.
    const int error = lookUpPath(QFile::encodeName(privacyFolder).constData(), &status);
    // Only a sure absence grants; a folder that cannot be looked at is probed like one that is there.
    if (error == ENOENT || error == ENOTDIR)
        return true;
    return probes_.hasFullDiskAccess();
}

} // namespace corvane
