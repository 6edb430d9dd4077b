/*
 * Drives the page from scan through selection to cleaning, on two channels: setState() changes the
 * phase, publish() replaces result and ticks together and then renews figures and list models.
 * Scans and cleans run as lifecycle runs whose end handlers apply their outcome here; rescans run
 * apart from them and are matched to the current result by resultEpoch_. Quitting applications for
 * a clean leads through confirmRemoval(), a rescan that turns freed items into ordinary ticks, and
 * runClean(), with the applications reopened at the end.
 */
#include "tools/aiclutter/AIClutterViewModel.h"

#include "cleanup/removal/RemovalProgress.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/OptionalRecordField.h"
#include "tools/aiclutter/AIClutterItemListModel.h"
#include "tools/aiclutter/AIClutterKindListModel.h"
#include "ui/remove/LFAppQuitter.h"

#include <QLatin1Char>
#include <QPromise>

#include <algorithm>
#include <utility>

namespace corvane {

// The published enums are converted by number. Comparing the last enumerators catches a case added
// or dropped on one side; a reordering has to be carried over by hand.
static_assert(int(AIClutterViewModel::State::Completed) == int(AIClutterState::Case::completed),
              "the published cases follow the state's own");
static_assert(int(AIClutterViewModel::Tool::HuggingFace) == int(AITool::huggingFace), "the tools in their order");
static_assert(int(AIClutterViewModel::Kind::Models) == int(AIClutterKind::models), "the kinds in their order");
static_assert(int(AIClutterViewModel::Safety::YourCall) == int(AIClutterSafety::yourCall),
              "the safeties in their order");
static_assert(int(AIClutterViewModel::RemovalMethod::DeletePermanently) == int(LFRemovalMethod::deletePermanently),
              "the methods in their order");

namespace {

// The condition for cleaning an item, applied when ticking, counting and choosing alike. An item
// held open goes through the quit ticks instead.
bool isTickable(const AIClutterItem& item)
{
    return !item.isHeldOpen && !item.urls.isEmpty();
}

bool rebuilds(const AIClutterItem& item)
{
    return safety(item.kind) == AIClutterSafety::rebuilds;
}

// QPromise can only be moved, while the std::function callbacks that finish it must be copyable,
// hence the shared pointer.
std::shared_ptr<QPromise<void>> startedPromise()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    return promise;
}

QFuture<void> finishedFuture()
{
    return QtFuture::makeReadyFuture();
}

QSet<QString> idsOf(const QList<AIClutterItem>& items, const std::function<bool(const AIClutterItem&)>& keep)
{
    QSet<QString> ids;
    for (const AIClutterItem& item : items) {
        if (keep(item))
            ids.insert(item.id);
    }
    return ids;
}

qint64 bytesOf(const QList<AIClutterItem>& items, const std::function<bool(const AIClutterItem&)>& keep)
{
    qint64 total = 0;
    for (const AIClutterItem& item : items) {
        if (keep(item))
            total += item.bytes;
    }
    return total;
}

} // namespace

// Fills each empty field of the environment with its default. The tool readers are taken as a
// pair: setting either one keeps the given struct whole, without the host's reader for the other.
AIClutterViewModel::AIClutterViewModel(Environment environment, QObject* parent)
    : QObject(parent)
    , home_(environment.home ? *environment.home : AppPaths::fromEnvironment().home())
    , openTools_(std::move(environment.openTools))
    , openToolReaders_(environment.openToolReaders.runningBundleIdentifiers || environment.openToolReaders.processNames
                           ? std::move(environment.openToolReaders)
                           : OpenAIToolReaders::host())
    , runScan_(environment.runScan
                   ? std::move(environment.runScan)
                   : RunScan([](const AIClutterScanner& scanner, const AIClutterScanner::Progress& progress,
                                std::stop_token stop) { return scanner.scan(progress, std::move(stop)); }))
    , runningApplications_(environment.runningApplications
                               ? std::move(environment.runningApplications)
                               : std::function<RunningApplicationInstances()>(&listRunningApplicationProcesses))
    , reopenApplications_(environment.reopenApplications
                              ? std::move(environment.reopenApplications)
                              : std::function<void(const QList<QUrl>&)>(&LFAppQuitter::reopenApplications))
    , now_(environment.now ? std::move(environment.now) : std::function<QDateTime()>(&QDateTime::currentDateTimeUtc))
    , kindModel_(new AIClutterKindListModel(this))
    , itemModel_(new AIClutterItemListModel(this))
{
    // environment.home was copied above, not moved, so it can still be tested here. A given home
    // without a Claude folder leaves claudeTemp_ empty, which keeps the machine's real temporary
    // folder out of a scan of another home.
    if (environment.claudeTemp)
        claudeTemp_ = environment.claudeTemp;
    else if (!environment.home)
        claudeTemp_ = AIClutterScanner::defaultClaudeTemp(environment.system ? *environment.system
                                                                             : SystemLocations::production());

    // A given cleaner is used as it is, with its own home, which may differ from home_; runClean()
    // therefore compares paths with cleaner_.home.
    if (environment.cleaner) {
        cleaner_ = std::move(*environment.cleaner);
    } else {
        cleaner_.home = home_;
        cleaner_.claudeTemp = claudeTemp_;
        cleaner_.remove = AIClutterCleaner::fileManagerRemove();
    }
}

