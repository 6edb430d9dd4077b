#include "tools/developer/DeveloperInventoryScanService.h"

#include <QDateTime>

namespace corvane {

DeveloperInventoryScanService::DeveloperInventoryScanService(AuthorizedScanRoot root,
                                                             std::shared_ptr<FileInventoryStore> inventoryStore,
                                                             qint64 minimumPersistedFileSize)
    : root_(std::move(root))
    , inventoryStore_(std::move(inventoryStore))
    , minimumPersistedFileSize_(minimumPersistedFileSize)
{
}

ScanEventStream DeveloperInventoryScanService::scan()
{
    flags().reset();
    return ScanEventStream::closedWith(ScanEvent::completed(ScanResult{{}, QDateTime::currentDateTimeUtc()}));
}

} // namespace corvane
