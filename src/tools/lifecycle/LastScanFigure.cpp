#include "tools/lifecycle/LastScanFigure.h"

#include "platform/foundation/UserDefaults.h"

#include <QMetaType>
#include <QObject>
#include <QVariant>

#include <optional>

namespace corvane {

bool lowerLastScanFigure(UserDefaults* defaults, const QString& dateKey, const QString& figureKey, qint64 left)
{
    // Without a scan there is no tag to lower.
    if (!defaults || !defaults->dateValue(dateKey))
        return false;
    // A date without a figure reads as nothing found, so nothing is left to lower.
    const double stored = defaults->doubleValue(figureKey).value_or(0);
    const qint64 lowered = qMax<qint64>(left, 0);
    if (stored <= static_cast<double>(lowered))
        return false;
    // Kept as the scan kept it: bytes as a double, a count as an integer.
    const int type = defaults->value(figureKey).typeId();
    const bool asCount = type == QMetaType::LongLong || type == QMetaType::Int;
    defaults->setValue(figureKey, asCount ? QVariant(lowered) : QVariant(static_cast<double>(lowered)));
    return true;
}

bool takeFromLastScanFigure(UserDefaults* defaults, const QString& dateKey, const QString& figureKey, qint64 gone)
{
    if (!defaults || gone <= 0)
        return false;
    const double stored = defaults->doubleValue(figureKey).value_or(0);
    return lowerLastScanFigure(defaults, dateKey, figureKey, static_cast<qint64>(stored) - gone);
}

void whenLastScanFigureChanges(UserDefaults* defaults, const QString& dateKey, const QString& figureKey,
                               QObject* context, std::function<void()> then)
{
    if (!defaults)
        return;
    QObject::connect(defaults, &UserDefaults::valueChanged, context,
                     [dateKey, figureKey, then = std::move(then)](const QString& key) {
                         if (key == dateKey || key == figureKey)
                             then();
                     });
}

} // namespace corvane
