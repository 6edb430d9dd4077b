/*
 * Takes a clean from the user's request through confirmation to the finished result. Confirming
 * starts a chain in which each step starts the next when its result arrives: junk, chat media,
 * trash finds, leftovers, developer caches, reopening of apps, quick fixes, completion. A shared
 * Run travels through the continuations and carries the confirmed choices and the step count,
 * while cleaning_ holds the progress shown and doubles as the sign that a clean is under way. The
 * pending confirmation and the progress change only through their setters, which emit the signals.
 */
#include "tools/smartscan/screens/SmartCleanController.h"

#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "ui/remove/LFAppQuitter.h"

#include <algorithm>

namespace corvane {

// What one run carries from step to step.
struct SmartCleanController::Run {
    SmartCleanConfirmation confirmation;
    bool permanently = false;
    QStringList closedOwners;
    int stepsDone = 0;
    // Fixed when the clean starts; stepsDone is measured against it for the progress fraction.
    int stepCount = 0;
};

namespace {

QString trashStepText(bool permanently)
{
    return permanently ? QStringLiteral("Deleting project builds")
                       : QStringLiteral("Moving project builds to the Trash");
}

const QString developerStepText = QStringLiteral("Cleaning developer caches");

} // namespace

SmartCleanController::SmartCleanController(SmartScanViewModel& viewModel, Environment environment, QObject* parent)
    : QObject(parent)
    , viewModel_(viewModel)
    , environment_(std::move(environment))
{
    // Filled in here so that finishClean can call it without a check; the other callbacks may stay
    // empty and are tested where they are used.
    if (!environment_.reopenApplications)
        environment_.reopenApplications = LFAppQuitter::reopenApplications;
}

QString SmartCleanController::developerPreparationFailure()
{
    return QStringLiteral("Developer caches couldn\u2019t be prepared.");
}

void SmartCleanController::pageShown()
{
    setCleanToConfirm(std::nullopt);
}

void SmartCleanController::prepareCleanConfirmation()
{
    const SmartScanState& state = viewModel_.state();
    // Outside the reviewing state there is no plan to rely on, and the plan is dereferenced below.
    if (state.current() != SmartScanState::Case::reviewing)
        return;
    std::optional<SmartCleanConfirmation> made = SmartCleanConfirmation::make(
        *state.plan(), runnableQuickFixCount(),
        [viewModel = QPointer<SmartScanViewModel>(&viewModel_)](const QString& owner) {
            return viewModel ? viewModel->runningApplications(owner) : RunningApplicationInstances();
        });
    // When nothing ticked can be removed, a confirmation already pending is left as it is.
    if (made)
        setCleanToConfirm(std::move(made));
}

void SmartCleanController::cancelConfirmation()
{
    setCleanToConfirm(std::nullopt);
}

void SmartCleanController::confirmQuitting(LFRemovalMethod method, const LFQuitOutcome& outcome)
{
    if (!cleanToConfirm_)
        return;
    // Moving the value out leaves the optional engaged, so it must be cleared next. That closes
    // the dialog's state before the clean starts and makes a second confirm return early.
    SmartCleanConfirmation confirmation = std::move(*cleanToConfirm_);
    setCleanToConfirm(std::nullopt);
    QStringList closed;
    for (const LFHeldApp& app : outcome.closed)
        closed.append(app.id);
    startClean(std::move(confirmation), method == LFRemovalMethod::deletePermanently, closed, outcome.reopenURLs);
}

void SmartCleanController::confirmClean(LFRemovalMethod method)
{
    confirmQuitting(method, LFQuitOutcome{});
}

void SmartCleanController::startClean(SmartCleanConfirmation confirmation, bool permanently, QStringList closedOwners,
                                      QList<QUrl> reopenURLs)
{
    reopenAfterClean_ = std::move(reopenURLs);
    const qint64 junkPart =
        saturatingAdd(saturatingAdd(confirmation.junkBytes, confirmation.heldBytes), confirmation.chatBytes);
    QString firstStep;
    if (junkPart >= 1)
        firstStep = QStringLiteral("Cleaning system junk");
    else if (confirmation.trashBytes < 1)
        firstStep = developerStepText;
    else
        firstStep = trashStepText(permanently);

    auto run = std::make_shared<Run>();
    // Counts one step per kind of work that has something to do: junk bytes, no developer rules,
    // trash bytes and two quick fixes give 3, so finishing the junk step shows one third.
    run->stepCount = (junkPart > 0 ? 1 : 0) + (confirmation.developerRules.isEmpty() ? 0 : 1)
        + (confirmation.trashBytes > 0 ? 1 : 0) + (runnableQuickFixCount() > 0 ? 1 : 0);
    run->permanently = permanently;
    run->closedOwners = std::move(closedOwners);
    // Must stay ahead of the move below, which empties the confirmation that totalBytes() reads.
    setCleaning(SmartCleanProgress{confirmation.totalBytes(), 0, firstStep, 0, false});
    run->confirmation = std::move(confirmation);
    runJunk(run);
}

void SmartCleanController::runJunk(const std::shared_ptr<Run>& run)
{
    // The caches that can go now: the ticked held apps that are not running and the apps that
    // quit in the dialog.
    QStringList released;
    // Going through openOwners limits the result to apps with a held finding, so Telegram closed
    // only for its media is not passed on as one. The running state is asked again because an app
    // may have been opened since the dialog.
    for (const QString& owner : run->confirmation.openOwners) {
        const bool chosen = run->confirmation.heldOwners.contains(owner) || run->closedOwners.contains(owner);
        if (chosen && viewModel_.runningApplications(owner).isEmpty())
            released.append(owner);
    }
    thenLater(this, viewModel_.cleanJunk(released), [this, run](std::optional<JunkCleanupReceipt> junk) {
        // Starts only once the junk clean has delivered its result; both receipts then count as a
        // single step, matching stepCount.
        thenLater(this, viewModel_.cleanChatMedia(), [this, run, junk](std::optional<ChatMediaCleaner::Receipt> chat) {
            if (junk || chat) {
                addFreedBytes(saturatingAdd(junk ? junk->deletedBytes() : 0, chat ? chat->freedBytes : 0));
                advance(*run, trashStepText(run->permanently));
            }
            runTrash(run);
        });
    });
}

void SmartCleanController::runTrash(const std::shared_ptr<Run>& run)
{
    thenLater(this, viewModel_.removeTrashFinds(run->permanently), [this, run](qint64 trashed) {
        thenLater(this, viewModel_.removeLeftovers(run->permanently), [this, run, trashed](qint64 leftovers) {
            const qint64 removed = saturatingAdd(trashed, leftovers);
            // The step counts as done even when nothing was removed, because stepCount included it
            // for any trash bytes.
            if (removed > 0 || run->confirmation.trashBytes > 0) {
                addFreedBytes(removed);
                advance(*run, developerStepText);
            }
            runDeveloperCaches(run);
        });
    });
}

void SmartCleanController::runDeveloperCaches(const std::shared_ptr<Run>& run)
{
    if (run->confirmation.developerRules.isEmpty()) {
        finishClean(run, {});
        return;
    }
    if (!environment_.developerStep) {
        // The failure is handed on as a result, not thrown: apps are still reopened and quick
        // fixes still run.
        finishClean(run, {std::nullopt, developerPreparationFailure()});
        return;
    }
    thenLater(this,
              environment_.developerStep(run->confirmation,
                                         [self = QPointer<SmartCleanController>(this)](qint64 bytes) {
                                             if (self)
                                                 self->addFreedBytes(bytes);
                                         }),
              [this, run](DeveloperOutcome outcome) { finishClean(run, std::move(outcome)); });
}

void SmartCleanController::finishClean(const std::shared_ptr<Run>&, DeveloperOutcome outcome)
{
    // Runs on every path out of the removal steps, before the quick fixes, so the apps that were
    // closed do not wait for those. The list is then cleared and cannot carry over into the next
    // clean.
    environment_.reopenApplications(reopenAfterClean_);
    reopenAfterClean_.clear();
    if (runnableQuickFixCount() > 0 && environment_.quickFixes.run) {
        if (cleaning_) {
            SmartCleanProgress fixing = *cleaning_;
            fixing.isFixing = true;
            setCleaning(fixing);
        }
        thenLater(this, environment_.quickFixes.run(), [this, outcome] {
            complete(outcome,
                     environment_.quickFixes.outcomes ? environment_.quickFixes.outcomes()
                                                      : QList<SmartCleanFixOutcome>());
        });
        return;
    }
    complete(outcome);
}

void SmartCleanController::complete(const DeveloperOutcome& outcome, const QList<SmartCleanFixOutcome>& quickFixes)
{
    // Progress is cleared first, so anything that reacts to the completion finds no clean under
    // way.
    setCleaning(std::nullopt);
    viewModel_.completeOptimization(outcome.cleanup, outcome.failure, quickFixes);
}

void SmartCleanController::advance(Run& run, const QString& step)
{
    ++run.stepsDone;
    if (!cleaning_)
        return;
    SmartCleanProgress advanced = *cleaning_;
    advanced.step = step;
    // stepCount is 0 when everything ticked has zero bytes and there are no developer rules or
    // quick fixes; the lower bound of 1 avoids dividing by zero.
    advanced.fraction = double(run.stepsDone) / double(std::max(run.stepCount, 1));
    setCleaning(advanced);
}

void SmartCleanController::addFreedBytes(qint64 bytes)
{
    // Bytes that arrive after the clean has completed are ignored instead of bringing the progress
    // back.
    if (!cleaning_)
        return;
    SmartCleanProgress added = *cleaning_;
    added.freedBytes = saturatingAdd(added.freedBytes, bytes);
    setCleaning(added);
}

void SmartCleanController::setCleaning(std::optional<SmartCleanProgress> cleaning)
{
    // Equal progress is not announced, so adding zero bytes emits nothing.
    if (cleaning == cleaning_)
        return;
    cleaning_ = std::move(cleaning);
    Q_EMIT cleaningChanged();
}

void SmartCleanController::setCleanToConfirm(std::optional<SmartCleanConfirmation> confirmation)
{
    // Looks at presence only: replacing one confirmation with another always emits, and clearing
    // when there is none stays silent.
    const bool changed = confirmation.has_value() || cleanToConfirm_.has_value();
    cleanToConfirm_ = std::move(confirmation);
    if (changed)
        Q_EMIT cleanToConfirmChanged();
}

qsizetype SmartCleanController::runnableQuickFixCount() const
{
    return environment_.quickFixes.runnableCount ? environment_.quickFixes.runnableCount() : 0;
}

} // namespace corvane
