// The review side of App Uninstaller's view model: one application inspected with its progress,
// its items ticked, and the application asked to quit through its quit request.

#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "cleanup/StandardizedPath.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "tools/applications/ApplicationInspectionService.h"
#include "tools/applications/ApplicationUninstallPlanningError.h"
#include "tools/applications/InstalledApplicationMetadataResolver.h"
#include "tools/uninstaller/UninstallerFutures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>

namespace corvane {

namespace {

// Carries one application from a chosen bundle path to a footprint the user can tick and act on.
// An inspection starts in inspectApplication, waits for a disk-work turn, describes the bundle on
// a worker, loads the owners' list and then measures, with a shared Inspection passed along the
// steps. State, ticks, progress and residue report change through setters that signal only on a
// real change. Once a turn is granted it has to be given back on every way out, and endInspection
// closes each path. Ticking, byte totals and quitting work only while the state is ready.
QSet<QString> recommendedIdentifiers(const ApplicationFootprint& footprint)
{
    QSet<QString> identifiers;
    for (const OwnedApplicationItem& item : footprint.items) {
        if (item.reviewStatus() == ApplicationItemReviewStatus::recommended)
            identifiers.insert(item.candidate.id);
    }
    return identifiers;
}

// The application in the bundle as the review shows it, read on a worker; none for a bundle
// without an identifier.
std::optional<InstalledApplicationDescriptor>
describedApplication(const QString& bundlePath, const std::function<RunningApplicationInstances()>& running,
                     const std::shared_ptr<const CodeSignatureReading>& signatures)
{
    const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(bundlePath);
    // The emptiness check matters to the loop below as well: an empty identifier could otherwise
    // match a process that reports an empty one.
    if (!bundle || bundle->info.bundleIdentifier().isEmpty())
        return std::nullopt;
    const QString identifier = bundle->info.bundleIdentifier();
    bool isRunning = false;
    // The identifier of a process is optional, and an empty optional never equals a string, so
    // processes without one don't count as this application.
    for (const RunningApplicationInstancePtr& instance : running())
        isRunning = isRunning || instance->bundleIdentifier() == identifier;
    return InstalledApplicationMetadataResolver(signatures)
        .resolve(bundlePath, *bundle, InstalledApplicationInventoryService::applicationDisplayName(*bundle, bundlePath),
                 isRunning, {});
}

// What measuring the application on the worker gave: its footprint, or the failure sentence.
struct InspectionOutcome {
    std::optional<ApplicationFootprint> footprint;
    QString failure;
};

} // namespace

QString AppUninstallerViewModel::inspectionApplicationName() const
{
    // The five progress readers fall back to an empty string or zero when no inspection is under
    // way, so a binding can read them at any time.
    return inspectionProgress_ ? inspectionProgress_->applicationName : QString();
}

int AppUninstallerViewModel::inspectionCheckedPlaces() const
{
    return inspectionProgress_ ? inspectionProgress_->checkedPlaces : 0;
}

int AppUninstallerViewModel::inspectionTotalPlaces() const
{
    return inspectionProgress_ ? inspectionProgress_->totalPlaces : 0;
}

qint64 AppUninstallerViewModel::inspectionBytesFound() const
{
    return inspectionProgress_ ? inspectionProgress_->bytesFound : 0;
}

QString AppUninstallerViewModel::inspectionCurrentPlace() const
{
    // Two absences end in the same empty string: no inspection at all, and an inspection that has
    // not named a place yet.
    return inspectionProgress_ ? inspectionProgress_->currentPlace.value_or(QString()) : QString();
}
void AppUninstallerViewModel::setSelectedItemIdentifiers(QSet<QString> identifiers)
{
    // Identifiers are taken as given, without checking them against the footprint; toggleItem is
    // the stricter way in. An identifier that matches no item adds nothing to selectedBytes.
    if (ticks_.replace(std::move(identifiers)))
        Q_EMIT selectionChanged();
}

void AppUninstallerViewModel::setResidueReport(std::optional<ApplicationResidueReport> report)
{
    if (report == residueReport_)
        return;
    residueReport_ = std::move(report);
    Q_EMIT residueReportChanged();
}

void AppUninstallerViewModel::setInspectionProgress(std::optional<ApplicationInspectionProgress> progress)
{
    // A report equal to the last one is swallowed here, so a repeated report costs the bindings
    // nothing. The comparison has to come before the move below.
    if (progress == inspectionProgress_)
        return;
    inspectionProgress_ = std::move(progress);
    Q_EMIT inspectionProgressChanged();
}

QString AppUninstallerViewModel::chooseApplicationMessage()
{
    return QStringLiteral("Corvane will inspect the app and recommend only verified owned locations for your review.");
}

std::optional<ApplicationFootprint> AppUninstallerViewModel::footprint() const
{
    // In other states the footprint member is only a default value, so it is withheld rather than
    // returned as an empty review.
    if (state_.kind != AppUninstallerState::Kind::ready)
        return std::nullopt;
    return state_.footprint;
}

qint64 AppUninstallerViewModel::selectedBytes() const
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return 0;
    qint64 bytes = 0;
    // The sum walks the footprint, not the ticks. With items of 100, 50 and 25 bytes and the first
    // and last ticked, the result is 125.
    for (const OwnedApplicationItem& item : state_.footprint.items) {
        if (ticks_.contains(item.candidate.id))
            bytes += item.candidate.allocatedSize;
    }
    return bytes;
}

