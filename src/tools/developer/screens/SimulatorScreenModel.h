#pragma once

#include "tools/simulators/SimulatorManagementViewModel.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <optional>

class QAbstractItemModel;

namespace corvane {

class ValueRowsModel;
struct DeveloperSimulator;
struct SimulatorRuntimeImage;

// The simulator screen and the page's runtime and simulator sections over the one simulator
// view model: which state shows, the rows of runtimes, device groups and removable runtime
// images, the receipt line, and the permanent-delete confirmation of one device. GUI thread.
class SimulatorScreenModel : public QObject {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(SimulatorManagementViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool hasDevices READ hasDevices NOTIFY changed)
    Q_PROPERTY(int runtimeCount READ runtimeCount NOTIFY changed)
    Q_PROPERTY(int simulatorCount READ simulatorCount NOTIFY changed)
    Q_PROPERTY(bool hasReceipt READ hasReceipt NOTIFY changed)
    Q_PROPERTY(QString receiptLine READ receiptLine NOTIFY changed)
    // RuntimeRole per runtime; DeviceRole per device of each group.
    Q_PROPERTY(QAbstractItemModel* runtimes READ runtimes CONSTANT)
    Q_PROPERTY(QAbstractItemModel* unavailableDevices READ unavailableDevices CONSTANT)
    Q_PROPERTY(QAbstractItemModel* oldDevices READ oldDevices CONSTANT)
    Q_PROPERTY(QAbstractItemModel* activeDevices READ activeDevices CONSTANT)
    // ImageRole per removable runtime image, with its header's figures.
    Q_PROPERTY(QAbstractItemModel* removableImages READ removableImages CONSTANT)
    Q_PROPERTY(QString removableTotalText READ removableTotalText NOTIFY changed)
    Q_PROPERTY(QString removableCountText READ removableCountText NOTIFY changed)
    Q_PROPERTY(bool isRemovingRuntime READ isRemovingRuntime NOTIFY changed)
    Q_PROPERTY(QString deviceCountWord READ deviceCountWord NOTIFY changed)
    Q_PROPERTY(LFRemovePresentation* removal READ removal CONSTANT)

public:
    enum class State { Loading, Failed, List, Empty };
    Q_ENUM(State)
    enum class RuntimeRole { runtimeId = Qt::UserRole + 1, name, versionText, available };
    Q_ENUM(RuntimeRole)
    enum class DeviceRole {
        deviceId = Qt::UserRole + 1,
        name,
        detailText,
        lastChangedText,
        sizeText,
        booted,
        deleting,
        errorText,
    };
    Q_ENUM(DeviceRole)
    enum class ImageRole { imageId = Qt::UserRole + 1, name, sizeText, removing };
    Q_ENUM(ImageRole)

    explicit SimulatorScreenModel(QObject* parent = nullptr);
    ~SimulatorScreenModel() override;

    SimulatorManagementViewModel* viewModel() const { return viewModel_; }
    void setViewModel(SimulatorManagementViewModel* viewModel);

    State state() const;
    bool isLoading() const;
    QString errorMessage() const;
    bool hasDevices() const;
    int runtimeCount() const;
    int simulatorCount() const;
    bool hasReceipt() const;
    // Name, runtime and, when known, the size, joined by " · ".
    QString receiptLine() const;
    QAbstractItemModel* runtimes() const;
    QAbstractItemModel* unavailableDevices() const;
    QAbstractItemModel* oldDevices() const;
    QAbstractItemModel* activeDevices() const;
    QAbstractItemModel* removableImages() const;
    QString removableTotalText() const;
    // "1 runtime", "2 runtimes".
    QString removableCountText() const;
    bool isRemovingRuntime() const;
    // "device" for one simulator, else "devices".
    QString deviceCountWord() const;
    LFRemovePresentation* removal() const { return removal_; }
    // The device whose deletion waits for the confirmation.
    const std::optional<QUuid>& pendingDeletion() const { return pendingDeletion_; }

    // The screen showed: loads when no device is listed yet.
    Q_INVOKABLE void appear();
    // Refresh and the error panel's Try Again.
    Q_INVOKABLE void reload();
    // Delete on a row: asks first, for good, in the remove dialog.
    Q_INVOKABLE void requestDeletion(const QString& deviceId);
    // Retry under a failed row: deletes again without asking.
    Q_INVOKABLE void retryDeletion(const QString& deviceId);
    Q_INVOKABLE void dismissReceipt();

    // The image of that id among the removable ones.
    std::optional<SimulatorRuntimeImage> removableImage(const QString& imageId) const;

Q_SIGNALS:
    void viewModelChanged();
    void changed();

private:
    void refresh();
    std::optional<DeveloperSimulator> device(const QUuid& id) const;

    QPointer<SimulatorManagementViewModel> viewModel_;
    QMetaObject::Connection connections_[10];
    ValueRowsModel* runtimes_;
    ValueRowsModel* unavailable_;
    ValueRowsModel* old_;
    ValueRowsModel* active_;
    ValueRowsModel* images_;
    LFRemovePresentation* removal_;
    std::optional<QUuid> pendingDeletion_;
};

} // namespace corvane