QSet<AITool> AIClutterViewModel::detectOpenTools()
{
    return detectOpenAITools(OpenAIToolReaders::host());
}

RunningApplicationInstances AIClutterViewModel::runningApplications(AITool tool)
{
    return runningApplicationsOf(tool, listRunningApplicationProcesses());
}

bool AIClutterViewModel::isBusy() const
{
    const AIClutterState::Case current = state_.current();
    return current == AIClutterState::Case::scanning || current == AIClutterState::Case::cleaning;
}

double AIClutterViewModel::scanFraction() const
{
    return fieldOf(state_.scanProgress(), &AIClutterScanProgress::fraction);
}

QString AIClutterViewModel::currentTool() const
{
    return fieldOf(state_.scanProgress(), &AIClutterScanProgress::currentTool);
}

qint64 AIClutterViewModel::foundBytes() const
{
    return fieldOf(state_.scanProgress(), &AIClutterScanProgress::foundBytes);
}

int AIClutterViewModel::removedCount() const
{
    return fieldOf(state_.receipt(), &AIClutterReceipt::removedCount);
}

qint64 AIClutterViewModel::removedBytes() const
{
    return fieldOf(state_.receipt(), &AIClutterReceipt::removedBytes);
}

int AIClutterViewModel::failedCount() const
{
    return fieldOf(state_.receipt(), &AIClutterReceipt::failedCount);
}

AIClutterViewModel::RemovalMethod AIClutterViewModel::removalMethod() const
{
    return static_cast<RemovalMethod>(
        fieldOf(state_.receipt(), &AIClutterReceipt::method, LFRemovalMethod::moveToTrash));
}

bool AIClutterViewModel::hasFreeBefore() const
{
    const AIClutterReceipt* receipt = state_.receipt();
    return receipt && receipt->freeBefore;
}

qint64 AIClutterViewModel::freeBefore() const
{
    // hasFreeBefore() covers both the receipt pointer and the optional inside it, so the double
    // dereference runs only when both are set.
    return hasFreeBefore() ? *state_.receipt()->freeBefore : 0;
}

bool AIClutterViewModel::hasFreeAfter() const
{
    const AIClutterReceipt* receipt = state_.receipt();
    return receipt && receipt->freeAfter;
}

qint64 AIClutterViewModel::freeAfter() const
{
    return hasFreeAfter() ? *state_.receipt()->freeAfter : 0;
}

int AIClutterViewModel::itemCount() const
{
    return static_cast<int>(items().size());
}

int AIClutterViewModel::toolCount() const
{
    return result_ ? static_cast<int>(result_->tools().size()) : 0;
}

QList<AIClutterItem> AIClutterViewModel::items() const
{
    // QList is implicitly shared, so this copy is cheap, and a caller's list stays intact when
    // publish() replaces the result.
    return result_ ? result_->items : QList<AIClutterItem>();
}

QList<AIClutterItem> AIClutterViewModel::selectedItems() const
{
    QList<AIClutterItem> chosen;
    for (const AIClutterItem& item : items()) {
        // Tickability is tested again here, so a ticked id alone is not enough for an item to
        // reach the cleaner.
        if (isTickable(item) && selected_.contains(item.id))
            chosen.append(item);
    }
    return chosen;
}

