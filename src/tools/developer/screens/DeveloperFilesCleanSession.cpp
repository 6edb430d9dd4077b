/*
 * Carries a confirmed clean from start to end and turns what its runner publishes into state and
 * signals for the page. start() completes the environment, creates the runner and launches it.
 * Each step comes back through publish(), which stores the run, emits runChanged and, at done,
 * reopens the quit apps and cheers. The getters read that stored state, and end() cancels the
 * runner and clears it.
 */
#include "tools/developer/screens/DeveloperFilesCleanSession.h"

#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "platform/foundation/AppPaths.h"
#include "platform/system/VolumeCapacity.h"
#include "tools/developer/screens/DeveloperVerifiedStage.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "ui/LFSound.h"
#include "ui/LFSoundPlayer.h"
#include "ui/SidebarFuzzleSignal.h"
#include "ui/remove/LFAppQuitter.h"

namespace corvane {

DeveloperFilesCleanSession::DeveloperFilesCleanSession(QObject* parent)
    : QObject(parent)
{
}

DeveloperFilesCleanSession::~DeveloperFilesCleanSession()
{
    // The runner's publish function holds a bare pointer to this session; once cancelled, the
    // runner does not call it again.
    if (runner_)
        runner_->cancel();
}

CleanupPlanViewModel* DeveloperFilesCleanSession::cleanupPlan() const
{
    return cleanupPlan_;
}

ProductionCleanupExecutionViewModel* DeveloperFilesCleanSession::cleanupExecution() const
{
    return cleanupExecution_;
}

bool DeveloperFilesCleanSession::setCleanupPlan(CleanupPlanViewModel* plan)
{
    if (cleanupPlan_ == plan)
        return false;
    cleanupPlan_ = plan;
    // The stage was built over the previous plan, so the next clean that needs one must build its
    // own.
    ownStage_ = nullptr; // the old one stays with a run that uses it, until this session goes
    return true;
}

bool DeveloperFilesCleanSession::setCleanupExecution(ProductionCleanupExecutionViewModel* execution)
{
    if (cleanupExecution_ == execution)
        return false;
    cleanupExecution_ = execution;
    ownStage_ = nullptr;
    return true;
}

DeveloperVerifiedStage* DeveloperFilesCleanSession::verifiedStage()
{
    // A stage given by the environment wins, and the view models set here are then not used for
    // the clean.
    if (environment_.verified)
        return environment_.verified;
    if (!ownStage_)
        ownStage_ = new ViewModelVerifiedStage(cleanupPlan_, cleanupExecution_, this);
    return ownStage_;
}

void DeveloperFilesCleanSession::noteFreeSpace()
{
    // start() does not call this, so the figure is only as fresh as the caller's last call. It may
    // be empty.
    freeBefore_ = environment_.freeSpace
        ? environment_.freeSpace()
        : volumeAvailableCapacity(QUrl::fromLocalFile(AppPaths::fromEnvironment().home()));
}

void DeveloperFilesCleanSession::start(DeveloperCleanRunner::Inputs inputs)
{
    // Set before started() is emitted, so its listeners already find a run in checking.
    run_ = DeveloperCleanRun::checking();
    DeveloperCleanRunner::Environment environment;
    environment.makeFolderCleaner = environment_.makeFolderCleaner ? environment_.makeFolderCleaner
                                                                   : StagingDeveloperFolderCleanupService::factory();
    environment.stagingRoot = environment_.stagingRoot.isEmpty()
        ? AppPaths::fromEnvironment().caches() + QStringLiteral("/Removing")
        : environment_.stagingRoot;
    // These three are passed on even when empty; the runner's constructor puts in the defaults.
    environment.runningBundleIdentifiers = environment_.runningBundleIdentifiers;
    environment.resolveRoot = environment_.resolveRoot;
    environment.releaseRoot = environment_.releaseRoot;
    // Without verified rules no stage is built. The null is not taken for a failure, as the runner
    // ends before looking at it. The rules are read here because inputs is moved away below.
    environment.verified = inputs.plan.verifiedRules.isEmpty() ? nullptr : verifiedStage();
    runner_ = new DeveloperCleanRunner(
        std::move(environment),
        [this](const DeveloperCleanRun& run, const DeveloperCleanOutcome& outcome) { publish(run, outcome); }, this);
    Q_EMIT started();
    // Can publish before it returns: an unreachable home folder fails at once, so runChanged may
    // fire inside this call.
    runner_->start(std::move(inputs));
}

void DeveloperFilesCleanSession::publish(const DeveloperCleanRun& run, const DeveloperCleanOutcome& outcome)
{
    run_ = run;
    // Steps before done, and failures, leave the outcome empty, so partial figures do not show.
    outcome_ = run.current == DeveloperCleanRun::Case::done ? outcome : DeveloperCleanOutcome();
    Q_EMIT runChanged();
    // Tests the argument and not run_, which a listener of runChanged may have reset through
    // end().
    if (run.current != DeveloperCleanRun::Case::done)
        return;
    // Reached at done only, so a failed run leaves the list as it is.
    if (!reopenAfterCleaning_.isEmpty()) {
        if (environment_.reopenApplications)
            environment_.reopenApplications(reopenAfterCleaning_);
        else
            LFAppQuitter::reopenApplications(reopenAfterCleaning_);
        // Emptied so that a later clean does not open the same apps again.
        reopenAfterCleaning_.clear();
    }
    // Freed bytes alone do not count: a place emptied or a file deleted does.
    if (outcome.cleanedPlaces > 0 || outcome.deletedFiles >= 1) {
        if (environment_.cheer) {
            environment_.cheer();
        } else {
            LFSoundPlayer::shared().play(LFSound::cleanDone);
            SidebarFuzzleSignal::shared().postDidClean();
        }
    }
}

void DeveloperFilesCleanSession::end()
{
    // Cancelled before the pointer is dropped: the runner may live on, and its later steps must
    // not bring back the run cleared below.
    if (runner_)
        runner_->cancel();
    runner_ = nullptr;
    run_.reset();
    outcome_ = {};
}

void DeveloperFilesCleanSession::requestStopAfterCurrentFile()
{
    // Same choice as verifiedStage(), but without building one: where no stage exists, there is
    // nothing to stop.
    if (environment_.verified)
        environment_.verified->requestStopAfterCurrentFile();
    else if (ownStage_)
        ownStage_->requestStopAfterCurrentFile();
}

bool DeveloperFilesCleanSession::folderDeleting() const
{
    return run_ && run_->folders.phase == DeveloperFolderCleanupService::Progress::Phase::deleting;
}

qint64 DeveloperFilesCleanSession::folderCompletedCount() const
{
    // Only folderStep() fills folders; in the other cases this reads a default-made progress, not
    // the last folder figures.
    return run_ ? run_->folders.completedCount : 0;
}

qint64 DeveloperFilesCleanSession::folderTotalCount() const
{
    return run_ ? run_->folders.totalCount : 0;
}

QString DeveloperFilesCleanSession::folderCurrentName() const
{
    return run_ ? run_->folders.currentName : QString();
}

QString DeveloperFilesCleanSession::summaryLine() const
{
    // The case is tested because an empty outcome would otherwise read as "nothing needed
    // cleaning" while the clean is still running.
    return run_ && run_->current == DeveloperCleanRun::Case::done ? outcome_.summaryLine() : QString();
}

QString DeveloperFilesCleanSession::failureSentence() const
{
    // Needs no such test, as only failedWith() fills the sentence.
    return run_ ? run_->failure : QString();
}

} // namespace corvane