void AppUninstallerViewModel::selectRecommendedItems()
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return;
    // This replaces the whole tick set, so ticks the user added to items that aren't recommended
    // are lost.
    setSelectedItemIdentifiers(recommendedIdentifiers(state_.footprint));
}

void AppUninstallerViewModel::toggleItem(const QString& candidateId)
{
    if (state_.kind != AppUninstallerState::Kind::ready)
        return;
    const auto item = std::find_if(state_.footprint.items.cbegin(), state_.footprint.items.cend(),
                                   [&](const OwnedApplicationItem& each) { return each.candidate.id == candidateId; });
    // An unknown identifier and an item whose status can't be selected are both ignored without a
    // signal. The end check must stay first, since the second test dereferences the iterator.
    if (item == state_.footprint.items.cend() || !isSelectable(item->reviewStatus()))
        return;
    if (ticks_.toggle(candidateId))
        Q_EMIT selectionChanged();
}

RunningApplicationInstances AppUninstallerViewModel::runningApplications(const QSet<QString>& bundleIdentifiers) const
{
    RunningApplicationInstances matching;
    for (const RunningApplicationInstancePtr& instance : listRunningApplications_()) {
        // A process without a bundle identifier can't be matched and is left out.
        const std::optional<QString> identifier = instance->bundleIdentifier();
        if (identifier && bundleIdentifiers.contains(*identifier))
            matching.append(instance);
    }
    return matching;
}

QFuture<void> AppUninstallerViewModel::reviewApplication(const QString& bundlePath, std::stop_token stop)
{
    // A running removal keeps its state: the call changes nothing, and the caller gets a future
    // that has already finished.
    if (state_.kind == AppUninstallerState::Kind::executing)
        return finishedFuture();
    quit_.setDidNotFinish(false);
    record_.setFailed(false);
    // The path is standardized here because inspectApplication uses whatever path it is handed.
    return inspectApplication(standardizedPath(bundlePath), std::move(stop));
}

QFuture<void> AppUninstallerViewModel::chooseApplication()
{
    auto finished = startedPromise();
    // Without a panel the promise is finished at once, so a caller waiting on the future isn't
    // left hanging.
    if (!chooseApplicationPanel_) {
        finished->finish();
        return finished->future();
    }
    FolderPickerRequest request;
    request.title = QStringLiteral("Choose an application to review");
    request.message = chooseApplicationMessage();
    request.prompt = QStringLiteral("Review Application");
    // An application is a folder here; the panel offers folders and only ".app" ones count.
    request.canChooseFiles = false;
    request.canChooseDirectories = true;
    // It opens where applications are kept.
    for (const QString& folder : {system_.applications(), home_ + QStringLiteral("/Applications")}) {
        // The first folder that exists wins. If neither does, the request keeps its default
        // directory.
        if (QFileInfo(folder).isDir()) {
            request.directory = QUrl::fromLocalFile(folder);
            break;
        }
    }
    // The panel may answer after the view model is gone. The guarded pointer lets the callback
    // notice that, while the promise, held by shared pointer, can still be finished.
    const QPointer<AppUninstallerViewModel> self(this);
    chooseApplicationPanel_(request, [self, finished](const std::optional<QUrl>& chosen) {
        const QString path = chosen ? chosen->toLocalFile() : QString();
        // A cancelled panel and a URL that isn't a local file both give an empty path. The suffix
        // is compared in lower case, so "Notes.APP" is accepted and "Notes" is not. The state is
        // left untouched in these cases.
        if (!self || path.isEmpty() || !path.toLower().endsWith(QStringLiteral(".app"))) {
            finished->finish();
            return;
        }
        self->setState(AppUninstallerState::inspecting());
        self->setSelectedItemIdentifiers({});
        self->setResidueReport(std::nullopt);
        self->quit_.setDidNotFinish(false);
        // The future handed out earlier belongs to the panel, so it is finished only when the
        // inspection's own future is.
        whenFinished(self.data(), self->inspectApplication(path), [finished](QFuture<void>) { finished->finish(); });
    });
    return finished->future();
}

