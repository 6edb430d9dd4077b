/*
 * Keeps the direction, type name and detail of a failed JSON conversion and joins them into one
 * sentence on request.
 */
#include "storage/InventoryCodingError.h"

#include <utility>

namespace corvane {

InventoryCodingError::InventoryCodingError(Direction direction, QString typeName, QString detail)
    : direction_(direction)
    , typeName_(std::move(typeName))
    , detail_(std::move(detail))
{
}

QString InventoryCodingError::description() const
{
    const QString action = direction_ == Direction::encoding ? QStringLiteral("written") : QStringLiteral("read");
    // The sentence adds the full stop, so detail comes without one.
    return QStringLiteral("The stored %1 could not be %2: %3.").arg(typeName_, action, detail_);
}

} // namespace corvane
