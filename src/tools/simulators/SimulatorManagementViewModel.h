#pragma once

#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/simulators/SimulatorDeletionReceipt.h"
#include "tools/simulators/SimulatorInventory.h"
#include "tools/simulators/SimulatorInventoryService.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <stop_token>

namespace corvane {

class Clock;

// Simulator management for the screens: loads the devices, runtimes and runtime images through
// the inventory service, splits the devices by their last use, and deletes one device or one
// runtime image while publishing what runs, what failed and a receipt of each deleted device.
// The tool runs on worker threads; everything here lives on the GUI thread.
class SimulatorManagementViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    // Empty when there is none.
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)
    Q_PROPERTY(QString deletingRuntimeImageID READ deletingRuntimeImageIDText NOTIFY deletingRuntimeImageIDChanged)
    Q_PROPERTY(QString runtimeImageError READ runtimeImageErrorText NOTIFY runtimeImageErrorChanged)
    Q_PROPERTY(QString deletingSimulatorName READ deletingSimulatorNameText NOTIFY deletingSimulatorNameChanged)
    Q_PROPERTY(int simulatorCount READ simulatorCount NOTIFY simulatorsChanged)

public:
    // Devices last used this long ago or longer count as old.
    static constexpr qint64 oldAfterSeconds = 7'776'000; // 90 days

    // `clock` must outlive the view model; it dates receipts and places the 90-day cutoff.
    explicit SimulatorManagementViewModel(SimulatorInventoryService service, const Clock& clock,
                                          QObject* parent = nullptr);
    // Running commands are stopped; nothing of them is published afterwards.
    ~SimulatorManagementViewModel() override;

    const QList<DeveloperSimulator>& simulators() const { return simulators_; }
    const QList<DeveloperSimulatorRuntime>& runtimes() const { return runtimes_; }
    const QList<SimulatorRuntimeImage>& runtimeImages() const { return runtimeImages_; }
    const std::optional<QString>& deletingRuntimeImageID() const { return deletingRuntimeImageID_; }
    const std::optional<QString>& runtimeImageError() const { return runtimeImageError_; }
    bool isLoading() const { return isLoading_; }
    const QSet<QUuid>& deletingIdentifiers() const { return deletingIdentifiers_; }
    const QHash<QUuid, QString>& deletionErrors() const { return deletionErrors_; }
    const std::optional<SimulatorDeletionReceipt>& latestDeletionReceipt() const { return latestDeletionReceipt_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }

    // Derived on every read, each in the order of the list it comes from.
    QList<DeveloperSimulator> unavailableSimulators() const;
    QList<DeveloperSimulator> oldSimulators() const;
    QList<DeveloperSimulator> activeSimulators() const;
    // The first listed device being deleted.
    std::optional<QString> deletingSimulatorName() const;
    // Deletable, used by no device and at least one byte large.
    QList<SimulatorRuntimeImage> removableRuntimeImages() const;

    QString errorMessageText() const { return errorMessage_.value_or(QString()); }
    QString deletingRuntimeImageIDText() const { return deletingRuntimeImageID_.value_or(QString()); }
    QString runtimeImageErrorText() const { return runtimeImageError_.value_or(QString()); }
    QString deletingSimulatorNameText() const { return deletingSimulatorName().value_or(QString()); }
    int simulatorCount() const { return static_cast<int>(simulators_.size()); }

    // Each finishes once its outcome is published, or at once when it does nothing. A load
    // while one runs does nothing; so does deleting a booted device or one already being
    // deleted, and deleting a runtime image while another is being deleted.
    QFuture<void> load();
    QFuture<void> deleteSimulator(const DeveloperSimulator& simulator);
    QFuture<void> deleteRuntimeImage(const SimulatorRuntimeImage& image);

    // The result banner was closed.
    void clearLatestDeletionReceipt();

Q_SIGNALS:
    void simulatorsChanged();
    void runtimesChanged();
    void runtimeImagesChanged();
    void deletingRuntimeImageIDChanged();
    void runtimeImageErrorChanged();
    void isLoadingChanged();
    void deletingIdentifiersChanged();
    void deletionErrorsChanged();
    void latestDeletionReceiptChanged();
    void errorMessageChanged();
    void deletingSimulatorNameChanged();
    // After a device's deletion: its data folder, when the tool truly took it off the disk.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    // The run of `work` with `stop`: its value, or failed with the sentence of what it threw.
    template <typename T>
    static ToolRunEnd<T> attempt(const std::function<T(std::stop_token)>& work, std::stop_token stop);
    // Runs `work` on a worker thread, then `done` with its end on the GUI thread while this view
    // model exists; the future finishes after that. For the device deletions, several of which
    // may run at once, which a ToolRunLifecycle's one run at a time would not allow.
    template <typename T>
    QFuture<void> inBackground(std::function<T(std::stop_token)> work, std::function<void(ToolRunEnd<T>)> done);

    void setSimulators(QList<DeveloperSimulator> simulators);
    void setRuntimes(QList<DeveloperSimulatorRuntime> runtimes);
    void setRuntimeImages(QList<SimulatorRuntimeImage> images);
    void setDeletingRuntimeImageID(std::optional<QString> id);
    void setRuntimeImageError(std::optional<QString> error);
    void setLoading(bool loading);
    void setDeleting(const QUuid& id, bool deleting);
    void setDeletionError(const QUuid& id, std::optional<QString> error);
    void setLatestDeletionReceipt(std::optional<SimulatorDeletionReceipt> receipt);
    void setErrorMessage(std::optional<QString> message);
    // Runs `change`, then tells of a new deletingSimulatorName when it moved.
    void keepingDeletingNameCurrent(const std::function<void()>& change);

    SimulatorInventoryService service_;
    const Clock& clock_;
    std::stop_source stop_;

    QList<DeveloperSimulator> simulators_;
    QList<DeveloperSimulatorRuntime> runtimes_;
    QList<SimulatorRuntimeImage> runtimeImages_;
    std::optional<QString> deletingRuntimeImageID_;
    std::optional<QString> runtimeImageError_;
    bool isLoading_ = false;
    QSet<QUuid> deletingIdentifiers_;
    QHash<QUuid, QString> deletionErrors_;
    std::optional<SimulatorDeletionReceipt> latestDeletionReceipt_;
    std::optional<QString> errorMessage_;
    ToolRunLifecycle loads_;
    ToolRunLifecycle runtimeImageDeletions_;
};

} // namespace corvane
