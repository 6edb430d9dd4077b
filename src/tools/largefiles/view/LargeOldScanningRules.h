#pragma once

#include "tools/scanning/ScanProgress.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace corvane {

// What the scanning face of Large & Old Files shows of the scan's latest progress.

struct LargeOldScanTotals {
    qint64 bytes = 0;
    qint64 files = 0;

    bool operator==(const LargeOldScanTotals&) const = default;
};

// The findings summed; nothing before the first progress.
LargeOldScanTotals largeOldScanTotals(const std::optional<ScanProgress>& progress);
// "in 3 files · 12,345 checked", or "looking for files over 50 MB · 0 checked" while nothing
// is found; numbers grouped as the locale writes them.
QString largeOldScanDetail(qint64 foundFiles, qint64 scannedCount, const QLocale& locale = QLocale());
// The place being scanned, "Starting…" before the first progress.
QString largeOldScanLocation(const std::optional<ScanProgress>& progress);
// The bar never moves back: the larger of the last fraction and the new one; a progress
// without a fraction, or one that is not a number, leaves it where it was.
double largeOldNextFraction(double lastFraction, std::optional<double> fraction);

} // namespace corvane
