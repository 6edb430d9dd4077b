#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLoggingCategory;

namespace corvane {

class Database;
class DatabaseError;

// A database the application keeps for itself under a name in one of its own folders. SQLite
// would follow a link at that name and wait for ever on a FIFO, and it deletes the companions
// of a file it cannot read when it lets go of it, so the entry is looked at before SQLite is.
struct OwnDatabaseFile {
    using LogCategory = const QLoggingCategory& (*)();
    using MoveAside = std::function<std::optional<QString>(const QString& path, const QStringList& companionSuffixes,
                                                           QString* problem)>;

    QString path;
    QString name; // as the log calls it: "The recovery database"
    LogCategory log = nullptr; // where setting it aside is told; the foundation's when none
    // Sets the entry and its companions aside (moveCorruptFileAside when empty).
    MoveAside moveAside;
};

// The files SQLite keeps beside a database, named by what follows its name.
QStringList databaseCompanionSuffixes();

// Why the entry at the path is no database file to hand to SQLite (a link, a FIFO, a folder,
// a file that does not begin as a database, or a companion that is not a regular file), or none
// when nothing is there or it is an empty or SQLite-looking regular file with regular companions.
// Never follows nor waits on an entry. Throws a DatabaseError when an entry cannot be looked at
// (permission), which is no reason to set it aside.
std::optional<QString> ownDatabaseEntryProblem(const QString& path);

// SQLite found the file damaged or not a database.
bool isDatabaseDamage(const DatabaseError& error);

// Reads every page once (PRAGMA quick_check(1)); a malformed one throws a "corrupt"
// DatabaseError with what SQLite found. Meant for small databases, as their prepareDatabase.
void checkEveryDatabasePage(Database& database);

// Moves the entry and its companions aside as "<name>.corrupt-<UTC time>" and logs once why,
// where they were kept and what happens next ("a new one is started"). When they cannot be
// moved, throws a DatabaseError saying so; the entry is then left as it is and must not be used.
void setDatabaseAside(const OwnDatabaseFile& file, const QString& problem,
                      const QString& next = QStringLiteral("a new one is started"));

// Runs open on the file. When the entry is no database file, or open finds it damaged, sets it
// aside and runs open once more on a new database. Any other failure, or a second one,
// reaches the caller.
void openOwnDatabase(const OwnDatabaseFile& file, const std::function<void()>& open);

} // namespace corvane
