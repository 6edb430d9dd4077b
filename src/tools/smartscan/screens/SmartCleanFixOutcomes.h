#pragma once

#include "tools/smartscan/SmartCleanFixOutcome.h"
#include "tools/tuneup/TuneUpFix.h"

#include <QList>

namespace corvane {

class TuneUpModel;

// What each fix a clean planned came to, in the planned order, from the tune-up model's last run:
// a fix that run did not hold, or holds without a result, did not run.
QList<SmartCleanFixOutcome> smartCleanFixOutcomes(const QList<TuneUpFix>& planned, const TuneUpModel& tuneUp);

} // namespace corvane
