/*
 * Opens the two stores at start-up and holds them as shared pointers. live makes the inventory
 * store, then passes the recovery opener through openedOrAbsent, which turns a missing opener or a
 * reported failure into a null pointer. Users of the recovery store must therefore test it for
 * null.
 */
#include "app/AppDependencies.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/Logging.h"
#include "storage/FileInventoryStore.h"
#include "storage/FileInventoryStoreFactory.h"

#include <exception>

namespace corvane {

namespace {

CORVANE_LOGGING_CATEGORY(lcAppDependencies, "App")

std::shared_ptr<RecoveryRestorationStore> openedOrAbsent(const AppDependencies::RecoveryStoreOpener& open)
{
    // An empty std::function would throw when called; here it means no recovery store, and nothing
    // is logged.
    if (!open)
        return nullptr;
    // Nobody is told at start-up: each removal asked for says why it is refused, and the log
    // keeps the reason for whoever looks.
    try {
        return open();
    } catch (const AppError& error) {
        qCWarning(lcAppDependencies).noquote() << "The recovery database could not be opened:" << error.description();
    } catch (const std::exception& error) {
        qCWarning(lcAppDependencies).noquote() << "The recovery database could not be opened:" << error.what();
    }
    return nullptr;
}

} // namespace

AppDependencies::AppDependencies(std::shared_ptr<FileInventoryStore> inventoryStore,
                                 std::shared_ptr<RecoveryRestorationStore> recoveryStore)
    : inventoryStore_(std::move(inventoryStore))
    , recoveryStore_(std::move(recoveryStore))
{
}

AppDependencies::~AppDependencies() = default;

std::unique_ptr<AppDependencies> AppDependencies::live(const FileInventoryStoreSetup& inventorySetup,
                                                       const RecoveryStoreOpener& openRecoveryStore)
{
    std::shared_ptr<FileInventoryStore> inventory = makeFileInventoryStore(inventorySetup);
    // Opened in its own statement because the order in which function arguments are evaluated is
    // not fixed, while the inventory store has to come first.
    std::shared_ptr<RecoveryRestorationStore> recovery = openedOrAbsent(openRecoveryStore);
    return std::make_unique<AppDependencies>(std::move(inventory), std::move(recovery));
}

} // namespace corvane
