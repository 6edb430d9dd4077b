#pragma once

#include "access/AuthorizedScanRoot.h"
#include "tools/smartscan/FlagControlledScanService.h"

#include <cstdint>
#include <memory>

namespace corvane {

class FileInventoryStore;
class VevirOduzDirectoryReading;

// The quick developer scan: it looks only at the catalogue of known developer places under its
// root. Until the catalogue scan lands it finds nothing: each scan ends at once, completed
// without findings.
class TargetedDeveloperInventoryScanService final : public FlagControlledScanService {
public:
    // Which part of the catalogue a scan covers.
    enum class Scope : std::uint8_t {
        allCleanup,
        developerCleanup, // the Developer Files page's home scan
        alongsideSystemJunk, // Smart Scan's, which leaves to the junk scan what it finds itself
    };

    // `inventoryStore` may be null: nothing is recorded then.
    TargetedDeveloperInventoryScanService(AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
                                          std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                                          Scope scope);

    const AuthorizedScanRoot& root() const { return root_; }
    const std::shared_ptr<FileInventoryStore>& inventoryStore() const { return inventoryStore_; }
    const std::shared_ptr<const VevirOduzDirectoryReading>& directoryReader() const { return directoryReader_; }
    Scope scope() const { return scope_; }

    ScanEventStream scan() override;

private:
    AuthorizedScanRoot root_;
    std::shared_ptr<FileInventoryStore> inventoryStore_;
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    Scope scope_;
};

} // namespace corvane
