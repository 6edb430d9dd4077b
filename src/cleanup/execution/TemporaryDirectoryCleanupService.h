#pragma once

#include "access/ScanRootAccess.h"
#include "cleanup/execution/CleanupService.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace corvane {

class CleanupPreflightService;
class RecoveryVaultStore;

// A cleanup service confined to throw-away folders: instead of deleting, it renames each item
// into a Recovery Vault folder as "<transaction id>/<item id>.vault", proves the copy (a
// regular file of the planned size and identity, its SHA-256 taken, its old name free) and
// records it as vaulted. The vault and every item's folder must lie strictly below the
// temporary folder, or nothing runs. Nothing in the application builds it. One run at a time;
// blocking, so call it off the GUI thread.
class TemporaryDirectoryCleanupService final : public CleanupService {
public:
    using CurrentDate = std::function<QDateTime()>;
    // Asked between items; true ends the run after the item in hand.
    using ShouldStop = std::function<bool()>;

    // `vaultRoot` is a local path, checked at the start of every run; `temporaryFolder`
    // defaults to the system's (QDir::tempPath()).
    TemporaryDirectoryCleanupService(std::shared_ptr<RecoveryVaultStore> store,
                                     std::shared_ptr<CleanupPreflightService> preflightService, QString vaultRoot,
                                     CurrentDate currentDate = &QDateTime::currentDateTimeUtc,
                                     ShouldStop shouldStop = {}, ScanRootAccess rootAccess = ScanRootAccess::host(),
                                     QString temporaryFolder = {});
    ~TemporaryDirectoryCleanupService() override;

    CleanupExecutionResult execute(const QUuid& transactionIdentifier, const std::vector<CleanupExecutionItem>& items,
                                   const ProgressHandler& progress) override;

    // Where an item's copy lies below the vault: "<TRANSACTION-UUID>/<ITEM-UUID>.vault".
    static QString vaultPath(const QUuid& transactionIdentifier, const QUuid& itemIdentifier);

private:
    struct Run;
    std::shared_ptr<RecoveryVaultStore> store_;
    std::shared_ptr<CleanupPreflightService> preflightService_;
    QString vaultRoot_;
    CurrentDate currentDate_;
    ShouldStop shouldStop_;
    ScanRootAccess rootAccess_;
    QString temporaryFolder_;
};

} // namespace corvane
