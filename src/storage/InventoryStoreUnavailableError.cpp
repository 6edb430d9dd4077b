/*
 * Keeps the reason the inventory could not be opened and appends it, unchanged, to a fixed
 * sentence.
 */
#include "storage/InventoryStoreUnavailableError.h"

#include <utility>

namespace corvane {

InventoryStoreUnavailableError::InventoryStoreUnavailableError(QString message)
    : message_(std::move(message))
{
}

QString InventoryStoreUnavailableError::description() const
{
    return QStringLiteral("The local inventory could not be opened. ") + message_;
}

} // namespace corvane
