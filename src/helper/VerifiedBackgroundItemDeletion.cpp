// Deleting an item's file only when it is still the file the scan read, through descriptors that
// never follow a link.
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"

#include "helper/LegacyBackgroundItemRemovalError.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/ipc/BackgroundItemRemovability.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {

namespace {

// Whether the opened file is a regular file of that owner holding exactly these bytes.
bool holdsScannedBytes(int file, std::uint32_t owner, const QByteArray& expected)
{
    struct stat status {};
    // The checks use the open descriptor, not the path, so they describe the same file that is
    // read below. A different size settles the answer without reading.
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != owner
        || status.st_size != expected.size())
        return false;
    // One byte more than expected is enough to tell a longer file.
    QByteArray bytes(expected.size() + 1, Qt::Uninitialized);
    qsizetype done = 0;
    // A read may return fewer bytes than asked for, so it is repeated until the end of the file or
    // a full buffer. With 300 bytes expected the buffer takes 301; a file that grew after fstat
    // fills it and fails the comparison by length.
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
    // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO put under the name
    // from blocking the helper; the regular file check then rejects it. A missing file is reported
    // as changed too.
    const UniqueDescriptor opened(
        ::openat(folder.get(), name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (!opened.isOpen() || !holdsScannedBytes(opened.get(), candidate.expectedOwner, candidate.data))
        throw LegacyBackgroundItemRemovalError::itemChanged(candidate.label);
    // The name is resolved in the folder descriptor used for the check, so swapping a folder on
    // the path for another one in between does not redirect the deletion.
    const int removed = host_.unlinkAt ? host_.unlinkAt(folder.get(), name.constData(), 0)
                                       : ::unlinkat(folder.get(), name.constData(), 0);
    if (removed != 0) {
        // Saved first, since building the label and the text may overwrite errno. A replacement
        // unlinkAt must set errno as the system call does.
        const int error = errno;
        throw LegacyBackgroundItemRemovalError::removalFailed(candidate.label, systemErrorText(error));
    }
}

// The folder descriptor is borrowed and stays open for the caller. A file that is missing or
// cannot be opened gives false, not an error.
bool PrivilegedLegacyBackgroundItemRemovalService::holdsScannedFile(const Candidate& candidate, int folder)
{
    const UniqueDescriptor opened(::openat(folder, QFile::encodeName(QFileInfo(candidate.path).fileName()).constData(),
                                           O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    return opened.isOpen() && holdsScannedBytes(opened.get(), candidate.expectedOwner, candidate.data);
}

} // namespace corvane
