/*
 * Blends the evidence gathered so far with a fresh sample, so processor shares settle over time
 * instead of jumping with each measurement. The machine and each app go through the same two
 * helpers, one splitting the observed time into weights and one averaging with them, but with
 * their own durations. The apps are then sorted again because averaging can change which one is
 * busiest.
 */
#include "tools/performance/PerformanceEvidence.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

namespace {

struct EvidenceWeights {
    double duration = 0; // the merged observation time
    double latest = 0;
    double previous = 0;
};

EvidenceWeights evidenceWeights(double previousDuration, double latestDuration)
{
    EvidenceWeights weights;
    // With 300 s of evidence and a 4 s sample, duration is 300, latest 4 and previous 296; with 6
    // s and 4 s they are 10, 4 and 6.
    weights.duration = std::min(latestDuration + std::min(previousDuration, performanceEvidenceLimitSeconds),
                                performanceEvidenceLimitSeconds);
    weights.latest = std::min(weights.duration, latestDuration);
    weights.previous = std::max(weights.duration - weights.latest, 0.0);
    return weights;
}

// A share that is not a number sorts last, so the order stays a strict one.
double evidenceSortKey(double share)
{
    return std::isnan(share) ? -std::numeric_limits<double>::infinity() : share;
}

double evidenceAverage(const EvidenceWeights& weights, double previousShare, double latestShare)
{
    // Negated so that a NaN duration, like zero, takes the new share instead of dividing by it.
    if (!(weights.duration > 0))
        return latestShare;
    return (weights.latest * latestShare + weights.previous * previousShare) / weights.duration;
}

} // namespace

PerformanceSnapshot mergeEvidence(const PerformanceSnapshot& previous, const PerformanceSnapshot& latest)
{
    PerformanceSnapshot merged = latest;
    const EvidenceWeights machine = evidenceWeights(previous.observedDuration, latest.observedDuration);
    merged.observedDuration = machine.duration;
    merged.averageCPUPercent = evidenceAverage(machine, previous.averageCPUPercent, latest.averageCPUPercent);

    // Points into previous, which outlives the map; a repeated identifier keeps its last entry.
    QHash<qint32, const PerformanceAppObservation*> earlier;
    for (const PerformanceAppObservation& app : previous.applications)
        earlier.insert(app.processIdentifier, &app);
    for (PerformanceAppObservation& app : merged.applications) {
        const PerformanceAppObservation* before = earlier.value(app.processIdentifier);
        // An app first seen now keeps its own share and duration.
        if (!before)
            continue;
        const EvidenceWeights weights = evidenceWeights(before->observedDuration, app.observedDuration);
        app.averageCPUPercent = evidenceAverage(weights, before->averageCPUPercent, app.averageCPUPercent);
        app.observedDuration = weights.duration;
    }
    std::stable_sort(merged.applications.begin(), merged.applications.end(),
                     [](const PerformanceAppObservation& left, const PerformanceAppObservation& right) {
                         return evidenceSortKey(left.averageCPUPercent) > evidenceSortKey(right.averageCPUPercent);
                     });
    return merged;
}

} // namespace corvane
