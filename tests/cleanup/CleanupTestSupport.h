/*
 * Wraps a few POSIX calls for tests and fakes the access to granted folders. The path helpers act
 * on the named entry itself and do not follow a link at its end; those that measure or change
 * something throw when the call fails, so a broken setup stops the test. FakeRootAccess resolves a
 * grant by looking its id up in a table it keeps in memory.
 */
#pragma once

// A home-shaped temporary folder, folder grants resolved without bookmarks, and files whose
// size, identity and modification time the tests know exactly.

#include "access/AuthorizedScanRoot.h"
#include "access/AuthorizedScanRootError.h"
#include "access/ScanRootAccess.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {

struct FileFacts {
    QString deviceText;
    QString inodeText;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
};

inline FileFacts factsOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        throw std::runtime_error("lstat failed");
    // st_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks are
    // 4,096 bytes.
    return FileFacts{QString::number(static_cast<quint64>(info.st_dev)),
                     QString::number(static_cast<quint64>(info.st_ino)), static_cast<qint64>(info.st_size),
                     static_cast<qint64>(info.st_blocks) * 512};
}

inline void setModificationTime(const QString& path, qint64 seconds, long nanoseconds)
{
    // The first entry is the access time, the second the modification time; both get the same
    // value. Nanoseconds must lie between 0 and 999,999,999.
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("utimensat failed");
}

inline void makeLink(const QString& linkPath, const QString& target)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()) != 0)
        throw std::runtime_error("symlink failed");
}

inline void renamePath(const QString& from, const QString& to)
{
    // A file already at `to` is replaced, and the moved file keeps its inode, so an identity
    // recorded earlier still matches it.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw std::runtime_error("rename failed");
}

inline bool entryExists(const QString& path)
{
    struct stat info {};
    // True also for a link whose target is gone.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Grants that resolve straight to a folder, counting resolutions and the access given back.
class FakeRootAccess {
public:
    AuthorizedScanRoot addRoot(const QString& folder, bool securityScoped = false)
    {
        AuthorizedScanRoot root{QUuid::createUuid(), QStringLiteral("Folder"), QByteArray("bookmark"), securityScoped,
                                QDateTime::currentDateTimeUtc()};
        folders.insert(root.id, folder);
        return root;
    }

    // The callbacks use this object, so it must outlive them.
    ScanRootAccess access()
    {
        return ScanRootAccess{
            [this](const AuthorizedScanRoot& root) {
                // Counted before the failure is thrown, so a refused resolution counts too.
                ++resolveCount;
                if (failure)
                    throw *failure;
                // Looked up on each resolution, so changing `folders` redirects a grant already
                // handed out.
                const QUrl url = QUrl::fromLocalFile(folders.value(root.id));
                return ResolvedScanRoot{url, root.requiresSecurityScopedAccess, false, url};
            },
            [this](const ResolvedScanRoot&) { ++stopCount; },
        };
    }

    QHash<QUuid, QString> folders;
    int resolveCount = 0;
    int stopCount = 0;
    std::optional<AuthorizedRootError> failure;
};

} // namespace corvane::test
