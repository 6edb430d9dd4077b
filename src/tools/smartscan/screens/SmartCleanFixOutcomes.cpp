/*
 * Translates the tune-up model's results into the clean's own outcome type, one entry for each
 * planned fix.
 */
#include "tools/smartscan/screens/SmartCleanFixOutcomes.h"

#include "tools/tuneup/TuneUpModel.h"

namespace corvane {

QList<SmartCleanFixOutcome> smartCleanFixOutcomes(const QList<TuneUpFix>& planned, const TuneUpModel& tuneUp)
{
    QList<SmartCleanFixOutcome> outcomes;
    for (const TuneUpFix fix : planned) {
        SmartCleanFixOutcome outcome;
        outcome.title = title(fix);
        const auto result = tuneUp.results().constFind(fix);
        // A result counts only while its fix is in the queue too, so one that lies outside the
        // last run is not reported as part of it. A fix that fails this test is still appended,
        // with its title and the outcome's default values.
        if (tuneUp.queue().contains(fix) && result != tuneUp.results().cend()) {
            outcome.text = result->outcome.text;
            switch (result->outcome.kind) {
            case TuneUpOutcome::Kind::done:
                outcome.kind = SmartCleanFixOutcome::Kind::done;
                break;
            case TuneUpOutcome::Kind::skipped:
                outcome.kind = SmartCleanFixOutcome::Kind::skipped;
                break;
            case TuneUpOutcome::Kind::failed:
                outcome.kind = SmartCleanFixOutcome::Kind::failed;
                break;
            }
        }
        outcomes.append(outcome);
    }
    return outcomes;
}

} // namespace corvane
