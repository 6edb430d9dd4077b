#pragma once

#include "tools/developer/screens/DeveloperCleanProgress.h"
#include "tools/developer/screens/DeveloperCleanRun.h"
#include "tools/developer/screens/DeveloperFilesPageTexts.h"
#include "tools/developer/screens/DeveloperFilesScanState.h"
#include "tools/developer/screens/DeveloperFilesViewState.h"
#include "tools/developer/screens/DeveloperKeptFindings.h"
#include "tools/developer/screens/DeveloperRuntimeRemovalQuestion.h"
#include "tools/smartscan/SmartScanState.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "ui/ViewModelBinding.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

class QAbstractItemModel;

namespace corvane {

class CleanupPlanViewModel;
class DeveloperCleanupPreferencesStore;
class ProductionCleanupExecutionViewModel;
class SimulatorManagementViewModel;
class UserDefaults;

// What the Developer Files page keeps while it is on screen and what its own views show: the
// page's phase and the view of each scan state, the idle page's tag and note, the scanning hero,
// the notices shown while Smart Scan holds the scan, the clean's progress, the runtime removal
// question, the findings a stopped or failed scan kept, the record of the last scan (written on
// the page's own completions, never for the state found on opening) and a folder handed over
// by another tool, which waits for the results when they are not there yet. How it reads the
// scan's state, the kept findings, the clean's progress and the runtime question are parts of
// their own it holds. GUI thread.
class DeveloperFilesPageModel : public QObject {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_MOC_INCLUDE("cleanup/plan/CleanupPlanViewModel.h")
    Q_MOC_INCLUDE("cleanup/plan/ProductionCleanupExecutionViewModel.h")
    Q_MOC_INCLUDE("platform/foundation/UserDefaults.h")
    Q_MOC_INCLUDE("tools/developercleanup/DeveloperCleanupPreferencesStore.h")
    Q_MOC_INCLUDE("tools/simulators/SimulatorManagementViewModel.h")
    Q_MOC_INCLUDE(<QAbstractItemModel>)

    Q_PROPERTY(corvane::SmartScanViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(
        corvane::SimulatorManagementViewModel* simulators READ simulators WRITE setSimulators NOTIFY simulatorsChanged)
    Q_PROPERTY(corvane::CleanupPlanViewModel* cleanupPlan READ cleanupPlan WRITE setCleanupPlan NOTIFY cleanupChanged)
    Q_PROPERTY(corvane::ProductionCleanupExecutionViewModel* cleanupExecution READ cleanupExecution WRITE
                   setCleanupExecution NOTIFY cleanupChanged)
    Q_PROPERTY(corvane::UserDefaults* defaults READ defaults WRITE setDefaults NOTIFY defaultsChanged)
    // The pins; the selection state is made over them.
    Q_PROPERTY(corvane::DeveloperCleanupPreferencesStore* pins READ pins WRITE setPins NOTIFY viewStateChanged)
    Q_PROPERTY(bool appStoreEdition READ appStoreEdition WRITE setAppStoreEdition NOTIFY viewStateChanged)
    // The ticks, pins, running apps and focused row of the results; none before the pins are given.
    Q_PROPERTY(corvane::DeveloperFilesViewState* viewState READ viewState NOTIFY viewStateChanged)

    // "start", "scan" or "content", and the key the state area cross-fades on.
    Q_PROPERTY(QString pagePhase READ pagePhase NOTIFY stateChanged)
    Q_PROPERTY(QString contentPhaseKey READ contentPhaseKey NOTIFY stateChanged)
    Q_PROPERTY(Content content READ content NOTIFY stateChanged)

    // The idle page.
    Q_PROPERTY(bool anyScanRunning READ anyScanRunning NOTIFY stateChanged)
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)
    Q_PROPERTY(bool showsStartOver READ showsStartOver NOTIFY stateChanged)
    Q_PROPERTY(bool showsDeletingBadge READ showsDeletingBadge NOTIFY simulatorStateChanged)

    // The scanning hero.
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY stateChanged)
    Q_PROPERTY(qint64 foundBytes READ foundBytes NOTIFY stateChanged)
    Q_PROPERTY(QString scanDetail READ scanDetail NOTIFY stateChanged)
    Q_PROPERTY(bool hasScanFraction READ hasScanFraction NOTIFY stateChanged)
    Q_PROPERTY(double scanFraction READ scanFraction NOTIFY stateChanged)
    Q_PROPERTY(QString scanLocation READ scanLocation NOTIFY stateChanged)

    // The notice while Smart Scan checks the developer files.
    Q_PROPERTY(double noticeBar READ noticeBar NOTIFY stateChanged)
    Q_PROPERTY(QString noticeHeadline READ noticeHeadline NOTIFY stateChanged)

    // The results' unreadable places, of a limited completion.
    Q_PROPERTY(QStringList inaccessibleLocations READ inaccessibleLocations NOTIFY stateChanged)

