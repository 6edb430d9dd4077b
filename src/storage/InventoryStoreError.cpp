/*
 * Builds the generic message from the number of the case: invalidStoredRecord, the first, gives 0.
 */
#include "storage/InventoryStoreError.h"

#include <QString>

namespace corvane {

QString InventoryStoreError::description() const
{
    return QStringLiteral("The operation couldn\u2019t be completed. (InventoryStoreError error %1.)")
        .arg(static_cast<int>(case_));
}

} // namespace corvane