QList<LFHeldApp> AIClutterViewModel::heldApps() const
{
    // Kept in a local because cbegin() and cend() must come from the same list; two calls of
    // items() would give two temporaries.
    const QList<AIClutterItem> all = items();
    QList<LFHeldApp> apps;
    for (const AITool tool : allAITools) {
        // Matches one tool's items that are held and ticked for quitting. If a tool holds 30 and
        // 20 bytes and only the first item is ticked, its entry shows 30; with neither ticked, the
        // tool gets no entry.
        const auto ofTool = [&](const AIClutterItem& item) {
            return item.tool == tool && item.isHeldOpen && quitTicked_.contains(item.id);
        };
        if (std::none_of(all.cbegin(), all.cend(), ofTool))
            continue;
        LFHeldApp app;
        app.id = toString(tool);
        app.name = displayName(tool);
        app.bytes = bytesOf(all, ofTool);
        app.isTicked = true;
        // Asked at the moment the quit step looks, never from a list taken now.
        app.runningApplications = [reader = runningApplications_, tool] {
            return runningApplicationsOf(tool, reader());
        };
        apps.append(std::move(app));
    }
    return apps;
}

bool AIClutterViewModel::hasSelectableItems(AIClutterKind kind) const
{
    const QList<AIClutterItem> all = items();
    return std::any_of(all.cbegin(), all.cend(),
                       [kind](const AIClutterItem& item) { return item.kind == kind && isTickable(item); });
}

AIClutterViewModel::SelectionState AIClutterViewModel::selectionState(AIClutterKind kind) const
{
    const QSet<QString> tickable =
        idsOf(items(), [kind](const AIClutterItem& item) { return item.kind == kind && isTickable(item); });
    const qsizetype ticked =
        std::count_if(tickable.cbegin(), tickable.cend(), [this](const QString& id) { return selected_.contains(id); });
    // Tested before the comparison with the size, since a kind without tickable items has 0 of 0
    // ticked and must read Off, not On. With 3 tickable items, 2 ticked give Mixed and 3 give On.
    if (ticked == 0)
        return SelectionState::Off;
    return ticked == tickable.size() ? SelectionState::On : SelectionState::Mixed;
}

void AIClutterViewModel::scan()
{
    // The old run is let go and the epoch raised before anything is cleared, so neither an earlier
    // scan nor a pending rescan can put its result into the new one. Publishing an empty value
    // drops both tick sets with the result.
    scans_.abandon();
    ++resultEpoch_;
    publish({});
    setState(AIClutterState::scanning({}));

    // The open tools are asked in the background with the scan, unless the host tells them.
    const std::optional<QSet<AITool>> told = openTools_ ? std::make_optional(openTools_()) : std::nullopt;
    // The scanner is built here on the GUI thread, which also fixes its time through now_(); its
    // open tools stay empty until the worker fills them in.
    scans_.start<QList<AIClutterItem>>(
        [model = this, runScan = runScan_, base = makeScanner({}), told,
         readers = openToolReaders_](const ToolRunLifecycle::Run& run) {
            // The captured base is const inside this lambda, so the open tools are set on a copy.
            AIClutterScanner scanner = base;
            scanner.openTools = told ? *told : detectOpenAITools(readers);
            const AIClutterScanner::Progress progress = [model, run](const AIClutterScanProgress& report) {
                run.report([model, report] { model->applyProgress(report); });
            };
            // A stopped scan ends early; what it found by then is dropped like a late result.
            return runScan(scanner, progress, run.stopToken());
        },
        [this](ToolRunEnd<QList<AIClutterItem>> end) {
            // The scan gives what it found however it ends; a let-go run is not heard.
            if (end.hasValue())
                applyScanResult(AIClutterResult{std::move(end.value())});
        });
}

void AIClutterViewModel::stopScan()
{
    scans_.abandon();
    // Only a scan in progress falls back to idle. In any other state, such as ready or completed,
    // the page keeps what it shows.
    if (state_.current() == AIClutterState::Case::scanning)
        setState(AIClutterState::idle());
}

void AIClutterViewModel::startOver()
{
    if (isBusy())
        return;
    scans_.abandon();
    // Makes a rescan still under way drop its result, which would otherwise bring items back onto
    // the start page.
    ++resultEpoch_;
    publish({});
    setState(AIClutterState::idle());
}

void AIClutterViewModel::reviewRemaining()
{
    // Leads from a receipt back to the items the clean left in the result, or to idle when none
    // are left.
    setState(itemCount() > 0 ? AIClutterState::ready() : AIClutterState::idle());
}

