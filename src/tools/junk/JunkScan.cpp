/*
 * Runs one junk scan from planning to the sorted result. Targets become walk units, except the
 * Trash, whose items are added during planning; the walk's outputs are then merged, followed by
 * language files, universal binaries and Xcode items. Slow listings start early on threads of
 * their own and are collected when their phase comes. All findings go through one candidate limit
 * and one set of counters, and the walk's findings are also checked against files already met. A
 * stop or an error leaves by exception, and the side work is stopped and waited for on the way
 * out.
 */
#include "tools/junk/JunkCleanupService.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppSignposts.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkCleanupLogging.h"
#include "tools/junk/JunkCleanupOrdering.h"
#include "tools/junk/JunkCleanupScanProgress.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkItemIdentity.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/JunkWalk.h"
#include "tools/junk/UniversalBinaryScanner.h"
#include "tools/junk/WalkTally.h"

#include <algorithm>
#include <future>
#include <thread>
#include <unordered_set>

namespace corvane {

using junk::ScanTarget;
using junk::WalkUnit;

namespace {

// Work the scan starts beside its own on a thread of its own. Leaving the scan, by return or
// by exception, stops it and waits for it, so it never outlives the call.
template <typename Result>
class SideTask {
public:
    // Copying is ruled out, and with it moving, because the callback made in start() holds this
    // object's address.
    SideTask() = default;
    SideTask(const SideTask&) = delete;
    SideTask& operator=(const SideTask&) = delete;

    ~SideTask()
    {
        // The stop is requested before the wait so that work which heeds its token can end early.
        // wait() is used rather than get() because an exception from the work must not leave a
        // destructor. After take() the future is no longer valid and there is nothing to wait for.
        stop_.request_stop();
        if (future_.valid())
            future_.wait();
    }

    template <typename Work>
    void start(Work work, const std::stop_token& scanStop)
    {
        // Passes a stop of the scan on to the work's own stop source, which the destructor can
        // also trigger without stopping the scan itself. If the scan is stopped already, the
        // callback runs right here and the work starts with a stopped token.
        forwardStop_.emplace(scanStop, [this] { stop_.request_stop(); });
        future_ = std::async(std::launch::async, std::move(work), stop_.get_token());
    }

    // Turns false again once take() has collected the result, so a result can be taken once.
    bool isStarted() const { return future_.valid(); }
    // Waits for the result; rethrows what the work threw.
    Result take() { return future_.get(); }

private:
    std::stop_source stop_;
    std::future<Result> future_;
    // Declared last so that it is destroyed first: the callback is unregistered before the stop
    // source it uses goes away.
    std::optional<std::stop_callback<std::function<void()>>> forwardStop_;
};

// The totals of the whole scan. The candidates are the items kept and are what the limit is held
// against; the inspected count also covers files that led to no item.
struct ScanCounters {
    qint64 inspected = 0;
    qint64 bytes = 0;
    qint64 candidates = 0;
    qint64 pruned = 0;
    qint64 directoryReads = 0;
    qint64 fallbacks = 0;
    qint64 deletabilityChecks = 0;
    qint64 excludedRunning = 0;
    qint64 duplicateIdentities = 0;
};

// The state of one scan and its steps.
class JunkScanRun {
public:
    JunkScanRun(const JunkCleanupService& service, const std::optional<QString>& onlyOwner,
                const JunkCleanupService::ScanProgressHandler& progress, std::stop_token stop)
        : service_(service)
        , onlyOwner_(onlyOwner)
        , progress_(progress)
        , stop_(std::move(stop))
    {
    }

    JunkCleanupScanResult run();

private:
    void planTarget(const ScanTarget& target, QList<WalkUnit>& units);
    junk::LaterWalkPlan planLaterTargets();
    void merge(std::map<qsizetype, junk::WalkOutput>& outputs);
    // Callers ask before each addItem, which does not check the limit itself. The limit comes from
    // the context, so run() must fill that in before the first target is planned.
    bool hasRoom() const { return counters_.candidates < context_.limit; }
    void addItem(JunkCleanupItem item);
    void reportPhase(double fraction, const QString& location) const;
    QList<JunkCleanupCategoryResult> buildCategories() const;

    // These three are references to the caller's objects, which must outlive the run.
    const JunkCleanupService& service_;
    const std::optional<QString>& onlyOwner_;
    const JunkCleanupService::ScanProgressHandler& progress_;
    std::stop_token stop_;

    junk::WalkContext context_;
    ScanCounters counters_;
    // Grouped by category in the order of arrival; buildCategories puts them into their final
    // order.
    QHash<JunkCleanupCategory, QList<JunkCleanupItem>> kept_;
    // Whether the file is met for the first time, and from now on met. The Trash's findings
    // are met by their identity's text; the walks' by their native identity where they have one.
    bool meetsFirstTime(const std::optional<FileIdentity>& native, const QString& identityText);

