/*
 * Ties the opening of the recovery store to the installation of the matching removal journal.
 */
#include "cleanup/recovery/RecoveryStoreOpening.h"

#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/recovery/SQLiteRemovalJournal.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/UnavailableRemovalJournal.h"
#include "platform/foundation/AppError.h"

#include <exception>

namespace corvane {

std::shared_ptr<SQLiteRecoveryVaultStore> openRecoveryStoreRecordingRemovals(const QString& applicationFolder)
{
    std::shared_ptr<SQLiteRecoveryVaultStore> store;
    try {
        store = SQLiteRecoveryVaultStore::open(applicationFolder);
    } catch (const std::exception&) {
        // describeCurrentException needs the exception still being handled, so the journal is
        // built inside the handler and installed before the rethrow leaves it.
        installRemovalJournal(std::make_shared<UnavailableRemovalJournal>(describeCurrentException()));
        throw;
    }
    // The journal shares ownership of the store returned to the caller.
    installRemovalJournal(std::make_shared<SQLiteRemovalJournal>(store));
    return store;
}

} // namespace corvane
