#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// How one fix ended, with the line the screens show for it.
struct TuneUpOutcome {
    enum class Kind { done, skipped, failed };
    Kind kind = Kind::done;
    QString text; // for a failure, the error's description

    bool operator==(const TuneUpOutcome&) const = default;
};

// What was measured around one fix; each figure absent when not measured.
struct TuneUpMeasure {
    std::optional<double> runningFor; // seconds the restarted process had run
    std::optional<qint64> memoryBefore;
    std::optional<qint64> memoryAfter;
    std::optional<qint64> cacheBefore;
    std::optional<qint64> cacheAfter;

    bool operator==(const TuneUpMeasure&) const = default;
};

// What the executor answers for one fix; it never fails otherwise.
struct TuneUpRun {
    TuneUpOutcome outcome;
    TuneUpMeasure measure;

    bool operator==(const TuneUpRun&) const = default;
};

// What the model keeps for one finished fix.
struct TuneUpResult {
    TuneUpOutcome outcome;
    double seconds = 0; // wall-clock time the fix took
    TuneUpMeasure measure;

    bool operator==(const TuneUpResult&) const = default;
};

} // namespace corvane