    // A stopped or failed scan: its sentence and the findings it kept.
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel* preservedFindings READ preservedFindings CONSTANT)
    Q_PROPERTY(int preservedFindingCount READ preservedFindingCount NOTIFY stateChanged)

    // The clean's progress.
    Q_PROPERTY(bool hasCleanRun READ hasCleanRun NOTIFY stateChanged)
    Q_PROPERTY(CleanRunCase cleanRunCase READ cleanRunCase NOTIFY stateChanged)
    Q_PROPERTY(bool hasCleanFoundCount READ hasCleanFoundCount NOTIFY cleanHeroChanged)
    Q_PROPERTY(qint64 cleanFoundCount READ cleanFoundCount NOTIFY cleanHeroChanged)
    Q_PROPERTY(QString cleanDetail READ cleanDetail NOTIFY cleanHeroChanged)
    Q_PROPERTY(bool hasCleanFraction READ hasCleanFraction NOTIFY cleanHeroChanged)
    Q_PROPERTY(double cleanFraction READ cleanFraction NOTIFY cleanHeroChanged)
    Q_PROPERTY(QString cleanLocation READ cleanLocation NOTIFY cleanHeroChanged)
    Q_PROPERTY(QString cleanStatusTitle READ cleanStatusTitle NOTIFY cleanHeroChanged)
    Q_PROPERTY(QString cleanStopTitle READ cleanStopTitle NOTIFY cleanHeroChanged)
    Q_PROPERTY(CleanStop cleanStop READ cleanStop NOTIFY cleanHeroChanged)
    Q_PROPERTY(QString cleanFailure READ cleanFailure NOTIFY stateChanged)

    // The runtime removal question.
    Q_PROPERTY(bool hasRuntimeToRemove READ hasRuntimeToRemove NOTIFY runtimeToRemoveChanged)
    Q_PROPERTY(QString runtimeAlertTitle READ runtimeAlertTitle NOTIFY runtimeToRemoveChanged)
    Q_PROPERTY(QString runtimeAlertMessage READ runtimeAlertMessage NOTIFY runtimeToRemoveChanged)

    // A handed-over folder still waiting for the results.
    Q_PROPERTY(bool hasPendingFocus READ hasPendingFocus NOTIFY pendingFocusChanged)

