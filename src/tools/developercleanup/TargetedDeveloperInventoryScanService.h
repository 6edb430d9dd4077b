#pragma once

#include "access/AuthorizedScanRoot.h"
#include "cleanup/rules/DeveloperQuickScanCatalog.h"
#include "tools/scanning/FlagControlledScanService.h"
#include "tools/scanning/ScanRunThread.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace corvane {

class Clock;
class FileInventoryStore;
class VevirOduzDirectoryReading;

// The quick developer scan of the home folder: it walks only the catalogue's places that exist
// below the root, counts every file there under the place's category (with the minimum ages of
// logs, crash reports, archives, simulator data and backups, and Maven's whole downloaded
// version folders), and records each counted file.
class TargetedDeveloperInventoryScanService final : public FlagControlledScanService {
public:
    // Which part of the catalogue a scan covers.
    enum class Scope : std::uint8_t {
        allCleanup,
        developerCleanup, // the Developer Files page's home scan
        alongsideSystemJunk, // Smart Scan's, which leaves to the junk scan what it finds itself
    };

    // One catalogue place to walk.
    struct WorkUnit {
        QString path; // standardized, below the root with its links resolved
        DeveloperQuickScanCatalog::Location location;

        bool operator==(const WorkUnit&) const = default;
    };

    // A file's cloud storage values; this host has no cloud storage, so none are ever read.
    struct UbiquityValues {
        bool isUbiquitousItem = false;
        bool downloadingStatusIsCurrent = false;
    };

    struct Environment {
        Clock* clock = nullptr; // null: the system clock; dates and the progress pace
    };

    // `inventoryStore` may be null: nothing is recorded then.
    TargetedDeveloperInventoryScanService(AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
                                          std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                                          Scope scope);
    TargetedDeveloperInventoryScanService(AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
                                          std::shared_ptr<const VevirOduzDirectoryReading> directoryReader, Scope scope,
                                          Environment environment);
    // Stops a run still going and waits for it.
    ~TargetedDeveloperInventoryScanService() override;

    const AuthorizedScanRoot& root() const { return root_; }
    const std::shared_ptr<FileInventoryStore>& inventoryStore() const { return inventoryStore_; }
    const std::shared_ptr<const VevirOduzDirectoryReading>& directoryReader() const { return directoryReader_; }
    Scope scope() const { return scope_; }

    // The catalogue rows of a scope, in catalogue order: 58, 32 and 35 of them.
    static const QList<DeveloperQuickScanCatalog::Location>& rows(Scope scope);
    // The rows of the scope that exist below the root, reached without a link on the way. The
    // root's own links are resolved first, so a home folder under a linked folder still has its
    // places.
    QList<WorkUnit> workUnits(const QString& rootPath) const;
    // "local" without values or for an item not in cloud storage, "downloaded" when its current
    // version is here, "cloud" otherwise.
    static QString cloudState(const std::optional<UbiquityValues>& values);

    ScanEventStream scan() override;

private:
    class Run;

    AuthorizedScanRoot root_;
    std::shared_ptr<FileInventoryStore> inventoryStore_;
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    Scope scope_;
    Environment environment_;
    ScanRunThread thread_;
};

} // namespace corvane
