/*
 * Cleans the ticked developer caches in two stages, one after the other, and reports both through
 * a single future. The folder stage hands whole cache folders to a folder cleaner; the verified
 * stage then drives the shared plan and execution view models through load, prepare, stage and
 * confirm, each step starting when the one before it has settled. The waits are callbacks on this
 * object, and a shared Run carries the rules, plan, roots and promise from one to the next. The
 * branches meet in finish, which fulfils the Run's promise.
 */
#include "tools/smartscan/screens/SmartCleanDeveloperStep.h"

#include "access/AuthorizedScanRoot.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "cleanup/recovery/RecoveryStates.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"
#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/WhenDone.h"
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/developercleanup/DeveloperFolderPlacesGone.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/smartscan/SmartScanViewModel.h"

#include <QDir>
#include <QHash>
#include <QLatin1Char>
#include <QPointer>
#include <QPromise>
#include <QUuid>

namespace corvane {

using DeveloperOutcome = SmartCleanController::DeveloperOutcome;
using ExecutionKind = CleanupExecutionCoordinatorState::Kind;

// The state of one clean. The waiting callbacks hold it by shared pointer, so it lives until the
// last of them is gone; if that happens before finish, the QPromise destructor cancels the future.
struct SmartCleanDeveloperStep::Run {
    QSet<QString> developerRules;
    QHash<QString, QList<DeveloperCleanupBreakdown>> developerBreakdowns;
    std::function<void(qint64)> addFreedBytes;
    DeveloperCacheCleanPlan plan;
    QList<AuthorizedScanRoot> roots;
    // The view model's generation when the clean began, compared again once the folder clean ends.
    quint64 cleanGeneration = 0;
    // Folder caches were ticked but neither road removed them.
    bool folderCachesLeft = false;
    std::shared_ptr<DeveloperFolderCleanupService> folderCleaner; // held until its clean ends
    // A QPromise can be moved but not copied, which is one reason Run is passed by shared pointer.
    QPromise<DeveloperOutcome> ended;
};

namespace {

DeveloperOutcome failure(const QString& sentence)
{
    // Failures built here carry no cleanup result; confirm builds the one outcome that can hold a
    // result and a sentence together.
    return DeveloperOutcome{std::nullopt, sentence};
}

// The items the verified cleanup took from where they were: moved to the vault or deleted. Each
// root they lay in is found again as the folder road finds the home folder.
RemovedPaths verifiedRemovals(const CleanupExecutionResult& result, const QList<AuthorizedScanRoot>& roots,
                              const SmartCleanDeveloperStep::Environment& environment)
{
    // Keeps the path found for each root, so items that share a root do not resolve it again.
    QHash<QUuid, std::optional<QString>> rootPaths;
    RemovedPaths removed;
    for (const RecoveryVaultItemRecord& item : result.items) {
        if (item.restorationState != RecoveryVaultItemState::vaulted
            && item.restorationState != RecoveryVaultItemState::deleted)
            continue;
        const QUuid& rootID = item.originalAuthorizedRootIdentifier;
        if (!rootPaths.contains(rootID)) {
            // operator[] inserts an empty optional before the lookup, so a root that is unknown or
            // fails to resolve is remembered as such and not tried again for the next item.
            std::optional<QString>& path = rootPaths[rootID];
            for (const AuthorizedScanRoot& root : roots) {
                if (root.id != rootID)
                    continue;
                try {
                    const ResolvedScanRoot resolved = environment.resolveRoot(root);
                    path = QDir::cleanPath(resolved.url.toLocalFile());
                    // Access is needed just long enough to read the path; the items themselves are
                    // not touched here.
                    environment.releaseRoot(resolved);
                } catch (...) {
                    // A root that cannot be found again names nothing removed.
                }
            }
        }
        // value() returns a temporary; binding it to a const reference keeps it alive to the end
        // of the loop body.
        const std::optional<QString>& root = rootPaths.value(rootID);
        // An empty relative path would name the root itself as removed, so it is skipped.
        // Otherwise a root "/Users/me" and the item "Library/Caches/a" give
        // "/Users/me/Library/Caches/a"; cleanPath has already dropped a trailing slash from the
        // root.
        if (root && !item.originalRelativePath.isEmpty())
            removed.add(*root + QLatin1Char('/') + item.originalRelativePath);
    }
    return removed;
}

} // namespace

// Fills in defaults for the three host functions. The four view model and store pointers are used
// without a null check, so the caller must set them and keep them alive while a clean runs.
SmartCleanDeveloperStep::SmartCleanDeveloperStep(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
{
    if (!environment_.runningBundleIdentifiers)
        environment_.runningBundleIdentifiers = readRunningBundleIdentifiers;
    if (!environment_.resolveRoot)
        environment_.resolveRoot = [](const AuthorizedScanRoot& root) { return root.resolve(); };
    if (!environment_.releaseRoot)
        environment_.releaseRoot = [](const ResolvedScanRoot& resolved) { stopSecurityScopedAccess(resolved); };
}

SmartCleanDeveloperStep::~SmartCleanDeveloperStep() = default;

QString SmartCleanDeveloperStep::stoppedFailure()
{
    return QStringLiteral("Cleaning developer caches stopped before it finished.");
}

SmartCleanController::DeveloperStep SmartCleanDeveloperStep::asControllerStep()
{
    // The returned function can outlive this object, so it holds a QPointer, which turns null when
    // the object is destroyed.
    return [self = QPointer<SmartCleanDeveloperStep>(this)](const SmartCleanConfirmation& confirmation,
                                                            const std::function<void(qint64)>& addFreedBytes) {
        if (!self) {
            // A future that is already finished lets the caller handle this case like any other
            // failed step instead of waiting.
            QPromise<DeveloperOutcome> gone;
            gone.start();
            gone.addResult(failure(SmartCleanController::developerPreparationFailure()));
            gone.finish();
            return gone.future();
        }
        return self->run(confirmation, addFreedBytes);
    };
}

QFuture<DeveloperOutcome> SmartCleanDeveloperStep::run(const SmartCleanConfirmation& confirmation,
                                                       const std::function<void(qint64)>& addFreedBytes)
{
    auto run = std::make_shared<Run>();
    run->ended.start();
    // The steps below can call finish before this method returns, so the caller may receive a
    // future that is already finished.
    QFuture<DeveloperOutcome> ended = run->ended.future();
    run->developerRules = confirmation.developerRules;
    run->developerBreakdowns = confirmation.developerBreakdowns;
    // Copied, because the folder clean calls it after this method has returned. It is called
    // unchecked and must not be empty.
    run->addFreedBytes = addFreedBytes;
    if (run->developerRules.isEmpty()) {
        finish(run, {});
        return ended;
    }
    runFolderRoad(run);
    return ended;
}

void SmartCleanDeveloperStep::runFolderRoad(const std::shared_ptr<Run>& run)
{
    SmartScanViewModel& scan = *environment_.scan;
    // One copy of the roots serves the plan load, the preparation and the lookup of removed items,
    // so the three agree even if the view model's list changes in between.
    run->roots = scan.authorizedRoots();
    run->cleanGeneration = scan.cleanGeneration();
    const std::optional<AuthorizedScanRoot> home = DeveloperCacheCleanPlan::homeRoot(scan.activeRoot());
    run->plan = DeveloperCacheCleanPlan::make(run->developerRules, run->developerBreakdowns,
                                              environment_.preferences->pinnedRelativePathPrefixes(), home.has_value());
    if (run->plan.folderCategories.isEmpty()) {
        runVerifiedRoad(run);
        return;
    }
    // Set before the exits below: without a cleaner or a reachable home folder the verified stage
    // still runs, and finish then adds the preparation sentence.
    run->folderCachesLeft = true;
    if (!environment_.makeFolderCleaner) {
        runVerifiedRoad(run);
        return;
    }
    ResolvedScanRoot resolved;
    try {
        // Dereferencing home relies on make() giving no folder categories when it is told there is
        // no home root.
        resolved = environment_.resolveRoot(*home);
    } catch (...) {
        runVerifiedRoad(run);
        return;
    }
    DeveloperFolderCleanupService::Settings settings{QDir::cleanPath(resolved.url.toLocalFile()),
                                                     QDir::cleanPath(environment_.stagingRoot), 8,
                                                     environment_.runningBundleIdentifiers};
    run->folderCleaner = environment_.makeFolderCleaner(settings);
    if (!run->folderCleaner) {
        // The callback that normally releases the root is never set up on this path, so access has
        // to end here.
        environment_.releaseRoot(resolved);
        runVerifiedRoad(run);
        return;
    }
    run->folderCachesLeft = false;
    const QString folderHome = settings.home;
    // Must be read before the clean starts, since the callback subtracts it. If A was already gone
    // and both A and B are gone afterwards, only B is passed on as gone.
    const QSet<QString> goneBefore = developerFolderPlacesGone(folderHome, run->plan);
    // The cleaning screen shows nothing of the folder clean's own progress.
    thenLater(this,
              run->folderCleaner->clean(run->plan.folderCategories, run->plan.keptPrefixes, run->plan.folderBreakdowns,
                                        DeveloperFolderCleanupService::ProgressHandler()),
              [this, run, resolved, folderHome, goneBefore](const DeveloperFolderCleanupService::Result& result) {
                  // Access must last as long as the cleaner works in the home folder, so it is
                  // released here and not right after the path was read.
                  environment_.releaseRoot(resolved);
                  run->folderCleaner.reset();
                  SmartScanViewModel& scan = *environment_.scan;
                  // If the generation has moved on, the bytes stay out of the view model's pending
                  // sum, which then belongs to another clean. The progress callback and the
                  // removal of parts go ahead either way.
                  if (scan.cleanGeneration() == run->cleanGeneration)
                      scan.setPendingFolderFreedBytes(saturatingAdd(scan.pendingFolderFreedBytes(), result.freedBytes));
                  run->addFreedBytes(result.freedBytes);
                  // Only the places this clean took: one gone before it was not its removal.
                  scan.forgetRemovedParts(developerFolderPlacesGone(folderHome, run->plan) - goneBefore,
                                          developerFolderPlacesEmptied(folderHome, run->plan));
                  // Started only now, so the two stages of one clean never overlap.
                  runVerifiedRoad(run);
              });
}

void SmartCleanDeveloperStep::runVerifiedRoad(const std::shared_ptr<Run>& run)
{
    if (run->plan.verifiedRules.isEmpty()) {
        finish(run, {});
        return;
    }
    CleanupPlanViewModel* plan = environment_.cleanupPlan;
    plan->loadPlan(run->roots, run->plan.verifiedExcludedPrefixes, run->plan.verifiedRules);
    // Loaded once its rows are checked, or when it ends empty or failed.
    auto sawChecking = std::make_shared<bool>(plan->isChecking());
    // Loaded alone does not end the wait, because that state can be seen before checking has
    // begun. The test remembers whether it ever saw a check: loaded with none seen keeps waiting,
    // a running check sets the flag, and loaded with the check over ends it. The flag is shared so
    // that copies of the test and the first reading above use the same one.
    whenDone(
        this, plan,
        [plan, sawChecking] {
            using Case = CleanupPlanLoadState::Case;
            *sawChecking = *sawChecking || plan->isChecking();
            const Case kind = plan->state().kind();
            return kind == Case::empty || kind == Case::failed
                || (kind == Case::loaded && *sawChecking && !plan->isChecking());
        },
        [this, run] {
            if (environment_.cleanupPlan->selectedItemIdentifiers().isEmpty()) {
                finish(run, {});
                return;
            }
            prepare(run);
        },
        &CleanupPlanViewModel::stateChanged, &CleanupPlanViewModel::isCheckingChanged);
}

void SmartCleanDeveloperStep::prepare(const std::shared_ptr<Run>& run)
{
    CleanupPlanViewModel* plan = environment_.cleanupPlan;
    plan->prepareCleanup(run->roots);
    whenDone(
        this, plan, [plan] { return plan->confirmationState().kind() != CleanupConfirmationState::Case::preparing; },
        [this, run] {
            // Only ready goes on. A failed preparation passes on its own message, and any other
            // state gets the general sentence.
            const CleanupConfirmationState& state = environment_.cleanupPlan->confirmationState();
            if (state.kind() != CleanupConfirmationState::Case::ready) {
                finish(run,
                       failure(state.kind() == CleanupConfirmationState::Case::failed
                                   ? state.message()
                                   : SmartCleanController::developerPreparationFailure()));
                return;
            }
            // The execution view model is shared, and the wait in stage() ends on any state but
            // idle and staging. Without the reset, a completed state left by an earlier cleanup
            // could be taken for this one's.
            environment_.cleanupExecution->reset();
            environment_.cleanupExecution->stage(*state.execution());
            stage(run);
        },
        &CleanupPlanViewModel::confirmationStateChanged);
}

void SmartCleanDeveloperStep::stage(const std::shared_ptr<Run>& run)
{
    ProductionCleanupExecutionViewModel* execution = environment_.cleanupExecution;
    whenDone(
        this, execution,
        [execution] {
            const ExecutionKind kind = execution->state().kind;
            return kind != ExecutionKind::idle && kind != ExecutionKind::staging;
        },
        [this, run] {
            const CleanupExecutionCoordinatorState& state = environment_.cleanupExecution->state();
            // Staging has to stop at awaitingConfirmation, the state from which confirm() may run;
            // anything else ends the clean, with the state's own message if it has one.
            if (state.kind != ExecutionKind::awaitingConfirmation) {
                finish(run,
                       failure(state.failure ? state.failure->message
                                             : SmartCleanController::developerPreparationFailure()));
                return;
            }
            confirm(run);
        },
        &ProductionCleanupExecutionViewModel::stateChanged);
}

void SmartCleanDeveloperStep::confirm(const std::shared_ptr<Run>& run)
{
    ProductionCleanupExecutionViewModel* execution = environment_.cleanupExecution;
    // A stop asked for on the shared cleanup (from the Developer Files page) still ends it as
    // completed, with the rest skipped: that clean did not finish.
    auto stopped = std::make_shared<bool>(false);
    // Connected before confirm() so that no stop is missed. The stopping state is a passing one,
    // so it must be noted when it occurs.
    const QMetaObject::Connection stopWatch =
        connect(execution, &ProductionCleanupExecutionViewModel::stateChanged, this, [execution, stopped] {
            *stopped = *stopped || execution->state().kind == ExecutionKind::stoppingAfterCurrentItem;
        });
    // The remove dialog was the user's confirmation; the staged cleanup runs at once.
    execution->confirm();
    // Has to come after confirm(): before that call nothing is being confirmed, and the test would
    // already hold.
    whenDone(
        this, execution, [execution] { return !execution->isConfirming(); },
        [this, run, stopWatch, stopped] {
            // Both objects outlive the run, so without this each clean would leave another watcher
            // connected.
            disconnect(stopWatch);
            const CleanupExecutionCoordinatorState& state = environment_.cleanupExecution->state();
            if (state.kind == ExecutionKind::completed && state.result) {
                // Announced before finish, so the view model has heard of the removals by the time
                // the future ends.
                environment_.scan->announceRemoved(verifiedRemovals(*state.result, run->roots, environment_));
                // A stopped cleanup returns both parts: the result, which tells what was removed,
                // and the sentence saying it did not finish.
                finish(run, DeveloperOutcome{state.result, *stopped ? std::optional(stoppedFailure()) : std::nullopt});
            } else if (state.kind == ExecutionKind::failed && state.failure)
                finish(run, failure(state.failure->message));
            else
                finish(run, failure(stoppedFailure()));
        },
        &ProductionCleanupExecutionViewModel::isConfirmingChanged);
}

// Must be reached once per run, which is why the callers return or branch away after it. A
// sentence from the verified stage is kept; the one for leftover folder caches fills in only when
// there is none, beside any cleanup result.
void SmartCleanDeveloperStep::finish(const std::shared_ptr<Run>& run, DeveloperOutcome outcome)
{
    // Folder caches that neither road removed never pass for cleaned.
    if (run->folderCachesLeft && !outcome.failure)
        outcome.failure = SmartCleanController::developerPreparationFailure();
    // The result goes in first, because a finished promise ignores later ones.
    run->ended.addResult(std::move(outcome));
    run->ended.finish();
}

} // namespace corvane
