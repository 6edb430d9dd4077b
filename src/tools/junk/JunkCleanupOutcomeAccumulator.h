#pragma once

#include "tools/junk/IndexedJunkCleanupOutcome.h"
#include "tools/junk/JunkCleanupProgress.h"

#include <QHash>
#include <QList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace corvane {

class SerialQueue;

// Where every road of one clean reports its outcomes: keeps the first outcome per position,
// sums the bytes actually deleted, and turns the outcomes into progress. Progress reaches the
// callback on a thread of its own, one call at a time, and never holds up the roads: while the
// callback is busy, newer values replace the ones not yet delivered. Any thread may record.
class JunkCleanupOutcomeAccumulator {
public:
    using ProgressHandler = std::function<void(const JunkCleanupProgress&)>;

    JunkCleanupOutcomeAccumulator(qint64 totalItemCount, ProgressHandler progress);
    // Waits for a delivery in flight.
    virtual ~JunkCleanupOutcomeAccumulator();

    JunkCleanupOutcomeAccumulator(const JunkCleanupOutcomeAccumulator&) = delete;
    JunkCleanupOutcomeAccumulator& operator=(const JunkCleanupOutcomeAccumulator&) = delete;

    // Stores the batch's outcomes whose position has none yet, and publishes a progress value
    // named after the last outcome newly stored (the batch's last when none was). An empty
    // batch changes nothing.
    virtual void record(const QList<IndexedJunkCleanupOutcome>& batch);
    // Returns once every pending progress value has been delivered; call after the last record.
    void finish();

    qint64 totalItemCount() const { return totalItemCount_; }
    QHash<qsizetype, JunkCleanupOutcome> outcomesByIndex() const;
    qint64 deletedBytes() const;

private:
    void deliverLatest();

    const qint64 totalItemCount_;
    const ProgressHandler progress_;
    mutable std::mutex mutex_;
    QHash<qsizetype, JunkCleanupOutcome> outcomesByIndex_;
    qint64 deletedBytes_ = 0;
    std::optional<JunkCleanupProgress> latest_;
    bool delivering_ = false;
    // Last, so that it is gone (its delivery finished) before the state above.
    std::unique_ptr<SerialQueue> delivery_;
};

} // namespace corvane
