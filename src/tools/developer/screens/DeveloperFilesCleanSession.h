#pragma once

#include "access/AuthorizedScanRoot.h"
#include "tools/developer/screens/DeveloperCleanOutcome.h"
#include "tools/developer/screens/DeveloperCleanRun.h"
#include "tools/developer/screens/DeveloperCleanRunner.h"
#include "tools/developercleanup/DeveloperFolderCleanupService.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

class CleanupPlanViewModel;
class DeveloperVerifiedStage;
class ProductionCleanupExecutionViewModel;
class SmartScanViewModel;
class ViewModelVerifiedStage;

// The clean of the Developer Files results once it is confirmed: the run shown and what it did,
// the free space before it, the verified cleanup it goes through, the apps it reopens and the
// cheer when something was cleaned. GUI thread; the run's folder cleanup has threads of its own.
class DeveloperFilesCleanSession : public QObject {
    Q_OBJECT

public:
    // What a clean runs with; every member left empty takes the application's.
    struct Environment {
        DeveloperFolderCleanupServiceFactory makeFolderCleaner;
        QString stagingRoot;
        std::function<std::optional<QSet<QString>>()> runningBundleIdentifiers;
        std::function<ResolvedScanRoot(const AuthorizedScanRoot&)> resolveRoot;
        std::function<void(const ResolvedScanRoot&)> releaseRoot;
        DeveloperVerifiedStage* verified = nullptr; // over cleanupPlan and cleanupExecution when null
        std::function<void(const QList<QUrl>&)> reopenApplications; // LFAppQuitter's
        std::function<void()> cheer; // the clean sound and the mascot's notice
        std::function<std::optional<qint64>()> freeSpace; // of the home folder's volume
        // The scan's authorized roots and its active one.
        std::function<QList<AuthorizedScanRoot>()> roots;
        std::function<std::optional<AuthorizedScanRoot>()> activeRoot;
        // The scan that notes what the folder clean freed, so the month's tally counts it.
        std::function<SmartScanViewModel*()> notingScan;
    };

    explicit DeveloperFilesCleanSession(QObject* parent = nullptr);
    // A run under way goes on, telling no one.
    ~DeveloperFilesCleanSession() override;

    CleanupPlanViewModel* cleanupPlan() const;
    // False when it is the plan already used.
    bool setCleanupPlan(CleanupPlanViewModel* plan);
    ProductionCleanupExecutionViewModel* cleanupExecution() const;
    bool setCleanupExecution(ProductionCleanupExecutionViewModel* execution);
    const Environment& environment() const { return environment_; }
    void setEnvironment(Environment environment) { environment_ = std::move(environment); }

    // Reads the free space the done page compares with.
    void noteFreeSpace();
    const std::optional<qint64>& freeBefore() const { return freeBefore_; }
    // The apps quit for the clean, opened again once it is done.
    const QList<QUrl>& reopenAfterCleaning() const { return reopenAfterCleaning_; }
    void setReopenAfterCleaning(QList<QUrl> applications) { reopenAfterCleaning_ = std::move(applications); }

    // Starts a run, announced before its first step is published.
    void start(DeveloperCleanRunner::Inputs inputs);
    // The run shown stops telling and goes.
    void end();
    void requestStopAfterCurrentFile();

    const std::optional<DeveloperCleanRun>& run() const { return run_; }
    const DeveloperCleanOutcome& outcome() const { return outcome_; }
    bool folderDeleting() const;
    qint64 folderCompletedCount() const;
    qint64 folderTotalCount() const;
    QString folderCurrentName() const;
    QString summaryLine() const;
    QString failureSentence() const;

Q_SIGNALS:
    void started();
    void runChanged();

private:
    void publish(const DeveloperCleanRun& run, const DeveloperCleanOutcome& outcome);
    DeveloperVerifiedStage* verifiedStage();

    QPointer<CleanupPlanViewModel> cleanupPlan_;
    QPointer<ProductionCleanupExecutionViewModel> cleanupExecution_;
    ViewModelVerifiedStage* ownStage_ = nullptr; // over the view models above, made when first needed
    Environment environment_;
    QList<QUrl> reopenAfterCleaning_;
    std::optional<qint64> freeBefore_;
    std::optional<DeveloperCleanRun> run_;
    DeveloperCleanOutcome outcome_; // of a run that is done
    QPointer<DeveloperCleanRunner> runner_;
};

} // namespace corvane
