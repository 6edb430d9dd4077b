#pragma once

#include "access/MacPermissionService.h"
#include "cleanup/removal/RemovalMode.h"
#include "platform/apps/RunningApplicationInstance.h"
#include "platform/foundation/DistributionEdition.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/applications/ApplicationInspectionProgress.h"
#include "tools/applications/ApplicationRemovalProgress.h"
#include "tools/applications/ApplicationResidueReport.h"
#include "tools/applications/InstalledApplicationInventoryService.h"
#include "tools/applications/SafeApplicationUninstallExecutor.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/uninstaller/AppUninstallerState.h"
#include "tools/uninstaller/ApplicationQuitRequest.h"
#include "tools/uninstaller/ApplicationRemovalRecord.h"
#include "tools/uninstaller/InstalledApplicationsListing.h"
#include "tools/updates/InstalledApplicationUpdateAssessment.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class ApplicationInspectionService;
class ApplicationLastUseReading;
class CodeSignatureReading;
class DiskWorkCoordinator;
class ApplicationSizeCache;
class Clock;
class InstalledApplicationListModel;
class RecoveryVaultStore;
class RemovalRun;

// The host behind App Uninstaller's view model; fields left empty take the application's own.
struct AppUninstallerEnvironment {
    Clock* clock = nullptr; // the 250 ms windows and the quit checks
    std::shared_ptr<const ApplicationLastUseReading> lastUse;
    // Replaces the size cache the construction would choose.
    std::shared_ptr<ApplicationSizeCache> sizeCache;
    std::optional<SystemLocations> system;
    QString home; // HOME when empty
    // How the applications are listed off the GUI thread; the inventory's own by default.
    std::function<QList<InstalledApplicationSummary>(
        const InstalledApplicationInventoryService&,
        const std::function<void(const InstalledApplicationSummary&)>& onDiscovered)>
        list;
    // How one application is measured off the GUI thread; the inventory's own by default.
    std::function<std::optional<InstalledApplicationSummary>(
        const InstalledApplicationInventoryService&, const InstalledApplicationDescriptor&, const std::stop_token&)>
        measure;
    DiskWorkCoordinator* coordinator = nullptr; // the shared one
    // The running applications; the process table's by default.
    std::function<RunningApplicationInstances()> runningApplications;
    // The open panel for "Choose app…"; without one the choice counts as cancelled.
    FolderPickerPresenter chooseApplicationPanel;
    std::shared_ptr<const CodeSignatureReading> signatures; // the production reader
    QString ownBundleIdentifier = QStringLiteral("app.corvane.Corvane");
};

// Whether a finished removal loads the application list again.
enum class ListReload { never, afterRemoval };