void AIClutterViewModel::toggle(const QString& itemId)
{
    // The pointer leads into result_, so it is used only for the checks and not after publish(),
    // which may replace the list.
    const AIClutterItem* item = findItem(itemId);
    if (isBusy() || !item || !isTickable(*item))
        return;
    Published next = published();
    next.selected.toggle(itemId);
    publish(std::move(next));
}

void AIClutterViewModel::toggleKind(Kind kind)
{
    toggleKind(static_cast<AIClutterKind>(kind));
}

void AIClutterViewModel::toggleKind(AIClutterKind kind)
{
    if (isBusy())
        return;
    // Held items and items without locations are kept out of the set, so ticking a whole kind
    // cannot select them.
    const QSet<QString> tickable =
        idsOf(items(), [kind](const AIClutterItem& item) { return item.kind == kind && isTickable(item); });
    Published next = published();
    next.selected.toggleAll(tickable);
    publish(std::move(next));
}

void AIClutterViewModel::toggleQuit(const QString& itemId)
{
    const AIClutterItem* item = findItem(itemId);
    // Requires a held item where toggle() requires one that is not held, so the two calls never
    // accept the same item in the same result.
    if (isBusy() || !item || !item->isHeldOpen || !hasApp(item->tool))
        return;
    Published next = published();
    next.quitTicked.toggle(itemId);
    publish(std::move(next));
}

QFuture<void> AIClutterViewModel::clean(LFRemovalMethod method)
{
    if (isBusy() || selectedItems().isEmpty())
        return finishedFuture();
    auto promise = startedPromise();
    // The promise finishes in runClean()'s callback, after the receipt and the reduced result are
    // published.
    runClean(method, [promise] { promise->finish(); });
    return promise->future();
}

QFuture<void> AIClutterViewModel::confirmRemoval(LFRemovalMethod method, const LFQuitOutcome& quitOutcome)
{
    if (isBusy())
        return finishedFuture();
    auto promise = startedPromise();
    // Runs at once when nothing was closed, or else after the rescan has moved the freed items
    // into the ordinary ticks. The quit ticks can be cleared here because that rescan worked with
    // its own copy of them.
    auto proceed = [this, promise, method] {
        // The cleaning shown while the tools were looked at again ends here unless a clean follows.
        if (state_.current() == AIClutterState::Case::cleaning && !cleans_.isRunning())
            setState(AIClutterState::ready());
        Published next = published();
        next.quitTicked.clear();
        publish(std::move(next));
        // Whatever keeps the clean from starting, the closed applications open again now.
        if (!selectedItems().isEmpty() && !isBusy()) {
            // runClean() reopens the applications itself when it ends, so this branch leaves
            // without doing so.
            runClean(method, [promise] { promise->finish(); });
            return;
        }
        reopenNow();
        promise->finish();
    };
    if (quitOutcome.closed.isEmpty()) {
        proceed();
    } else {
        // Stored before the rescan starts, because either end of proceed, the clean or the direct
        // reopenNow(), takes the list from this member.
        reopenAfterCleaning_ = quitOutcome.reopenURLs;
        // Shown at once: the tools are looked at again first, and the results must not take
        // another clean meanwhile.
        setState(AIClutterState::cleaning());
        rescan(quitTicked_.identifiers(), std::move(proceed));
    }
    return promise->future();
}

QFuture<void> AIClutterViewModel::refreshHeldItems()
{
    if (isBusy() || !result_)
        return finishedFuture();
    QSet<AITool> heldTools;
    for (const AIClutterItem& item : result_->items) {
        if (item.isHeldOpen)
            heldTools.insert(item.tool);
    }
    if (heldTools.isEmpty())
        return finishedFuture();
    auto promise = startedPromise();
    withOpenTools([this, promise, heldTools](const QSet<AITool>& openTools) {
        // True only if every holding tool is still open, in which case no item can have been
        // freed. With items held by Cursor and Ollama and only Cursor open, the test fails and a
        // rescan follows.
        if (openTools.contains(heldTools)) {
            promise->finish();
            return;
        }
        rescan(quitTicked_.identifiers(), [promise] { promise->finish(); });
    });
    return promise->future();
}

QFuture<void> AIClutterViewModel::rescanHeldItems(const QSet<QString>& quitTicked)
{
    auto promise = startedPromise();
    rescan(quitTicked, [promise] { promise->finish(); });
    return promise->future();
}