public:
    // What the state area shows.
    enum class Content {
        Nothing,
        UnifiedNotice, // Smart Scan is checking
        UnifiedComplete, // Smart Scan has finished
        Scanning,
        Results,
        CleanRun,
        Stopped,
        Failed,
    };
    Q_ENUM(Content)

    // The cases of the clean run, in its order.
    enum class CleanRunCase { folders, done, failed, checking, deleting };
    Q_ENUM(CleanRunCase)

    // What the clean hero's stop button does.
    enum class CleanStop { None, Dismiss, StopAfterCurrentItem };
    Q_ENUM(CleanStop)

    // Roles of the kept findings and of their first parts.
    using FindingRole = DeveloperKeptFindings::FindingRole;
    using PartRole = DeveloperKeptFindings::PartRole;

    // How the page reaches the host; each left empty takes the application's own.
    struct Environment {
        std::function<QDateTime()> now;
        QString home; // the user's home folder
        // The selection state's running apps and their names.
        DeveloperFilesViewState::ListRunning listRunning;
        DeveloperFilesViewState::NameApplication nameApplication;
        // What the clean runs with; the application's when left empty.
        DeveloperFilesViewState::CleanEnvironment clean;
    };

    explicit DeveloperFilesPageModel(QObject* parent = nullptr);
    DeveloperFilesPageModel(Environment environment, QObject* parent = nullptr);
    ~DeveloperFilesPageModel() override;

    SmartScanViewModel* viewModel() const { return viewModel_; }
    void setViewModel(SmartScanViewModel* viewModel);
    SimulatorManagementViewModel* simulators() const;
    void setSimulators(SimulatorManagementViewModel* simulators);
    CleanupPlanViewModel* cleanupPlan() const;
    void setCleanupPlan(CleanupPlanViewModel* plan);
    ProductionCleanupExecutionViewModel* cleanupExecution() const;
    void setCleanupExecution(ProductionCleanupExecutionViewModel* execution);
    UserDefaults* defaults() const;
    void setDefaults(UserDefaults* defaults);
    DeveloperCleanupPreferencesStore* pins() const;
    void setPins(DeveloperCleanupPreferencesStore* pins);
    bool appStoreEdition() const { return appStoreEdition_; }
    void setAppStoreEdition(bool appStore);
    DeveloperFilesViewState* viewState() const { return viewState_; }

    QString pagePhase() const;
    QString contentPhaseKey() const;
    Content content() const;
    bool anyScanRunning() const { return scan_.anyScanRunning(); }
    QString idleTag() const { return idleTag_; }
    bool showsStartOver() const;
    bool showsDeletingBadge() const;

    bool isPaused() const { return scan_.isPaused(); }
    qint64 foundBytes() const { return scan_.foundBytes(); }
    QString scanDetail() const { return scan_.scanDetail(); }
    bool hasScanFraction() const { return scan_.hasScanFraction(); }
    double scanFraction() const { return scan_.scanFraction(); }
    QString scanLocation() const { return scan_.scanLocation(); }

    double noticeBar() const { return scan_.noticeBar(); }
    QString noticeHeadline() const { return scan_.noticeHeadline(); }
    QStringList inaccessibleLocations() const { return scan_.inaccessibleLocations(); }

    QString failureMessage() const { return scan_.failureMessage(); }
    QAbstractItemModel* preservedFindings() const { return kept_.findings(); }
    int preservedFindingCount() const { return kept_.count(); }
    // The first parts of a kept finding, by its row; null outside the rows.
    Q_INVOKABLE QAbstractItemModel* partsOf(int findingRow) const { return kept_.partsOf(findingRow); }

    const std::optional<DeveloperCleanRun>& cleanRun() const { return cleanProgress_.run(); }
    // The clean's orchestration moves the run; none ends it.
    void setCleanRun(std::optional<DeveloperCleanRun> run);
    bool hasCleanRun() const { return cleanRun().has_value(); }
    CleanRunCase cleanRunCase() const;
    bool hasCleanFoundCount() const { return cleanProgress_.hero().foundCount.has_value(); }
    qint64 cleanFoundCount() const { return cleanProgress_.hero().foundCount.value_or(0); }
    QString cleanDetail() const { return cleanProgress_.hero().detail; }
    bool hasCleanFraction() const { return cleanProgress_.hero().fraction.has_value(); }
    double cleanFraction() const { return cleanProgress_.hero().fraction.value_or(0); }
    QString cleanLocation() const { return cleanProgress_.hero().currentLocation; }
    QString cleanStatusTitle() const { return cleanProgress_.hero().statusTitle; }
    QString cleanStopTitle() const { return cleanProgress_.hero().stopTitle; }
    CleanStop cleanStop() const;
    QString cleanFailure() const;

    bool hasRuntimeToRemove() const { return runtimeQuestion_.isAsked(); }
    QString runtimeAlertTitle() const;
    QString runtimeAlertMessage() const;
    bool hasPendingFocus() const { return focusFolder_.has_value(); }

    // The page came on screen: the running apps are read now and then once a second until it
    // goes; the idle tag is made afresh.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // Reads the running apps; the selection changes only when they differ.
    Q_INVOKABLE void refreshRunningApplications();

    // The hero's "Scan for developer files".
    Q_INVOKABLE void startHomeScan();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    // Stop, on the scanning hero.
    Q_INVOKABLE void stop();
    // The header's Start over: no ticks, no places left out, back to the idle page.
    Q_INVOKABLE void startOver();
    // "Start Again" of a stopped or failed scan: the same scan of the same folder.
    Q_INVOKABLE void startAgain();

    // The clean's ways out.
    Q_INVOKABLE void dismissCleanRun();
    Q_INVOKABLE void endCleanRun(bool startOver);
    Q_INVOKABLE void requestStopAfterCurrentFile();

    // The runtimes section asks to remove an image; the question waits for an answer.
    Q_INVOKABLE void askToRemoveRuntime(const QString& imageId);
    Q_INVOKABLE void confirmRuntimeRemoval();
    Q_INVOKABLE void dismissRuntimeRemoval();

    // A folder handed over by another tool; the caller has already taken it from the hand-off.
    Q_INVOKABLE void receiveFocus(const QUrl& folder);
    Q_INVOKABLE void togglePin(const QString& relativePathPrefix);

Q_SIGNALS:
    void viewModelChanged();
    void simulatorsChanged();
    void cleanupChanged();
    void defaultsChanged();
    void viewStateChanged();
    void stateChanged();
    void cleanHeroChanged();
    void idleTagChanged();
    void simulatorStateChanged();
    void runtimeToRemoveChanged();
    void pendingFocusChanged();

private:
    void viewModelStateChanged();
    void recordLastScan(const ScanResult& result);
    void lowerLastScan(const ScanResult& left);
    void applyPendingFocus();
    void refreshIdleTag();
    void refreshPreserved();
    void makeViewState();
    void connectCleanup(CleanupPlanViewModel* plan, ProductionCleanupExecutionViewModel* execution);

    Environment environment_;
    QPointer<SmartScanViewModel> viewModel_;
    DeveloperFilesScanState scan_{viewModel_};
    QPointer<SimulatorManagementViewModel> simulators_;
    QPointer<UserDefaults> defaults_;
    QMetaObject::Connection defaultsConnection_; // the tag follows a figure lowered elsewhere
    ViewModelBinding<DeveloperCleanupPreferencesStore> pins_;
    DeveloperFilesViewState* viewState_ = nullptr;
    bool appStoreEdition_ = false;

    SmartScanState lastState_;
    DeveloperCleanProgress cleanProgress_;
    DeveloperRuntimeRemovalQuestion runtimeQuestion_;
    std::optional<QUrl> focusFolder_;
    QString idleTag_;
    DeveloperKeptFindings kept_{this};
    QTimer runningTimer_;
    QList<QMetaObject::Connection> viewModelConnections_;
    QList<QMetaObject::Connection> simulatorConnections_;
};

} // namespace corvane
