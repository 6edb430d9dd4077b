#pragma once

#include <QList>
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

QString toString(TuneUpOutcome::Kind kind); // "done", "skipped", "failed"

// One look at the running processes of one name.
struct TuneUpProcessSnapshot {
    qint64 memory = 0; // their resident bytes together
    double runningFor = 0; // seconds since the oldest of them started

    bool operator==(const TuneUpProcessSnapshot&) const = default;
};

// What was measured around one fix; each figure absent when not measured.
struct TuneUpMeasure {
    std::optional<double> runningFor; // seconds the restarted process had run
    std::optional<qint64> memoryBefore;
    std::optional<qint64> memoryAfter;
    std::optional<qint64> cacheBefore;
    std::optional<qint64> cacheAfter;

    bool operator==(const TuneUpMeasure&) const = default;

    // Around a restart: the longest running time before, and the memory before and after
    // only when both looks found as many processes.
    static TuneUpMeasure processes(const QList<TuneUpProcessSnapshot>& before,
                                   const QList<TuneUpProcessSnapshot>& after);
    // How long a process had been running: "under a minute", "5 minutes", "2 hours", "3 days".
    static QString runningForPhrase(double seconds);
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

    // How long a fix or a run took: "3.4 s", "43 s", "1:05".
    static QString durationText(double seconds);
};

} // namespace corvane
