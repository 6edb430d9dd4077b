#pragma once

#include "tools/performance/PerformanceSnapshot.h"

namespace corvane {

// The longest observation the evidence averages over, in seconds: past it, a new sample of w
// seconds weighs w/300 and the earlier evidence the rest.
inline constexpr double performanceEvidenceLimitSeconds = 300;

// Joins the published evidence with a new sample: the machine's and each app's processor share
// become averages weighted by their observed time, capped at five minutes. The apps are exactly
// the new sample's, matched to earlier ones by process identifier, busiest first with ties in
// the sample's order; every reading other than the processor's is the new sample's.
PerformanceSnapshot mergeEvidence(const PerformanceSnapshot& previous, const PerformanceSnapshot& latest);

} // namespace corvane
