/*
 * Formats the free bytes once and splits that text, so number and unit follow the formatter, while
 * the fraction comes from the raw bytes.
 */
#include "app/shell/StorageFooterFigures.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "status/StorageCapacitySnapshot.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace corvane {

StorageFooterFigures StorageFooterFigures::from(const std::optional<StorageCapacitySnapshot>& storage)
{
    StorageFooterFigures figures;
    const QString text = storage ? formatByteCount(storage->availableBytes) : QStringLiteral("\u2026");
    // "48.2 GB" gives two parts; text of one part, such as the ellipsis, or of three stays whole
    // in `number`.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() == 2) {
        figures.number = parts[0];
        figures.unit = parts[1];
    } else {
        figures.number = text;
    }
    if (storage && storage->totalBytes >= 1) {
        // With 500 total and 125 available, 375 / 500 gives 0.75; more available than total counts
        // as nothing used.
        const double used = std::max<double>(double(storage->totalBytes) - double(storage->availableBytes), 0);
        figures.usedFraction = std::min(used / double(storage->totalBytes), 1.0);
    }
    return figures;
}

} // namespace corvane
