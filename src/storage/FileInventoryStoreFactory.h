#pragma once

#include <QString>

#include <memory>

namespace corvane {

class FileInventoryStore;

// How the application's one inventory store is made.
struct FileInventoryStoreSetup {
    // Test runs get a store whose history lives in memory only, with no legacy import and
    // nothing created on disk.
    bool hostedByTestRunner = false;
    // The application's folder ("…/Corvane"); used only outside test runs.
    QString applicationFolder;
};

// Never fails: when the folder or the scan state database cannot be used, the store returned
// fails every operation with "The local inventory could not be opened. " and the reason.
// Outside test runs, the one-time legacy import starts in the background without being waited for.
std::shared_ptr<FileInventoryStore> makeFileInventoryStore(const FileInventoryStoreSetup& setup);

// The setup of this process: a test run under a test host (isHostedByTestRunner()), else the
// application folder of the user's account.
FileInventoryStoreSetup fileInventoryStoreSetupFromEnvironment();

} // namespace corvane
