// App Uninstaller's view model as QML sees it: its construction, its state and the way back to the
// list. The listing is a part of its own; the review and the removal each have a file.

#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "access/HostFullDiskAccessChecker.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "tools/applications/ApplicationInspectionService.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/uninstaller/UninstallerFutures.h"

#include <QPointer>

namespace corvane {

namespace {

// Without an inventory service the list reads the applications folders, the ownership list the
// system's applications too, and sizes are remembered in the shared cache; with one it serves
// both and sizes are remembered for this view model only.
InstalledApplicationsListing::Sources
listingSources(DistributionEdition edition, std::optional<InstalledApplicationInventoryService> inventoryService,
               AppUninstallerEnvironment& environment, Clock* clock, const SystemLocations& system, const QString& home)
{
    InstalledApplicationsListing::Sources sources;
    // The reader and the two functions below are moved out of the caller's environment, so these
    // fields must not be read again afterwards. The size cache is copied instead.
    sources.lastUse = environment.lastUse ? std::move(environment.lastUse) : productionApplicationLastUseReader();
    sources.clock = clock;
    sources.measure = environment.measure
        ? std::move(environment.measure)
        : [](const InstalledApplicationInventoryService& service, const InstalledApplicationDescriptor& application,
             const std::stop_token& stop) { return service.measuredSummary(application, stop); };
    sources.list = environment.list ? std::move(environment.list)
                                    : [](const InstalledApplicationInventoryService& service,
                                         const std::function<void(const InstalledApplicationSummary&)>& onDiscovered) {
                                          return service.installedApplications(onDiscovered);
                                      };
    const QString library = home + QStringLiteral("/Library");
    // With a home of "/Users/me" this is "/Users/me/Applications", a root of both inventories
    // built below.
    const QString homeApplications = home + QStringLiteral("/Applications");
    if (inventoryService) {
        // The given service is copied into both roles, so the listed applications and the possible
        // owners come from the same places.
        sources.inventory = *inventoryService;
        sources.ownershipInventory = *inventoryService;
        // Nothing of the persisted cache is read or written.
        sources.sizeCache =
            environment.sizeCache ? environment.sizeCache : std::make_shared<ApplicationSizeCache>(nullptr);
    } else {
        // Only the direct edition has Library data counted in the listed sizes; other editions
        // measure the bundle alone.
        sources.inventory = InstalledApplicationInventoryService::make(
            {system.applications(), homeApplications}, library,
            edition == DistributionEdition::direct ? RelatedDataScope::withLibraryData : RelatedDataScope::bundleOnly);
        // Two system roots are added so that applications absent from the visible list can still
        // be found as owners. The scope is the bundle alone in every edition, unlike the list's.
        sources.ownershipInventory = InstalledApplicationInventoryService::make(
            {system.applications(), homeApplications, system.systemApplications(),
             system.path(u"/System/Library/CoreServices/Applications")},
            library, RelatedDataScope::bundleOnly);
        // The shared cache is reached by reference and isn't owned here, so the pointer gets a
        // deleter that does nothing. The default deleter would destroy a cache others still use.
        sources.sizeCache = environment.sizeCache
            ? environment.sizeCache
            : std::shared_ptr<ApplicationSizeCache>(&ApplicationSizeCache::shared(), [](ApplicationSizeCache*) {});
    }
    return sources;
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// The clock, the system locations and the home folder must stay declared before the listing, and
// the process lister before the quit request, because the later ones are built from the earlier
// ones. Each environment field is read or moved out once, except those tested for emptiness first.
AppUninstallerViewModel::AppUninstallerViewModel(DistributionEdition edition,
                                                 std::optional<InstalledApplicationInventoryService> inventoryService,
                                                 std::shared_ptr<RecoveryVaultStore> recoveryStore,
                                                 SafeApplicationUninstallExecutor::MoveToTrash moveToTrash,
                                                 ListReload reloadsListAfterRemoval, Environment environment,
                                                 QObject* parent)
    : QObject(parent)
    , distributionEdition_(edition)
    , recoveryStore_(std::move(recoveryStore))
    , moveToTrash_(std::move(moveToTrash))
    , reloadsListAfterRemoval_(reloadsListAfterRemoval)
    , clock_(environment.clock != nullptr ? environment.clock : &Clock::system())
    , system_(environment.system.value_or(SystemLocations::production()))
    , home_(environment.home.isEmpty() ? qEnvironmentVariable("HOME") : environment.home)
    , listing_(listingSources(edition, std::move(inventoryService), environment, clock_, system_, home_))
    , coordinator_(environment.coordinator != nullptr ? environment.coordinator : &DiskWorkCoordinator::shared())
    , listRunningApplications_(environment.runningApplications ? std::move(environment.runningApplications)
                                                               : &listRunningApplicationProcesses)
    , chooseApplicationPanel_(std::move(environment.chooseApplicationPanel))
    , signatures_(environment.signatures ? std::move(environment.signatures) : productionCodeSignatureReader())
    , ownBundleIdentifier_(std::move(environment.ownBundleIdentifier))
    , inspectionService_(std::make_shared<const ApplicationInspectionService>(
          home_, ApplicationUninstallAdvisoryCollector::make(home_, system_)))
    , quit_(listRunningApplications_, clock_)
    , record_([home = home_, library = system_.library()] {
        // The home and Library paths are captured by value, so the callable holds no reference to
        // the view model. The access check runs when it is called, not during construction.
        return HostFullDiskAccessChecker(QUrl::fromLocalFile(home), QUrl::fromLocalFile(library + QLatin1Char('/')))
            .hasFullDiskAccess();
    })
{
    using Listing = InstalledApplicationsListing;
    // The parts' signals are passed straight on as the view model's own, which are the ones the
    // properties name as their notifiers. A part's signal left unconnected would leave its
    // bindings showing old values.
    connect(&listing_, &Listing::applicationsChanged, this, &AppUninstallerViewModel::installedApplicationsChanged);
    connect(&listing_, &Listing::updateAssessmentsChanged, this, &AppUninstallerViewModel::updateAssessmentsChanged);
    connect(&listing_, &Listing::loadingChanged, this, &AppUninstallerViewModel::loadingChanged);
    connect(&listing_, &Listing::sizeMeasurementChanged, this, &AppUninstallerViewModel::sizeMeasurementChanged);
    connect(&listing_, &Listing::lastUsedDatesChanged, this, &AppUninstallerViewModel::lastUsedDatesChanged);
    connect(&listing_, &Listing::inventoryErrorChanged, this, &AppUninstallerViewModel::inventoryErrorChanged);
    connect(&listing_, &Listing::searchTextChanged, this, &AppUninstallerViewModel::searchTextChanged);
    connect(&listing_, &Listing::discoveringNameChanged, this, &AppUninstallerViewModel::discoveringNameChanged);
    // One signal serves both quit properties, the request under way and the one that did not
    // finish.
    connect(&quit_, &ApplicationQuitRequest::changed, this, &AppUninstallerViewModel::quittingChanged);
    connect(&record_, &ApplicationRemovalRecord::progressChanged, this,
            &AppUninstallerViewModel::removalProgressChanged);
    connect(&record_, &ApplicationRemovalRecord::outcomeChanged, this, &AppUninstallerViewModel::removalOutcomeChanged);
}

AppUninstallerViewModel::~AppUninstallerViewModel() = default;

void AppUninstallerViewModel::setState(AppUninstallerState state)
{
    // Equality looks only at the payload of the current kind. Choosing an application sets the
    // inspecting state twice, once in the panel's callback and once in inspectApplication, and the
    // second time is silent.
    if (state == state_)
        return;
    // Stored before the signal, so a slot that reads the state back gets the new one.
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void AppUninstallerViewModel::reset()
{
    setState(AppUninstallerState::idle());
    setSelectedItemIdentifiers({});
    setResidueReport(std::nullopt);
    // The two failure flags live in the quit request and the removal record, not in the state, so
    // going idle alone would leave them set.
    quit_.setDidNotFinish(false);
    record_.setFailed(false);
}

QFuture<void> AppUninstallerViewModel::refreshApplications()
{
    // A refresh called while another is under way finds the flag set and doesn't announce it
    // again, but still goes on to the load.
    if (!isCheckingUpdateSources_) {
        isCheckingUpdateSources_ = true;
        Q_EMIT checkingUpdateSourcesChanged();
    }
    auto finished = startedPromise();
    const QPointer<AppUninstallerViewModel> self(this);
    // The load's future is followed rather than returned, because the check on the reviewed bundle
    // has to run before the caller's future finishes.
    whenFinished(this, loadInstalledApplications(), [self, finished](QFuture<void>) {
        if (self) {
            self->isCheckingUpdateSources_ = false;
            Q_EMIT self->checkingUpdateSourcesChanged();
            // Only a finished review is left when its bundle is gone; an inspection, a removal or
            // a receipt stays as it is. The byte array behind constData is a temporary that lives
            // until the whole condition has been evaluated, so the pointer must not be kept beyond
            // it.
            if (self->state_.kind == AppUninstallerState::Kind::ready
                && !somethingExistsAt(pathBytes(self->state_.footprint.application.bundleURL).constData()))
                self->reset();
        }
        // Finished outside the check, so the waiting caller is released even if the view model has
        // gone, and after any reset, so it sees the settled state.
        finished->finish();
    });
    return finished->future();
}

} // namespace corvane
