/*
 * Words the just-now card from the shown fix and its result, with a "Starting" text until there is
 * one. The outcome picks the tone and headline, and only a done fix gets the split phrase and
 * possibly an age note.
 */
#include "tools/tuneup/TuneUpJustNowTexts.h"

namespace corvane {

namespace {

// A part restarted after running this long gets a note saying how long.
constexpr double kAgeNoteSeconds = 600;

} // namespace

TuneUpJustNowTexts TuneUpJustNowTexts::of(std::optional<TuneUpFix> shown, const QHash<TuneUpFix, TuneUpResult>& results)
{
    TuneUpJustNowTexts texts;
    // No fix shown and a fix without a result both end up as cend, so one test covers them; past
    // it, `shown` is known to hold a value.
    const auto found = shown ? results.constFind(*shown) : results.cend();
    if (found == results.cend()) {
        texts.caption = QStringLiteral("Starting");
        texts.headline = QStringLiteral("Getting the first fix going\u2026");
        return texts;
    }

    const TuneUpFix fix = *shown;
    const TuneUpResult& result = *found;
    texts.outcome = result.outcome.kind;
    texts.caption = QStringLiteral("Just now");
    texts.time = TuneUpResult::durationText(result.seconds);
    switch (result.outcome.kind) {
    case TuneUpOutcome::Kind::done: {
        const TuneUpDonePhrase phrase = donePhrase(fix);
        texts.tone = TuneUpJustNowTone::done;
        texts.subject = phrase.subject;
        texts.predicate = phrase.predicate;
        texts.headline = phrase.subject + phrase.predicate + QStringLiteral(".");
        // Exactly 600 seconds already earns the note; 599 does not, nor does a missing running
        // time.
        if (result.measure.runningFor && *result.measure.runningFor >= kAgeNoteSeconds) {
            texts.ageNote =
                QStringLiteral("it had been running ") + TuneUpMeasure::runningForPhrase(*result.measure.runningFor);
        }
        break;
    }
    case TuneUpOutcome::Kind::skipped:
        texts.tone = TuneUpJustNowTone::skipped;
        texts.headline = title(fix) + QStringLiteral(": skipped.");
        break;
    case TuneUpOutcome::Kind::failed:
        texts.tone = TuneUpJustNowTone::failed;
        texts.headline = title(fix) + QStringLiteral(" didn\u2019t work.");
        break;
    }
    return texts;
}

} // namespace corvane
