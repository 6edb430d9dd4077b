/*
 * Builds AppDependencies through live() with openers that throw, are missing or succeed, and
 * checks which stores come out. A recovery store that cannot be opened must leave a null pointer
 * instead of ending start-up, while an inventory that cannot be opened stays a usable pointer
 * whose queries throw. The opener lambdas inject the failure, and in one test they also look at
 * the disk at the moment they are called.
 */
#include "app/AppDependencies.h"

#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "platform/foundation/AppError.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/FileInventoryStore.h"
#include "storage/FileInventoryStoreFactory.h"
#include "storage/InventoryStoreUnavailableError.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;

namespace {

class OpeningError final : public AppError {
public:
    QString description() const override { return QStringLiteral("The recovery database is damaged."); }
};

// Leaves applicationFolder at its default, so the failure cases name no folder and differ from one
// another in the opener alone.
FileInventoryStoreSetup inMemoryInventory()
{
    FileInventoryStoreSetup setup;
    setup.hostedByTestRunner = true;
    return setup;
}

TEST(AppDependencies, RecoveryStoreIsAbsentWhenOpeningFails)
{
    struct Case {
        const char* name;
        AppDependencies::RecoveryStoreOpener open;
    };
    // The two throwing rows differ in type: a handler for AppError alone would let the
    // std::runtime_error escape from live(). The last row passes an opener with no target, which
    // must not be called.
    const Case cases[] = {
        {"application error", []() -> std::shared_ptr<RecoveryRestorationStore> { throw OpeningError(); }},
        {"other exception",
         []() -> std::shared_ptr<RecoveryRestorationStore> { throw std::runtime_error("disk I/O error"); }},
        {"no opener", {}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<AppDependencies> dependencies = AppDependencies::live(inMemoryInventory(), c.open);
        // Fatal, because the next two lines dereference the pointer.
        ASSERT_NE(dependencies, nullptr) << c.name;
        EXPECT_EQ(dependencies->recoveryStore(), nullptr) << c.name;
        EXPECT_NE(dependencies->inventoryStore(), nullptr) << c.name;
    }
}

TEST(AppDependencies, KeepsTheOpenedRecoveryStoreAndOpensTheInventoryFirst)
{
    // Kept in a local so that the pointer identity can be compared below: live() must hand back
    // this very object, not another store.
    auto store = std::make_shared<SQLiteRecoveryVaultStore>(DatabaseQueue::inMemory());
    bool inventoryExistedFirst = false;
    // The inventory factory has no hook, so look at its files: the scan state database is in
    // the folder by the time the recovery store is asked for.
    test::TemporaryDirectory dir;
    FileInventoryStoreSetup setup;
    setup.applicationFolder = dir.filePath("Corvane");

    // The lambda writes to a local by reference, so it has to run before live() returns for the
    // flag to mean anything.
    const auto dependencies = AppDependencies::live(setup, [&] {
        inventoryExistedFirst = QFile::exists(dir.filePath("Corvane/State.sqlite"));
        return store;
    });

    EXPECT_EQ(dependencies->recoveryStore(), store);
    EXPECT_TRUE(inventoryExistedFirst);
}

TEST(AppDependencies, UnusableFolderGivesAnUnavailableInventoryAndNoRecoveryStore)
{
    // A plain file where the application's folder should be: neither store can open.
    test::TemporaryDirectory dir;
    const QString blocked = dir.writeFile("Corvane", "not a folder");
    FileInventoryStoreSetup setup;
    setup.applicationFolder = blocked;

    const auto dependencies = AppDependencies::live(
        setup, [&] { return std::shared_ptr<RecoveryRestorationStore>(SQLiteRecoveryVaultStore::open(blocked)); });

    EXPECT_EQ(dependencies->recoveryStore(), nullptr);
    ASSERT_NE(dependencies->inventoryStore(), nullptr);
    // The pointer is valid although the folder is unusable, so the failure shows on the first
    // query. Falling past sessions() is recorded as a failure, and an exception of another type is
    // not caught here and fails the test.
    try {
        dependencies->inventoryStore()->sessions();
        ADD_FAILURE() << "the unavailable store answered";
    } catch (const InventoryStoreUnavailableError& error) {
        // Compares the fixed opening alone, leaving the text after it free to vary with the cause.
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("The local inventory could not be opened. ")))
            << error.description().toStdString();
    }
}

} // namespace
