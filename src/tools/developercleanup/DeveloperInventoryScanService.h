#pragma once

#include "access/AuthorizedScanRoot.h"
#include "tools/scanning/FlagControlledScanService.h"
#include "tools/scanning/ScanRunThread.h"

#include <QtGlobal>

#include <memory>

namespace corvane {

class Clock;
class FileInventoryStore;
class VevirOduzDirectoryReading;

// The full developer scan of a chosen folder: it walks every item below the root (hidden items
// and package contents too, links never followed, other mounts entered, kernel pseudo file
// systems and unreadable folders passed over), sorts each file into its developer category,
// rolls the folders up and records the developer files and the big files of no category.
// Folders are listed on several threads; the results are the same as with one.
class DeveloperInventoryScanService final : public FlagControlledScanService {
public:
    struct Environment {
        std::shared_ptr<const VevirOduzDirectoryReading> directoryReader; // null: the standard reader
        Clock* clock = nullptr; // null: the system clock
        // Threads that list and judge folders beside the walk's own; below 0: as many as the
        // disk index walk uses, 0: the walk lists every folder itself.
        int judgingThreads = -1;
    };

    // `inventoryStore` may be null: nothing is recorded then. Files of no category smaller than
    // `minimumPersistedFileSize` bytes are not recorded.
    DeveloperInventoryScanService(AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
                                  qint64 minimumPersistedFileSize);
    DeveloperInventoryScanService(AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
                                  qint64 minimumPersistedFileSize, Environment environment);
    // Stops a run still going and waits for it.
    ~DeveloperInventoryScanService() override;

    const AuthorizedScanRoot& root() const { return root_; }
    const std::shared_ptr<FileInventoryStore>& inventoryStore() const { return inventoryStore_; }
    qint64 minimumPersistedFileSize() const { return minimumPersistedFileSize_; }

    ScanEventStream scan() override;

private:
    class Run;

    AuthorizedScanRoot root_;
    std::shared_ptr<FileInventoryStore> inventoryStore_;
    qint64 minimumPersistedFileSize_;
    Environment environment_;
    ScanRunThread thread_;
};

} // namespace corvane
