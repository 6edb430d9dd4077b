#pragma once

#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpResult.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace corvane {

class TuneUpModel;

// One before/after card of the done page.
struct TuneUpBeforeAfter {
    QString id; // "memory", "age" or "cache"
    QString title;
    QString before;
    QString after;
    std::optional<QString> good; // a gain, drawn in green
    QString detail; // follows the gain; may be empty

    bool operator==(const TuneUpBeforeAfter&) const = default;
};

// Every word of the Tune-up done page, as the last tune-up stands: the note on the gauge, the
// verdict, the summary line, what the restarts and the preview reset measurably changed, and
// the sticky note for the fixes whose effect shows only later. The page only draws them.
struct TuneUpDoneTexts {
    QString note; // "2 fixes done", "1 didn’t work", "nothing ran"
    QString headline; // "All tuned."
    QString summary; // "2 fixes done · took 3 seconds"
    QList<TuneUpBeforeAfter> beforeAfterRows; // at most three
    std::optional<QString> stickyNote;
    bool needsAttention = false; // some fix failed
    bool hasDoneFix = false; // the ripple plays only then

    bool operator==(const TuneUpDoneTexts&) const = default;

    static TuneUpDoneTexts of(const TuneUpModel& model);
    // The same from the run itself: its queue, the results of the fixes that finished and the
    // seconds it took.
    static TuneUpDoneTexts of(const QList<TuneUpFix>& queue, const QHash<TuneUpFix, TuneUpResult>& results,
                              double runSeconds);

    // "took 1 second", "took 59 seconds", "took about 3 minutes".
    static QString tookPhrase(double runSeconds);
};

} // namespace corvane
