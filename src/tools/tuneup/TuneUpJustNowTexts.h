#pragma once

#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpResult.h"

#include <QHash>
#include <QString>

#include <optional>

namespace corvane {

// The ink of the just-now card's headline.
enum class TuneUpJustNowTone {
    waiting, // grey: no fix has landed yet
    done, // the default ink, its predicate in the display face
    skipped,
    failed,
};

// What the running page's just-now card says of the fix it shows: "The Dock is back." with the
// time the fix took and, for a part that had run a long while, how long.
struct TuneUpJustNowTexts {
    std::optional<TuneUpOutcome::Kind> outcome; // absent: the mark turns
    QString caption; // "Just now" or "Starting"
    TuneUpJustNowTone tone = TuneUpJustNowTone::waiting;
    QString headline; // the whole line
    // A done fix's line in its two pieces, the predicate drawn apart; the line ends with ".".
    QString subject;
    QString predicate;
    QString time; // empty before a result
    QString ageNote; // "it had been running 10 minutes", or empty

    bool operator==(const TuneUpJustNowTexts&) const = default;

    static TuneUpJustNowTexts of(std::optional<TuneUpFix> shown, const QHash<TuneUpFix, TuneUpResult>& results);
};

} // namespace corvane
