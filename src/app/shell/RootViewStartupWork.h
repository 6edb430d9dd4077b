#pragma once

#include "cleanup/removal/InterruptedRemovalSweep.h"
#include "platform/foundation/DistributionEdition.h"

#include <functional>
#include <memory>

namespace corvane {

class RecoveryVaultStore;
class UserDefaults;

// The main window's start-up work that touches the disk. Every step runs off the GUI thread,
// in this order, and keeps its own failures; an empty step is skipped.
struct RootViewStartupWork {
    // First, so what a killed process left half-done is finished before anything else tidies.
    std::function<InterruptedRemovalSweep::Tally()> finishInterruptedRemovals;
    std::function<void()> removeTemporaryRoot;
    // Brings the app's own caches within the budget of the stored cache mode.
    std::function<void()> applyPerformanceCacheMode;
    std::function<void()> purgeExpiredRecoveryVaultItems;

    // The application's: its own storage manager only when `tidiesOwnFolders` (tests leave the
    // real folders alone), the stored cache mode read from `defaults` when the step runs, the
    // vault expiry pass over `store` (none skips it). `defaults` must outlive the work.
    static RootViewStartupWork forApplication(bool tidiesOwnFolders, const UserDefaults& defaults,
                                              std::shared_ptr<RecoveryVaultStore> store, DistributionEdition edition);

    // Returns what removals killed before they could report had removed.
    InterruptedRemovalSweep::Tally run() const;
};

} // namespace corvane
