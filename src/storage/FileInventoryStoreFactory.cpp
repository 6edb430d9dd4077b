/*
 * Chooses and opens the inventory store for this process, and turns a failure to open it into a
 * store that reports the reason. The setup is worked out separately from the opening, so a caller
 * can also pass in its own.
 */
#include "storage/FileInventoryStoreFactory.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/TestHost.h"
#include "storage/LiveFileInventoryStore.h"
#include "storage/StorageLogging.h"
#include "storage/UnavailableFileInventoryStore.h"

#include <QThreadPool>

#include <exception>

namespace corvane {

namespace {

// The task holds only a weak reference, so waiting in the pool doesn't keep the store alive; if
// its owners have let go before it starts, it does nothing. Once locked, the store stays alive
// until the import step ends.
void startLegacyImport(const std::shared_ptr<LiveFileInventoryStore>& store)
{
    std::weak_ptr<LiveFileInventoryStore> weakStore = store;
    backgroundPool().start([weakStore] {
        const auto store = weakStore.lock();
        if (!store)
            return;
        try {
            store->importLegacyInventoryIfNeeded();
        } catch (const AppError& error) {
            // The next operation runs the step again and reports to its own caller.
            qCInfo(lcStorage).noquote() << "The background legacy inventory step failed:" << error.description();
        }
    });
}

} // namespace

FileInventoryStoreSetup fileInventoryStoreSetupFromEnvironment()
{
    FileInventoryStoreSetup setup;
    setup.hostedByTestRunner = isHostedByTestRunner();
    // Under a test host the folder stays empty, and makeFileInventoryStore doesn't look at it in
    // that case.
    if (!setup.hostedByTestRunner)
        setup.applicationFolder = AppPaths::fromEnvironment().applicationSupport();
    return setup;
}

std::shared_ptr<FileInventoryStore> makeFileInventoryStore(const FileInventoryStoreSetup& setup)
{
    try {
        if (setup.hostedByTestRunner)
            return LiveFileInventoryStore::openIsolated(LiveFileInventoryStore::defaultMemoryBudgetBytes);
        std::shared_ptr<LiveFileInventoryStore> store = LiveFileInventoryStore::openDefault(setup.applicationFolder);
        // Queued only after opening has succeeded.
        startLegacyImport(store);
        return store;
    } catch (const AppError& error) {
        qCWarning(lcStorage).noquote() << "The local inventory could not be opened:" << error.description();
        return std::make_shared<UnavailableFileInventoryStore>(error.description());
    } catch (const std::exception& error) {
        qCWarning(lcStorage).noquote() << "The local inventory could not be opened:" << error.what();
        // An exception's what() is a byte string, decoded here with the local encoding.
        return std::make_shared<UnavailableFileInventoryStore>(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace corvane
