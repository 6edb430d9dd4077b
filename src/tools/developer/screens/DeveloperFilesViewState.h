#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "platform/foundation/DistributionEdition.h"
#include "tools/developer/screens/DeveloperCleanOutcome.h"
#include "tools/developer/screens/DeveloperCleanRun.h"
#include "tools/developer/screens/DeveloperFilesCleanSession.h"
#include "tools/developer/screens/DeveloperFilesTicks.h"
#include "tools/developer/screens/DeveloperResultCard.h"
#include "tools/developer/screens/DeveloperRunningApps.h"
#include "tools/developer/screens/DeveloperTool.h"
#include "tools/developercleanup/DeveloperFolderCleanupService.h"
#include "tools/scanning/ScanResult.h"
#include "ui/ViewModelBinding.h"
#include "ui/remove/LFHeldApp.h"
#include "ui/remove/LFQuitOutcome.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

class CleanupPlanViewModel;
class DeveloperCleanupPreferencesStore;
class LFRemovePresentation;
class ProductionCleanupExecutionViewModel;
class SimulatorManagementViewModel;
class SmartScanViewModel;

// The row of the Developer Files results that has the focus.
struct DeveloperResultRow {
    enum class Kind { finding, runtimes, simulators };
    Kind kind = Kind::finding;
    QString ruleIdentifier; // of a finding row

    bool operator==(const DeveloperResultRow&) const = default;
};

// The state of the Developer Files page's results: the ticked rules, the places left out, the
// held places ticked to quit their app and clean, the running apps, the focused row and the
// pins; what every checkbox, figure and tag of the results reads, and what their clicks change.
// The ticks, the running apps and the clean once confirmed are parts of their own it holds.
// GUI thread; it touches no file.
class DeveloperFilesViewState : public QObject {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_MOC_INCLUDE("tools/developercleanup/DeveloperCleanupPreferencesStore.h")
    Q_MOC_INCLUDE("tools/simulators/SimulatorManagementViewModel.h")
    Q_MOC_INCLUDE("tools/smartscan/SmartScanViewModel.h")
    Q_MOC_INCLUDE("cleanup/plan/CleanupPlanViewModel.h")
    Q_MOC_INCLUDE("cleanup/plan/ProductionCleanupExecutionViewModel.h")
    Q_MOC_INCLUDE("ui/remove/LFRemovePresentation.h")
    // The pins; without a store nothing is pinned.
    Q_PROPERTY(corvane::DeveloperCleanupPreferencesStore* preferences READ preferences WRITE setPreferences NOTIFY
                   preferencesChanged)
    // The scan whose completed result the state shows.
    Q_PROPERTY(corvane::SmartScanViewModel* scan READ scan WRITE setScan NOTIFY scanChanged)
    // Its removable runtime images and simulators give the list its last two rows.
    Q_PROPERTY(
        corvane::SimulatorManagementViewModel* simulators READ simulators WRITE setSimulators NOTIFY simulatorsChanged)
    Q_PROPERTY(Edition edition READ editionValue WRITE setEditionValue NOTIFY changed)
    // The verified cleanup of a clean goes through the window's plan and execution.
    Q_PROPERTY(corvane::CleanupPlanViewModel* cleanupPlan READ cleanupPlan WRITE setCleanupPlan NOTIFY
                   cleanupViewModelsChanged)
    Q_PROPERTY(corvane::ProductionCleanupExecutionViewModel* cleanupExecution READ cleanupExecution WRITE
                   setCleanupExecution NOTIFY cleanupViewModelsChanged)

    // The clean bar.
    Q_PROPERTY(bool showsCleanBar READ showsCleanBar NOTIFY changed)
    Q_PROPERTY(qint64 tickedBytes READ tickedTotal NOTIFY changed)
    Q_PROPERTY(QString cleanBarSummary READ cleanBarSummaryText NOTIFY changed)
    Q_PROPERTY(QString cleanButtonTitle READ cleanButtonTitleText NOTIFY changed)
    // The clean's confirmation, shown over the page.
    Q_PROPERTY(corvane::LFRemovePresentation* removal READ removal CONSTANT)

