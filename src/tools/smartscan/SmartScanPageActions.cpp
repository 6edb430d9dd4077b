/*
 * Runs the review page: ticks change a copy of the plan and publish it, cleaning steps turn the
 * plan into work lists, and the end of the clean folds what they left into one result. A cleaning
 * step starts from the plan under review and yields an empty value when there is none. Its work
 * runs on a worker with copies, and a second half on the GUI thread writes the pending totals. The
 * clean generation ties those totals to one clean: a step captures it at the start and keeps its
 * totals only if it still matches. Announcing removals does not depend on that match, since files
 * already gone stay gone.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkRemovedPaths.h"
#include "tools/smartscan/SmartCleanJunkPick.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include <QDir>
#include <QHash>
#include <QPromise>
#include <QThreadPool>

namespace corvane {

using Action = SmartScanStateMachine::Action;

// Not a ToolRunLifecycle run: the controller chains the steps on the values they return, which
// arrive even after a reset, and no step holds the disk-work turn for the whole of its work.
template <typename T>
QFuture<T> SmartScanViewModel::runCleaningStep(std::function<T(std::stop_token)> work, std::function<T(T)> onGuiThread)
{
    // QPromise can be moved but not copied, so a shared pointer lets the worker's lambda and the
    // one it posts refer to the same promise.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    // The stop token is taken here, before the worker starts, so the step stays bound to the stop
    // source it began with.
    cleaningWorkers_->start([this, promise, work = std::move(work), onGuiThread = std::move(onGuiThread),
                             stop = cleaningStop_.get_token()]() mutable {
        T result = work(stop);
        // A view model that went away leaves the promise unfinished, which cancels the future.
        runOnGuiThread(this, [promise, onGuiThread = std::move(onGuiThread), result = std::move(result)]() mutable {
            // The GUI half runs before the result is added, so whoever continues on the future
            // finds the pending totals already written and the removals already announced.
            promise->addResult(onGuiThread(std::move(result)));
            promise->finish();
        });
    });
    return future;
}

void SmartScanViewModel::completeUnifiedScan(const QUuid& generation, SmartScanReport report)
{
    // A report from a scan that is no longer current is dropped whole; going on would clear the
    // scan that took its place.
    if (!isCurrent(generation))
        return;
    // The scan is over before the report shows, so whoever reacts to it sees no scan running.
    clearScan();
    send(Action::completeUnified(std::move(report)));
}

// The pointer comes from the current state, which publishing or sending an action can replace.
// Callers therefore copy the plan before they change it, and do not use the pointer afterwards.
const SmartScanPlan* SmartScanViewModel::reviewedPlan() const
{
    return state_.current() == SmartScanState::Case::reviewing ? state_.plan() : nullptr;
}

void SmartScanViewModel::publishPlan(SmartScanPlan plan)
{
    machine_.send(Action::updatePlan(std::move(plan)));
    // Sent even when nothing changed: a folder tick always redraws from the plan.
    state_ = machine_.state();
    Q_EMIT stateChanged();
}

void SmartScanViewModel::announceRemoved(const RemovedPaths& removed)
{
    // A step that removed nothing emits nothing, so listeners are not made to update for an empty
    // set.
    if (!removed.isEmpty())
        Q_EMIT removedFromDisk(removed);
}

void SmartScanViewModel::setCleaning(bool cleaning)
{
    // The cleaning steps each set this to true as they begin, so the signal fires for the first of
    // them only; the flag stays up between steps until the clean is forgotten.
    if (cleaning == isCleaning_)
        return;
    isCleaning_ = cleaning;
    Q_EMIT isCleaningChanged();
}

void SmartScanViewModel::noteDeveloperFolderClean(int cleanedPlaces, qint64 freedBytes)
{
    if (freedBytes <= 0)
        return;
    // The serial rises with each noted clean, so two cleans with the same places and bytes can
    // still be told apart. All three fields are set before the signal, so a slot reads them
    // together.
    ++developerFolderCleanSerial_;
    developerFolderCleanPlaces_ = cleanedPlaces;
    developerFolderCleanBytes_ = freedBytes;
    Q_EMIT developerFolderCleanNoted();
}

// Raising the generation is what shuts out steps still running: one that captured 4 finds 5 when
// its GUI half runs and leaves the cleared totals alone. The workers themselves are not stopped
// here.
void SmartScanViewModel::forgetClean()
{
    ++cleanGeneration_;
    pendingJunkReceipt_.reset();
    pendingTrashResult_.reset();
    pendingLeftovers_ = {};
    pendingFolderFreedBytes_ = 0;
    setCleaning(false);
}

void SmartScanViewModel::beginReview()
{
    // Only a finished scan opens a review, and the dereference of its report below relies on this
    // check.
    if (state_.current() != SmartScanState::Case::scanComplete)
        return;
    // Totals of a clean that a reset cut short must not reach this review's completion.
    forgetClean();
    send(Action::review(SmartScanPlan::openingReview(*state_.report())));
}

void SmartScanViewModel::toggle(const QString& identifier)
{
    const SmartScanPlan* reviewed = reviewedPlan();
    if (!reviewed)
        return;
    SmartScanPlan plan = *reviewed;
    // An identifier the plan refuses leaves the copy unchanged, so nothing is published for it.
    if (plan.toggleFinding(identifier))
        publishPlan(std::move(plan));
}

void SmartScanViewModel::togglePart(const QString& partKey, const QString& identifier,
                                    const SmartScanPlan::PartBytes& parts)
{
    const SmartScanPlan* reviewed = reviewedPlan();
    // The plan's own togglePart does not check the identifier and would insert one that cannot be
    // ticked, so the check has to be made here.
    if (!reviewed || !reviewed->isTickable(identifier))
        return;
    SmartScanPlan plan = *reviewed;
    plan.togglePart(partKey, identifier, parts);
    publishPlan(std::move(plan));
}

void SmartScanViewModel::setSelection(const QSet<QString>& identifiers, bool selected)
{
    const SmartScanPlan* reviewed = reviewedPlan();
    if (!reviewed)
        return;
    SmartScanPlan plan = *reviewed;
    // Collected once, because asking the plan about each identifier would walk the report's
    // findings again every time.
    const QSet<QString> tickable = plan.tickableIdentifiers();
    for (const QString& identifier : identifiers) {
        if (!tickable.contains(identifier))
            continue;
        if (selected)
            plan.selectedCleanupRuleIdentifiers.insert(identifier);
        else
            plan.selectedCleanupRuleIdentifiers.remove(identifier);
        // Setting a finding applies to the whole of it in both directions. One that was partly
        // unticked becomes fully ticked, and an unticked one must not keep an entry of parts.
        plan.untickedParts.remove(identifier);
    }
    publishPlan(std::move(plan));
}

// Yields no receipt when there is no reviewed plan, no junk result, nothing selected or nothing
// left to pick; only the last of these is found out on the worker.
QFuture<std::optional<JunkCleanupReceipt>> SmartScanViewModel::cleanJunk(const QStringList& quitApplications)
{
    using Receipt = std::optional<JunkCleanupReceipt>;
    const SmartScanPlan* plan = reviewedPlan();
    if (!plan)
        return QtFuture::makeReadyFuture(Receipt());
    // The clean has begun, whether or not this step has work.
    setCleaning(true);
    if (!plan->report.junk)
        return QtFuture::makeReadyFuture(Receipt());
    SmartCleanJunkSelection selection{plan->selectedJunkCategories(), plan->selectedChatAppIdentifiers(),
                                      plan->untickedJunkItemIdentifiers(), quitApplications};
    // Unticked items are not tested, since they only narrow the selection and are no work by
    // themselves.
    if (selection.quitApplications.isEmpty() && selection.categories.isEmpty() && selection.chatApps.isEmpty())
        return QtFuture::makeReadyFuture(Receipt());

    // Written by the worker before it returns, read on the GUI thread after.
    auto removed = std::make_shared<RemovedPaths>();
    // The worker gets its own copy of the scan result, because the plan it came from may be
    // replaced while the step runs.
    auto work = [scanned = *plan->report.junk, selection = std::move(selection), diskWork = &diskWork_,
                 rescan = environment_.junkRescan, clean = environment_.junkClean,
                 removed](std::stop_token stop) -> Receipt {
        JunkCleanupScanResult working = scanned;
        for (const QString& app : selection.quitApplications) {
            if (stop.stop_requested())
                continue;
            try {
                // Each rescan holds the turn only while it reads.
                DiskWorkTurn turn(*diskWork, stop);
                const JunkCleanupScanResult fresh = rescan(app, stop);
                turn.release();
                // Each pass starts from the result of the one before, so with two quit
                // applications both rescans count in the pick below.
                working = working.excludingItems(app, fresh);
            } catch (const CancellationError&) {
            } catch (const AppError&) {
                // The app's items stay as the scan found them.
            }
        }
        const QList<JunkCleanupItem> picked = pickSmartCleanJunkItems(working.items, selection);
        // With nothing picked the cleaner is not called at all, and the missing receipt says so.
        if (picked.isEmpty())
            return std::nullopt;
        Receipt receipt = clean(picked);
        if (receipt)
            *removed = junkRemovedPaths(*receipt, picked);
        return receipt;
    };
    // The generation is captured now, as the step starts; reading it only in the GUI half would
    // compare it with itself and let a late receipt into the next clean.
    return runCleaningStep<Receipt>(std::move(work), [this, generation = cleanGeneration_, removed](Receipt receipt) {
        if (receipt && generation == cleanGeneration_)
            pendingJunkReceipt_ = receipt;
        announceRemoved(*removed);
        return receipt;
    });
}

QFuture<std::optional<ChatMediaCleaner::Receipt>> SmartScanViewModel::cleanChatMedia()
{
    using Receipt = std::optional<ChatMediaCleaner::Receipt>;
    const SmartScanPlan* plan = reviewedPlan();
    if (!plan)
        return QtFuture::makeReadyFuture(Receipt());
    setCleaning(true);
    const QSet<ChatMediaAge> ages = plan->selectedChatMediaAges();
    if (ages.isEmpty())
        return QtFuture::makeReadyFuture(Receipt());
    // Whether Telegram runs is read once, as the step starts, and the worker passes that answer on
    // to the cleaner.
    const ChatMediaCleaner::Blocking blocking =
        runningApplications(ChatMediaScanner::telegramBundleIdentifier()).isEmpty()
        ? ChatMediaCleaner::Blocking::none
        : ChatMediaCleaner::Blocking::telegramRunning;
    auto work = [ages, blocking, clean = environment_.chatMediaClean](std::stop_token) -> Receipt {
        return clean(ages, blocking);
    };
    return runCleaningStep<Receipt>(std::move(work), [this, generation = cleanGeneration_](Receipt receipt) {
        // Freed bytes are added up, unlike the junk receipt, which replaces the one before it. The
        // sum saturates instead of overflowing.
        if (receipt && generation == cleanGeneration_)
            pendingFolderFreedBytes_ = saturatingAdd(pendingFolderFreedBytes_, receipt->freedBytes);
        if (receipt) {
            // With each file's bytes: a tool that found the media folder as one place comes down
            // by what went from inside it.
            RemovedPaths removed;
            for (auto file = receipt->removedFiles.cbegin(); file != receipt->removedFiles.cend(); ++file)
                removed.addSized(file.key(), file.value());
            announceRemoved(removed);
        }
        return receipt;
    });
}

// The caller's future carries only the bytes; the full result, with its skipped count and failure
// reasons, waits in the pending result until the clean completes.
QFuture<qint64> SmartScanViewModel::removeTrashFinds(bool permanently)
{
    const SmartScanPlan* plan = reviewedPlan();
    if (!plan)
        return QtFuture::makeReadyFuture(qint64(0));
    setCleaning(true);
    QList<TrashFind> finds = plan->selectedTrashFinds();
    if (finds.isEmpty())
        return QtFuture::makeReadyFuture(qint64(0));
    using Result = std::optional<UserSelectedFileTrashResult>;
    auto work = [finds = std::move(finds), permanently, remove = environment_.trashFindRemover](std::stop_token) {
        return remove(finds, permanently ? LFRemovalMethod::deletePermanently : LFRemovalMethod::moveToTrash);
    };
    QHash<QString, QString> urlOf;
    for (const TrashFind& find : std::as_const(finds))
        urlOf.insert(find.id, find.url);
    QFuture<Result> removal = runCleaningStep<Result>(
        std::move(work), [this, generation = cleanGeneration_, urlOf = std::move(urlOf)](Result result) {
            // Stored even when empty, so the pending result mirrors the latest trash step of this
            // clean.
            if (generation == cleanGeneration_)
                pendingTrashResult_ = result;
            if (result) {
                RemovedPaths removed;
                for (const QString& id : std::as_const(result->movedItemIdentifiers))
                    removed.add(urlOf.value(id));
                announceRemoved(removed);
            }
            return result;
        });
    // A synchronous continuation runs where the promise is finished, here the GUI thread. An empty
    // result becomes 0, and a cancelled step cancels this future too.
    return removal.then(QtFuture::Launch::Sync, [](const Result& result) { return result ? result->trashedBytes : 0; });
}

QFuture<qint64> SmartScanViewModel::removeLeftovers(bool permanently)
{
    const SmartScanPlan* plan = reviewedPlan();
    if (!plan)
        return QtFuture::makeReadyFuture(qint64(0));
    setCleaning(true);
    const QList<SelectedLeftover> selected = plan->selectedLeftovers();
    if (selected.isEmpty())
        return QtFuture::makeReadyFuture(qint64(0));
    // The ticked items of all apps go into one flat list for a single removal, while the findings
    // stay whole, one for each app.
    QList<OwnedApplicationItem> items;
    QList<AppLeftoverFinding> findings;
    for (const SelectedLeftover& leftover : selected) {
        items.append(leftover.items);
        findings.append(leftover.finding);
    }
    const QString home = paths().home();
    // Cleaning the path removes a doubled slash: a home of "/Users/a/" still gives
    // "/Users/a/Library".
    const QString library = QDir::cleanPath(home + QStringLiteral("/Library"));
    using Removal = std::optional<AppLeftoverRemoval>;
    auto work = [items = std::move(items), findings = std::move(findings), home, library, permanently,
                 remove = environment_.leftoverRemover](std::stop_token stop) -> Removal {
        const ApplicationLeftoverScanService service = ApplicationLeftoverScanService::standard(home);
        try {
            return remove(items, findings, permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash,
                          service, library, std::move(stop));
        } catch (const AppError&) {
            // Dropped: the step frees nothing and the totals do not count it.
            return std::nullopt;
        }
    };
    // Built from the selection, since the two lists above have been moved into the worker. It
    // turns the item identifiers that the removal returns back into locations.
    QHash<QString, QString> urlOf;
    for (const SelectedLeftover& leftover : selected) {
        for (const OwnedApplicationItem& item : leftover.items)
            urlOf.insert(item.candidate.id, item.candidate.url);
    }
    QFuture<Removal> removal = runCleaningStep<Removal>(
        std::move(work), [this, generation = cleanGeneration_, urlOf = std::move(urlOf)](Removal removed) {
            if (removed) {
                RemovedPaths paths;
                for (const QString& id : std::as_const(removed->removedItemIdentifiers))
                    paths.add(urlOf.value(id));
                announceRemoved(paths);
            }
            // Bytes, removed items and items found gone are kept apart, because the completed
            // result reports them in different fields.
            if (removed && generation == cleanGeneration_) {
                pendingLeftovers_.bytes = saturatingAdd(pendingLeftovers_.bytes, removed->removedBytes);
                pendingLeftovers_.count =
                    saturatingAdd(pendingLeftovers_.count, qint64(removed->removedItemIdentifiers.size()));
                pendingLeftovers_.goneCount =
                    saturatingAdd(pendingLeftovers_.goneCount, qint64(removed->goneItemIdentifiers.size()));
            }
            return removed;
        });
    // A removal that failed or returned nothing counts as 0 bytes.
    return removal.then(QtFuture::Launch::Sync,
                        [](const Removal& removed) { return removed ? removed->removedBytes : qint64(0); });
}

void SmartScanViewModel::completeOptimization(const std::optional<CleanupExecutionResult>& cleanup,
                                              const std::optional<QString>& cleanupFailure,
                                              const QList<SmartCleanFixOutcome>& quickFixes)
{
    const SmartScanPlan* reviewed = reviewedPlan();
    if (!reviewed)
        return;
    // Copied before the first send, which moves the machine out of the review and may leave the
    // pointer dangling.
    const SmartScanPlan plan = *reviewed;
    send(Action::beginVerification(plan));

    SmartOptimizationResult result;
    result.report = plan.report;
    result.cleanup = cleanup;
    result.cleanupFailure = cleanupFailure;
    result.completedAt = now();
    result.junkReceipt = pendingJunkReceipt_;
    // Trash finds and leftovers are reported as one total: 300 bytes of finds and 200 of leftovers
    // give 500. A trash step that left no result counts as zero.
    const qint64 trashed = pendingTrashResult_ ? pendingTrashResult_->trashedBytes : 0;
    result.trashedBytes = saturatingAdd(trashed, pendingLeftovers_.bytes);
    const qint64 moved = pendingTrashResult_ ? qint64(pendingTrashResult_->movedItemIdentifiers.size()) : 0;
    result.trashedItemCount = saturatingAdd(moved, pendingLeftovers_.count);
    // Skipped items and failure reasons come from the trash step alone; the leftovers keep no such
    // numbers.
    result.trashSkippedItemCount = pendingTrashResult_ ? pendingTrashResult_->skippedItemCount : 0;
    result.trashFailureReasons = pendingTrashResult_ ? pendingTrashResult_->failureReasons : QStringList();
    const qint64 trashGone = pendingTrashResult_ ? qint64(pendingTrashResult_->goneItemIdentifiers.size()) : 0;
    const qint64 junkGone = pendingJunkReceipt_ ? pendingJunkReceipt_->goneCount() : 0;
    // Adds what all three sources found already gone: 2 junk items, 1 trash find and 3 leftovers
    // give 6.
    result.goneItemCount = saturatingAdd(saturatingAdd(junkGone, trashGone), pendingLeftovers_.goneCount);
    result.folderFreedBytes = pendingFolderFreedBytes_;
    result.quickFixes = quickFixes;
    // Must follow the last read of the pending totals and precede the send, so whoever reacts to
    // the completed state sees no clean running and no totals left over.
    forgetClean();
    send(Action::completeOptimization(std::move(result)));
}

} // namespace corvane
