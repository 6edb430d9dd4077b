#pragma once

#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpResult.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

class TuneUpModel;

// What a row's time column holds.
enum class TuneUpTimeColumn {
    empty,
    timer, // the time since the fix started, ticking
    runNow, // the link that runs the fix again
    text, // the time the fix took, or a dash
};

// One line of the list of a tune-up's fixes, on the running page and on the done page: the
// mark, the title, a status line and the time column, as the model stands.
struct TuneUpQueueRow {
    TuneUpFix fix = TuneUpFix::dock;
    QString title;
    std::optional<TuneUpOutcome::Kind> outcome; // absent while the fix has no result
    bool isNow = false; // the fix running now
    bool dimmed = false; // still waiting on the running page
    QString status;
    QString help; // the whole outcome message, for a status line that is cut short
    TuneUpTimeColumn time = TuneUpTimeColumn::empty;
    QString timeText; // for TuneUpTimeColumn::text
    bool landed = false; // done: its row flashes on the running page

    bool operator==(const TuneUpQueueRow&) const = default;

    // `showsNotRun` on the done page: a fix without a result says so and offers to run.
    // `ranAgain`: the result came from "Run now", and the status says it is fresh.
    static TuneUpQueueRow of(TuneUpFix fix, const TuneUpResult* result, std::optional<TuneUpFix> current,
                             bool currentStartKnown, bool showsNotRun, bool ranAgain = false);
    // The rows of the model's queue, in queue order.
    static QList<TuneUpQueueRow> of(const TuneUpModel& model, bool showsNotRun);
};

// What a fix's row says while the fix runs: "Restarting…", "Flushing…".
QString workingPhrase(TuneUpFix fix);

// The running time of a fix, in whole seconds cut toward zero (below 0 counts as 0): "0:07",
// "1:42".
QString elapsedClockText(double seconds);

} // namespace corvane
