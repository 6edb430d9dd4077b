/*
 * Reads, writes and removes files by name with POSIX calls. Reading examines the name, opens it
 * and examines the descriptor again before filling a bounded buffer. Writing makes the parent
 * folders, fills a temporary sibling, syncs it and renames it over the target, all relative to one
 * opened folder. Names turn into bytes through pathBytes. Failures travel as an errno value, often
 * with a sentence built from it, so errno has to be taken before another call can change it.
 */
#include "platform/foundation/OwnFiles.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

QString errorText(int error)
{
    // strerrordesc_np is a GNU extension that gives the untranslated text; an unknown number gives
    // null, which becomes an empty string here.
    return QString::fromLocal8Bit(strerrordesc_np(error));
}

QString failed(const QString& operation, const QString& path, int error)
{
    return QStringLiteral("%1 \u201c%2\u201d failed: %3").arg(operation, path, errorText(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    // Folders are sorted out by notARegularFile before this is called, so this covers only types
    // not named above.
    return QStringLiteral("not a regular file");
}

OwnFileWriteFailure writeFailure(const QString& operation, const QString& path, int error)
{
    return OwnFileWriteFailure{failed(operation, path, error), error};
}

OwnFileRead notRead(OwnFileRead::Outcome outcome, QString problem)
{
    OwnFileRead result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}

OwnFileRead notARegularFile(const QString& path, mode_t mode)
{
    if (S_ISDIR(mode))
        return notRead(OwnFileRead::Outcome::folder, QStringLiteral("\u201c%1\u201d is a folder").arg(path));
    return notRead(OwnFileRead::Outcome::notAFile, QStringLiteral("\u201c%1\u201d is %2").arg(path, kindOf(mode)));
}

bool isFolder(const QByteArray& encoded)
{
    // stat follows links, so a link to a folder counts as a folder and makeOwnFolders goes on
    // through it.
    struct stat status {};
    return ::stat(encoded.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Writes everything or reports the error; a write that makes no progress counts as a full disk.
int writeAll(int descriptor, const QByteArray& contents)
{
    const char* next = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        // One call may take only part of the bytes, so the loop advances by what was written; a
        // single request is capped at 1 GiB.
        const ssize_t written = ::write(descriptor, next, static_cast<size_t>(std::min<qsizetype>(left, 1 << 30)));
        // A signal came before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        next += written;
        left -= written;
    }
    return 0;
}

} // namespace

QString OwnFolderFailure::reason() const
{
    return error == EEXIST ? QStringLiteral("a file is in the way") : errorText(error);
}

// Walks down from the root: "/a/b/c" tries "/a", then "/a/b", then "/a/b/c". It stops at the first
// folder that cannot be made and leaves those already made in place.
std::optional<OwnFolderFailure> makeOwnFolders(const QString& path)
{
    // A relative path is resolved against the working directory, and "." and ".." are folded, so
    // no piece below is one of them.
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString current;
    for (const QString& piece : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += QLatin1Char('/') + piece;
        const QByteArray encoded = pathBytes(current);
        // Another process may make the folder between this look and mkdir; EEXIST with a folder at
        // the name then counts as success.
        if (isFolder(encoded))
            continue;
        // Created private at once, never loosened first and tightened after.
        if (::mkdir(encoded.constData(), 0700) != 0 && !(errno == EEXIST && isFolder(encoded)))
            return OwnFolderFailure{current, errno};
    }
    return std::nullopt;
}

OwnFileRead readOwnFile(const QString& path, qint64 sizeLimit)
{
    const QByteArray encoded = pathBytes(path);
    // Looked at first, so that a device is not even opened.
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0) {
        // A file where a folder of the path should be: there is no file to read, and the
        // writer is the one to say why it cannot make the folder.
        if (errno == ENOENT || errno == ENOTDIR)
            return notRead(OwnFileRead::Outcome::missing, {});
        return notRead(OwnFileRead::Outcome::unreadable, failed(QStringLiteral("Examining"), path, errno));
    }
    if (!S_ISREG(status.st_mode))
        return notARegularFile(path, status.st_mode);

    // Something swapped in after the look is caught here: no link is followed, no FIFO waited on.
    const UniqueDescriptor file(::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) {
        if (errno == ENOENT)
            return notRead(OwnFileRead::Outcome::missing, {});
        // ELOOP is how O_NOFOLLOW answers a link at the final name, so it is reported as a link.
        if (errno == ELOOP)
            return notARegularFile(path, S_IFLNK);
        return notRead(OwnFileRead::Outcome::unreadable, failed(QStringLiteral("Opening"), path, errno));
    }
    // The name may lead elsewhere since lstat, so type and size are taken again from the opened
    // file itself.
    if (::fstat(file.get(), &status) != 0)
        return notRead(OwnFileRead::Outcome::unreadable, failed(QStringLiteral("Examining"), path, errno));
    if (!S_ISREG(status.st_mode))
        return notARegularFile(path, status.st_mode);

    // One byte past the limit is enough to tell a full file from an oversized one: with a limit of
    // 4, wanted is 5, and 5 bytes read means too large.
    const qint64 wanted = sizeLimit + 1;
    OwnFileRead result;
    result.outcome = OwnFileRead::Outcome::read;
    // The extra byte lets an unchanged file finish without growing the buffer: 10 bytes under a
    // limit of 100 get room for 11, so a read after the tenth byte can return 0. The lower bound
    // of 1 keeps the doubling below from starting at zero.
    result.contents.resize(static_cast<qsizetype>(std::clamp<qint64>(status.st_size + 1, 1, wanted)));
    qint64 filled = 0;
    while (filled < wanted) {
        if (filled == result.contents.size())
            result.contents.resize(static_cast<qsizetype>(std::min(wanted, filled * 2)));
        const ssize_t got =
            ::read(file.get(), result.contents.data() + filled, static_cast<size_t>(result.contents.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return notRead(OwnFileRead::Outcome::unreadable, failed(QStringLiteral("Reading"), path, errno));
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > sizeLimit)
        return notRead(OwnFileRead::Outcome::tooLarge,
                       QStringLiteral("\u201c%1\u201d is larger than %2 bytes").arg(path).arg(sizeLimit));
    // The buffer is usually longer than what was read; the unfilled tail must not reach the
    // caller.
    result.contents.truncate(static_cast<qsizetype>(filled));
    return result;
}

std::optional<QString> writeOwnFile(const QString& path, const QByteArray& contents)
{
    // Uses the default mode, so the file ends up private to the user, and drops the error number.
    if (auto failure = writeOwnFileReportingError(path, contents))
        return std::move(failure->description);
    return std::nullopt;
}

std::optional<OwnFileWriteFailure> writeOwnFileReportingError(const QString& path, const QByteArray& contents,
                                                              WrittenFileMode mode)
{
    const QFileInfo target(path);
    const QString folderPath = target.absolutePath();
    const QByteArray name = pathBytes(target.fileName());
    // A path that ends in a slash has an empty file name, and "." and ".." name folders.
    if (name.isEmpty() || name == "." || name == "..")
        return OwnFileWriteFailure{QStringLiteral("\u201c%1\u201d does not name a file").arg(path), EINVAL};
    if (const auto failure = makeOwnFolders(folderPath))
        return OwnFileWriteFailure{
            QStringLiteral("Creating the folder \u201c%1\u201d failed: %2").arg(failure->path, failure->reason()),
            failure->error};

    // Later steps name entries relative to this descriptor, so the temporary file and the target
    // stay in the same folder even if its path changes meanwhile.
    const UniqueDescriptor folder(::open(pathBytes(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return writeFailure(QStringLiteral("Opening the folder"), folderPath, errno);

    QByteArray temporaryName;
    UniqueDescriptor file;
    for (int attempt = 0; attempt < 100 && !file.isOpen(); ++attempt) {
        // Linux file systems commonly limit a name to 255 bytes: the dot, up to 200 bytes of the
        // name, ".tmp-" and at most 13 base-36 digits make 219.
        temporaryName =
            '.' + name.left(200) + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        // O_EXCL fails on an existing entry instead of reusing it; only that EEXIST leads to
        // another random name.
        file.reset(::openat(folder.get(), temporaryName.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file.isOpen() && errno != EEXIST)
            return writeFailure(QStringLiteral("Creating a temporary file for"), path, errno);
    }
    if (!file.isOpen())
        return writeFailure(QStringLiteral("Creating a temporary file for"), path, EEXIST);

    // From here each step runs only while error is 0, so operation names the first step that
    // failed and one cleanup below serves them all.
    int error = 0;
    QString operation = QStringLiteral("Writing");
    struct stat earlier {};
    // The bits of a link are not taken over, and a missing earlier file leaves 0600. The mask
    // keeps only the permission bits: 0100644 gives 0644, and a set-user-ID bit is left out.
    if (mode == WrittenFileMode::keepsTheEarlierFiles
        && ::fstatat(folder.get(), name.constData(), &earlier, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(earlier.st_mode)
        && ::fchmod(file.get(), earlier.st_mode & 0777) != 0) {
        error = errno;
        operation = QStringLiteral("Setting the permissions of");
    }
    if (error == 0)
        error = writeAll(file.get(), contents);
    // The data has to be on disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (error == 0 && ::fsync(file.get()) != 0) {
        error = errno;
        operation = QStringLiteral("Syncing");
    }
    // close() reports what a network file system kept for the end.
    if (error == 0 && ::close(file.release()) != 0) {
        error = errno;
        operation = QStringLiteral("Closing");
    }
    // rename(2) replaces whatever entry holds the name, a link included, without following it.
    if (error == 0 && ::renameat(folder.get(), temporaryName.constData(), folder.get(), name.constData()) != 0) {
        error = errno;
        operation = QStringLiteral("Moving into place");
    }
    if (error != 0) {
        // Closes the file if a failed step left it open. The cleanup may change errno, but error
        // already holds the cause.
        file.reset();
        ::unlinkat(folder.get(), temporaryName.constData(), 0);
        return writeFailure(operation, path, error);
    }
    // The rename itself reaches the disk with the folder; a failure here loses nothing written.
    ::fsync(folder.get());
    return std::nullopt;
}

int removeOwnFile(const QString& path)
{
    const QFileInfo target(path);
    const QByteArray name = pathBytes(target.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return EINVAL;
    const UniqueDescriptor folder(
        ::open(pathBytes(target.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return errno;
    // With flags 0 unlinkat does not remove folders. The result is taken from errno before the
    // folder descriptor closes on return.
    return ::unlinkat(folder.get(), name.constData(), 0) == 0 ? 0 : errno;
}

} // namespace corvane
