#pragma once

#include "platform/sqlite/DatabaseError.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace corvane {

class Database;
class DatabaseQueue;

// A migration that failed, or a database that has recorded migrations this code does not know.
class DatabaseMigrationError : public DatabaseError {
public:
    enum class Reason { migrationFailed, unknownMigrations };

    DatabaseMigrationError(Reason reason, QStringList identifiers, QString operation, QString message,
                           int extendedCode);

    Reason reason() const { return reason_; }
    // The failed migration, or every unknown one.
    QStringList identifiers() const { return identifiers_; }

private:
    Reason reason_;
    QStringList identifiers_;
};

// Schema changes applied once each, in the order registered, and recorded by identifier in the
// table "schema_migrations" of the database they changed.
class DatabaseMigrator {
public:
    using Migration = std::function<void(Database&)>;

    // An empty or repeated identifier is a programming error (std::invalid_argument).
    void registerMigration(const QString& identifier, Migration migration);
    QStringList registeredIdentifiers() const;

    // Runs every migration the database has not recorded, each in its own write transaction
    // together with its record, so a failing one leaves nothing of itself behind. A database that
    // recorded an identifier not registered here was written by newer code; nothing runs then.
    void migrate(DatabaseQueue& queue) const;

    // In the order they were applied; empty when the database has never been migrated.
    static QStringList appliedIdentifiers(DatabaseQueue& queue);

private:
    std::vector<std::pair<QString, Migration>> migrations_;
};

} // namespace corvane