// App Uninstaller: the list of installed applications (names first, then sizes and last use),
// the review of one application and the removal of its ticked items. The listing, the quit
// request and the removal's record are parts of their own it holds. Lives on the GUI thread; the disk is read
// only on workers, whose results come back in queued calls that a released view model never
// receives. Releasing it cancels nothing.
class AppUninstallerViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/uninstaller/InstalledApplicationListModel.h")
    Q_PROPERTY(corvane::AppUninstallerState::Kind state READ stateKind NOTIFY stateChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    // The filtered list.
    Q_PROPERTY(corvane::InstalledApplicationListModel* applications READ applicationModel CONSTANT)
    Q_PROPERTY(int installedApplicationCount READ installedApplicationCount NOTIFY installedApplicationsChanged)
    Q_PROPERTY(QStringList lastBundlePaths READ lastBundlePaths NOTIFY installedApplicationsChanged)
    Q_PROPERTY(bool isLoadingInstalledApplications READ isLoadingInstalledApplications NOTIFY loadingChanged)
    Q_PROPERTY(bool isMeasuringSizes READ isMeasuringSizes NOTIFY sizeMeasurementChanged)
    Q_PROPERTY(int measuredApplications READ measuredApplications NOTIFY sizeMeasurementChanged)
    Q_PROPERTY(int applicationsToMeasure READ applicationsToMeasure NOTIFY sizeMeasurementChanged)
    Q_PROPERTY(bool hasInventoryError READ hasInventoryError NOTIFY inventoryErrorChanged)
    Q_PROPERTY(QString inventoryError READ inventoryErrorText NOTIFY inventoryErrorChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isCheckingUpdateSources READ isCheckingUpdateSources NOTIFY checkingUpdateSourcesChanged)
    Q_PROPERTY(bool isDiscovering READ isDiscovering NOTIFY discoveringNameChanged)
    Q_PROPERTY(QString discoveringName READ discoveringNameText NOTIFY discoveringNameChanged)
    Q_PROPERTY(bool lastRemovalWasPermanent READ lastRemovalWasPermanent NOTIFY removalOutcomeChanged)
    Q_PROPERTY(int itemsLeftInTrash READ itemsLeftInTrash NOTIFY removalOutcomeChanged)
    Q_PROPERTY(bool removalFailed READ removalFailed NOTIFY removalOutcomeChanged)
    Q_PROPERTY(bool isQuittingApplication READ isQuittingApplication NOTIFY quittingChanged)
    Q_PROPERTY(bool quitDidNotFinish READ quitDidNotFinish NOTIFY quittingChanged)
    Q_PROPERTY(bool hasInspectionProgress READ hasInspectionProgress NOTIFY inspectionProgressChanged)
    Q_PROPERTY(QString inspectionApplicationName READ inspectionApplicationName NOTIFY inspectionProgressChanged)
    Q_PROPERTY(int inspectionCheckedPlaces READ inspectionCheckedPlaces NOTIFY inspectionProgressChanged)
    Q_PROPERTY(int inspectionTotalPlaces READ inspectionTotalPlaces NOTIFY inspectionProgressChanged)
    Q_PROPERTY(qint64 inspectionBytesFound READ inspectionBytesFound NOTIFY inspectionProgressChanged)
    Q_PROPERTY(QString inspectionCurrentPlace READ inspectionCurrentPlace NOTIFY inspectionProgressChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY selectionChanged)
    Q_PROPERTY(QString chooseApplicationMessage READ chooseApplicationMessage CONSTANT)

public:
    using SizeMeasurement = InstalledApplicationsListing::SizeMeasurement;

    using Environment = AppUninstallerEnvironment;

    // Without an inventory service: the list's roots are "/Applications" and the home folder's
    // "Applications", measured with Library data in the direct edition, ownership is decided
    // against the system's applications too, and sizes are remembered in the shared cache.
    // With one: it serves both, and sizes are remembered for this view model only.
    AppUninstallerViewModel(DistributionEdition edition,
                            std::optional<InstalledApplicationInventoryService> inventoryService,
                            std::shared_ptr<RecoveryVaultStore> recoveryStore,
                            SafeApplicationUninstallExecutor::MoveToTrash moveToTrash,
                            ListReload reloadsListAfterRemoval, Environment environment = {},
                            QObject* parent = nullptr);
    ~AppUninstallerViewModel() override;

    const AppUninstallerState& state() const { return state_; }
    AppUninstallerState::Kind stateKind() const { return state_.kind; }
    QString failureMessage() const { return state_.failureMessage; }
    const QList<InstalledApplicationSummary>& installedApplications() const { return listing_.applications(); }
    int installedApplicationCount() const { return static_cast<int>(listing_.applications().size()); }
    // The bundle paths of the last four entries, for the discovery picture.
    QStringList lastBundlePaths() const { return listing_.lastBundlePaths(); }
    bool isLoadingInstalledApplications() const { return listing_.isLoading(); }
    const std::optional<SizeMeasurement>& sizeMeasurement() const { return listing_.sizeMeasurement(); }
    bool isMeasuringSizes() const { return sizeMeasurement().has_value(); }
    int measuredApplications() const { return sizeMeasurement() ? sizeMeasurement()->measured : 0; }
    int applicationsToMeasure() const { return sizeMeasurement() ? sizeMeasurement()->total : 0; }
    const QHash<QString, QDateTime>& lastUsedDates() const { return listing_.lastUsedDates(); }
    // Who keeps each listed application up to date, worked out again with every load.
    const QList<InstalledApplicationUpdateAssessment>& updateAssessments() const
    {
        return listing_.updateAssessments();
    }
    const std::optional<QString>& inventoryError() const { return listing_.inventoryError(); }
    bool hasInventoryError() const { return inventoryError().has_value(); }
    QString inventoryErrorText() const { return inventoryError().value_or(QString()); }
    const QString& searchText() const { return listing_.searchText(); }
    void setSearchText(const QString& text) { listing_.setSearchText(text); }
    const QSet<QString>& selectedItemIdentifiers() const { return ticks_.identifiers(); }
    // Another page may tick for the user (Vevir Oduz); a removal waiting for its turn takes the
    // ticks of the moment the turn comes.
    void setSelectedItemIdentifiers(QSet<QString> identifiers);
    bool isCheckingUpdateSources() const { return isCheckingUpdateSources_; }
    const std::optional<ApplicationResidueReport>& residueReport() const { return residueReport_; }
    const std::optional<ApplicationInspectionProgress>& inspectionProgress() const { return inspectionProgress_; }
    bool hasInspectionProgress() const { return inspectionProgress_.has_value(); }
    QString inspectionApplicationName() const;
    int inspectionCheckedPlaces() const;
    int inspectionTotalPlaces() const;
    qint64 inspectionBytesFound() const;
    QString inspectionCurrentPlace() const;
    bool lastRemovalWasPermanent() const { return record_.wasPermanent(); }
    const std::optional<ApplicationRemovalProgress>& removalProgress() const { return record_.progress(); }
    const std::optional<QString>& discoveringName() const { return listing_.discoveringName(); }
    bool isDiscovering() const { return discoveringName().has_value(); }
    QString discoveringNameText() const { return discoveringName().value_or(QString()); }
    int itemsLeftInTrash() const { return record_.itemsLeftInTrash(); }
    // Ticked items the last removal found already gone.
    int lastRemovalGoneCount() const { return record_.goneItemCount(); }
    const QHash<QString, QString>& leftInPlaceReasons() const { return record_.leftInPlaceReasons(); }
    bool removalFailed() const { return record_.failed(); }
    bool isQuittingApplication() const { return quit_.isQuitting(); }
    bool quitDidNotFinish() const { return quit_.didNotFinish(); }
    DistributionEdition distributionEdition() const { return distributionEdition_; }
    // This program's own bundle identifier, which it never asks to quit.
    const QString& ownBundleIdentifier() const { return ownBundleIdentifier_; }
    const std::optional<QList<InstalledApplicationDescriptor>>& ownershipApplications() const
    {
        return listing_.ownershipApplications();
    }
    const InstalledApplicationInventoryService& inventoryService() const { return listing_.sources().inventory; }
    const InstalledApplicationInventoryService& ownershipInventoryService() const
    {
        return listing_.sources().ownershipInventory;
    }
    InstalledApplicationListModel* applicationModel() const { return listing_.rows(); }

    // The list as the search field filters it: the trimmed text found in the display name or
    // the bundle identifier, in any letter case.
    QList<InstalledApplicationSummary> filteredApplications() const { return listing_.filtered(); }

    // Lists the applications (names stream in on a first load, a reload keeps the old list until
    // the new one is complete), then measures them. A call during a load returns at once. The
    // future finishes once the listing's outcome is published.
    QFuture<void> loadInstalledApplications() { return listing_.load(); }
    Q_INVOKABLE void load() { loadInstalledApplications(); }
    // Lists the applications that may own files, once; the future finishes when they are stored.
    QFuture<void> loadOwnershipApplications() { return listing_.loadOwnershipApplications(); }
    // Finishes when the measurement run current now has ended, published or stopped.
    QFuture<void> sizeMeasurementFinished() const { return listing_.sizeMeasurementFinished(); }
    // Back to the list.
    Q_INVOKABLE void reset();

    // Reviewing one application. Each finishes once its outcome is published; `stop` abandons
    // an inspection (a footprint that arrives after it is dropped).
    // Not while a removal runs; clears both failure flags, then inspects the standardized path.
    QFuture<void> reviewApplication(const QString& bundlePath, std::stop_token stop = {});
    // The open panel; a chosen folder not ending in ".app" counts as cancelled.
    QFuture<void> chooseApplication();
    Q_INVOKABLE void chooseApplicationFromPanel() { chooseApplication(); }
    // Loads the list again, then leaves a review whose bundle has gone.
    QFuture<void> refreshApplications();
    Q_INVOKABLE void refresh() { refreshApplications(); }
    // Takes the disk-work turn, describes and measures the application and publishes its
    // footprint with the recommended items ticked, or a failure sentence.
    QFuture<void> inspectApplication(const QString& bundlePath, std::stop_token stop = {});
    Q_INVOKABLE void inspect(const QString& bundlePath) { inspectApplication(bundlePath); }
    std::optional<ApplicationFootprint> footprint() const;
    qint64 selectedBytes() const;
    Q_INVOKABLE void selectRecommendedItems();
    Q_INVOKABLE void toggleItem(const QString& candidateId);
    // Asks the reviewed application and its helpers to quit, once, and waits up to 40 checks.
    QFuture<void> quitApplication();
    Q_INVOKABLE void quit() { quitApplication(); }
    // The running applications whose bundle identifier is one of these. Reads the process table.
    RunningApplicationInstances runningApplications(const QSet<QString>& bundleIdentifiers) const;
    static QString chooseApplicationMessage();

    // Removes the ticked items of the application under review: takes the disk turn, asks the
    // application to quit, checks everything against the disk again, moves what still passes
    // to the Trash (deleting it for good when asked), verifies what is left and publishes the
    // receipt, or a failure sentence saying the application is still installed. Only from
    // `ready`; a stop abandons it and puts back what had moved. Its acts go into `within` when
    // given, a removal run over several applications that its caller reports at its end.
    QFuture<void> removeSelectedItems(RemovalMode mode, std::stop_token stop = {},
                                      std::shared_ptr<const RemovalRun> within = {});
    Q_INVOKABLE void removeSelected(bool permanently)
    {
        removeSelectedItems(permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash);
    }
    // The reason sentence for an item the executor left in place, given whether this app has
    // Full Disk Access.
    static QString leftInPlaceReason(const std::exception_ptr& error, bool hasFullDiskAccess);

    // Another tool removed these: an application whose bundle went leaves the list (and the
    // review, which goes back to the list), one that lost something inside its bundle or its
    // Library places is measured again, and a place of the reviewed application that went
    // leaves its review with its tick and its bytes.
    void forgetRemoved(const RemovedPaths& removed);

Q_SIGNALS:
    void stateChanged();
    void installedApplicationsChanged();
    void updateAssessmentsChanged();
    void loadingChanged();
    void sizeMeasurementChanged();
    void lastUsedDatesChanged();
    void inventoryErrorChanged();
    void searchTextChanged();
    void selectionChanged();
    void checkingUpdateSourcesChanged();
    void residueReportChanged();
    void inspectionProgressChanged();
    void removalProgressChanged();
    void discoveringNameChanged();
    void removalOutcomeChanged();
    void quittingChanged();
    // After a removal ends: the bundle and every related place it truly took off the disk.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    struct Inspection;

    void setState(AppUninstallerState state);
    // The steps of an inspection once the turn came, each on the GUI thread.
    void describeInspectedApplication(const std::shared_ptr<Inspection>& inspection);
    void measureInspectedApplication(const std::shared_ptr<Inspection>& inspection,
                                     const InstalledApplicationDescriptor& application);
    void endInspection(Inspection& inspection);
    void setResidueReport(std::optional<ApplicationResidueReport> report);
    void setInspectionProgress(std::optional<ApplicationInspectionProgress> progress);
    void markNotRunning(const QString& bundlePath);
    void failRemoval(const QString& sentence);

    DistributionEdition distributionEdition_;
    std::shared_ptr<RecoveryVaultStore> recoveryStore_; // kept, never called
    SafeApplicationUninstallExecutor::MoveToTrash moveToTrash_;
    ListReload reloadsListAfterRemoval_;
    Clock* clock_;
    SystemLocations system_;
    QString home_;
    InstalledApplicationsListing listing_;
    DiskWorkCoordinator* coordinator_;
    std::function<RunningApplicationInstances()> listRunningApplications_;
    FolderPickerPresenter chooseApplicationPanel_;
    std::shared_ptr<const CodeSignatureReading> signatures_;
    QString ownBundleIdentifier_;
    std::shared_ptr<const ApplicationInspectionService> inspectionService_;

    AppUninstallerState state_;
    TickSet ticks_;
    bool isCheckingUpdateSources_ = false;
    std::optional<ApplicationResidueReport> residueReport_;
    std::optional<ApplicationInspectionProgress> inspectionProgress_;
    ApplicationQuitRequest quit_;
    ApplicationRemovalRecord record_;
};

} // namespace corvane
