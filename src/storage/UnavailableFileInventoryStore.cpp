/*
 * Stands in for an inventory store that cannot be used: each operation ignores its arguments and
 * throws InventoryStoreUnavailableError with the message given at construction. Nothing is stored
 * or changed after that, so calls may come in any order and fail alike.
 */
#include "storage/UnavailableFileInventoryStore.h"

#include "storage/InventoryStoreUnavailableError.h"

#include <utility>

namespace corvane {

UnavailableFileInventoryStore::UnavailableFileInventoryStore(QString message)
    : message_(std::move(message))
{
}

// Must never return normally, because the methods with a result end in this call and have no
// return statement. The message is kept rather than moved out, so repeated calls report the same
// text.
void UnavailableFileInventoryStore::fail() const
{
    throw InventoryStoreUnavailableError(message_);
}

QUuid UnavailableFileInventoryStore::beginSession(const QUuid&, const QString&, const QDateTime&)
{
    fail();
}

void UnavailableFileInventoryStore::appendRecords(const QList<FileInventoryRecord>&)
{
    fail();
}

void UnavailableFileInventoryStore::storeDirectoryNodes(const QList<StorageDirectoryNode>&)
{
    fail();
}

void UnavailableFileInventoryStore::completeSession(const QUuid&, InventoryScanStatus, qint64, qint64, const QDateTime&)
{
    fail();
}

void UnavailableFileInventoryStore::saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata&)
{
    fail();
}

QList<InventoryScanSession> UnavailableFileInventoryStore::sessions()
{
    fail();
}

QList<FileInventoryRecord> UnavailableFileInventoryStore::records(const QUuid&)
{
    fail();
}

QList<FileInventoryRecord> UnavailableFileInventoryStore::recordPage(const QUuid&, const std::optional<QString>&,
                                                                     const QString&, qint64, qint64)
{
    fail();
}

QList<StorageDirectoryNode> UnavailableFileInventoryStore::directoryNodes(const QUuid&)
{
    fail();
}

} // namespace corvane
