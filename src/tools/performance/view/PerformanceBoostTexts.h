#pragma once

#include "status/MemoryPressureLevel.h"
#include "tools/performance/PerformanceAppObservation.h"
#include "tools/performance/PerformanceBoostResult.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace corvane {

// The words of the Performance boost: the app rows, the boost card, the review sheet and the
// result.

// A percentage in the locale without a fraction, then "%": 12.2 gives "12%".
QString cpuPercentText(double percent, const QLocale& locale = QLocale());

// "59s" below a minute (at least "1s"), else "2m 5s"; whole seconds, the fraction dropped.
QString observedDurationText(double seconds);

// Memory as people read it: the byte-count text in file style.
QString performanceMemoryText(qint64 bytes);

// A review row's "512 MB · 12% CPU".
QString performanceReviewDetail(const PerformanceAppObservation& application, const QLocale& locale = QLocale());

// The boost card's line under its title for `selectedCount` ticked apps.
QString performanceBoostSelectionSummary(qsizetype selectedCount);

// "Healthy", "Elevated" or "Critical".
QString performanceMemoryPressureWord(MemoryPressureLevel level);

// The result's headline: better health after than before gets the breathing-room title.
QString performanceResultTitle(const PerformanceBoostResult& result);
// CPU down by at least 5 points, or less memory pressure, reads as improved.
QString performanceResultSubtitle(const PerformanceBoostResult& result);

// "A", "A and B", "A, B and C".
QString performanceClosedNames(const QList<PerformanceAppObservation>& applications);
// What the change card says about the closed apps and their memory, or that none closed.
QString performanceClosedSentence(const QList<PerformanceAppObservation>& applications);
// Only when available memory grew by at least one byte.
std::optional<QString> performanceMemorySentence(const PerformanceBoostResult& result);

} // namespace corvane
