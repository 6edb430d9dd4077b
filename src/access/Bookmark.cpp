/*
 * Writes and reads a compact binary record that ties a path to the device and inode found there.
 * createBookmarkData stats the path and serializes the result; resolveBookmarkData validates the
 * bytes, then stats the stored path again to compare identities. The two must agree on byte order,
 * field order and field widths, so a change to one needs the same change in the other.
 * SecurityScopedAccess is separate from the record and only forwards to the callbacks it was
 * given.
 */
#include "access/Bookmark.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace corvane {

namespace {

constexpr quint32 bookmarkMagic = 0x4356424d; // "CVBM"
constexpr quint8 bookmarkVersion = 1;
constexpr quint8 isDirectoryFlag = 0x01;
constexpr quint8 securityScopedFlag = 0x02;
// Longer than any path the kernel accepts; a larger length means damaged data.
constexpr quint32 longestPath = 4096;

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
    bool isDirectory = false;
};

// Uses stat, which follows links, so a link is identified by its target. The error argument is
// written only on failure.
std::optional<Identity> identityOf(const QByteArray& encodedPath, int* error = nullptr)
{
    struct stat info {};
    if (::stat(encodedPath.constData(), &info) != 0) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    return Identity{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino), S_ISDIR(info.st_mode)};
}

} // namespace

BookmarkCreationError::BookmarkCreationError(QString path, QString reason)
    : path_(std::move(path))
    , reason_(std::move(reason))
{
}

QString BookmarkCreationError::description() const
{
    return QStringLiteral("A bookmark to “%1” could not be created: %2.").arg(path_, reason_);
}

QByteArray createBookmarkData(const QString& absolutePath, bool securityScoped)
{
    if (!QDir::isAbsolutePath(absolutePath))
        throw BookmarkCreationError(absolutePath, QStringLiteral("the path is not absolute"));
    // Names are kept as the file system's bytes, so a name that is not valid UTF-8 survives.
    const QByteArray encodedPath = QFile::encodeName(absolutePath);
    int error = 0;
    const std::optional<Identity> identity = identityOf(encodedPath, &error);
    if (!identity)
        throw BookmarkCreationError(absolutePath, QString::fromLocal8Bit(std::strerror(error)));

    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    const quint8 flags = (identity->isDirectory ? isDirectoryFlag : 0) | (securityScoped ? securityScopedFlag : 0);
    // The fixed part is 4 + 1 + 1 + 8 + 8 + 4 = 26 bytes, so a bookmark to /tmp takes 30. The
    // length counts encoded bytes, not characters.
    out << bookmarkMagic << bookmarkVersion << flags << identity->device << identity->inode
        << static_cast<quint32>(encodedPath.size());
    // Written raw because streaming the QByteArray with << would add a length prefix of its own.
    out.writeRawData(encodedPath.constData(), static_cast<int>(encodedPath.size()));
    return data;
}

std::optional<BookmarkResolution> resolveBookmarkData(const QByteArray& data)
{
    QDataStream in(data);
    in.setByteOrder(QDataStream::BigEndian);
    quint32 magic = 0;
    quint8 version = 0;
    quint8 flags = 0;
    quint64 device = 0;
    quint64 inode = 0;
    quint32 pathLength = 0;
    in >> magic >> version >> flags >> device >> inode >> pathLength;
    // Empty or short data fails the status check, since reading past the end sets it. The length
    // is bounded before it sizes the buffer below, so a damaged field cannot request gigabytes.
    if (in.status() != QDataStream::Ok || magic != bookmarkMagic || version != bookmarkVersion || pathLength == 0
        || pathLength > longestPath)
        return std::nullopt;
    QByteArray encodedPath(static_cast<qsizetype>(pathLength), Qt::Uninitialized);
    // The path must fill the rest of the data exactly: with a length of 4, both 3 and 5 remaining
    // bytes are refused.
    if (in.readRawData(encodedPath.data(), static_cast<int>(pathLength)) != static_cast<int>(pathLength) || !in.atEnd())
        return std::nullopt;
    // stat stops at the first NUL, so an embedded one would make it examine a shorter path than
    // the one returned.
    if (!encodedPath.startsWith('/') || encodedPath.contains('\0'))
        return std::nullopt;

    BookmarkResolution resolution{QFile::decodeName(encodedPath), false};
    // When stat fails there is nothing to compare and isStale stays false, so callers must check
    // existence themselves, as AuthorizedScanRoot::resolve does.
    if (const std::optional<Identity> current = identityOf(encodedPath))
        resolution.isStale = current->device != device || current->inode != inode;
    return resolution;
}

SecurityScopedAccess::SecurityScopedAccess(Start start, Stop stop)
    : start_(std::move(start))
    , stop_(std::move(stop))
{
}

const SecurityScopedAccess& SecurityScopedAccess::host()
{
    // A function-local static is initialized once, even when several threads make the first call
    // together.
    static const SecurityScopedAccess access([](const QUrl&) { return true; }, [](const QUrl&) {});
    return access;
}

} // namespace corvane
