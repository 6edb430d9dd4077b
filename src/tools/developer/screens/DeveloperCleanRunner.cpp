/*
 * Drives one clean through two stages in order: the folder clean, then the verified cleanup.
 * start() picks the first stage, the folder watcher's finished handler leads on to runVerified(),
 * and the endings meet in end(), which publishes the last state and schedules deletion. Both
 * stages write into the same outcome_, so the second can tell whether the first achieved anything.
 * Progress from the folder threads crosses over through the mailbox, and publish() is the single
 * gate that cancellation closes.
 */
#include "tools/developer/screens/DeveloperCleanRunner.h"

#include "platform/apps/RunningBundleIdentifiers.h"
#include "tools/developer/screens/DeveloperVerifiedStage.h"
#include "tools/developercleanup/DeveloperFolderPlacesGone.h"

#include <QDir>
#include <QFutureWatcher>
#include <QMutex>
#include <QPointer>

namespace corvane {

// The newest unread progress of the folder clean, written on its threads, read on ours.
struct DeveloperCleanRunner::Mailbox {
    // Guards newest, which the folder clean's threads fill and the runner's thread empties.
    QMutex mutex;
    std::optional<DeveloperFolderCleanupService::Progress> newest;
};

DeveloperCleanRunner::DeveloperCleanRunner(Environment environment, Publish publish, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , publish_(std::move(publish))
    , mailbox_(std::make_shared<Mailbox>())
{
    // Empty functions are filled in here, so the later steps call these three without checking
    // them.
    if (!environment_.runningBundleIdentifiers)
        environment_.runningBundleIdentifiers = readRunningBundleIdentifiers;
    if (!environment_.resolveRoot)
        environment_.resolveRoot = [](const AuthorizedScanRoot& root) { return root.resolve(); };
    if (!environment_.releaseRoot)
        environment_.releaseRoot = [](const ResolvedScanRoot& resolved) { stopSecurityScopedAccess(resolved); };
}

DeveloperCleanRunner::~DeveloperCleanRunner() = default;

void DeveloperCleanRunner::start(Inputs inputs)
{
    inputs_ = std::move(inputs);
    // Without a home root or folder categories, the folder stage is skipped and its outcome
    // figures stay 0.
    if (inputs_.homeRoot && !inputs_.plan.folderCategories.isEmpty())
        runFolders();
    else
        runVerified();
}

void DeveloperCleanRunner::cancel()
{
    cancelled_ = true;
}

void DeveloperCleanRunner::publish(const DeveloperCleanRun& run)
{
    if (!cancelled_)
        publish_(run, outcome_);
}

void DeveloperCleanRunner::runFolders()
{
    ResolvedScanRoot resolved;
    try {
        resolved = environment_.resolveRoot(*inputs_.homeRoot);
    } catch (...) {
        // Nothing was resolved, so there is no access to release. The verified rules are not tried
        // either.
        end(DeveloperCleanRun::failedWith(homeUnreachable()));
        return;
    }
    DeveloperFolderCleanupService::Settings settings{QDir::cleanPath(resolved.url.toLocalFile()),
                                                     QDir::cleanPath(environment_.stagingRoot), 8,
                                                     environment_.runningBundleIdentifiers};
    folderCleaner_ =
        environment_.makeFolderCleaner ? std::shared_ptr(environment_.makeFolderCleaner(settings)) : nullptr;
    if (!folderCleaner_) {
        // From here on the root's access is held, so this early way out has to give it back, as
        // the finished handler does.
        environment_.releaseRoot(resolved);
        end(DeveloperCleanRun::failedWith(DeveloperVerifiedStage::notPrepared()));
        return;
    }
    const QString home = settings.home;
    // Read before the clean starts; afterwards, places it removed itself could not be told from
    // those already gone.
    const QSet<QString> goneBefore = developerFolderPlacesGone(home, inputs_.plan);
    outcome_.alreadyGonePlaces = static_cast<int>(goneBefore.size());
    foldersRunning_ = true;
    // Each report replaces the one not read yet; only a first unread one asks to be read. The
    // run lives until the clean has returned, and the clean reports nothing after that.
    DeveloperFolderCleanupService::ProgressHandler progress =
        [mailbox = mailbox_, self = this](const DeveloperFolderCleanupService::Progress& report) {
            // Reports arrive on the folder clean's threads. If 50 come in before the runner's
            // thread gets to read, they cost one queued call, and that call sees the 50th.
            QMutexLocker locker(&mailbox->mutex);
            const bool unread = mailbox->newest.has_value();
            mailbox->newest = report;
            if (!unread)
                QMetaObject::invokeMethod(
                    self, [self] { self->takeFolderProgress(); }, Qt::QueuedConnection);
        };
    auto* watcher = new QFutureWatcher<DeveloperFolderCleanupService::Result>(this);
    // Connected before setFuture(), so that a clean that finishes quickly is not missed.
    connect(watcher, &QFutureWatcher<DeveloperFolderCleanupService::Result>::finished, this,
            [this, watcher, resolved, home] {
                const DeveloperFolderCleanupService::Result result = watcher->result();
                watcher->deleteLater();
                // A queued progress call may still arrive after this; with the flag down it is
                // dropped and cannot put a folder step back over the verified stage's states.
                foldersRunning_ = false;
                folderCleaner_.reset();
                // Assigned, since this stage comes first; the receipt's bytes are added to it
                // later.
                outcome_.freedBytes = result.freedBytes;
                if (inputs_.noteFolderFreed)
                    inputs_.noteFolderFreed(result.cleanedPlaces, result.freedBytes);
                outcome_.cleanedPlaces = result.cleanedPlaces;
                outcome_.removedPrefixes = developerFolderPlacesGone(home, inputs_.plan);
                outcome_.emptiedPrefixes = developerFolderPlacesEmptied(home, inputs_.plan);
                for (const DeveloperFolderCleanupService::PlaceFailure& failure : result.failures)
                    outcome_.leftReasons << failure.reason;
                // Released only after the places were looked at again, as those readings go to the
                // home folder too.
                environment_.releaseRoot(resolved);
                // Also taken when cancelled: runVerified() then ends the run without starting the
                // verified cleanup.
                runVerified();
            });
    watcher->setFuture(folderCleaner_->clean(inputs_.plan.folderCategories, inputs_.plan.keptPrefixes,
                                             inputs_.plan.folderBreakdowns, std::move(progress)));
}

void DeveloperCleanRunner::takeFolderProgress()
{
    std::optional<DeveloperFolderCleanupService::Progress> report;
    {
        QMutexLocker locker(&mailbox_->mutex);
        // Emptying the mailbox makes the next report count as a first unread one, which asks for a
        // new read.
        report = std::exchange(mailbox_->newest, std::nullopt);
    }
    if (report && foldersRunning_)
        publish(DeveloperCleanRun::folderStep(*report));
}

void DeveloperCleanRunner::runVerified()
{
    // Comes before the cancel check, which does no harm: publish() drops the done state of a
    // cancelled run.
    if (inputs_.plan.verifiedRules.isEmpty()) {
        end(DeveloperCleanRun::done());
        return;
    }
    if (cancelled_) {
        end(std::nullopt);
        return;
    }
    publish(DeveloperCleanRun::checking());
    // The stage may call back after this runner has been deleted, so the callbacks hold a guarded
    // pointer instead of a bare one.
    const QPointer<DeveloperCleanRunner> self(this);
    DeveloperVerifiedStage::Calls calls;
    // A runner that no longer exists counts as cancelled.
    calls.cancelled = [self] { return !self || self->cancelled_; };
    calls.deleting = [self] {
        if (self)
            self->publish(DeveloperCleanRun::deleting());
    };
    calls.ended = [self](DeveloperVerifiedStage::Ending ending) {
        if (!self)
            return;
        // Added before the failure is judged, because the test below relies on deletedFiles
        // including this receipt.
        if (ending.receipt)
            self->outcome_.add(*ending.receipt);
        // A failure after 3 deleted files ends as done with the sentence among the reasons; with
        // no place cleaned and no file deleted, it ends as failed.
        if (ending.failure) {
            // A cleanup that failed part way still counts what it deleted.
            if (self->outcome_.cleanedPlaces == 0 && self->outcome_.deletedFiles == 0) {
                self->end(DeveloperCleanRun::failedWith(*ending.failure));
                return;
            }
            self->outcome_.leftReasons << *ending.failure;
        }
        self->end(DeveloperCleanRun::done());
    };
    if (!environment_.verified) {
        // Goes through the same ending as a real failure, so places the folder clean has already
        // emptied still lead to done.
        calls.ended({std::nullopt, DeveloperVerifiedStage::notPrepared()});
        return;
    }
    environment_.verified->run(inputs_.roots, inputs_.plan.verifiedExcludedPrefixes, inputs_.plan.verifiedRules,
                               std::move(calls));
}

void DeveloperCleanRunner::end(std::optional<DeveloperCleanRun> last)
{
    // Empty for a run cancelled between the stages: there is nothing to tell, only the deletion to
    // schedule.
    if (last)
        publish(*last);
    // Deferred, because end() runs inside this object's own methods and callbacks, which still
    // have to return.
    deleteLater();
}

} // namespace corvane
