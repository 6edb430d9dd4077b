/*
 * Loads the simulator inventory and deletes devices and runtime images on worker threads, then
 * publishes each outcome on the GUI thread through setters that emit the matching signal. Loads
 * and image deletions each have a run lifecycle of their own, while device deletions share one
 * stop source and may overlap. The work gets its own copy of the service and of the device or
 * image, so it reads nothing of the view model. Each action sets its busy mark before the work
 * starts and clears it last, once the lists and errors are in place.
 */
#include "tools/simulators/SimulatorManagementViewModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"

#include <QDateTime>

#include <memory>
#include <utility>

namespace corvane {

template <typename T>
ToolRunEnd<T> SimulatorManagementViewModel::attempt(const std::function<T(std::stop_token)>& work, std::stop_token stop)
{
    // The failure text is read from the exception being handled, so it has to be made inside the
    // catch block.
    try {
        return ToolRunEnd<T>::finished(work(std::move(stop)));
    } catch (const std::exception&) {
        return ToolRunEnd<T>::failed(describeCurrentException());
    }
}

template <typename T>
QFuture<void> SimulatorManagementViewModel::inBackground(std::function<T(std::stop_token)> work,
                                                         std::function<void(ToolRunEnd<T>)> done)
{
    // The token is taken here, before the work leaves this thread, and attempt is static, so the
    // worker never reaches into the view model.
    return runInBackgroundTracked<ToolRunEnd<T>>(
        this, WorkPriority::userInitiated,
        [stop = stop_.get_token(), work = std::move(work)] { return attempt(work, stop); }, std::move(done));
}

SimulatorManagementViewModel::SimulatorManagementViewModel(SimulatorInventoryService service, const Clock& clock,
                                                           QObject* parent)
    : QObject(parent)
    , service_(std::move(service))
    , clock_(clock)
{
}

SimulatorManagementViewModel::~SimulatorManagementViewModel()
{
    // This reaches the device deletions, which hold tokens of this source. Loads and image
    // deletions listen to the tokens of their own runs.
    stop_.request_stop();
}

QList<DeveloperSimulator> SimulatorManagementViewModel::unavailableSimulators() const
{
    QList<DeveloperSimulator> unavailable;
    for (const DeveloperSimulator& simulator : simulators_) {
        if (!simulator.isAvailable)
            unavailable.append(simulator);
    }
    return unavailable;
}

QList<DeveloperSimulator> SimulatorManagementViewModel::oldSimulators() const
{
    // With the clock at day 100 the cutoff is day 10: a device last used on day 9 is old, one used
    // at the very second of the cutoff is not.
    const QDateTime cutoff = clock_.now().addSecs(-oldAfterSeconds);
    QList<DeveloperSimulator> old;
    for (const DeveloperSimulator& simulator : simulators_) {
        // A device without a last use is not old, since nothing shows how long it has been idle;
        // it is listed as active instead. The date is tested before it is dereferenced.
        if (simulator.isAvailable && !simulator.isBooted() && simulator.lastUsedDate
            && *simulator.lastUsedDate < cutoff)
            old.append(simulator);
    }
    return old;
}

QList<DeveloperSimulator> SimulatorManagementViewModel::activeSimulators() const
{
    const QDateTime cutoff = clock_.now().addSecs(-oldAfterSeconds);
    QList<DeveloperSimulator> active;
    for (const DeveloperSimulator& simulator : simulators_) {
        // For an available device this is the exact opposite of the test in oldSimulators, so with
        // the same cutoff each device falls into one of unavailable, old and active. Change both
        // together.
        if (simulator.isAvailable
            && (simulator.isBooted() || !simulator.lastUsedDate || *simulator.lastUsedDate >= cutoff))
            active.append(simulator);
    }
    return active;
}

std::optional<QString> SimulatorManagementViewModel::deletingSimulatorName() const
{
    // Walks the list and not the set, because a QSet has no stable order. An identifier whose
    // device has left the list gives no name.
    for (const DeveloperSimulator& simulator : simulators_) {
        if (deletingIdentifiers_.contains(simulator.id))
            return simulator.name;
    }
    return std::nullopt;
}

QList<SimulatorRuntimeImage> SimulatorManagementViewModel::removableRuntimeImages() const
{
    QList<SimulatorRuntimeImage> removable;
    for (const SimulatorRuntimeImage& image : runtimeImages_) {
        // An image whose size is 0, the default of the field, is left out even when it is
        // deletable and unused.
        if (image.deviceCount == 0 && image.isDeletable && image.sizeBytes >= 1)
            removable.append(image);
    }
    return removable;
}

QFuture<void> SimulatorManagementViewModel::load()
{
    if (isLoading_)
        return QtFuture::makeReadyFuture();
    setLoading(true);
    setErrorMessage(std::nullopt);
    return loads_.start<SimulatorInventory>(
        [service = service_](const ToolRunLifecycle::Run& run) { return service.loadInventory(run.stopToken()); },
        [this](ToolRunEnd<SimulatorInventory> end) {
            // A failed load yields an empty inventory, so the three lists are cleared and the
            // devices of an earlier load do not stay beside the error.
            SimulatorInventory inventory = end.hasValue() ? std::move(end.value()) : SimulatorInventory{};
            setSimulators(std::move(inventory.simulators));
            setRuntimes(std::move(inventory.runtimes));
            setRuntimeImages(std::move(inventory.runtimeImages));
            if (!end.hasValue())
                setErrorMessage(end.failure());
            // Comes last, so whoever reacts to the end of loading already finds the new lists and
            // the error message.
            setLoading(false);
        });
}

QFuture<void> SimulatorManagementViewModel::deleteSimulator(const DeveloperSimulator& simulator)
{
    // A second request for a device already being deleted would only fail against the first.
    if (simulator.isBooted() || deletingIdentifiers_.contains(simulator.id))
        return QtFuture::makeReadyFuture();
    // The identifier is marked before the work starts, which is what makes a second request for
    // this device return at once.
    setDeleting(simulator.id, true);
    setDeletionError(simulator.id, std::nullopt);
    setErrorMessage(std::nullopt);
    // The value: whether the device's data folder is gone, which the tool's word alone does not say.
    return inBackground<bool>(
        [service = service_, simulator](std::stop_token stop) {
            // Throws when the deletion fails, so the look at the disk below happens only after a
            // successful command.
            service.deleteSimulator(simulator, std::move(stop));
            // True needs a known, non-empty path, so the callback may dereference dataPath
            // whenever this value is true. False can also mean that the path is unknown.
            return simulator.dataPath && !simulator.dataPath->isEmpty()
                && !somethingExistsAt(pathBytes(*simulator.dataPath).constData());
        },
        [this, simulator](ToolRunEnd<bool> end) {
            if (end.hasValue()) {
                if (end.value())
                    Q_EMIT removedFromDisk(RemovedPaths({*simulator.dataPath}));
                // Starts from the list as it is now, not as it was at the request: a load or
                // another deletion may have replaced it meanwhile.
                QList<DeveloperSimulator> remaining = simulators_;
                remaining.removeIf([&](const DeveloperSimulator& listed) { return listed.id == simulator.id; });
                setSimulators(std::move(remaining));
                setLatestDeletionReceipt(SimulatorDeletionReceipt{simulator.name, simulator.runtimeName,
                                                                  simulator.allocatedSize, clock_.now()});
            } else {
                // The device stays listed and its error is kept under its identifier, so failures
                // of several devices stand side by side until each is tried again.
                setDeletionError(simulator.id, end.failure());
            }
            setDeleting(simulator.id, false);
        });
}

QFuture<void> SimulatorManagementViewModel::deleteRuntimeImage(const SimulatorRuntimeImage& image)
{
    // Only one identifier can be remembered, so a request for any other image is turned away too
    // while one is being deleted.
    if (deletingRuntimeImageID_)
        return QtFuture::makeReadyFuture();
    setDeletingRuntimeImageID(image.id);
    setRuntimeImageError(std::nullopt);
    return runtimeImageDeletions_.start<bool>(
        [service = service_, image](const ToolRunLifecycle::Run& run) {
            service.deleteRuntimeImage(image, run.stopToken());
            // The deletion returns nothing; this value only marks the run as finished without an
            // exception.
            return true;
        },
        [this, image](ToolRunEnd<bool> end) {
            if (end.hasValue()) {
                QList<SimulatorRuntimeImage> remaining = runtimeImages_;
                remaining.removeIf([&](const SimulatorRuntimeImage& listed) { return listed.id == image.id; });
                setRuntimeImages(std::move(remaining));
            } else {
                setRuntimeImageError(QStringLiteral("The ") + image.name
                                     + QStringLiteral(" runtime couldn\u2019t be removed. ") + end.failure());
            }
            // Cleared on success and failure alike, since a leftover identifier would turn away
            // every later image deletion.
            setDeletingRuntimeImageID(std::nullopt);
        });
}

void SimulatorManagementViewModel::clearLatestDeletionReceipt()
{
    setLatestDeletionReceipt(std::nullopt);
}

// The name is derived from both simulators_ and deletingIdentifiers_, so every change of either
// has to go through here. Suppose A and B are being deleted, listed in that order. Removing A from
// the list moves the name from A to B and signals once; unmarking A afterwards leaves it at B and
// signals nothing.
void SimulatorManagementViewModel::keepingDeletingNameCurrent(const std::function<void()>& change)
{
    const std::optional<QString> before = deletingSimulatorName();
    change();
    if (deletingSimulatorName() != before)
        Q_EMIT deletingSimulatorNameChanged();
}

void SimulatorManagementViewModel::setSimulators(QList<DeveloperSimulator> simulators)
{
    if (simulators == simulators_)
        return;
    // The name's signal goes out before simulatorsChanged, but the new list is already in place by
    // then.
    keepingDeletingNameCurrent([&] { simulators_ = std::move(simulators); });
    Q_EMIT simulatorsChanged();
}

void SimulatorManagementViewModel::setRuntimes(QList<DeveloperSimulatorRuntime> runtimes)
{
    if (runtimes == runtimes_)
        return;
    runtimes_ = std::move(runtimes);
    Q_EMIT runtimesChanged();
}

void SimulatorManagementViewModel::setRuntimeImages(QList<SimulatorRuntimeImage> images)
{
    if (images == runtimeImages_)
        return;
    runtimeImages_ = std::move(images);
    Q_EMIT runtimeImagesChanged();
}

void SimulatorManagementViewModel::setDeletingRuntimeImageID(std::optional<QString> id)
{
    if (id == deletingRuntimeImageID_)
        return;
    deletingRuntimeImageID_ = std::move(id);
    Q_EMIT deletingRuntimeImageIDChanged();
}

void SimulatorManagementViewModel::setRuntimeImageError(std::optional<QString> error)
{
    if (error == runtimeImageError_)
        return;
    runtimeImageError_ = std::move(error);
    Q_EMIT runtimeImageErrorChanged();
}

void SimulatorManagementViewModel::setLoading(bool loading)
{
    if (loading == isLoading_)
        return;
    isLoading_ = loading;
    Q_EMIT isLoadingChanged();
}

void SimulatorManagementViewModel::setDeleting(const QUuid& id, bool deleting)
{
    // Already in the wanted state: marked and to be marked, or unmarked and to be unmarked.
    if (deletingIdentifiers_.contains(id) == deleting)
        return;
    keepingDeletingNameCurrent([&] {
        if (deleting)
            deletingIdentifiers_.insert(id);
        else
            deletingIdentifiers_.remove(id);
    });
    Q_EMIT deletingIdentifiersChanged();
}

void SimulatorManagementViewModel::setDeletionError(const QUuid& id, std::optional<QString> error)
{
    // A missing entry and an empty message both read as an empty string, so the second comparison
    // tells them apart. Clearing an error that was never set therefore signals nothing.
    if (deletionErrors_.value(id) == error.value_or(QString()) && deletionErrors_.contains(id) == error.has_value())
        return;
    if (error)
        deletionErrors_.insert(id, *error);
    else
        deletionErrors_.remove(id);
    Q_EMIT deletionErrorsChanged();
}

void SimulatorManagementViewModel::setLatestDeletionReceipt(std::optional<SimulatorDeletionReceipt> receipt)
{
    // A new receipt always counts, even one equal to the last: it is another deletion.
    if (!receipt && !latestDeletionReceipt_)
        return;
    latestDeletionReceipt_ = std::move(receipt);
    Q_EMIT latestDeletionReceiptChanged();
}

void SimulatorManagementViewModel::setErrorMessage(std::optional<QString> message)
{
    if (message == errorMessage_)
        return;
    errorMessage_ = std::move(message);
    Q_EMIT errorMessageChanged();
}

} // namespace corvane
