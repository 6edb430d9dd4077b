#pragma once

#include <functional>
#include <memory>

namespace corvane {

class FileInventoryStore;
class RecoveryRestorationStore;
struct FileInventoryStoreSetup;

// The application's two shared stores, opened once at start-up and kept for the life of the
// process. The inventory store is always there (a store that fails every request takes its
// place when the databases cannot be opened); the recovery store is absent when its database
// could not be opened, and every feature that needs it copes with that.
class AppDependencies {
public:
    // Opens the recovery database; throws when it cannot. Given by the composition root, since
    // the recovery store lives in the cleanup layer above this one.
    using RecoveryStoreOpener = std::function<std::shared_ptr<RecoveryRestorationStore>()>;

    AppDependencies(std::shared_ptr<FileInventoryStore> inventoryStore,
                    std::shared_ptr<RecoveryRestorationStore> recoveryStore);
    ~AppDependencies();

    // The inventory store first, then the recovery store. Never fails: a recovery database
    // that cannot be opened leaves the recovery store absent.
    static std::unique_ptr<AppDependencies> live(const FileInventoryStoreSetup& inventorySetup,
                                                 const RecoveryStoreOpener& openRecoveryStore);

    const std::shared_ptr<FileInventoryStore>& inventoryStore() const { return inventoryStore_; }
    const std::shared_ptr<RecoveryRestorationStore>& recoveryStore() const { return recoveryStore_; }

private:
    std::shared_ptr<FileInventoryStore> inventoryStore_;
    std::shared_ptr<RecoveryRestorationStore> recoveryStore_;
};

} // namespace corvane