void AIClutterViewModel::rescan(const QSet<QString>& quitTicked, std::function<void()> then)
{
    // Not a ToolRunLifecycle run: rescans may overlap, and each `then` (the clean after a quit)
    // must follow its own result, which a lifecycle's next run would drop.
    const quint64 epoch = resultEpoch_;
    // The epoch was read before the open tools are asked for, so a scan or start over during that
    // question already makes this result stale. quitTicked is captured by value, as the caller's
    // reference may point at the live tick set.
    withOpenTools([this, quitTicked, epoch, then = std::move(then)](const QSet<AITool>& openTools) {
        runInBackground<QList<AIClutterItem>>(
            this, WorkPriority::userInitiated,
            [runScan = runScan_, scanner = makeScanner(openTools)] { return runScan(scanner, {}, {}); },
            [this, quitTicked, epoch, then](QList<AIClutterItem> items) {
                // A new scan or a start over since: this result belongs to nothing on screen.
                if (epoch == resultEpoch_)
                    applyRescan(AIClutterResult{std::move(items)}, quitTicked);
                // Called even when the result was dropped; otherwise the promises waiting on a
                // rescan would never finish and closed applications would stay closed.
                then();
            });
    });
}

void AIClutterViewModel::runClean(LFRemovalMethod method, std::function<void()> then)
{
    // Fixed before the run starts: the worker, the failure count and the removed paths all refer
    // to this same list, whatever happens to the ticks meanwhile.
    const QList<AIClutterItem> chosen = selectedItems();
    setState(AIClutterState::cleaning());
    auto progress = std::make_shared<RemovalProgress>();
    removalProgress_.start(progress);
    cleans_.start<AIClutterReceipt>(
        [cleaner = cleaner_, chosen, method, progress](const ToolRunLifecycle::Run&) {
            // Lives until the lambda returns, so the progress object is watched on the worker for
            // exactly as long as the cleaner works.
            const RemovalProgress::Watched watched(progress);
            return cleaner.clean(chosen, method);
        },
        [this, chosen, method, then = std::move(then)](ToolRunEnd<AIClutterReceipt> end) {
            // Comes before the early return, so the progress line stops for a let-go run too.
            removalProgress_.stop();
            // The cleaner accounts for every item in its receipt; a let-go run is not heard.
            if (!end.hasValue() && !end.hasFailed())
                return;
            // A clean that threw removed nothing the page can vouch for: every chosen item
            // stays, with the reason.
            AIClutterReceipt thrown;
            if (end.hasFailed()) {
                thrown.method = method;
                thrown.failedCount = static_cast<int>(chosen.size());
                thrown.failureReasons = {end.failure()};
            }
            // Refers either to the run's own value or to the local fallback. Both outlive this
            // block, and the receipt is moved away only after its identifiers have been read.
            AIClutterReceipt& receipt = end.hasValue() ? end.value() : thrown;
            Published next = published();
            // A kept place is emptied, never removed whole.
            RemovedPaths removed;
            // The trailing slash keeps a sibling folder from matching: with home /home/u,
            // /home/ux/a is not inside. For /home/u/a/b, the part compared with the kept places is
            // a/b.
            const QString inHome = cleaner_.home + QLatin1Char('/');
            for (const AIClutterItem& item : chosen) {
                if (!receipt.removedIdentifiers.contains(item.id))
                    continue;
                for (const QString& url : item.urls) {
                    if (url.startsWith(inHome) && AIClutterCleaner::keptPlaces().contains(url.mid(inHome.size())))
                        removed.addContentsOf(url);
                    else
                        removed.add(url);
                }
            }
            // One found already gone leaves the result as a removed one does.
            const QSet<QString> leaving = receipt.removedIdentifiers | receipt.goneIdentifiers;
            // Items the cleaner neither removed nor found gone stay in the result, with their
            // ticks, so they can be tried again.
            if (next.result)
                next.result->items.removeIf([&](const AIClutterItem& item) { return leaving.contains(item.id); });
            next.selected.untick(leaving);
            // The reduced result goes out before the state turns to completed, so listeners to
            // that change find the lists up to date. removedFromDisk follows only once cleaning is
            // over, because forgetRemoved() ignores calls during it, and then() comes last so that
            // the future finishes after all of this.
            publish(std::move(next));
            setState(AIClutterState::completed(std::move(receipt)));
            reopenNow();
            if (!removed.isEmpty())
                Q_EMIT removedFromDisk(removed);
            then();
        });
}

