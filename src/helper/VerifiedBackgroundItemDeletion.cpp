// Deleting an item's file only when it is still the file the scan read, through descriptors that
// never follow a link.
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"

#include "helper/LegacyBackgroundItemRemovalError.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/fs/PathLookup.h"
#include "platform/ipc/BackgroundItemRemovability.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace corvane {

namespace {

// Whether the opened file is a regular file of that owner holding exactly these bytes.
bool holdsScannedBytes(int file, std::uint32_t owner, const QByteArray& expected)
{
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != owner
        || status.st_size != expected.size())
        return false;
    // One byte more than expected is enough to tell a longer file.
    QByteArray bytes(expected.size() + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(file, bytes.data() + done, size_t(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            break;
        done += count;
    }
    bytes.truncate(done);
    return bytes == expected;
}

// Whether the path, its links followed, names that very file.
bool leadsToFile(const QString& path, const struct stat& file)
{
    struct stat reached {};
    return ::stat(QFile::encodeName(path).constData(), &reached) == 0 && S_ISREG(reached.st_mode)
        && reached.st_dev == file.st_dev && reached.st_ino == file.st_ino;
}

} // namespace

UniqueDescriptor PrivilegedLegacyBackgroundItemRemovalService::openDirectoryNoFollow(const QString& path)
{
    UniqueDescriptor folder = openFolderWithoutLinks(path);
    if (!folder.isOpen())
        throw LegacyBackgroundItemRemovalError::unsafePath(path);
    return folder;
}

void PrivilegedLegacyBackgroundItemRemovalService::deleteVerified(const Candidate& candidate) const
{
    const QFileInfo file(candidate.path);
    const UniqueDescriptor folder = openDirectoryNoFollow(file.path());
    const QByteArray name = QFile::encodeName(file.fileName());
    const UniqueDescriptor opened(
        ::openat(folder.get(), name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!opened.isOpen() || !holdsScannedBytes(opened.get(), candidate.expectedOwner, candidate.data))
        throw LegacyBackgroundItemRemovalError::itemChanged(candidate.label);
    const int removed = host_.unlinkAt ? host_.unlinkAt(folder.get(), name.constData(), 0)
                                       : ::unlinkat(folder.get(), name.constData(), 0);
    if (removed != 0) {
        const int error = errno;
        throw LegacyBackgroundItemRemovalError::removalFailed(candidate.label, systemErrorText(error));
    }
}

std::optional<QString> PrivilegedLegacyBackgroundItemRemovalService::pathToLoadAgain(const Candidate& candidate,
                                                                                     int folder) const
{
    const QString name = QFileInfo(candidate.path).fileName();
    const UniqueDescriptor opened(::openat(folder, QFile::encodeName(name).constData(),
                                           O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat scanned {};
    if (!opened.isOpen() || !holdsScannedBytes(opened.get(), candidate.expectedOwner, candidate.data)
        || ::fstat(opened.get(), &scanned) != 0)
        return std::nullopt;
    if (leadsToFile(candidate.path, scanned))
        return candidate.path;
    std::string moved;
    if (candidate.format != BackgroundItemFormat::launchdPropertyList || !currentPathOfOpenFile(folder, &moved))
        return std::nullopt;
    const QString path = QFile::decodeName(QByteArray::fromStdString(moved)) + QLatin1Char('/') + name;
    return leadsToFile(path, scanned) ? std::optional<QString>(path) : std::nullopt;
}

} // namespace corvane
