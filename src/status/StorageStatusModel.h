#pragma once

#include "status/CleanupResultNotice.h"
#include "status/MemoryAnalysisState.h"
#include "status/MemoryReadings.h"
#include "status/MenuBarActivityStatus.h"
#include "status/StorageCapacitySnapshot.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QThreadPool;

namespace corvane {

class Clock;
class SerialQueue;
class StorageStatusReader;

// How full the machine is: free space of the home volume, memory, the applications using the
// most memory, and the banner shown after a cleanup. One per application, GUI thread. Readings
// are taken off the GUI thread and each one is published only when it changed.
class StorageStatusModel : public QObject {
    Q_OBJECT
    // The latest good reading; hasSnapshot is false before the first one.
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY snapshotChanged)
    Q_PROPERTY(corvane::StorageCapacitySnapshot snapshot READ snapshotValue NOTIFY snapshotChanged)
    // The banner; hasCleanupNotice is false when none is shown.
    Q_PROPERTY(bool hasCleanupNotice READ hasCleanupNotice NOTIFY cleanupNoticeChanged)
    Q_PROPERTY(corvane::CleanupResultNotice cleanupNotice READ cleanupNoticeValue NOTIFY cleanupNoticeChanged)
    // The banner's line under its title; empty when none is shown.
    Q_PROPERTY(QString cleanupNoticeDetail READ cleanupNoticeDetail NOTIFY cleanupNoticeChanged)
    // What the banner says it cleared, as "70 MB"; empty when none is shown or it cleared nothing.
    Q_PROPERTY(QString cleanupNoticeCleared READ cleanupNoticeCleared NOTIFY cleanupNoticeChanged)

public:
    static constexpr std::chrono::seconds cleanupNoticeLifetime{10};

    // Reads this host with the system clock.
    explicit StorageStatusModel(QObject* parent = nullptr);
    // `clock` times the notice's dismissal and must outlive the model; readings run on `pool`
    // (the application's background pool when null).
    StorageStatusModel(StorageStatusReader reader, Clock& clock, QObject* parent = nullptr,
                       QThreadPool* pool = nullptr);
    ~StorageStatusModel() override;

    const std::optional<StorageCapacitySnapshot>& snapshot() const { return snapshot_; }
    const std::optional<MemoryUsageSnapshot>& memorySnapshot() const { return memorySnapshot_; }
    const QList<MemoryConsumer>& memoryConsumers() const { return memoryConsumers_; }
    const std::optional<CleanupResultNotice>& cleanupNotice() const { return cleanupNotice_; }
    const MemoryAnalysisState& memoryAnalysisState() const { return memoryAnalysisState_; }
    void setMemoryAnalysisState(const MemoryAnalysisState& state);
    qint64 knownRecoveryVaultBytes() const { return knownRecoveryVaultBytes_; }

    // Written by whoever watches the tools; changing it notifies nobody.
    const std::optional<MenuBarActivityStatus>& activity() const { return activity_; }
    void setActivity(std::optional<MenuBarActivityStatus> activity) { activity_ = std::move(activity); }

    // Takes new readings and publishes them; the future finishes once they are published, or
    // without publishing when the model went first. A given vault figure (raised to 0 when
    // negative) is kept for every later storage reading. Several refreshes may run at once; each
    // publishes when it finishes.
    QFuture<void> refresh(std::optional<qint64> recoveryVaultBytes = std::nullopt);
    Q_INVOKABLE void requestRefresh() { refresh(); }

    // Refreshes so the free space reflects the cleanup, then shows the notice for
    // cleanupNoticeLifetime after the latest call. Negative and absent figures show as 0: a tool
    // that moved its items to the Trash or the vault deleted nothing for good.
    QFuture<void> showCleanupNotice(const QString& title, qint64 itemCount,
                                    std::optional<qint64> permanentlyDeletedBytes = std::nullopt,
                                    std::optional<qint64> recoveryVaultBytes = std::nullopt, qint64 reclaimedBytes = 0);
    // Takes the banner away before its time, as its close button does.
    Q_INVOKABLE void dismissCleanupNotice();

    bool hasSnapshot() const { return snapshot_.has_value(); }
    StorageCapacitySnapshot snapshotValue() const { return snapshot_.value_or(StorageCapacitySnapshot()); }
    bool hasCleanupNotice() const { return cleanupNotice_.has_value(); }
    CleanupResultNotice cleanupNoticeValue() const { return cleanupNotice_.value_or(CleanupResultNotice()); }
    QString cleanupNoticeDetail() const;
    QString cleanupNoticeCleared() const;

Q_SIGNALS:
    void snapshotChanged();
    void memorySnapshotChanged();
    void memoryConsumersChanged();
    void cleanupNoticeChanged();
    void memoryAnalysisStateChanged();

private:
    struct Readings;
    void publish(const Readings& readings);
    // The refresh, running `published` on the GUI thread right after the readings are published.
    QFuture<void> refreshThen(std::optional<qint64> recoveryVaultBytes, std::function<void()> published);
    void setCleanupNotice(std::optional<CleanupResultNotice> notice);
    void scheduleDismissal();

    std::shared_ptr<const StorageStatusReader> reader_;
    QThreadPool* pool_ = nullptr;

    std::optional<StorageCapacitySnapshot> snapshot_;
    std::optional<MemoryUsageSnapshot> memorySnapshot_;
    QList<MemoryConsumer> memoryConsumers_;
    std::optional<CleanupResultNotice> cleanupNotice_;
    std::optional<MenuBarActivityStatus> activity_;
    MemoryAnalysisState memoryAnalysisState_;
    qint64 knownRecoveryVaultBytes_ = 0;

    std::stop_source dismissal_;
    // Last, so it goes first: its worker is joined while the model is still whole.
    std::unique_ptr<SerialQueue> dismissalQueue_;
};

} // namespace corvane
