/*
 * Collects outcomes from several threads under one mutex and passes progress on through a serial
 * queue. Recording overwrites a single pending value and posts a delivery only when none is under
 * way; that delivery loops until no value is pending. The owner records, calls finish, then reads
 * the results.
 */
#include "tools/junk/JunkCleanupOutcomeAccumulator.h"

#include "platform/concurrency/SerialQueue.h"
#include "platform/foundation/SaturatingSum.h"

namespace corvane {

JunkCleanupOutcomeAccumulator::JunkCleanupOutcomeAccumulator(qint64 totalItemCount, ProgressHandler progress)
    : totalItemCount_(totalItemCount)
    , progress_(std::move(progress))
{
    outcomesByIndex_.reserve(totalItemCount);
    // Without a handler there is no queue, and finish returns at once.
    if (progress_)
        delivery_ = std::make_unique<SerialQueue>(QStringLiteral("junk progress"));
}

// Defined here because destroying the queue needs the complete SerialQueue type, which the header
// only declares.
JunkCleanupOutcomeAccumulator::~JunkCleanupOutcomeAccumulator() = default;

void JunkCleanupOutcomeAccumulator::record(const QList<IndexedJunkCleanupOutcome>& batch)
{
    if (batch.isEmpty())
        return;
    bool startsDelivery = false;
    {
        std::lock_guard lock(mutex_);
        const QString* name = &batch.constLast().itemName;
        for (const IndexedJunkCleanupOutcome& element : batch) {
            // A repeated position adds neither bytes nor a count, so deletedBytes_ stays in step
            // with the stored outcomes.
            if (outcomesByIndex_.contains(element.originalIndex))
                continue; // the first outcome for a position stands
            outcomesByIndex_.insert(element.originalIndex, element.outcome);
            if (element.outcome.disposition == JunkCleanupOutcomeDisposition::deleted)
                deletedBytes_ = saturatingAdd(deletedBytes_, element.outcome.bytes);
            name = &element.itemName;
        }
        latest_ = JunkCleanupProgress{outcomesByIndex_.size(), totalItemCount_, *name, deletedBytes_};
        if (delivery_ && !delivering_) {
            delivering_ = true;
            startsDelivery = true;
        }
    }
    if (startsDelivery)
        delivery_->post([this] { deliverLatest(); });
}

void JunkCleanupOutcomeAccumulator::deliverLatest()
{
    for (;;) {
        JunkCleanupProgress value;
        {
            std::lock_guard lock(mutex_);
            // The flag is cleared under the same lock that finds nothing pending. A record
            // therefore either leaves its value before this check or sees the flag down and posts
            // a new delivery; no value is stranded.
            if (!latest_) {
                delivering_ = false;
                return;
            }
            value = std::move(*latest_);
            latest_.reset();
        }
        // Called with the lock released, so a slow handler does not block record.
        progress_(value);
    }
}

void JunkCleanupOutcomeAccumulator::finish()
{
    if (!delivery_)
        return;
    {
        std::lock_guard lock(mutex_);
        if (latest_ && !delivering_) {
            delivering_ = true;
            delivery_->post([this] { deliverLatest(); });
        }
    }
    delivery_->drain();
}

QHash<qsizetype, JunkCleanupOutcome> JunkCleanupOutcomeAccumulator::outcomesByIndex() const
{
    std::lock_guard lock(mutex_);
    return outcomesByIndex_;
}

qint64 JunkCleanupOutcomeAccumulator::deletedBytes() const
{
    std::lock_guard lock(mutex_);
    return deletedBytes_;
}

} // namespace corvane