// One inspection as it goes from step to step: the bundle, the caller's stop, the turn once it
// came, and the future that finishes once its outcome is out.
struct AppUninstallerViewModel::Inspection {
    QString bundlePath;
    std::stop_token stop;
    std::shared_ptr<QPromise<void>> finished = startedPromise();
    // Empty until the coordinator grants the turn, because the object is created before the wait
    // begins.
    std::optional<DiskWorkTurn> turn;

    // Call this only while a turn is held, since it dereferences the optional. The path where
    // acquiring fails skips it for that reason.
    void giveBackTurn()
    {
        releaseDiskWorkOnMainActor(std::move(*turn));
        // Moving out of an optional leaves it engaged with a moved-from value; the reset makes it
        // read as holding no turn.
        turn.reset();
    }
};

QFuture<void> AppUninstallerViewModel::inspectApplication(const QString& bundlePath, std::stop_token stop)
{
    // Each callback captures this shared pointer, which keeps the path, the stop token, the turn
    // and the promise alive between steps.
    auto inspection = std::make_shared<Inspection>();
    inspection->bundlePath = bundlePath;
    inspection->stop = stop;
    // The name and zero counts are published before the state changes, so a view switching to the
    // inspection already has something to show. Only the last suffix is dropped: "My.Tool.app" is
    // shown as "My.Tool".
    setInspectionProgress(ApplicationInspectionProgress{shownPathText(QFileInfo(bundlePath).completeBaseName()),
                                                        bundlePath, 0, 0, 0, std::nullopt});
    setState(AppUninstallerState::inspecting());
    setSelectedItemIdentifiers({});
    setResidueReport(std::nullopt);

    // The turn is held by hand, not by a ToolRunLifecycle: it spans the GUI step that waits for
    // the owners' list, and a wait ended without a turn is the review's failure, not a stop.
    whenFinished(this, coordinator_->acquireAsync(stop), [this, inspection](QFuture<DiskWorkTurn> granted) {
        try {
            // A failed wait rethrows here, before the turn is stored. The handler therefore ends
            // the inspection with nothing to give back.
            inspection->turn.emplace(granted.takeResult());
        } catch (...) {
            setState(AppUninstallerState::failed(describeCurrentException()));
            endInspection(*inspection);
            return;
        }
        describeInspectedApplication(inspection);
    });
    return inspection->finished->future();
}

void AppUninstallerViewModel::describeInspectedApplication(const std::shared_ptr<Inspection>& inspection)
{
    // The worker gets copies of the path, the process lister and the signature reader, so it never
    // reaches into the view model from another thread.
    runInBackground<std::optional<InstalledApplicationDescriptor>>(
        this, WorkPriority::userInitiated,
        [bundlePath = inspection->bundlePath, running = listRunningApplications_, signatures = signatures_] {
            return describedApplication(bundlePath, running, signatures);
        },
        [this, inspection](std::optional<InstalledApplicationDescriptor> application) {
            if (!application) {
                setState(AppUninstallerState::failed(
                    ApplicationUninstallPlanningError(ApplicationUninstallPlanningError::Case::unsafeCandidate)
                        .description()));
                // The turn has been held since it was granted, across the worker step, so this
                // early exit must release it too.
                inspection->giveBackTurn();
                endInspection(*inspection);
                return;
            }
            // The owners are listed first, once, so the footprint is decided against them.
            whenFinished(this, loadOwnershipApplications(),
                         [this, inspection, application = *application](QFuture<void>) {
                             // The description is captured by value because it has to outlive the
                             // callback that received it.
                             measureInspectedApplication(inspection, application);
                         });
        });
}