void AIClutterViewModel::forgetRemoved(const RemovedPaths& removed)
{
    // A running clean updates the result itself from its receipt, so outside removals are not
    // applied in between.
    if (removed.isEmpty() || !result_ || state_.current() == AIClutterState::Case::cleaning)
        return;
    // An item goes only when every place it stands for went; one partly gone is left to its
    // own clean, which says what it no longer found.
    QSet<QString> gone;
    for (const AIClutterItem& item : result_->items) {
        // The empty check is needed because all_of is true for an empty list and would drop items
        // without locations. An item with two places, one of them covered, stays.
        if (!item.urls.isEmpty() && std::all_of(item.urls.cbegin(), item.urls.cend(), [&](const QString& url) {
                return removed.coversContentsOf(url);
            }))
            gone.insert(item.id);
    }
    if (gone.isEmpty())
        return;
    Published next = published();
    next.result->items.removeIf([&](const AIClutterItem& item) { return gone.contains(item.id); });
    next.selected.untick(gone);
    next.quitTicked.untick(gone);
    publish(std::move(next));
}

void AIClutterViewModel::reopenNow()
{
    if (reopenAfterCleaning_.isEmpty())
        return;
    // The list is emptied before the call, so a second pass through here cannot reopen the same
    // applications again.
    const QList<QUrl> urls = std::exchange(reopenAfterCleaning_, {});
    reopenApplications_(urls);
}

void AIClutterViewModel::withOpenTools(std::function<void(QSet<AITool>)> then)
{
    // With a given openTools_ the callback runs before this function returns, otherwise later;
    // callers have to work with both.
    if (openTools_) {
        then(openTools_());
        return;
    }
    runInBackground<QSet<AITool>>(
        this, WorkPriority::userInitiated, [readers = openToolReaders_] { return detectOpenAITools(readers); },
        std::move(then));
}

void AIClutterViewModel::applyProgress(const AIClutterScanProgress& report)
{
    // A report that comes in after the scan has ended or been stopped must not turn the page back
    // to scanning.
    if (state_.current() == AIClutterState::Case::scanning)
        setState(AIClutterState::scanning(report));
}

void AIClutterViewModel::applyScanResult(AIClutterResult result)
{
    // Only what rebuilds itself starts ticked; sessions, scratch files, made files and models never do.
    const QSet<QString> ticked =
        idsOf(result.items, [](const AIClutterItem& item) { return isTickable(item) && rebuilds(item); });
    // The ticks were worked out first because the result is moved from here. The quit ticks pass
    // through unchanged; scan() had cleared them.
    publish(Published{std::move(result), TickSet(ticked), quitTicked_});
    setState(AIClutterState::ready());
}

void AIClutterViewModel::applyRescan(AIClutterResult fresh, const QSet<QString>& quitTicked)
{
    // Read from the old result, which publish() below replaces; comparing it with the fresh one
    // shows which items were freed.
    const QSet<QString> wasHeld = idsOf(items(), [](const AIClutterItem& item) { return item.isHeldOpen; });
    const QSet<QString> tickable = idsOf(fresh.items, &isTickable);
    // Freed means held before and tickable now. If a cache, a session and a model are all freed
    // and only the session was quit-ticked, the cache and the session become ticked and the model
    // does not. A cache that was never held is not in this set, so one the user unticked stays
    // unticked.
    const QSet<QString> freed = idsOf(fresh.items, [&](const AIClutterItem& item) {
        return wasHeld.contains(item.id) && isTickable(item) && (rebuilds(item) || quitTicked.contains(item.id));
    });
    const QSet<QString> heldNow = idsOf(fresh.items, [](const AIClutterItem& item) { return item.isHeldOpen; });

    // All the sets above are computed before fresh is moved into the new value.
    Published next{std::move(fresh), selected_, quitTicked_};
    next.selected.keepOnly(tickable);
    next.selected.tick(freed);
    // Quit ticks last only as long as their item is held; a freed item now counts through the
    // ordinary ticks, if at all.
    next.quitTicked.keepOnly(heldNow);
    publish(std::move(next));
}

