#include "storage/InventoryTextComparison.h"

#include <QString>

namespace corvane {

bool canonicallyEqual(const QString& left, const QString& right)
{
    if (left == right)
        return true;
    return left.normalized(QString::NormalizationForm_D) == right.normalized(QString::NormalizationForm_D);
}

bool inventoryContains(const QString& value, const QString& pattern)
{
    return value.contains(pattern, Qt::CaseInsensitive);
}

} // namespace corvane
