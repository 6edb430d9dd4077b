/*
 * Brings a database's schema up to date by running registered callbacks in order and recording
 * each identifier in a table of that same database. The table is created first, then read; an
 * identifier in it that is not registered stops everything before a callback runs. Each callback
 * shares one write transaction with the insert of its record, so both are kept or neither is.
 */
#include "platform/sqlite/DatabaseMigrator.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"

#include <QSet>

#include <stdexcept>

namespace corvane {

namespace {

const QString migrationsTable = QStringLiteral("schema_migrations");

// A missing table counts as nothing applied, so this also works in a read access, which could not
// create it.
QStringList readApplied(Database& database)
{
    QStringList identifiers;
    if (!database.tableExists(migrationsTable))
        return identifiers;
    // The table has an implicit rowid, so this gives the order of insertion; sorting by identifier
    // would put "v10" before "v2".
    const QString sql = QStringLiteral("SELECT identifier FROM schema_migrations ORDER BY rowid");
    for (const DatabaseRow& row : database.fetchAll(sql))
        identifiers.append(row.text(QStringLiteral("identifier")).value_or(QString()));
    return identifiers;
}

} // namespace

DatabaseMigrationError::DatabaseMigrationError(Reason reason, QStringList identifiers, QString operation,
                                               QString message, int extendedCode)
    : DatabaseError(std::move(operation), std::move(message), extendedCode)
    , reason_(reason)
    , identifiers_(std::move(identifiers))
{
}

void DatabaseMigrator::registerMigration(const QString& identifier, Migration migration)
{
    if (identifier.isEmpty())
        throw std::invalid_argument("a migration needs an identifier");
    // The comparison is case-sensitive: "v1" and "V1" are two migrations.
    if (registeredIdentifiers().contains(identifier))
        throw std::invalid_argument("the migration \"" + identifier.toStdString() + "\" is registered twice");
    migrations_.emplace_back(identifier, std::move(migration));
}

QStringList DatabaseMigrator::registeredIdentifiers() const
{
    QStringList identifiers;
    for (const auto& [identifier, migration] : migrations_)
        identifiers.append(identifier);
    return identifiers;
}

QStringList DatabaseMigrator::appliedIdentifiers(DatabaseQueue& queue)
{
    return queue.read([](Database& database) { return readApplied(database); });
}

void DatabaseMigrator::migrate(DatabaseQueue& queue) const
{
    // This needs a write access of its own, because the read below runs with changes refused. On a
    // database that already has the table it does nothing.
    queue.write([](Database& database) {
        database.execute(
            QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations "
                           "(identifier TEXT NOT NULL PRIMARY KEY)"));
    });

    const QStringList applied = appliedIdentifiers(queue);
    const QStringList registered = registeredIdentifiers();
    QStringList unknown;
    // With a, b and c recorded but only a and b registered, unknown becomes {c} and the throw
    // below comes before any migration runs.
    for (const QString& identifier : applied) {
        if (!registered.contains(identifier))
            unknown.append(identifier);
    }
    if (!unknown.isEmpty()) {
        throw DatabaseMigrationError(
            DatabaseMigrationError::Reason::unknownMigrations, unknown, QStringLiteral("Migrating the database"),
            QStringLiteral("it was changed by a newer version of the application (unknown migrations: %1)")
                .arg(unknown.join(QStringLiteral(", "))),
            int(DatabaseResultCode::error));
    }

    // Only membership counts, not position: with a and c recorded and a, b, c registered, b still
    // runs, after c.
    const QSet<QString> done(applied.begin(), applied.end());
    for (const auto& [identifier, migration] : migrations_) {
        if (done.contains(identifier))
            continue;
        const QString operation = QStringLiteral("Applying the migration \"%1\"").arg(identifier);
        try {
            // The init-captures give the lambda ordinary references, since before C++20 a
            // structured binding cannot be captured directly. A throw in here rolls back this
            // migration only; those committed in earlier rounds of the loop stay.
            queue.write([&migration = migration, &identifier = identifier](Database& database) {
                migration(database);
                database.execute(QStringLiteral("INSERT INTO schema_migrations (identifier) VALUES (?)"), {identifier});
            });
        } catch (const DatabaseError& error) {
            // Keep what the migration was doing when it failed, not only SQLite's words.
            throw DatabaseMigrationError(DatabaseMigrationError::Reason::migrationFailed, {identifier}, operation,
                                         QStringLiteral("%1 failed: %2").arg(error.operation(), error.message()),
                                         error.extendedCode());
        } catch (const std::exception& error) {
            // Other exceptions carry no SQLite code, so the general error code stands in for one.
            throw DatabaseMigrationError(DatabaseMigrationError::Reason::migrationFailed, {identifier}, operation,
                                         QString::fromUtf8(error.what()), int(DatabaseResultCode::error));
        }
    }
}

} // namespace corvane