AIClutterScanner AIClutterViewModel::makeScanner(const QSet<AITool>& openTools) const
{
    AIClutterScanner scanner;
    scanner.home = home_;
    scanner.now = now_();
    scanner.openTools = openTools;
    scanner.claudeTemp = claudeTemp_;
    scanner.minimumBytes = AIClutterScanner::standardMinimumBytes;
    return scanner;
}

const AIClutterItem* AIClutterViewModel::findItem(const QString& itemId) const
{
    if (!result_)
        return nullptr;
    // Searches the stored list rather than a copy from items(), as the returned pointer has to
    // outlive this call. It is valid until the result next changes.
    const auto found = std::find_if(result_->items.cbegin(), result_->items.cend(),
                                    [&](const AIClutterItem& item) { return item.id == itemId; });
    return found != result_->items.cend() ? &*found : nullptr;
}

void AIClutterViewModel::setState(AIClutterState state)
{
    // Setting an equal state emits nothing, so repeated identical progress reports cause no
    // updates in the page.
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void AIClutterViewModel::publish(Published next)
{
    // The comparisons have to precede the moves below, which overwrite the old values.
    const bool resultChanged = next.result != result_;
    const bool selectedChanged = next.selected != selected_;
    const bool quitTickedChanged = next.quitTicked != quitTicked_;
    if (!resultChanged && !selectedChanged && !quitTickedChanged)
        return;
    result_ = std::move(next.result);
    selected_ = std::move(next.selected);
    quitTicked_ = std::move(next.quitTicked);
    // Figures and models are renewed before the first signal, so a slot that reads them during any
    // of these signals sees values matching the new result and ticks.
    recountFigures();
    refreshModels();
    // The local flag hides the signal of the same name, so the signal is called through this.
    if (resultChanged)
        Q_EMIT this->resultChanged();
    if (selectedChanged)
        Q_EMIT this->selectedChanged();
    if (quitTickedChanged)
        Q_EMIT this->quitTickedChanged();
    Q_EMIT figuresChanged();
}

void AIClutterViewModel::recountFigures()
{
    // Sums into a fresh struct and stores it at the end, so nothing carries over from the last
    // count. With a ticked cache of 100 and a held, quit-ticked session of 40, the total is 140,
    // selected 100, held 40, quit-ticked 40 and rebuilds 100.
    Figures figures;
    for (const AIClutterItem& item : items()) {
        figures.totalBytes += item.bytes;
        if (isTickable(item) && selected_.contains(item.id)) {
            ++figures.selectedCount;
            figures.selectedBytes += item.bytes;
        }
        if (item.isHeldOpen) {
            figures.heldOpenBytes += item.bytes;
            if (quitTicked_.contains(item.id))
                figures.quitTickedBytes += item.bytes;
        }
        // Counts held items as well, so this figure can exceed what can be ticked right now.
        if (rebuilds(item))
            figures.rebuildsBytes += item.bytes;
    }
    figures_ = figures;
}

void AIClutterViewModel::refreshModels()
{
    QList<AIClutterKindRow> kinds;
    QList<AIClutterItemRow> rows;
    // Without a result both lists stay empty, and setting them below clears the models.
    if (result_) {
        rows.reserve(result_->items.size());
        // Item rows are appended kind by kind, so they stand in the same order as the kind rows.
        for (const AIClutterKind kind : result_->kinds()) {
            const QList<AIClutterItem> ofKind = result_->itemsOf(kind);
            // What selectionState and hasSelectableItems tell, in the one pass over the kind.
            qint64 bytes = 0;
            qsizetype tickable = 0;
            qsizetype ticked = 0;
            for (const AIClutterItem& item : ofKind) {
                const bool isSelected = selected_.contains(item.id);
                bytes += item.bytes;
                if (isTickable(item)) {
                    ++tickable;
                    ticked += isSelected ? 1 : 0;
                }
                rows.append({item, isSelected, quitTicked_.contains(item.id)});
            }
            // Must follow the same rules as selectionState(), including the zero test first, which
            // gives Off to a kind whose items are all held.
            const SelectionState selection = ticked == 0 ? SelectionState::Off
                : ticked == tickable                     ? SelectionState::On
                                                         : SelectionState::Mixed;
            kinds.append({kind, bytes, ofKind.size(), tickable > 0, selection});
        }
    }
    kindModel_->setRows(kinds);
    itemModel_->setRows(rows);
}

} // namespace corvane