void AppUninstallerViewModel::measureInspectedApplication(const std::shared_ptr<Inspection>& inspection,
                                                          const InstalledApplicationDescriptor& application)
{
    // The index is looked up here, after the owners' list has loaded and before the worker starts.
    // If there is none, the inspection still runs and receives an empty optional.
    const std::optional<InstalledApplicationOwnershipIndex> index = listing_.ownershipIndex(application);
    const RelatedDataScope scope = distributionEdition_ == DistributionEdition::direct
        ? RelatedDataScope::withLibraryData
        : RelatedDataScope::bundleOnly;
    const QPointer<AppUninstallerViewModel> self(this);
    runInBackground<InspectionOutcome>(
        this, WorkPriority::userInitiated,
        [self, service = inspectionService_, application, scope, index, stop = inspection->stop] {
            // Each report is on the GUI thread before the next place is measured.
            const auto progress = [self](const ApplicationInspectionProgress& report) {
                // The pointer is tested inside the GUI-thread call, where the view model lives,
                // not on the worker. The worker blocks until the call returns, so the GUI thread
                // must never wait for this worker: both would stand still.
                runOnGuiThreadAndWait(QCoreApplication::instance(), [self, report] {
                    if (self)
                        self->setInspectionProgress(report);
                });
            };
            try {
                return InspectionOutcome{service->inspect(application, scope, index, progress, stop), {}};
            } catch (...) {
                // Turned into a sentence on the worker, so the step on the GUI thread only has to
                // look at whether a footprint is present.
                return InspectionOutcome{std::nullopt, describeCurrentException()};
            }
        },
        [this, inspection](InspectionOutcome outcome) {
            if (outcome.footprint) {
                // A footprint that arrives after a stop is dropped.
                if (!inspection->stop.stop_requested()) {
                    // The recommended identifiers are read before the next line moves the
                    // footprint away.
                    setSelectedItemIdentifiers(recommendedIdentifiers(*outcome.footprint));
                    setState(AppUninstallerState::ready(std::move(*outcome.footprint)));
                }
                inspection->giveBackTurn();
            } else {
                inspection->giveBackTurn();
                setState(AppUninstallerState::failed(outcome.failure));
            }
            endInspection(*inspection);
        });
}

void AppUninstallerViewModel::endInspection(Inspection& inspection)
{
    // Progress is cleared before the future finishes, so whoever waits on it no longer sees an
    // inspection under way. Each inspection comes through here once, whichever way it ends.
    setInspectionProgress(std::nullopt);
    inspection.finished->finish();
}

QFuture<void> AppUninstallerViewModel::quitApplication()
{
    // A footprint exists only in the ready state, so this one check also rules out quitting during
    // an inspection or a removal.
    const std::optional<ApplicationFootprint> reviewed = footprint();
    if (!reviewed || !reviewed->application.isRunning)
        return finishedFuture();
    QSet<QString> identifiers = reviewed->application.relatedBundleIdentifiers;
    identifiers.insert(reviewed->application.bundleIdentifier);
    // Never this program itself, nor an application that lists it.
    if (identifiers.contains(ownBundleIdentifier_))
        return finishedFuture();
    // Kept to recognise the review when the answer comes.
    const QString bundlePath = reviewed->application.bundleURL;
    return quit_.ask(std::move(identifiers), [this, bundlePath](bool stillRunning) {
        // The user may have opened another review or gone back to the list during the wait. The
        // answer is then about an application no longer shown and is dropped.
        if (state_.kind != AppUninstallerState::Kind::ready || state_.footprint.application.bundleURL != bundlePath)
            return;
        if (stillRunning)
            quit_.setDidNotFinish(true);
        else
            markNotRunning(bundlePath);
    });
}

void AppUninstallerViewModel::markNotRunning(const QString& bundlePath)
{
    // The change is made on a copy because setState compares the new state with the current one;
    // editing state_ in place would make them equal and no signal would go out.
    AppUninstallerState next = state_;
    next.footprint.application.isRunning = false;
    next.footprint.application.bundleURL = standardizedPath(next.footprint.application.bundleURL);
    setState(std::move(next));
    listing_.markNotRunning(bundlePath);
}

} // namespace corvane
