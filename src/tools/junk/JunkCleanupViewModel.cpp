/*
 * Runs the page through scanning, results, cleaning and receipt, and keeps the result, the ticks,
 * their snapshot and the two row models in step. Scans and cleans start through one run lifecycle
 * on a worker and come back through the finish methods, which change the result first, then
 * publish the selection, then set the state. The remembered size and date follow either the kept
 * result or a scan noted from elsewhere, and are lowered as items leave the disk. Large results
 * are handed to the background to be freed.
 */
#include "tools/junk/JunkCleanupViewModel.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/BackgroundRelease.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/OptionalRecordField.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/junk/JunkCategoryListModel.h"
#include "tools/junk/JunkGroupListModel.h"
#include "tools/junk/JunkRemovedPaths.h"
#include "tools/lifecycle/LastScanFigure.h"
#include "ui/LastScanSummary.h"
#include "ui/remove/LFAppQuitter.h"

#include <QDir>
#include <QScopeGuard>

#include <memory>
#include <utility>

namespace corvane {

// stateCase() casts one enum straight to the other, so a case moved in either of them would show
// the page the wrong state.
static_assert(int(JunkCleanupViewModel::State::failed) == int(JunkCleanupState::Case::failed)
                  && int(JunkCleanupViewModel::State::scanning) == int(JunkCleanupState::Case::scanning),
              "the published cases follow the state's own");
static_assert(int(JunkCleanupViewModel::Category::xcodeCaches) == int(JunkCleanupCategory::xcodeCaches)
                  && int(JunkCleanupViewModel::Category::trash) == int(JunkCleanupCategory::trash),
              "the categories in their order");

namespace {

JunkCleanupScanProgress preparingProgress()
{
    JunkCleanupScanProgress progress;
    progress.currentLocation = QStringLiteral("Preparing safe locations\u2026");
    return progress;
}

JunkCleanupProgress startingProgress(qsizetype itemCount, const QString& line)
{
    return JunkCleanupProgress{0, itemCount, line, 0};
}

} // namespace

JunkCleanupViewModel::JunkCleanupViewModel()
    : JunkCleanupViewModel(Environment())
{
}

// An empty field of the environment falls back to the application's own. The defaults and the
// disk-work coordinator are kept as references, so both have to outlive the view model.
JunkCleanupViewModel::JunkCleanupViewModel(Environment environment, QObject* parent)
    : QObject(parent)
    , snapshot_(JunkCleanupSelectionSnapshot::empty())
    , service_(environment.service ? std::move(environment.service) : std::make_shared<JunkCleanupService>())
    , defaults_(environment.defaults ? *environment.defaults : UserDefaults::standard())
    , diskWork_(environment.diskWork ? *environment.diskWork : DiskWorkCoordinator::shared())
    , scan_(std::move(environment.scan))
    , clean_(std::move(environment.clean))
    , listRunningApplications_(environment.runningApplications
                                   ? std::move(environment.runningApplications)
                                   : std::function<RunningApplicationInstances()>(&listRunningApplicationProcesses))
    , reopenApplications_(environment.reopenApplications
                              ? std::move(environment.reopenApplications)
                              : std::function<void(const QList<QUrl>&)>(&LFAppQuitter::reopenApplications))
    , now_(environment.now ? std::move(environment.now) : std::function<QDateTime()>(&QDateTime::currentDateTimeUtc))
    , ownBundleIdentifier_(environment.ownBundleIdentifier ? environment.ownBundleIdentifier
                                                           : std::optional<QString>(AppPaths::bundleIdentifier()))
    , categoryModel_(new JunkCategoryListModel(this))
    , groupModel_(new JunkGroupListModel(this))
{
    // The service is shared with the work in flight, so it outlives the view model if need be.
    if (!scan_) {
        scan_ = [service = service_](const std::optional<QString>& onlyOwner,
                                     const JunkCleanupService::ScanProgressHandler& progress,
                                     std::stop_token stop) { return service->scan(onlyOwner, progress, stop); };
    }
    if (!clean_) {
        clean_ = [service = service_](const QList<JunkCleanupItem>& items,
                                      const JunkCleanupService::CleanProgressHandler& progress,
                                      std::stop_token stop) { return service->clean(items, progress, stop); };
    }
    whenLastScanFigureChanges(&defaults_, lastScanDateKey(), lastScanBytesKey(), this,
                              [this] { Q_EMIT lastScanChanged(); });
}

JunkCleanupViewModel::~JunkCleanupViewModel()
{
    // Destroying a stop source does not request a stop, so work that still holds one of its tokens
    // has to be told here.
    cleanAfterQuittingStop_.request_stop();
    quitStop_.request_stop();
}

// The last scan.

QString JunkCleanupViewModel::lastScanSummary(const QDateTime& now, const UserDefaults& defaults)
{
    return corvane::lastScanSummary(defaults, lastScanDateKey(), lastScanBytesKey(), now);
}

QString JunkCleanupViewModel::lastScanSummary() const
{
    return lastScanSummary(now_(), defaults_);
}

// Called once result_ holds the finished scan. From here on the remembered size follows that
// result, and a scan noted earlier from elsewhere is dropped.
void JunkCleanupViewModel::rememberScan(const JunkCleanupScanResult& result)
{
    // The size is stored as a double, which is exact for whole bytes up to 2^53, about nine
    // petabytes.
    defaults_.setValue(lastScanBytesKey(), static_cast<double>(result.reclaimableBytes));
    defaults_.setValue(lastScanDateKey(), now_());
    tagFollowsResult_ = true;
    if (notedScan_) {
        releaseInBackground(std::make_shared<const JunkCleanupScanResult>(std::move(*notedScan_)));
        // Moving the value out leaves the optional engaged with an emptied result, so it needs the
        // reset as well.
        notedScan_.reset();
    }
    Q_EMIT lastScanChanged();
}

void JunkCleanupViewModel::lowerRememberedScan(const JunkCleanupScanResult& left)
{
    if (lowerLastScanFigure(&defaults_, lastScanDateKey(), lastScanBytesKey(), left.reclaimableBytes))
        Q_EMIT lastScanChanged();
}

void JunkCleanupViewModel::noteScanned(const JunkCleanupScanResult& found, const QDateTime& at)
{
    const std::optional<QDateTime> remembered = defaults_.dateValue(lastScanDateKey());
    // Only a strictly later scan is taken. With 10:00 remembered, one made at 10:00 changes
    // nothing and one made at 10:01 replaces it.
    if (!at.isValid() || (remembered && *remembered >= at))
        return;
    defaults_.setValue(lastScanBytesKey(), static_cast<double>(found.reclaimableBytes));
    defaults_.setValue(lastScanDateKey(), at);
    // The tag now speaks for a scan other than result_, so changes to result_ must leave it alone
    // until this model completes a scan of its own.
    tagFollowsResult_ = false;
    notedScan_ = found;
    Q_EMIT lastScanChanged();
}

void JunkCleanupViewModel::forgetRemovedFromNotedScan(const RemovedPaths& removed)
{
    if (!notedScan_ || removed.isEmpty())
        return;
    // The copy shares its item list with notedScan_ through Qt's implicit sharing and keeps that
    // storage alive. Comparing the list addresses afterwards therefore tells whether the noted
    // scan is still this one, with no chance of the address being reused.
    auto from = std::make_shared<const JunkCleanupScanResult>(*notedScan_);
    runInBackground<std::optional<JunkCleanupScanResult>>(
        this, WorkPriority::userInitiated,
        [from, removed]() -> std::optional<JunkCleanupScanResult> {
            const QSet<QString> gone = junkItemsRemovedElsewhere(*from, removed);
            // No match gives an empty optional, which leaves the noted scan and the remembered
            // size as they are.
            if (gone.isEmpty())
                return std::nullopt;
            return from->removingItems(gone);
        },
        [this, from](std::optional<JunkCleanupScanResult> left) mutable {
            const auto release = qScopeGuard([&from] { releaseInBackground(std::move(from)); });
            // Only while the noted scan is still the one the tag stands for, and unchanged since.
            if (!left || !notedScan_ || notedScan_->items.constData() != from->items.constData())
                return;
            notedScan_ = std::move(left);
            lowerRememberedScan(*notedScan_);
        });
}

// What the page reads of the state.

bool JunkCleanupViewModel::isBusy() const
{
    const JunkCleanupState::Case current = state_.current();
    return current == JunkCleanupState::Case::scanning || current == JunkCleanupState::Case::cleaning;
}

double JunkCleanupViewModel::scanFraction() const
{
    return fieldOf(state_.scanProgress(), &JunkCleanupScanProgress::fraction);
}

QString JunkCleanupViewModel::currentLocation() const
{
    return fieldOf(state_.scanProgress(), &JunkCleanupScanProgress::currentLocation);
}

qint64 JunkCleanupViewModel::inspectedItemCount() const
{
    return fieldOf(state_.scanProgress(), &JunkCleanupScanProgress::inspectedItemCount);
}

qint64 JunkCleanupViewModel::foundBytes() const
{
    return fieldOf(state_.scanProgress(), &JunkCleanupScanProgress::reclaimableBytes);
}

qint64 JunkCleanupViewModel::completedItemCount() const
{
    return fieldOf(state_.cleanupProgress(), &JunkCleanupProgress::completedItemCount);
}

qint64 JunkCleanupViewModel::totalItemCount() const
{
    return fieldOf(state_.cleanupProgress(), &JunkCleanupProgress::totalItemCount);
}

QString JunkCleanupViewModel::currentItemName() const
{
    return fieldOf(state_.cleanupProgress(), &JunkCleanupProgress::currentItemName);
}

qint64 JunkCleanupViewModel::cleanedBytes() const
{
    return fieldOf(state_.cleanupProgress(), &JunkCleanupProgress::deletedBytes);
}

qint64 JunkCleanupViewModel::freedBytes() const
{
    return fieldOf(state_.receipt(), &JunkCleanupReceipt::deletedBytes);
}

qint64 JunkCleanupViewModel::deletedCount() const
{
    return fieldOf(state_.receipt(), &JunkCleanupReceipt::deletedCount);
}

qint64 JunkCleanupViewModel::skippedCount() const
{
    return fieldOf(state_.receipt(), &JunkCleanupReceipt::skippedCount);
}

qint64 JunkCleanupViewModel::failedCount() const
{
    return fieldOf(state_.receipt(), &JunkCleanupReceipt::failedCount);
}

bool JunkCleanupViewModel::knowsFreeSpace() const
{
    const JunkCleanupReceipt* receipt = state_.receipt();
    // Both readings are needed, since the page shows them as a before and after pair.
    return receipt && receipt->availableBytesBefore && receipt->availableBytesAfter;
}

qint64 JunkCleanupViewModel::freeBefore() const
{
    // Zero here can mean a reading that was not taken, so knowsFreeSpace() has to be asked before
    // the figure is shown.
    return fieldOf(state_.receipt(), &JunkCleanupReceipt::availableBytesBefore).value_or(0);
}

qint64 JunkCleanupViewModel::freeAfter() const
{
    return fieldOf(state_.receipt(), &JunkCleanupReceipt::availableBytesAfter).value_or(0);
}

QString JunkCleanupViewModel::failureMessage() const
{
    const QString* message = state_.failureMessage();
    return message ? *message : QString();
}

void JunkCleanupViewModel::setPendingFocus(const QUrl& url)
{
    // Setting the same folder again stays silent, so handing over a folder that is still pending
    // does not notify the page twice.
    if (url == pendingFocus_)
        return;
    pendingFocus_ = url;
    Q_EMIT pendingFocusChanged();
}

// The lifecycle.

void JunkCleanupViewModel::startScan()
{
    selectionWasEdited_ = false;
    operations_.abandon();
    stopCleanAfterQuitting();
    stopRescans();
    quitGroupIDs_.clear();
    runningBlockers_.clear();
    // The figures of what is held stay until the scan completes.
    const bool hadResult = result_.has_value();
    letGoOfResult();
    // The snapshot was emptied together with the result, so it already matches and needs no
    // rebuild.
    publishBuiltSelection(hadResult);
    setState(JunkCleanupState::scanning(preparingProgress()));

    // The worker gets its own copy of the scan function. It uses the model pointer only inside the
    // closures given to run.report, not directly.
    operations_.start<JunkScannedResult>(
        [model = this, scan = scan_, diskWork = &diskWork_](const ToolRunLifecycle::Run& run) {
            const std::stop_token stop = run.stopToken();
            const JunkCleanupService::ScanProgressHandler progress = [model,
                                                                      run](const JunkCleanupScanProgress& report) {
                run.report([model, report] { model->applyScanProgress(report); });
            };
            // Given back before the outcome is applied, on every way out once held.
            DiskWorkTurn turn(*diskWork, stop);
            // No owner is given, so the scan covers everything; a rescan of a single application
            // names its owner instead.
            JunkCleanupScanResult result = scan(std::nullopt, progress, stop);
            // A stopped scan's result is dropped.
            if (stop.stop_requested())
                throw CancellationError();
            // The default ticks and their snapshot are built on the worker too, so finishScan()
            // only has to move them into place.
            return withDefaultTicks(std::move(result));
        },
        [this](ToolRunEnd<JunkScannedResult> end) { finishScan(std::move(end)); });
}

void JunkCleanupViewModel::applyScanProgress(const JunkCleanupScanProgress& progress)
{
    // A report that comes in after the scan was cancelled would otherwise turn an idle page back
    // to scanning.
    if (state_.current() == JunkCleanupState::Case::scanning)
        setState(JunkCleanupState::scanning(progress));
}

// A scan ends in one of three ways: with a result, with a failure, or with neither when it was
// stopped. The last returns to idle only if the state still says scanning, so it cannot overwrite
// what came after.
void JunkCleanupViewModel::finishScan(ToolRunEnd<JunkScannedResult> end)
{
    if (end.hasValue()) {
        JunkScannedResult& scanned = end.value();
        letGoOfResult();
        selected_.replace(std::move(scanned.defaultTicks));
        result_ = std::move(scanned.result);
        // Held groups are ticked apart from the items, so the worker's snapshot stands.
        snapshot_ = std::move(scanned.defaultSelection);
        // The held state and the quit ticks come before publishing, because the rows read the
        // blocking application's name and the quit tick of each group.
        refreshHeldState();
        preTickLargeHeldGroups();
        publishBuiltSelection(true);
        rememberScan(*result_);
        // Set last, so that the rows, the selection and the remembered scan are already in place
        // when the page turns to the results.
        setState(JunkCleanupState::ready());
    } else if (end.hasFailed()) {
        setState(JunkCleanupState::failed(end.failure()));
    } else if (state_.current() == JunkCleanupState::Case::scanning) {
        setState(JunkCleanupState::idle());
    }
}

// A scan and a clean stop differently. A scan is abandoned as well, so its end is dropped and the
// page is idle at once; a clean stays in its cleaning state until finishClean() gets the receipt.
// In other states the state does not change.
void JunkCleanupViewModel::cancel()
{
    // A clean stopped this way still ends in its receipt.
    operations_.stop();
    cleanAfterQuittingStop_.request_stop();
    if (state_.current() != JunkCleanupState::Case::scanning)
        return;
    operations_.abandon();
    setState(JunkCleanupState::idle());
}

void JunkCleanupViewModel::startOver()
{
    // No result is required here, unlike in releaseResults(), so this also leads from a failed
    // scan back to the start page.
    if (isBusy())
        return;
    selectionWasEdited_ = false;
    forgetResult();
}

void JunkCleanupViewModel::releaseResults()
{
    if (isBusy() || !result_)
        return;
    forgetResult();
}

// Shared by startOver() and releaseResults(), which check that nothing is busy before calling.
// Unlike startScan(), it also zeroes the byte figures of what is held, since no scan follows to
// refresh them.
void JunkCleanupViewModel::forgetResult()
{
    operations_.abandon();
    stopCleanAfterQuitting();
    stopRescans();
    const bool hadResult = result_.has_value();
    letGoOfResult();
    runningBlockers_.clear();
    quitGroupIDs_.clear();
    openApplicationBytes_ = 0;
    lookOnlyBytes_ = 0;
    publishBuiltSelection(hadResult);
    setState(JunkCleanupState::idle());
}

void JunkCleanupViewModel::returnToResults()
{
    // A clean keeps the reduced result behind its receipt, so leaving the receipt needs no new
    // scan.
    setState(result_ ? JunkCleanupState::ready() : JunkCleanupState::idle());
}

void JunkCleanupViewModel::focusOn(const QUrl& folder)
{
    // A local path is normalised so that different spellings of one folder compare equal:
    // /a/b/../c/ becomes /a/c.
    setPendingFocus(folder.isLocalFile() ? QUrl::fromLocalFile(QDir::cleanPath(folder.toLocalFile())) : folder);
    switch (state_.current()) {
    case JunkCleanupState::Case::idle:
    case JunkCleanupState::Case::failed:
        startScan();
        break;
    case JunkCleanupState::Case::completed:
        // After a clean the remaining result can show the folder, unless no category is left, in
        // which case only a new scan can.
        if (result_ && !result_->categories.isEmpty())
            returnToResults();
        else
            startScan();
        break;
    // Results on screen need no change of state. While a scan or a clean runs, the folder simply
    // stays pending until the results view picks it up.
    case JunkCleanupState::Case::ready:
    case JunkCleanupState::Case::scanning:
    case JunkCleanupState::Case::cleaning:
        break;
    }
}

// The clean.

void JunkCleanupViewModel::clean(const QList<JunkCleanupItem>& items)
{
    if (isBusy() || !result_)
        return;
    // The pointers lead into result_->items and stay valid because nothing replaces the result
    // while they are in use.
    QHash<QString, const JunkCleanupItem*> byIdentifier;
    byIdentifier.reserve(result_->items.size());
    for (const JunkCleanupItem& item : result_->items)
        byIdentifier.insert(item.id, &item);
    // Only what is still ticked, cleanable and unchanged in the result goes, each item once.
    QList<JunkCleanupItem> passing;
    QSet<QString> seen;
    qint64 totalBytes = 0;
    for (const JunkCleanupItem& given : items) {
        if (seen.contains(given.id))
            continue;
        // Noted before the checks, so a repeated id is skipped whether its first occurrence passed
        // or not.
        seen.insert(given.id);
        const JunkCleanupItem* current = byIdentifier.value(given.id);
        if (!selected_.contains(given.id) || !current || !current->isCleanable() || !(*current == given))
            continue;
        passing.append(*current);
        // The sum stops at the limit of the type instead of overflowing into a negative size.
        totalBytes = saturatingAdd(totalBytes, current->reclaimableBytes());
    }
    // Returning before anything is stopped leaves the state and any work in progress as they were.
    if (passing.isEmpty())
        return;

    operations_.abandon();
    stopCleanAfterQuitting();
    // Set before the state, because the property for this total is announced by stateChanged.
    cleaningTotalBytes_ = totalBytes;
    setState(JunkCleanupState::cleaning(
        startingProgress(passing.size(), QStringLiteral("Running fresh safety checks\u2026"))));

    operations_.start<JunkCleanupReceipt>(
        [model = this, clean = clean_, passing](const ToolRunLifecycle::Run& run) {
            const JunkCleanupService::CleanProgressHandler progress = [model, run](const JunkCleanupProgress& report) {
                run.report([model, report] { model->applyCleanProgress(report); });
            };
            // No disk-work turn is taken around this call, unlike in the scan, because the
            // service's clean takes the turn itself.
            return clean(passing, progress, run.stopToken());
        },
        [this](ToolRunEnd<JunkCleanupReceipt> end) {
            // A clean gives its receipt however it ends, stopped too.
            if (end.hasValue())
                finishClean(end.value());
        });
}

void JunkCleanupViewModel::applyCleanProgress(const JunkCleanupProgress& progress)
{
    // A late report must not turn a finished clean's receipt back into progress.
    if (state_.current() == JunkCleanupState::Case::cleaning)
        setState(JunkCleanupState::cleaning(progress));
}

void JunkCleanupViewModel::finishClean(const JunkCleanupReceipt& receipt)
{
    // A stopped clean still ends here with its receipt; only a scan started since replaces it.
    const QSet<QString> deleted = receipt.deletedItemIdentifiers();
    // The paths are looked up among the items of the result, so this has to come before the
    // deleted ones are taken out of it.
    const RemovedPaths removed = result_ ? junkRemovedPaths(receipt, result_->items) : RemovedPaths();
    // One found already gone leaves the result as a deleted one does.
    const QSet<QString> leaving = deleted | receipt.goneItemIdentifiers();
    if (result_) {
        // An item of which something remains is replaced, not removed. If A and B were deleted and
        // A has leftovers, leaving holds both but gone holds only B, so A stays in the result with
        // what remains of it.
        QSet<QString> gone = leaving;
        for (auto it = receipt.remainingAfterCleanup.cbegin(); it != receipt.remainingAfterCleanup.cend(); ++it) {
            if (!it.value().isEmpty())
                gone.remove(it.key());
        }
        result_ = result_->replacingItems(receipt.remainingAfterCleanup).removingItems(gone);
        if (tagFollowsResult_)
            lowerRememberedScan(*result_);
    }
    if (!tagFollowsResult_)
        forgetRemovedFromNotedScan(removed);
    // The full set is unticked, including items that stay with leftovers, so the next clean does
    // not take those without a new tick.
    selected_.untick(leaving);
    refreshHeldState();
    publishSelection(true);
    setState(JunkCleanupState::completed(receipt));
    // The applications closed for this clean are opened again only now that its files have been
    // dealt with.
    reopenNow();
    if (!removed.isEmpty())
        Q_EMIT removedFromDisk(removed);
}

void JunkCleanupViewModel::forgetRemoved(const RemovedPaths& removed)
{
    // The noted scan is separate from the kept result, so it is reduced even when there is no
    // result or a scan is running.
    forgetRemovedFromNotedScan(removed);
    if (!result_ || removed.isEmpty() || state_.current() == JunkCleanupState::Case::scanning)
        return;
    struct Left {
        QSet<QString> gone;
        std::optional<JunkCleanupScanResult> result;
    };
    // A result holds hundreds of thousands of items: matched and rebuilt on a worker, from a copy
    // that shares the result's lists, which then tell whether the result is still that one.
    auto from = std::make_shared<const JunkCleanupScanResult>(*result_);
    // The worker returns both the ids that went and the result without them. Which of the two is
    // used depends on whether the result changed in the meantime.
    runInBackground<Left>(
        this, WorkPriority::userInitiated,
        [from, removed] {
            Left left;
            left.gone = junkItemsRemovedElsewhere(*from, removed);
            if (!left.gone.isEmpty())
                left.result = from->removingItems(left.gone);
            return left;
        },
        [this, from](Left left) mutable {
            // What the result held is freed with the copy, off the GUI thread.
            const auto release = qScopeGuard([&from] { releaseInBackground(std::move(from)); });
            // Checked again because the result may have been forgotten, or a new scan started,
            // while the worker was matching.
            if (left.gone.isEmpty() || !result_ || state_.current() == JunkCleanupState::Case::scanning)
                return;
            // Sharing the same list means the result is the one that was copied, so the worker's
            // version can take its place. Otherwise, for example after a clean finished meanwhile,
            // that version would bring back old items, and only the ids are removed from the
            // current result.
            if (result_->items.constData() == from->items.constData())
                result_ = std::move(left.result);
            else
                result_ = result_->removingItems(left.gone);
            if (tagFollowsResult_)
                lowerRememberedScan(*result_);
            selected_.untick(left.gone);
            refreshHeldState();
            publishSelection(true);
        });
}

void JunkCleanupViewModel::reopenNow()
{
    if (reopenAfterCleaning_.isEmpty())
        return;
    // The list is emptied as it is handed over, so a later clean does not open the same
    // applications again.
    reopenApplications_(std::exchange(reopenAfterCleaning_, {}));
}

// Tasks.

void JunkCleanupViewModel::stopCleanAfterQuitting()
{
    cleanAfterQuittingStop_.request_stop();
    ++cleanAfterQuittingSerial_;
}

void JunkCleanupViewModel::stopRescans()
{
    quitStop_.request_stop();
    // A stop request cannot be withdrawn, so later rescans need a new source; with the old one
    // they would start already stopped.
    quitStop_ = std::stop_source();
}

void JunkCleanupViewModel::setState(JunkCleanupState state)
{
    // An equal state is not announced. The progress, receipt and failure properties all notify
    // through this one signal, so each differing report reaches the page from here.
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

// The three belong together: ticks and snapshot mean nothing without their result. Nothing is
// announced here, so the caller has to publish once it has emptied or refilled them.
void JunkCleanupViewModel::letGoOfResult()
{
    if (result_)
        releaseInBackground(std::make_shared<const JunkCleanupScanResult>(std::move(*result_)));
    result_.reset();
    // The exchange leaves an empty set in place at once, while the old one is freed elsewhere,
    // since a large set takes time to destroy.
    releaseInBackground(std::make_shared<const TickSet>(std::exchange(selected_, TickSet())));
    releaseInBackground(
        std::make_shared<const JunkCleanupSelectionSnapshot>(std::exchange(snapshot_, JunkCleanupSelectionSnapshot())));
}

// For changes to the ticks or the result made on the GUI thread. The snapshot is rebuilt first
// because the rows count the ticked items of a category from it.
void JunkCleanupViewModel::publishSelection(bool resultChanged)
{
    snapshot_.rebuild(result_ ? &*result_ : nullptr, selected_.identifiers(),
                      resultChanged ? JunkCleanupSelectionSnapshot::Source::otherResult
                                    : JunkCleanupSelectionSnapshot::Source::sameResult);
    publishBuiltSelection(resultChanged);
}

void JunkCleanupViewModel::publishBuiltSelection(bool resultChanged)
{
    // The rows are set before either signal, so a handler that reads the models sees the same
    // selection as the properties. The parameter hides the signal of the same name, hence the
    // explicit this below.
    refreshModels();
    if (resultChanged)
        Q_EMIT this->resultChanged();
    Q_EMIT selectionChanged();
}

// Builds both lists of rows anew from the result, the snapshot and the held state. Without a
// result both stay empty, which clears the models.
void JunkCleanupViewModel::refreshModels()
{
    QList<JunkCategoryRow> categories;
    QList<JunkGroupRow> groups;
    if (result_) {
        const QSet<QString> blocked = blockedGroupIDs();
        for (const JunkCleanupCategoryResult& category : result_->categories) {
            // A category may have no section in the snapshot; its ticked bytes then count as zero.
            const JunkCleanupSelectionSection* section = snapshot_.section(category.category);
            categories.append({category.category, category.reclaimableBytes, category.itemCount,
                               category.cleanableItems.size(), heldGroups(category, blocked).size(),
                               selectionState(category.category), section ? section->totalBytes : 0,
                               quitTickedBytes(category.category)});
            for (const JunkCleanupGroup& group : category.groups) {
                groups.append({group.id, group.category, group.displayName, group.subtitle, group.ownerBundleIdentifier,
                               group.reclaimableBytes, group.itemCount, group.folderCount, group.cleanableItems.size(),
                               selectionState(group.cleanableItems), runningBlockers_.value(group.id),
                               isQuitTicked(group)});
            }
        }
    }
    categoryModel_->setRows(categories);
    groupModel_->setRows(groups);
}

// The pointer leads into the kept result and is good only until that is replaced, so callers use
// it at once. An unknown id gives null, as does having no result.
const JunkCleanupGroup* JunkCleanupViewModel::findGroup(const QString& groupId) const
{
    if (!result_)
        return nullptr;
    for (const JunkCleanupCategoryResult& category : result_->categories) {
        for (const JunkCleanupGroup& group : category.groups) {
            if (group.id == groupId)
                return &group;
        }
    }
    return nullptr;
}

// Searches the items one by one, which suits a single toggle; clean() builds a hash instead
// because it looks up many.
const JunkCleanupItem* JunkCleanupViewModel::findItem(const QString& itemId) const
{
    if (!result_)
        return nullptr;
    for (const JunkCleanupItem& item : result_->items) {
        if (item.id == itemId)
            return &item;
    }
    return nullptr;
}

} // namespace corvane
