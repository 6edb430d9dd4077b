// App Uninstaller's view model as QML sees it: its construction, its state and the way back to the
// list. The listing, the review and the removal each have a file of their own.

#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/Clock.h"
#include "tools/applications/ApplicationInspectionService.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"

namespace corvane {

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
    , lastUse_(environment.lastUse ? std::move(environment.lastUse) : productionApplicationLastUseReader())
    , system_(environment.system.value_or(SystemLocations::production()))
    , home_(environment.home.isEmpty() ? qEnvironmentVariable("HOME") : environment.home)
    , measure_(environment.measure
                   ? std::move(environment.measure)
                   : [](const InstalledApplicationInventoryService& service,
                        const InstalledApplicationDescriptor& application,
                        const std::stop_token& stop) { return service.measuredSummary(application, stop); })
    , list_(environment.list ? std::move(environment.list)
                             : [](const InstalledApplicationInventoryService& service,
                                  const std::function<void(const InstalledApplicationSummary&)>&
                                      onDiscovered) { return service.installedApplications(onDiscovered); })
    , coordinator_(environment.coordinator != nullptr ? environment.coordinator : &DiskWorkCoordinator::shared())
    , listRunningApplications_(environment.runningApplications ? std::move(environment.runningApplications)
                                                               : &listRunningApplicationProcesses)
    , chooseApplicationPanel_(std::move(environment.chooseApplicationPanel))
    , signatures_(environment.signatures ? std::move(environment.signatures) : productionCodeSignatureReader())
    , ownBundleIdentifier_(std::move(environment.ownBundleIdentifier))
    , inspectionService_(std::make_shared<const ApplicationInspectionService>(
          home_, ApplicationUninstallAdvisoryCollector::make(home_, system_)))
    , applicationModel_(new InstalledApplicationListModel(this))
{
    const QString library = home_ + QStringLiteral("/Library");
    const QString homeApplications = home_ + QStringLiteral("/Applications");
    if (inventoryService) {
        inventoryService_ = *inventoryService;
        ownershipInventoryService_ = *inventoryService;
        // Nothing of the persisted cache is read or written.
        sizeCache_ = environment.sizeCache ? environment.sizeCache : std::make_shared<ApplicationSizeCache>(nullptr);
    } else {
        inventoryService_ = InstalledApplicationInventoryService::make(
            {system_.applications(), homeApplications}, library,
            edition == DistributionEdition::direct ? RelatedDataScope::withLibraryData : RelatedDataScope::bundleOnly);
        ownershipInventoryService_ = InstalledApplicationInventoryService::make(
            {system_.applications(), homeApplications, system_.systemApplications(),
             system_.path(u"/System/Library/CoreServices/Applications")},
            library, RelatedDataScope::bundleOnly);
        sizeCache_ = environment.sizeCache
            ? environment.sizeCache
            : std::shared_ptr<ApplicationSizeCache>(&ApplicationSizeCache::shared(), [](ApplicationSizeCache*) {});
    }
}

AppUninstallerViewModel::~AppUninstallerViewModel() = default;

void AppUninstallerViewModel::setState(AppUninstallerState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void AppUninstallerViewModel::reset()
{
    setState(AppUninstallerState::idle());
    setSelectedItemIdentifiers({});
    setResidueReport(std::nullopt);
    setQuitDidNotFinish(false);
    setRemovalFailed(false);
}

} // namespace corvane
