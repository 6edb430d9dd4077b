#pragma once

#include "access/ScanRootAccess.h"
#include "cleanup/execution/CleanupService.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace corvane {

class CleanupPreflightService;
class RecoveryVaultStore;

// The cleanup service of this application. It proves the items are exactly the stored plan,
// then for each item: a fresh preflight, a rename aside inside the item's own folder to
// ".lumenfold-removing-<item id>", a proof that the moved entry is the planned file and its old
// name is free, the deletion recorded, and only then the entry deleted. Nothing goes to the
// Trash. One run at a time; blocking, so call it off the GUI thread.
class VerifiedDeletionCleanupService final : public CleanupService {
public:
    using CurrentDate = std::function<QDateTime()>;
    // Asked between items; true ends the run after the item in hand.
    using ShouldStop = std::function<bool()>;

    VerifiedDeletionCleanupService(std::shared_ptr<RecoveryVaultStore> store,
                                   std::shared_ptr<CleanupPreflightService> preflightService,
                                   CurrentDate currentDate = &QDateTime::currentDateTimeUtc, ShouldStop shouldStop = {},
                                   ScanRootAccess rootAccess = ScanRootAccess::host());
    ~VerifiedDeletionCleanupService() override;

    CleanupExecutionResult execute(const QUuid& transactionIdentifier, const std::vector<CleanupExecutionItem>& items,
                                   const ProgressHandler& progress) override;

    // The sibling name an item carries between its move and its deletion.
    static QString stagingName(const QUuid& itemIdentifier);

private:
    struct Run;
    std::shared_ptr<RecoveryVaultStore> store_;
    std::shared_ptr<CleanupPreflightService> preflightService_;
    CurrentDate currentDate_;
    ShouldStop shouldStop_;
    ScanRootAccess rootAccess_;
};

} // namespace corvane
