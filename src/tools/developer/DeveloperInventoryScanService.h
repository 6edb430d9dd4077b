#pragma once

#include "access/AuthorizedScanRoot.h"
#include "tools/smartscan/FlagControlledScanService.h"

#include <QtGlobal>

#include <memory>

namespace corvane {

class FileInventoryStore;

// The full developer scan of a chosen folder: it walks the whole root and records the files it
// finds. Until the walk lands it finds nothing: each scan ends at once, completed without
// findings.
class DeveloperInventoryScanService final : public FlagControlledScanService {
public:
    // `inventoryStore` may be null: nothing is recorded then. Files smaller than
    // `minimumPersistedFileSize` bytes are not recorded.
    DeveloperInventoryScanService(AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
                                  qint64 minimumPersistedFileSize);

    const AuthorizedScanRoot& root() const { return root_; }
    const std::shared_ptr<FileInventoryStore>& inventoryStore() const { return inventoryStore_; }
    qint64 minimumPersistedFileSize() const { return minimumPersistedFileSize_; }

    ScanEventStream scan() override;

private:
    AuthorizedScanRoot root_;
    std::shared_ptr<FileInventoryStore> inventoryStore_;
    qint64 minimumPersistedFileSize_;
};

} // namespace corvane
