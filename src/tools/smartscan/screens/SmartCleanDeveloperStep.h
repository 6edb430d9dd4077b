#pragma once

#include "tools/developercleanup/DeveloperFolderCleanupService.h"
#include "tools/smartscan/screens/SmartCleanController.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace corvane {

class CleanupPlanViewModel;
class DeveloperCleanupPreferencesStore;
class ProductionCleanupExecutionViewModel;
class SmartScanViewModel;
struct AuthorizedScanRoot;
struct ResolvedScanRoot;

// The developer caches of a confirmed Smart Scan clean, by two roads: Xcode derived data,
// Xcode caches and package download caches as whole folders through the folder cleanup (only
// when the active root is the home folder's), every other ticked rule through the window's
// verified cleanup, confirmed in the same run. GUI thread.
class SmartCleanDeveloperStep : public QObject {
    Q_OBJECT

public:
    struct Environment {
        SmartScanViewModel* scan = nullptr;
        DeveloperCleanupPreferencesStore* preferences = nullptr;
        CleanupPlanViewModel* cleanupPlan = nullptr;
        ProductionCleanupExecutionViewModel* cleanupExecution = nullptr;
        // Empty while no folder cleaner is at hand: ticked folder caches then end the step
        // with the preparation sentence.
        DeveloperFolderCleanupServiceFactory makeFolderCleaner;
        QString stagingRoot; // "Removing" in the application's caches
        std::function<std::optional<QSet<QString>>()> runningBundleIdentifiers; // the host's by default
        // Throws when the root cannot be reached; AuthorizedScanRoot::resolve by default.
        std::function<ResolvedScanRoot(const AuthorizedScanRoot&)> resolveRoot;
        std::function<void(const ResolvedScanRoot&)> releaseRoot; // stops the access it started
    };

    explicit SmartCleanDeveloperStep(Environment environment, QObject* parent = nullptr);
    ~SmartCleanDeveloperStep() override;

    static QString stoppedFailure(); // "Cleaning developer caches stopped before it finished."

    // Ends with the verified cleanup's result, a failure sentence, or neither when nothing
    // was left to clean; never fails otherwise. `addFreedBytes` takes what the folder clean freed.
    QFuture<SmartCleanController::DeveloperOutcome> run(const SmartCleanConfirmation& confirmation,
                                                        const std::function<void(qint64)>& addFreedBytes);

    // The controller's developer step over this one.
    SmartCleanController::DeveloperStep asControllerStep();

private:
    struct Run;
    void runFolderRoad(const std::shared_ptr<Run>& run);
    void runVerifiedRoad(const std::shared_ptr<Run>& run);
    void prepare(const std::shared_ptr<Run>& run);
    void stage(const std::shared_ptr<Run>& run);
    void confirm(const std::shared_ptr<Run>& run);
    void finish(const std::shared_ptr<Run>& run, SmartCleanController::DeveloperOutcome outcome);

    Environment environment_;
};

} // namespace corvane