    // The clean run.
    Q_PROPERTY(CleanRunKind cleanRunKind READ cleanRunKind NOTIFY cleanRunChanged)
    Q_PROPERTY(bool folderDeleting READ folderDeleting NOTIFY cleanRunChanged)
    Q_PROPERTY(qint64 folderCompletedCount READ folderCompletedCount NOTIFY cleanRunChanged)
    Q_PROPERTY(qint64 folderTotalCount READ folderTotalCount NOTIFY cleanRunChanged)
    Q_PROPERTY(QString folderCurrentName READ folderCurrentName NOTIFY cleanRunChanged)
    Q_PROPERTY(qint64 freedBytes READ freedBytes NOTIFY cleanRunChanged)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY cleanRunChanged)
    // Empty when nothing was left.
    Q_PROPERTY(QString mostCommonReason READ mostCommonReasonText NOTIFY cleanRunChanged)
    Q_PROPERTY(QString failureSentence READ failureSentence NOTIFY cleanRunChanged)
    // The free space when the clean was confirmed; -1 when it could not be read.
    Q_PROPERTY(qint64 freeBefore READ freeBeforeValue NOTIFY cleanRunChanged)

public:
    // The tick box's look, in the order of LFCheckbox's states and of DeveloperFilesTicks'.
    enum class TickState { Off, On, Mixed };
    Q_ENUM(TickState)
    // DistributionEdition as QML names it.
    enum class Edition { Direct, AppStore };
    Q_ENUM(Edition)
    // DeveloperCleanRun's cases, and None while no clean is shown.
    enum class CleanRunKind { None, Folders, Done, Failed, Checking, Deleting };
    Q_ENUM(CleanRunKind)
    // Whether starting over also forgets the ticks and the scan.
    enum class ScanReset { keep, reset };

    // What a clean runs with; every member left empty takes the application's.
    using CleanEnvironment = DeveloperFilesCleanSession::Environment;

    using ListRunning = DeveloperRunningApps::ListRunning;
    using NameApplication = DeveloperRunningApps::NameApplication;

    // What the page makes: no pins until it is given the store; it lists this machine's
    // processes and names apps by their installed bundles.
    explicit DeveloperFilesViewState(QObject* parent = nullptr);
    explicit DeveloperFilesViewState(DeveloperCleanupPreferencesStore& pins, QObject* parent = nullptr);
    DeveloperFilesViewState(DeveloperCleanupPreferencesStore& pins, ListRunning listRunning, NameApplication name,
                            QString ownBundleIdentifier, QObject* parent = nullptr);
    // A clean under way goes on, telling no one.
    ~DeveloperFilesViewState() override;

    DeveloperCleanupPreferencesStore* preferences() const;
    void setPreferences(DeveloperCleanupPreferencesStore* pins);
    SmartScanViewModel* scan() const;
    void setScan(SmartScanViewModel* scan);
    SimulatorManagementViewModel* simulators() const;
    void setSimulators(SimulatorManagementViewModel* simulators);
    Edition editionValue() const;
    void setEditionValue(Edition edition);

    CleanupPlanViewModel* cleanupPlan() const;
    void setCleanupPlan(CleanupPlanViewModel* plan);
    ProductionCleanupExecutionViewModel* cleanupExecution() const;
    void setCleanupExecution(ProductionCleanupExecutionViewModel* execution);
    void setCleanEnvironment(CleanEnvironment environment);

    const ScanResult& result() const { return result_; }
    void setResult(ScanResult result, QStringList inaccessibleLocations = {});
    // The unreadable locations of a limited completion; empty for a full one.
    const QStringList& inaccessibleLocations() const { return inaccessible_; }
    const QSet<QString>& selectedRuleIdentifiers() const { return ticks_.selectedRuleIdentifiers(); }
    const QSet<QString>& excludedPathPrefixes() const { return ticks_.excludedPathPrefixes(); }
    const QSet<QString>& quitPlaces() const { return ticks_.quitPlaces(); }
    const QSet<QString>& runningBundleIdentifiers() const { return running_.bundleIdentifiers(); }
    DistributionEdition edition() const { return edition_; }
    void setEdition(DistributionEdition edition);
    const std::optional<DeveloperResultRow>& focusedRow() const { return focusedRow_; }
    void setFocusedRow(std::optional<DeveloperResultRow> row);

    // Reads the running apps again (the page does so at start and when an app launches or quits);
    // their names are looked up once per refresh.
    Q_INVOKABLE void refreshRunningApplications();
    // The same with the listing read on a worker, for the page's periodic look: going through
    // every process can stall for a long while on a busy machine. A look already out, or a
    // refresh made meanwhile, leaves it out.
    void refreshRunningApplicationsInBackground();
    // The running apps of that identifier, letter case ignored, without this program and
    // without background-only processes.
    RunningApplicationInstances runningApplications(const QString& bundleIdentifier) const
    {
        return running_.instances(bundleIdentifier);
    }

    bool isPinned(const DeveloperCleanupBreakdown& place) const { return ticks_.isPinned(place); }
    // The running app that keeps the finding (or one place of it) from being cleaned; none for
    // a pinned place and for a finding of no developer category.
    std::optional<QString> heldBundleIdentifier(const ScanFinding& finding,
                                                const DeveloperCleanupBreakdown* place = nullptr) const
    {
        return ticks_.heldBundleIdentifier(finding, place);
    }
    TickState selectionState(const ScanFinding& finding) const
    {
        return static_cast<TickState>(ticks_.selectionState(finding));
    }
    qint64 tickedBytes(const ScanFinding& finding) const { return ticks_.tickedBytes(finding); }
    qint64 heldBytes(const ScanFinding& finding) const { return ticks_.heldBytes(finding); }
    bool isTicked(const DeveloperResultCard& card) const { return ticks_.isTicked(card); }
    // Names of the apps holding the finding or its unpinned places, ordered by identifier.
    QStringList heldAppNames(const ScanFinding& finding) const;
    QString applicationName(const QString& bundleIdentifier) const { return running_.name(bundleIdentifier); }
    // Largest first, the held unpinned places moved to the front.
    QList<DeveloperCleanupBreakdown> orderedPlaces(const ScanFinding& finding) const
    {
        return ticks_.orderedPlaces(finding);
    }
    // Held places ticked to quit and clean, of selected findings and not left out.
    qint64 quitPlacesBytes() const { return ticks_.quitPlacesBytes(); }
    // The apps the clean asks to quit: those holding the places counted above.
    QStringList quitBundleIdentifiers() const { return ticks_.quitBundleIdentifiers(); }

    // The results' figures.
    qint64 totalBytes() const { return ticks_.totalBytes(); }
    qint64 tickedTotal() const { return ticks_.tickedTotal(); }
    qint64 heldTotal() const { return ticks_.heldTotal(); }
    qint64 appsOpenBytes() const { return ticks_.appsOpenBytes(); }
    qint64 yourCallBytes() const { return ticks_.yourCallBytes(); }
    // "from 3 tools on this Mac".
    QString toolsSummary() const;
    // The low-risk findings, then the others, each largest first, equal sizes in scan order.
    QList<ScanFinding> rebuilds() const;
    QList<ScanFinding> yourCall() const;
    // The finding rows, then the runtimes and simulators rows when there are any.
    QList<DeveloperResultRow> rows(bool hasRuntimeImages, bool hasSimulators) const;
    // The focused row when it is listed, else the first row.
    std::optional<DeveloperResultRow> shownRow(bool hasRuntimeImages, bool hasSimulators) const;
    // A finding row's subtitle: "Xcode is open", or a count of projects, tools, places or items.
    QString findingSummary(const ScanFinding& finding, const QList<DeveloperTool>& tools) const;
    // "Not inspected: " and the unreadable locations.
    static QString notInspectedLine(const QStringList& locations);

    // The clean bar: "2 GB selected · 3 kinds", and its button "Clean 2 GB", enabled above 0.
    static QString cleanBarSummary(qint64 tickedBytes, int kindCount);
    static QString cleanButtonTitle(qint64 tickedBytes);

    // Ticks the low-risk rules and leaves the Maven repository out, while nothing is ticked.
    Q_INVOKABLE void applyDefaultTicks();
    // Loads the simulators when none is listed yet.
    Q_INVOKABLE void loadSimulatorsIfNeeded();
    void toggleFinding(const ScanFinding& finding);
    void toggleCard(const DeveloperResultCard& card);
    void toggleQuitAndClean(const DeveloperCleanupBreakdown& place, const ScanFinding& finding);
    void togglePin(const DeveloperCleanupBreakdown& place);
    // Start over: no ticks.
    void clearSelection();

    // The clean bar shows while a result has findings and no clean is shown.
    bool showsCleanBar() const;
    // The findings ticked whole or in part.
    int kindCount() const { return ticks_.kindCount(); }
    QString cleanBarSummaryText() const { return cleanBarSummary(tickedTotal(), kindCount()); }
    QString cleanButtonTitleText() const { return cleanButtonTitle(tickedTotal()); }
    LFRemovePresentation* removal() const { return removal_; }
    // The apps to ask to quit before the clean: those holding places ticked to quit and clean,
    // in the order their first places come, with those places' bytes; none in the App Store edition.
    QList<LFHeldApp> heldApps() const;
    const QStringList& heldLeftOut() const { return heldLeftOut_; }
    const QList<QUrl>& reopenAfterCleaning() const { return clean_->reopenAfterCleaning(); }
    const std::optional<qint64>& freeBefore() const { return clean_->freeBefore(); }
    qint64 freeBeforeValue() const { return freeBefore().value_or(-1); }

    // "Clean …": shows the confirmation.
    Q_INVOKABLE void requestCleanConfirmation();
    // The confirmation's answers; the method is not used: the clean always deletes.
    void confirmCleanQuitting(LFRemovalMethod method, const LFQuitOutcome& outcome);
    void confirmClean(LFRemovalMethod method);
    // Works out what the clean takes and starts it; nothing while a clean is shown.
    void startClean();
    const std::optional<DeveloperCleanRun>& cleanRun() const { return clean_->run(); }
    // What the clean shown did, once it is done.
    const DeveloperCleanOutcome& cleanOutcome() const { return clean_->outcome(); }
    CleanRunKind cleanRunKind() const;
    bool folderDeleting() const { return clean_->folderDeleting(); }
    qint64 folderCompletedCount() const { return clean_->folderCompletedCount(); }
    qint64 folderTotalCount() const { return clean_->folderTotalCount(); }
    QString folderCurrentName() const { return clean_->folderCurrentName(); }
    qint64 freedBytes() const { return cleanOutcome().freedBytes; }
    QString summaryLine() const { return clean_->summaryLine(); }
    QString mostCommonReasonText() const { return cleanOutcome().mostCommonReason().value_or(QString()); }
    QString failureSentence() const { return clean_->failureSentence(); }
    // "Start over" of the done page.
    Q_INVOKABLE void startOver() { startOver(ScanReset::reset); }
    void startOver(ScanReset reset);
    // The failed panel's retry: back to the results, ticks kept.
    Q_INVOKABLE void dismissCleanRun();
    Q_INVOKABLE void requestStopAfterCurrentFile();

Q_SIGNALS:
    void changed();
    void preferencesChanged();
    void scanChanged();
    void simulatorsChanged();
    void cleanupViewModelsChanged();
    void cleanRunChanged();

private:
    void connectClean();
    void readScan();

    ViewModelBinding<DeveloperCleanupPreferencesStore> pins_;
    ViewModelBinding<SmartScanViewModel> scan_;
    QPointer<SimulatorManagementViewModel> simulators_;
    QMetaObject::Connection simulatorConnections_[3];
    QStringList inaccessible_;
    ScanResult result_;
    DeveloperRunningApps running_;
    quint64 runningRefreshes_ = 0; // the listings taken in so far: a worker's is dropped once one came after it
    bool listingInBackground_ = false;
    DeveloperFilesTicks ticks_{result_, pins_, running_};
    DistributionEdition edition_ = DistributionEdition::direct;
    std::optional<DeveloperResultRow> focusedRow_;

    DeveloperFilesCleanSession* clean_ = nullptr;
    LFRemovePresentation* removal_ = nullptr;
    QStringList heldLeftOut_;
};

} // namespace corvane
