/*
 * Guards the opening of a database file by looking at the directory entries first, then running
 * the caller's open, and replacing a damaged file at most once. openOwnDatabase drives this: it
 * asks ownDatabaseEntryProblem, calls open, and passes a problem or a damage error to
 * setDatabaseAside before its second round. A finding that justifies moving the file travels as a
 * returned text, while a failure to look or to move is thrown as a DatabaseError.
 */
#include "platform/sqlite/OwnDatabaseFile.h"

#include "platform/foundation/CorruptFileAside.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseValue.h"

#include <QFile>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

// Each suffix is appended to the full database path, so "a.db" gives "a.db-wal" and "a.db-shm".
// The entry check and the move both use this list, so they cover the same files.
QStringList databaseCompanionSuffixes()
{
    return {QStringLiteral("-wal"), QStringLiteral("-shm")};
}

namespace {

// Why a companion at the path is none SQLite may open (it would follow a link, wait on a FIFO,
// or write its log into what a link points at); none when it is a regular file or not there.
std::optional<QString> companionProblem(const QString& path, const QString& suffix)
{
    struct stat status {};
    // lstat describes the entry itself; stat would describe a link's target and let the link pass
    // as a regular file.
    if (::lstat(QFile::encodeName(path + suffix).constData(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw DatabaseError(QStringLiteral("Opening the database at \"%1\"").arg(path), systemErrorText(errno),
                            int(DatabaseResultCode::cantOpen));
    }
    if (S_ISREG(status.st_mode))
        return std::nullopt;
    const QString kind = S_ISLNK(status.st_mode) ? QStringLiteral("a link")
        : S_ISDIR(status.st_mode)                ? QStringLiteral("a folder")
                                                 : QStringLiteral("not a regular file");
    return QStringLiteral("its \"%1\" is %2").arg(suffix, kind);
}

// Type, size and first bytes are all read through one descriptor, so they describe the same file
// even if the name is given to another entry meanwhile.
std::optional<QString> mainEntryProblem(const QString& path)
{
    // Not blocking, so that a FIFO opens at once and is then told apart by its type.
    const UniqueDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) {
        if (errno == ENOENT)
            return std::nullopt;
        // With O_NOFOLLOW, a link as the last part of the path makes open fail with ELOOP instead
        // of opening its target.
        if (errno == ELOOP)
            return QStringLiteral("it is a link");
        throw DatabaseError(QStringLiteral("Opening the database at \"%1\"").arg(path), systemErrorText(errno),
                            int(DatabaseResultCode::cantOpen));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        throw DatabaseError(QStringLiteral("Opening the database at \"%1\"").arg(path), systemErrorText(errno),
                            int(DatabaseResultCode::cantOpen));
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a regular file");
    // The array counts its closing NUL, so 16 bytes are compared, and the NUL is part of the
    // SQLite header too.
    static constexpr char header[] = "SQLite format 3";
    char start[sizeof header] = {};
    const ssize_t read = ::pread(file.get(), start, sizeof start, 0);
    // An empty file passes, since SQLite takes it as a new database. A file of 10 bytes gives a
    // read of 10 instead of 16 and is refused.
    if (status.st_size > 0 && (read != ssize_t(sizeof start) || std::memcmp(start, header, sizeof header) != 0))
        return QStringLiteral("file is not a database");
    return std::nullopt;
}

} // namespace

std::optional<QString> ownDatabaseEntryProblem(const QString& path)
{
    if (std::optional<QString> problem = mainEntryProblem(path))
        return problem;
    for (const QString& suffix : databaseCompanionSuffixes()) {
        if (std::optional<QString> problem = companionProblem(path, suffix))
            return problem;
    }
    return std::nullopt;
}

// Only these two codes justify moving a file away. Others, such as a lock or a permission error,
// say nothing against its content.
bool isDatabaseDamage(const DatabaseError& error)
{
    return error.resultCode() == DatabaseResultCode::corrupt || error.resultCode() == DatabaseResultCode::notADatabase;
}

void checkEveryDatabasePage(Database& database)
{
    // The argument 1 ends the check at the first problem. A result that is not text leaves the
    // optional empty, which differs from "ok" and so throws as well, with an empty description.
    const std::optional<QString> check = database.fetchValue(QStringLiteral("PRAGMA quick_check(1)")).textValue();
    if (check != QStringLiteral("ok"))
        throw DatabaseError(QStringLiteral("Checking the pages of the database"), check.value_or(QString()),
                            int(DatabaseResultCode::corrupt));
}

void setDatabaseAside(const OwnDatabaseFile& file, const QString& problem, const QString& next)
{
    QString failure;
    const std::optional<QString> aside = file.moveAside
        ? file.moveAside(file.path, databaseCompanionSuffixes(), &failure)
        : moveCorruptFileAside(file.path, databaseCompanionSuffixes(), &failure);
    const OwnDatabaseFile::LogCategory log = file.log != nullptr ? file.log : &lcFoundation;
    if (!aside) {
        // Opening it anyway could overwrite what is left of it; the caller goes on without it.
        throw DatabaseError(QStringLiteral("Setting aside %1 at \"%2\"").arg(file.name.toLower(), file.path),
                            QStringLiteral("%1; it is left as it is and not used (%2)").arg(failure, problem),
                            int(DatabaseResultCode::cantOpen));
    }
    qCWarning(log).noquote() << file.name << "at" << file.path << "could not be used (" + problem + ") - it was kept as"
                             << *aside << "and" << next;
}

void openOwnDatabase(const OwnDatabaseFile& file, const std::function<void()>& open)
{
    // At most two rounds run. With a damaged file, round 0 sets it aside and round 1 opens a new
    // one; in round 1 a bad entry or any error from open is thrown. Since open can be called
    // twice, it must cope with a first call that failed.
    for (int attempt = 0;; ++attempt) {
        std::optional<QString> problem = ownDatabaseEntryProblem(file.path);
        if (problem && attempt > 0) {
            // Something put another entry in place of the one just set aside: leave it alone.
            throw DatabaseError(QStringLiteral("Opening %1 at \"%2\"").arg(file.name.toLower(), file.path), *problem,
                                int(DatabaseResultCode::cantOpen));
        }
        if (!problem) {
            try {
                open();
                return;
            } catch (const DatabaseError& error) {
                if (!isDatabaseDamage(error) || attempt > 0)
                    throw;
                problem = error.description();
            }
        }
        // This throws when the move fails, so the second round is reached only once the old entry
        // has been moved.
        setDatabaseAside(file, *problem);
    }
}

} // namespace corvane
