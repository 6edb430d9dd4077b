/*
 * Turns the state of one simulator view model into rows, texts and flags for the screen, and
 * passes the user's actions back to it. Each watched signal leads to refresh, which rebuilds the
 * five row models and emits changed; the texts and flags are worked out from the view model at
 * each read and not cached. Deleting a device goes through requestDeletion, the remove dialog and
 * a fresh lookup by id, with pendingDeletion_ linking the question to its answer. A null view
 * model is valid and reads as an empty screen.
 */
#include "tools/developer/screens/SimulatorScreenModel.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QLocale>

namespace corvane {

namespace {

// The values of a row stand in the order of DeviceRole, from deviceId to errorText, so a role
// added or moved there needs the same change here.
QList<ValueRowsModel::Row> deviceRows(const QList<DeveloperSimulator>& devices,
                                      const SimulatorManagementViewModel& viewModel)
{
    QList<ValueRowsModel::Row> rows;
    for (const DeveloperSimulator& device : devices) {
        // The time is made local before its date is taken, so an instant late in the evening UTC
        // can show as the next day further east. A device without a date gets an empty text.
        const QString lastChanged = device.lastUsedDate ? QStringLiteral("Last changed ")
                + QLocale().toString(device.lastUsedDate->toLocalTime().date(), QStringLiteral("MMM d, yyyy"))
                                                        : QString();
        rows.append({device.id.toString(QUuid::WithoutBraces), device.name,
                     device.runtimeName + QStringLiteral(" · ") + device.state, lastChanged,
                     device.allocatedSize ? formatByteCount(*device.allocatedSize) : QStringLiteral("Size unavailable"),
                     device.isBooted(), viewModel.deletingIdentifiers().contains(device.id),
                     viewModel.deletionErrors().value(device.id)});
    }
    return rows;
}

} // namespace

// The row models are made once and stay for the life of this object, which is what lets their
// properties be CONSTANT; refresh replaces the rows, not the models.
SimulatorScreenModel::SimulatorScreenModel(QObject* parent)
    : QObject(parent)
    , runtimes_(ValueRowsModel::forRoles<RuntimeRole>(this))
    , unavailable_(ValueRowsModel::forRoles<DeviceRole>(this))
    , old_(ValueRowsModel::forRoles<DeviceRole>(this))
    , active_(ValueRowsModel::forRoles<DeviceRole>(this))
    , images_(ValueRowsModel::forRoles<ImageRole>(this))
    , removal_(new LFRemovePresentation(this))
{
    // Every way out of the dialog forgets the device it asked about.
    connect(removal_, &LFRemovePresentation::presentedChanged, this, [this] {
        if (!removal_->isPresented())
            pendingDeletion_.reset();
    });
}

SimulatorScreenModel::~SimulatorScreenModel() = default;

// Moves the connections from the old view model to the new one. Nine change signals and destroyed
// fill the ten slots of connections_ exactly, so watching one more signal needs a larger array.
void SimulatorScreenModel::setViewModel(SimulatorManagementViewModel* viewModel)
{
    if (viewModel_ == viewModel)
        return;
    for (QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    viewModel_ = viewModel;
    if (viewModel_) {
        using VM = SimulatorManagementViewModel;
        const auto onChange = [this] { refresh(); };
        int index = 0;
        for (auto signal : {&VM::simulatorsChanged, &VM::runtimesChanged, &VM::runtimeImagesChanged,
                            &VM::deletingRuntimeImageIDChanged, &VM::isLoadingChanged, &VM::deletingIdentifiersChanged,
                            &VM::deletionErrorsChanged, &VM::latestDeletionReceiptChanged, &VM::errorMessageChanged})
            connections_[index++] = connect(viewModel_, signal, this, onChange);
        // QPointer is already null when destroyed is emitted, so this refresh takes the empty
        // branch and clears the rows.
        connections_[index++] = connect(viewModel_, &QObject::destroyed, this, [this] { refresh(); });
    }
    refresh();
    Q_EMIT viewModelChanged();
}

// The rows are set before changed goes out, so a binding that reads on that signal finds the
// models up to date.
void SimulatorScreenModel::refresh()
{
    if (!viewModel_) {
        for (ValueRowsModel* model : {runtimes_, unavailable_, old_, active_, images_})
            model->setRows({});
        Q_EMIT changed();
        return;
    }
    QList<ValueRowsModel::Row> runtimeRows;
    for (const DeveloperSimulatorRuntime& runtime : viewModel_->runtimes())
        runtimeRows.append(
            {runtime.id, runtime.name, QStringLiteral("Runtime ") + runtime.version, runtime.isAvailable});
    runtimes_->setRows(runtimeRows);
    unavailable_->setRows(deviceRows(viewModel_->unavailableSimulators(), *viewModel_));
    old_->setRows(deviceRows(viewModel_->oldSimulators(), *viewModel_));
    active_->setRows(deviceRows(viewModel_->activeSimulators(), *viewModel_));
    QList<ValueRowsModel::Row> imageRows;
    const QString removing = viewModel_->deletingRuntimeImageIDText();
    // An image counts as being removed only while a removal is running and its id matches; without
    // the has_value test the text of no removal would be compared too.
    for (const SimulatorRuntimeImage& image : viewModel_->removableRuntimeImages())
        imageRows.append({image.id, image.name, formatByteCount(image.sizeBytes),
                          viewModel_->deletingRuntimeImageID().has_value() && removing == image.id});
    images_->setRows(imageRows);
    Q_EMIT changed();
}

// The first state that holds wins. Loading hides the rest, and an error shows only when no device
// is listed, so a failed reload keeps the old list. No devices, no error and 2 runtimes give List.
SimulatorScreenModel::State SimulatorScreenModel::state() const
{
    if (isLoading())
        return State::Loading;
    if (viewModel_ && viewModel_->errorMessage() && viewModel_->simulators().isEmpty())
        return State::Failed;
    if (hasDevices() || runtimeCount() > 0)
        return State::List;
    return State::Empty;
}

bool SimulatorScreenModel::isLoading() const
{
    return viewModel_ && viewModel_->isLoading();
}

QString SimulatorScreenModel::errorMessage() const
{
    return viewModel_ ? viewModel_->errorMessageText() : QString();
}

bool SimulatorScreenModel::hasDevices() const
{
    return viewModel_ && !viewModel_->simulators().isEmpty();
}

int SimulatorScreenModel::runtimeCount() const
{
    return viewModel_ ? static_cast<int>(viewModel_->runtimes().size()) : 0;
}

int SimulatorScreenModel::simulatorCount() const
{
    return viewModel_ ? viewModel_->simulatorCount() : 0;
}

bool SimulatorScreenModel::hasReceipt() const
{
    return viewModel_ && viewModel_->latestDeletionReceipt().has_value();
}

QString SimulatorScreenModel::receiptLine() const
{
    if (!hasReceipt())
        return {};
    const SimulatorDeletionReceipt& receipt = *viewModel_->latestDeletionReceipt();
    QStringList parts{receipt.simulatorName, receipt.runtimeName};
    if (receipt.reclaimedBytes)
        parts << formatByteCount(*receipt.reclaimedBytes);
    return parts.join(QStringLiteral(" · "));
}

QAbstractItemModel* SimulatorScreenModel::runtimes() const
{
    return runtimes_;
}

QAbstractItemModel* SimulatorScreenModel::unavailableDevices() const
{
    return unavailable_;
}

QAbstractItemModel* SimulatorScreenModel::oldDevices() const
{
    return old_;
}

QAbstractItemModel* SimulatorScreenModel::activeDevices() const
{
    return active_;
}

QAbstractItemModel* SimulatorScreenModel::removableImages() const
{
    return images_;
}

QString SimulatorScreenModel::removableTotalText() const
{
    qint64 total = 0;
    if (viewModel_) {
        for (const SimulatorRuntimeImage& image : viewModel_->removableRuntimeImages())
            total += image.sizeBytes;
    }
    return formatByteCount(total);
}

QString SimulatorScreenModel::removableCountText() const
{
    const qsizetype count = viewModel_ ? viewModel_->removableRuntimeImages().size() : 0;
    return countedNoun(count, QStringLiteral("runtime"), QStringLiteral("runtimes"));
}

bool SimulatorScreenModel::isRemovingRuntime() const
{
    return viewModel_ && viewModel_->deletingRuntimeImageID().has_value();
}

QString SimulatorScreenModel::deviceCountWord() const
{
    return simulatorCount() == 1 ? QStringLiteral("device") : QStringLiteral("devices");
}

// An empty list is loaded again each time the screen shows; one listed device is enough to prevent
// it.
void SimulatorScreenModel::appear()
{
    if (viewModel_ && viewModel_->simulators().isEmpty())
        viewModel_->load();
}

void SimulatorScreenModel::reload()
{
    if (viewModel_)
        viewModel_->load();
}

// Returns a copy, so the caller keeps no reference into a list that a reload may replace. An id
// that is no longer listed gives nullopt.
std::optional<DeveloperSimulator> SimulatorScreenModel::device(const QUuid& id) const
{
    if (!viewModel_)
        return std::nullopt;
    for (const DeveloperSimulator& simulator : viewModel_->simulators()) {
        if (simulator.id == id)
            return simulator;
    }
    return std::nullopt;
}

// Opens the dialog for one device. Nothing is asked when the device is gone or booted, and an
// unknown size is passed on as 0 bytes.
void SimulatorScreenModel::requestDeletion(const QString& deviceId)
{
    const std::optional<DeveloperSimulator> pending = device(QUuid::fromString(deviceId));
    if (!pending || pending->isBooted())
        return;
    LFRemoveDialog::Content content;
    content.title = QStringLiteral("Delete ") + pending->name + QStringLiteral("?");
    content.detail = QStringLiteral("Its apps and data go with it");
    content.bytes = pending->allocatedSize.value_or(0);
    content.trashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
    content.deleteNowDetail =
        QStringLiteral("Xcode removes it right away. You can add a fresh simulator any time from Xcode.");
    LFRemovePresentation::PageAnswers answers;
    answers.onConfirm = [this](LFRemovalMethod) {
        // The exchange takes the id and clears it in one step, so a second confirmation finds
        // nothing. The device is then looked up again, and one that vanished while the dialog was
        // open is not deleted. A found device also proves that viewModel_ is set.
        const std::optional<QUuid> confirmed = std::exchange(pendingDeletion_, std::nullopt);
        if (!confirmed)
            return;
        if (const std::optional<DeveloperSimulator> chosen = device(*confirmed))
            viewModel_->deleteSimulator(*chosen);
    };
    removal_->present(std::move(content), std::move(answers));
    // Stored after present, because the presentedChanged handler clears the id whenever it finds
    // the dialog not presented.
    pendingDeletion_ = pending->id;
}

// Looks the device up by its id again, so a retry on a row whose device has gone does nothing.
void SimulatorScreenModel::retryDeletion(const QString& deviceId)
{
    if (const std::optional<DeveloperSimulator> failed = device(QUuid::fromString(deviceId)))
        viewModel_->deleteSimulator(*failed);
}

void SimulatorScreenModel::dismissReceipt()
{
    if (viewModel_)
        viewModel_->clearLatestDeletionReceipt();
}

std::optional<SimulatorRuntimeImage> SimulatorScreenModel::removableImage(const QString& imageId) const
{
    if (!viewModel_)
        return std::nullopt;
    for (const SimulatorRuntimeImage& image : viewModel_->removableRuntimeImages()) {
        if (image.id == imageId)
            return image;
    }
    return std::nullopt;
}

} // namespace corvane
