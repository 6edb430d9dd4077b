#include "status/StorageStatusModel.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "status/CleanupNoticeDetail.h"
#include "status/StorageStatusReader.h"

#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>

namespace corvane {

struct StorageStatusModel::Readings {
    std::optional<StorageCapacitySnapshot> storage;
    std::optional<MemoryUsageSnapshot> memory;
    QList<MemoryConsumer> consumers;
};

namespace {

constexpr int memoryConsumerLimit = 3;

} // namespace

StorageStatusModel::StorageStatusModel(QObject* parent)
    : StorageStatusModel(StorageStatusReader(), Clock::system(), parent)
{
}

StorageStatusModel::StorageStatusModel(StorageStatusReader reader, Clock& clock, QObject* parent, QThreadPool* pool)
    : QObject(parent)
    , reader_(std::make_shared<const StorageStatusReader>(std::move(reader)))
    , pool_(pool ? pool : &backgroundPool())
    , dismissalQueue_(std::make_unique<SerialQueue>(QStringLiteral("StorageStatus"), &clock))
{
}

StorageStatusModel::~StorageStatusModel() = default;

void StorageStatusModel::setMemoryAnalysisState(const MemoryAnalysisState& state)
{
    if (memoryAnalysisState_ == state)
        return;
    memoryAnalysisState_ = state;
    Q_EMIT memoryAnalysisStateChanged();
}

QFuture<void> StorageStatusModel::refresh(std::optional<qint64> recoveryVaultBytes)
{
    return refreshThen(recoveryVaultBytes, {});
}

QFuture<void> StorageStatusModel::refreshThen(std::optional<qint64> recoveryVaultBytes, std::function<void()> published)
{
    if (recoveryVaultBytes)
        knownRecoveryVaultBytes_ = std::max<qint64>(*recoveryVaultBytes, 0);

    // Volume, memory and process queries may block; they never run on the GUI thread. Whether
    // the model is still there is asked on the GUI thread, which destroys it: a continuation
    // with the model as its context would abort in Qt 6.4 once the model is gone.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    pool_->start([reader = reader_, vaultBytes = knownRecoveryVaultBytes_, promise,
                  self = QPointer<StorageStatusModel>(this), published = std::move(published)] {
        auto readings = std::make_shared<const Readings>(Readings{
            reader->readStorageSnapshot(vaultBytes),
            reader->readMemorySnapshot(),
            reader->topMemoryConsumers(memoryConsumerLimit),
        });
        runOnGuiThread([self, readings, promise, published] {
            if (self) {
                self->publish(*readings);
                if (published)
                    published();
            }
            promise->finish();
        });
    });
    return done;
}

void StorageStatusModel::publish(const Readings& readings)
{
    // A failed storage reading keeps the last good one; a failed memory reading clears its own.
    if (readings.storage && readings.storage != snapshot_) {
        snapshot_ = readings.storage;
        Q_EMIT snapshotChanged();
    }
    if (readings.memory != memorySnapshot_) {
        memorySnapshot_ = readings.memory;
        Q_EMIT memorySnapshotChanged();
    }
    if (readings.consumers != memoryConsumers_) {
        memoryConsumers_ = readings.consumers;
        Q_EMIT memoryConsumersChanged();
    }
}

QFuture<void> StorageStatusModel::showCleanupNotice(const QString& title, qint64 itemCount,
                                                    std::optional<qint64> permanentlyDeletedBytes,
                                                    std::optional<qint64> recoveryVaultBytes, qint64 reclaimedBytes)
{
    return refreshThen(std::nullopt, [=, this] {
        CleanupResultNotice notice;
        notice.id = QUuid::createUuid();
        notice.title = title;
        notice.itemCount = std::max<qint64>(itemCount, 0);
        notice.permanentlyDeletedBytes = std::max<qint64>(permanentlyDeletedBytes.value_or(0), 0);
        notice.recoveryVaultBytes = std::max<qint64>(recoveryVaultBytes.value_or(0), 0);
        notice.availableBytes = snapshot_ ? snapshot_->availableBytes : 0;
        notice.reclaimedBytes = std::max(reclaimedBytes, notice.permanentlyDeletedBytes);
        setCleanupNotice(notice);
        scheduleDismissal();
    });
}

void StorageStatusModel::dismissCleanupNotice()
{
    dismissal_.request_stop();
    setCleanupNotice(std::nullopt);
}

QString StorageStatusModel::cleanupNoticeDetail() const
{
    return cleanupNotice_ ? corvane::cleanupNoticeDetail(*cleanupNotice_) : QString();
}

QString StorageStatusModel::cleanupNoticeCleared() const
{
    return cleanupNotice_ && cleanupNotice_->reclaimedBytes > 0 ? formatByteCount(cleanupNotice_->reclaimedBytes)
                                                                : QString();
}

void StorageStatusModel::setCleanupNotice(std::optional<CleanupResultNotice> notice)
{
    if (cleanupNotice_ == notice)
        return;
    cleanupNotice_ = std::move(notice);
    Q_EMIT cleanupNoticeChanged();
}

void StorageStatusModel::scheduleDismissal()
{
    dismissal_.request_stop();
    // The queue is joined in the destructor before the QObject goes, so `this` is alive whenever
    // the job runs; the clearing itself is dropped with the model if that is gone first.
    dismissal_ = dismissalQueue_->postAfter(cleanupNoticeLifetime, [this](std::stop_token stop) {
        if (stop.stop_requested())
            return;
        runOnGuiThread(this, [this, stop] {
            // A notice that came while this was on its way has its own dismissal.
            if (!stop.stop_requested())
                setCleanupNotice(std::nullopt);
        });
    });
}

} // namespace corvane
