#pragma once

#include "tools/performance/PerformanceHealth.h"
#include "tools/performance/PerformanceOpportunityKind.h"
#include "tools/performance/PerformanceThermalState.h"

#include <QList>
#include <QLocale>
#include <QString>

class QDateTime;

namespace corvane {

struct PerformanceOpportunity;
struct PerformanceSnapshot;

// The words and looks of the Performance page around its measurements: the health card, the
// metric tiles and the findings.

// The page's tints; each is the desk-tinted colour of its name, red the system's, ink the ink.
enum class PerformanceTint { green, blue, orange, red, ink };

// How the health card draws a grade: its tint, where the gauge's ring ends (of a full turn),
// its symbol, verdict and explanation.
struct PerformanceHealthLook {
    PerformanceTint tint = PerformanceTint::green;
    double endFraction = 1.0;
    QString symbol;
    QString verdict;
    QString explanation;
};
PerformanceHealthLook performanceHealthLook(PerformanceHealth health);

// One of the four metric tiles.
struct PerformanceMetricTile {
    QString title;
    QString symbol;
    QString value;
    PerformanceTint tint = PerformanceTint::ink;
    QString detail;

    bool operator==(const PerformanceMetricTile&) const = default;
};
// CPU Load, Memory, Thermal and Storage, in that order.
QList<PerformanceMetricTile> performanceMetricTiles(const PerformanceSnapshot& snapshot,
                                                    const QLocale& locale = QLocale());

// "Normal", "Warm", "Hot" or "Critical".
QString performanceThermalWord(PerformanceThermalState state);

// The short line under a finding's title.
QString performanceOpportunityHint(PerformanceOpportunityKind kind);
// "Nothing needs your attention" without findings, else "2 evidence-backed suggestions".
QString performanceOpportunityCountText(qsizetype count);

// What a finding's button does: tick its app for the boost, open the verified cleanup, or no
// button at all.
enum class PerformanceOpportunityAction { none, select, reviewCleanup };
PerformanceOpportunityAction performanceOpportunityAction(const PerformanceOpportunity& opportunity);

// Time since `since` in the short form the desktop's clocks use, the largest unit and the next
// one when it is not zero: "0 sec", "12 sec", "1 min, 4 sec", "2 hr", "3 days, 1 hr". A `since`
// later than `now` reads as no time.
QString shortElapsedTimeText(const QDateTime& since, const QDateTime& now);
// "Updated 12 sec ago".
QString performanceUpdatedText(const QDateTime& capturedAt, const QDateTime& now);

} // namespace corvane