    QSet<QString> keptIdentifiers_; // item ids
    QSet<QString> metIdentities_; // the file identities of Trash findings, and of walk findings without a native one
    struct IdentityHash {
        // The multiplication binds tighter than ^, so the inode is spread over the bits before the
        // device is mixed in. Two identities with equal hashes are still told apart by comparison.
        std::size_t operator()(const FileIdentity& identity) const noexcept
        {
            return std::hash<std::uint64_t>()(identity.inode * 0x9E3779B97F4A7C15ULL ^ identity.device);
        }
    };
    std::unordered_set<FileIdentity, IdentityHash> metNativeIdentities_; // of walk findings
};

JunkCleanupScanResult JunkScanRun::run()
{
    // Taken once, so that the walks and the Xcode phase judge by the same set of running apps even
    // if one starts or quits meanwhile.
    const RunningBundleIdentifierSnapshot running = service_.runningBundleIdentifiers();
    const QDateTime scanDate = service_.currentDate();

    const std::shared_ptr<const XcodeJunkScanning>& xcode = service_.xcodeJunkScanner();
    SideTask<QList<XcodeSimulatorRuntimeRecord>> runtimeListing;
    if (xcode && service_.scanRoots().includesSystemSimulatorRuntimes && xcode->hasCoreSimulatorDirectory()) {
        // The lambda holds its own shared pointer, which keeps the scanner alive for as long as
        // the thread uses it.
        runtimeListing.start(
            [xcode](std::stop_token stop) {
                try {
                    return xcode->prefetchRuntimes(std::move(stop));
                } catch (const std::exception&) {
                    return QList<XcodeSimulatorRuntimeRecord>{}; // an Xcode phase without runtimes, not a failed scan
                }
            },
            stop_);
    }
    SideTask<UniversalBinaryScanResult> universalBinaries;
    // A scan limited to one owner skips the universal binaries, and further down the language
    // files and the Xcode phase as well.
    if (!onlyOwner_ && service_.universalBinaryScanner()) {
        universalBinaries.start([scanner = service_.universalBinaryScanner()](
                                    std::stop_token stop) { return scanner->scan(std::move(stop)); },
                                stop_);
    }

    // Has to come before the first planTarget call, because adding Trash items already reads the
    // limit.
    context_ = {running, scanDate, onlyOwner_, service_.maximumCandidateCount(), true};

    QList<WalkUnit> units;
    {
        IntervalLogger planning(scanSignposter(), QStringLiteral("Junk Cleanup Target Planning"));
        for (const ScanTarget& target : service_.initialScanTargets())
            planTarget(target, units);
        endSignpostInterval(planning);
    }

    // The map is ordered by key, so merge() goes through the outputs in the same order whichever
    // was stored first.
    std::map<qsizetype, junk::WalkOutput> outputs;
    {
        IntervalLogger walking(scanSignposter(), QStringLiteral("Junk Cleanup Target Walk"));
        // Starts from what planning has counted, since Trash items found there are already in the
        // totals.
        junk::WalkTally tally({counters_.bytes,
                               counters_.inspected,
                               0,
                               std::nullopt,
                               units.isEmpty() ? QString() : units.constFirst().location,
                               {}});
        // With an Xcode scanner the walk is scaled to 0.9, which leaves the rest of the bar to the
        // phases reported at 0.94, 0.97 and 1.0.
        const double scale = xcode ? 0.9 : 1.0;
        const auto report = [&tally, scale, this] { JunkCleanupService::reportWalkProgress(tally, scale, progress_); };
        {
            Clock& clock = service_.clock();
            // The progress handler may be called from this thread while the scan's own thread
            // walks. The report is handed the tally rather than the counters, which planning the
            // later targets changes in the meantime.
            std::jthread progressLoop([&report, &clock](std::stop_token loopStop) {
                JunkCleanupService::reportProgressPeriodically(report, clock, std::move(loopStop));
            });
            service_.runWalkUnits(
                units, context_, tally, [this] { return planLaterTargets(); }, outputs, stop_);
        } // the loop is stopped and waited for before the last report
        report();
        endSignpostInterval(walking);
    }
    // Runs after the walk has ended, so the identity sets and the kept items need no lock.
    merge(outputs);

    {
        IntervalLogger languages(scanSignposter(), QStringLiteral("Junk Cleanup Language Scan"));
        const QList<JunkCleanupItem> languageItems =
            onlyOwner_ ? QList<JunkCleanupItem>{} : service_.languageFileItems(counters_.inspected);
        endSignpostInterval(languages);
        for (const JunkCleanupItem& item : languageItems) {
            if (hasRoom())
                addItem(item);
        }
    }

    if (universalBinaries.isStarted()) {
        // Checked before waiting, so a stopped scan does not announce a phase it will not finish.
        throwIfStopped(stop_);
        reportPhase(0.94, QStringLiteral("Universal application binaries"));
        IntervalLogger binaries(scanSignposter(), QStringLiteral("Junk Cleanup Universal Binary Scan"));
        // Blocks until the side task is done. Unlike the runtime listing, an error thrown in there
        // ends the whole scan.
        const UniversalBinaryScanResult found = universalBinaries.take();
        endSignpostInterval(binaries);
        counters_.inspected += found.inspectedFileCount;
        for (const JunkCleanupItem& item : found.items) {
            if (hasRoom())
                addItem(item);
        }
    }

    if (!onlyOwner_ && xcode) {
        throwIfStopped(stop_);
        reportPhase(0.97, QStringLiteral("Xcode projects, archives, support, and runtimes"));
        IntervalLogger xcodeInterval(scanSignposter(), QStringLiteral("Junk Cleanup Xcode Scan"));
        const QList<XcodeSimulatorRuntimeRecord> runtimes =
            runtimeListing.isStarted() ? runtimeListing.take() : QList<XcodeSimulatorRuntimeRecord>{};
        // Waiting for the runtimes can take a while, and a stop during it may show up as nothing
        // more than an empty list, so the token is checked again before the Xcode scan.
        throwIfStopped(stop_);
        const QList<JunkCleanupItem> xcodeItems = xcode->scan(running, runtimes, stop_);
        endSignpostInterval(xcodeInterval);
        for (const JunkCleanupItem& item : xcodeItems) {
            // The Xcode scan may name an item the walks have kept already. Here the item
            // identifier decides, as these items carry no file identity to compare.
            if (hasRoom() && !keptIdentifiers_.contains(item.id))
                addItem(item);
        }
    }

    reportPhase(1.0, QStringLiteral("Preparing grouped cleanup review"));

    IntervalLogger building(scanSignposter(), QStringLiteral("Junk Cleanup Result Build"));
    QList<JunkCleanupCategoryResult> categories = buildCategories();
    endSignpostInterval(building);

    qCInfo(junkPerformanceLogger).noquote()
        << QStringLiteral(
               "scan complete inspected=%1 candidates=%2 directoryReads=%3 pruned=%4 fallbacks=%5 "
               "deletabilityChecks=%6 duplicateIdentities=%7")
               .arg(counters_.inspected)
               .arg(counters_.candidates)
               .arg(counters_.directoryReads)
               .arg(counters_.pruned)
               .arg(counters_.fallbacks)
               .arg(counters_.deletabilityChecks)
               .arg(counters_.duplicateIdentities);

    return JunkCleanupScanResult(std::move(categories), counters_.inspected, counters_.excludedRunning,
                                 service_.currentDate());
}

// Serves both the first targets and the later ones. A walk target adds units to the list for the
// walk to work on, while a Trash target adds its items at once and leaves the list alone.
void JunkScanRun::planTarget(const ScanTarget& target, QList<WalkUnit>& units)
{
    if (!JunkCleanupService::targetMayHoldOwner(target, onlyOwner_))
        return;
    throwIfStopped(stop_);
    if (target.kind == junk::ScanTargetKind::trash) {
        // Handing over the identity set is what lets a Trash file be recognised when a walk
        // reaches it again. As merge() runs later, the Trash item is the one kept.
        const QList<JunkCleanupItem> items = service_.trashItems(target.root, metIdentities_, counters_.inspected);
        for (const JunkCleanupItem& item : items) {
            if (!hasRoom())
                break;
            addItem(item);
        }
        return;
    }
    const junk::WalkUnitPlan plan = service_.planWalkUnits(target);
    units.append(plan.units);
    counters_.inspected += plan.inspected;
    counters_.pruned += plan.pruned;
    counters_.directoryReads += plan.directoryReads;
    counters_.fallbacks += plan.fallbacks;
}

// Called back from the walk for targets planned while it runs. planTarget adds to the scan's
// counters directly, so the plan reports the differences: with 500 files inspected before and 620
// after, it carries 120. Bytes grow here through Trash items alone.
junk::LaterWalkPlan JunkScanRun::planLaterTargets()
{
    IntervalLogger planning(scanSignposter(), QStringLiteral("Junk Cleanup Later Target Planning"));
    const qint64 inspectedBefore = counters_.inspected;
    const qint64 bytesBefore = counters_.bytes;
    junk::LaterWalkPlan plan;
    try {
        for (const ScanTarget& target : service_.laterScanTargets())
            planTarget(target, plan.units);
    } catch (const CancellationError&) {
        endSignpostInterval(planning);
        throw;
    }
    endSignpostInterval(planning);
    plan.inspected = counters_.inspected - inspectedBefore;
    plan.bytes = counters_.bytes - bytesBefore;
    return plan;
}

void JunkScanRun::merge(std::map<qsizetype, junk::WalkOutput>& outputs)
{
    // When two outputs hold the same file the first one keeps it, so this order decides under
    // which item and category the file is counted.
    for (auto& [index, output] : outputs) {
        counters_.inspected += output.inspected;
        counters_.excludedRunning += output.excludedRunning;
        counters_.directoryReads += output.directoryReads;
        counters_.fallbacks += output.fallbacks;
        counters_.pruned += output.pruned;
        counters_.deletabilityChecks += output.deletabilityChecks;

        QList<JunkCleanupItem> items;
        // An output comes either folded, with its items still to be built, or as a list of single
        // findings. Both ways ask meetsFirstTime about each file, so duplicates are caught across
        // the two.
        if (!output.folded.empty()) {
            items = service_.foldedItems(
                output,
                [this](const std::optional<FileIdentity>& identity, const QString& path) {
                    // Without a native identity the path stands in for it.
                    if (!identity)
                        return meetsFirstTime(std::nullopt, path);
                    // The text only where a Trash finding may spell it.
                    return meetsFirstTime(identity,
                                          metIdentities_.isEmpty() ? QString()
                                                                   : nativeVolumeIdentifier(identity->device)
                                                  + QLatin1Char(':') + nativeFileIdentifier(identity->inode));
                },
                counters_.duplicateIdentities);
            output.folded = {};
        } else {
            items.reserve(output.items.size());
            for (junk::WalkFinding& finding : output.items) {
                if (!meetsFirstTime(finding.nativeIdentity, finding.identity)) {
                    ++counters_.duplicateIdentities; // the same file reached by another path
                    continue;
                }
                items.append(std::move(finding.item));
            }
            output.items.clear();
            // Grouping comes after duplicates are dropped, so a folder's group does not count a
            // file that another item has claimed.
            if (output.aggregationFolder)
                items = JunkCleanupService::aggregateFolderGroups(
                    std::move(items), *output.aggregationFolder,
                    junkDisplayPath(*output.aggregationFolder, service_.homePath()));
        }
        for (JunkCleanupItem& item : items) {
            // Leaves this output's items only; the counters of the outputs after it are still
            // added.
            if (!hasRoom())
                break;
            addItem(std::move(item));
        }
    }
}

bool JunkScanRun::meetsFirstTime(const std::optional<FileIdentity>& native, const QString& identityText)
{
    // A native finding is looked up among the texts but not added to them; its own set remembers
    // it. insert() reports whether the identity was new, so the check and the record are one step.
    if (native) {
        if (!identityText.isEmpty() && metIdentities_.contains(identityText))
            return false;
        return metNativeIdentities_.insert(*native).second;
    }
    if (metIdentities_.contains(identityText))
        return false;
    metIdentities_.insert(identityText);
    return true;
}

// The item is moved in the last step, because its identifier, bytes and category are read before
// that.
void JunkScanRun::addItem(JunkCleanupItem item)
{
    keptIdentifiers_.insert(item.id);
    ++counters_.candidates;
    counters_.bytes = saturatingAdd(counters_.bytes, item.reclaimableBytes());
    kept_[item.category].append(std::move(item));
}

void JunkScanRun::reportPhase(double fraction, const QString& location) const
{
    // The handler may be empty, and calling an empty std::function would throw.
    if (progress_)
        progress_(JunkCleanupScanProgress{fraction, location, counters_.inspected, counters_.bytes, {}});
}

QList<JunkCleanupCategoryResult> JunkScanRun::buildCategories() const
{
    QList<JunkCleanupCategoryResult> categories;
    // Follows the fixed category list because the hash has no order of its own. Categories without
    // items are left out of the result.
    for (const JunkCleanupCategory category : allJunkCleanupCategories) {
        QList<JunkCleanupItem> items = kept_.value(category);
        if (items.isEmpty())
            continue;
        sortIntoScanResultOrder(items);
        categories.append(JunkCleanupCategoryResult(category, std::move(items)));
    }
    return categories;
}

} // namespace

JunkCleanupScanResult JunkCleanupService::scan(const std::optional<QString>& onlyOwner,
                                               const ScanProgressHandler& progress, std::stop_token stop) const
{
    IntervalLogger scanInterval(scanSignposter(), QStringLiteral("Junk Cleanup Scan"));
    try {
        // The run lives just for this statement, so its references to the parameters stay valid.
        // If it throws, its side tasks have been waited for before the catch block ends the
        // interval and passes the exception on.
        JunkCleanupScanResult result = JunkScanRun(*this, onlyOwner, progress, std::move(stop)).run();
        endSignpostInterval(scanInterval);
        return result;
    } catch (...) {
        endSignpostInterval(scanInterval);
        throw;
    }
}

} // namespace corvane
