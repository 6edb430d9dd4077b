#pragma once

#include "cleanup/recovery/RecoveryRestorationStore.h"

#include <QString>

#include <memory>

namespace corvane {

class DatabaseQueue;

// The recovery database "Recovery.sqlite" in the application's folder, opened once and held
// open for the life of the process.
class SQLiteRecoveryVaultStore final : public RecoveryRestorationStore {
public:
    explicit SQLiteRecoveryVaultStore(std::unique_ptr<DatabaseQueue> database);
    ~SQLiteRecoveryVaultStore() override;

    static QString databaseFileName() { return QStringLiteral("Recovery.sqlite"); }

    // The store in the user's application folder. Throws an AppError when the folder cannot be
    // made, the file cannot be opened or a migration fails.
    static std::shared_ptr<SQLiteRecoveryVaultStore> openDefault();
    // The same in a given application folder, created (0700) when missing.
    static std::shared_ptr<SQLiteRecoveryVaultStore> open(const QString& applicationFolder);

    DatabaseQueue& database() { return *database_; }

private:
    std::unique_ptr<DatabaseQueue> database_;
};

} // namespace corvane
