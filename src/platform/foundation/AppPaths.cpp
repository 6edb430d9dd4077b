/*
 * Derives the application's folders from a handful of base locations and prepares the private
 * temporary one. The constructor normalises the bases once, so the path getters can simply append
 * "/" and a name. Those getters only build strings; privateTemporaryFolder() is the one that
 * touches the disk, picking a base, creating the folder and checking it anew on each call. Its
 * failures leave as PrivateFolderError with the path and a reason.
 */
#include "platform/foundation/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

QString trimmedTrailingSlash(QString path)
{
    // The size check keeps the root: "/tmp//" becomes "/tmp", while "/" stays "/" and an empty
    // path stays empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// True when the path is a real directory (not a link) owned by this user.
bool isOwnDirectory(const QString& path)
{
    if (path.isEmpty())
        return false;
    struct stat info {};
    // lstat does not follow a final link, so a link to a directory is reported as a link and fails
    // the test below.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Creates the folder if needed, then checks through a descriptor that it is what it should be:
// checking the opened folder rather than the path leaves no gap for a swap in between.
void ensurePrivateFolder(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // An existing entry is no error here; whether it is acceptable is decided by the checks below,
    // which a folder just made goes through as well.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        throw PrivateFolderError(path, QStringLiteral("it could not be created (%1)").arg(errnoText(errno)));

    // O_NOFOLLOW and O_DIRECTORY make the open itself fail on a link or a plain file, so the
    // descriptor can only refer to a real directory.
    const int descriptor = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        if (error == ELOOP || error == ENOTDIR)
            throw PrivateFolderError(path, QStringLiteral("it is a link or not a folder"));
        throw PrivateFolderError(path, QStringLiteral("it could not be opened (%1)").arg(errnoText(error)));
    }
    struct stat info {};
    const int statResult = ::fstat(descriptor, &info);
    // Saved before close(), which may overwrite errno.
    const int statError = errno;
    ::close(descriptor);
    if (statResult != 0)
        throw PrivateFolderError(path, QStringLiteral("it could not be examined (%1)").arg(errnoText(statError)));
    // Ownership matters when mkdir found an existing entry, which another account may have
    // created.
    if (info.st_uid != ::geteuid())
        throw PrivateFolderError(path, QStringLiteral("it belongs to another user"));
    // Any group or other bit refuses the folder: 0700 leaves 0 under the mask, 0750 leaves 0050. A
    // umask can only clear bits, so it cannot make a new folder fail here.
    if ((info.st_mode & 0077) != 0)
        throw PrivateFolderError(path, QStringLiteral("other users have access to it"));
}

} // namespace

PrivateFolderError::PrivateFolderError(QString path, QString reason)
    : path_(std::move(path))
    , reason_(std::move(reason))
{
}

QString PrivateFolderError::description() const
{
    return QStringLiteral("The private temporary folder “%1” cannot be used: %2.").arg(path_, reason_);
}

AppPaths::AppPaths(Locations locations)
    : locations_(std::move(locations))
{
    // Without this, a base ending in a slash would give doubled slashes in the derived paths.
    locations_.home = trimmedTrailingSlash(locations_.home);
    locations_.genericData = trimmedTrailingSlash(locations_.genericData);
    locations_.genericCache = trimmedTrailingSlash(locations_.genericCache);
    locations_.runtimeDirectory = trimmedTrailingSlash(locations_.runtimeDirectory);
    locations_.temporaryDirectory = trimmedTrailingSlash(locations_.temporaryDirectory);
}

AppPaths AppPaths::fromEnvironment()
{
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = QDir::homePath();
    QString temporary = qEnvironmentVariable("TMPDIR");
    if (temporary.isEmpty())
        temporary = QStringLiteral("/tmp");
    return AppPaths(Locations{
        .home = home,
        .genericData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        .genericCache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
        .runtimeDirectory = qEnvironmentVariable("XDG_RUNTIME_DIR"),
        .temporaryDirectory = temporary,
    });
}

QString AppPaths::bundleIdentifier()
{
    return QStringLiteral("app.corvane.Corvane");
}

QString AppPaths::home() const
{
    return locations_.home;
}

QString AppPaths::applicationSupport() const
{
    return locations_.genericData + QStringLiteral("/Corvane");
}

QString AppPaths::caches() const
{
    return locations_.genericCache + QLatin1Char('/') + bundleIdentifier();
}

QString AppPaths::privateTemporaryFolder() const
{
    // The runtime directory is this user's alone; in a shared temporary directory the name
    // carries the user id, and the checks catch anyone who made it first.
    const QString base =
        isOwnDirectory(locations_.runtimeDirectory) ? locations_.runtimeDirectory : locations_.temporaryDirectory;
    // For user id 1000 the last component is "app.corvane.Corvane-1000", whichever base was
    // chosen.
    const QString path = base + QLatin1Char('/') + bundleIdentifier() + QLatin1Char('-') + QString::number(::geteuid());
    ensurePrivateFolder(path);
    return path;
}

} // namespace corvane
