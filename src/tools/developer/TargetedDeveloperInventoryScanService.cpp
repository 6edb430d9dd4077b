/*
 * Stores what a scan would need and, for now, answers with a stream that is already closed on an
 * empty result.
 */
#include "tools/developer/TargetedDeveloperInventoryScanService.h"

#include <QDateTime>

namespace corvane {

TargetedDeveloperInventoryScanService::TargetedDeveloperInventoryScanService(
    AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader, Scope scope)
    : root_(std::move(root))
    , inventoryStore_(std::move(inventoryStore))
    , directoryReader_(std::move(directoryReader))
    , scope_(scope)
{
}

ScanEventStream TargetedDeveloperInventoryScanService::scan()
{
    // Cleared first, so a flag set during an earlier scan does not carry over into this one.
    flags().reset();
    return ScanEventStream::closedWith(ScanEvent::completed(ScanResult{{}, QDateTime::currentDateTimeUtc()}));
}

} // namespace corvane
