// The part of the System Junk view model that deals with the applications holding findings:
// which groups they hold, the ticks for quitting them, the clean after they quit and the rescans
// of an application that quits on its own.

#include "tools/junk/JunkCleanupViewModel.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SaturatingSum.h"

#include <QPromise>

#include <exception>
#include <memory>

namespace corvane {

namespace {

// The cleaning sizes of the group's held items.
qint64 heldBytes(const JunkCleanupGroup& group)
{
    // Items blocked for another reason are left out, as are cleanable ones. The sum stops at the
    // type's limit instead of wrapping round.
    qint64 total = 0;
    for (const JunkCleanupItem& item : group.items) {
        if (item.isBlockedByRunningApplication)
            total = saturatingAdd(total, item.reclaimableBytes());
    }
    return total;
}

} // namespace

// The blockers are those found by the last refreshHeldState(); nothing is asked of the system
// here.
QSet<QString> JunkCleanupViewModel::blockedGroupIDs() const
{
    QSet<QString> keys;
    keys.reserve(runningBlockers_.size());
    for (auto it = runningBlockers_.cbegin(); it != runningBlockers_.cend(); ++it)
        keys.insert(it.key());
    return keys;
}

QList<JunkCleanupGroup> JunkCleanupViewModel::heldGroups(const JunkCleanupCategoryResult& category,
                                                         const QSet<QString>& blocked)
{
    QList<JunkCleanupGroup> held;
    if (blocked.isEmpty())
        return held;
    for (const JunkCleanupGroup& group : category.groups) {
        if (blocked.contains(group.id))
            held.append(group);
    }
    return held;
}

// The first held item decides. The group's own owner goes before the item's, and the answer is
// also empty when neither names one, so callers treat "not held" and "held by nobody known" alike.
std::optional<QString> JunkCleanupViewModel::heldOwner(const JunkCleanupGroup& group)
{
    for (const JunkCleanupItem& item : group.items) {
        if (item.isBlockedByRunningApplication)
            return group.ownerBundleIdentifier ? group.ownerBundleIdentifier : item.ownerBundleIdentifier;
    }
    return std::nullopt;
}

RunningApplicationInstances JunkCleanupViewModel::runningApplications(const QString& owner,
                                                                      const RunningApplicationInstances& running,
                                                                      const std::optional<QString>& ownBundleIdentifier)
{
    RunningApplicationInstances matching;
    for (const RunningApplicationInstancePtr& instance : running) {
        const std::optional<QString> identifier = instance->bundleIdentifier();
        // Leaving out this application's own identifier keeps it from being listed as something to
        // quit. Instances without an identifier cannot be matched, and terminated ones no longer
        // hold anything.
        if (!identifier || (ownBundleIdentifier && *identifier == *ownBundleIdentifier) || instance->isTerminated())
            continue;
        // Asks the same question as the fresh check before a removal, with a set of one, so both
        // agree on which application belongs to an owner.
        if (JunkCleanupService::ownerIsRunning(owner, QSet<QString>{*identifier}))
            matching.append(instance);
    }
    return matching;
}

RunningApplicationInstances JunkCleanupViewModel::runningApplications(const QString& owner) const
{
    return runningApplications(owner, listRunningApplications_(), ownBundleIdentifier_);
}

bool JunkCleanupViewModel::isQuitTicked(const JunkCleanupGroup& group) const
{
    return isQuitTicked(group.id);
}

bool JunkCleanupViewModel::isQuitTicked(const QString& groupId) const
{
    // A tick counts only while something running holds the group. refreshHeldState() leaves
    // quitGroupIDs_ alone, so an id may outlive its blocker there; it then reads as unticked, and
    // as ticked again should the blocker return.
    return quitGroupIDs_.contains(groupId) && runningBlockers_.contains(groupId);
}

void JunkCleanupViewModel::toggleQuit(const QString& groupId)
{
    if (isBusy() || !runningBlockers_.contains(groupId))
        return;
    // remove() tells whether the id was there, so one lookup decides between unticking and
    // ticking.
    if (!quitGroupIDs_.remove(groupId))
        quitGroupIDs_.insert(groupId);
    selectionWasEdited_ = true;
    publishSelection(false);
}

void JunkCleanupViewModel::toggleQuit(const JunkCleanupGroup& group)
{
    toggleQuit(group.id);
}

QList<JunkCleanupGroup> JunkCleanupViewModel::quitTickedGroups() const
{
    QList<JunkCleanupGroup> groups;
    if (!result_)
        return groups;
    for (const JunkCleanupCategoryResult& category : result_->categories) {
        for (const JunkCleanupGroup& group : category.groups) {
            if (isQuitTicked(group))
                groups.append(group);
        }
    }
    return groups;
}

qint64 JunkCleanupViewModel::quitTickedBytes() const
{
    qint64 total = 0;
    for (const JunkCleanupGroup& group : quitTickedGroups())
        total = saturatingAdd(total, heldBytes(group));
    return total;
}

qint64 JunkCleanupViewModel::quitTickedBytes(JunkCleanupCategory category) const
{
    if (!result_)
        return 0;
    qint64 total = 0;
    for (const JunkCleanupCategoryResult& each : result_->categories) {
        if (each.category != category)
            continue;
        // Being blocked and being in quitGroupIDs_ is the same condition as isQuitTicked(), so the
        // sums per category agree with quitTickedBytes() for the whole result.
        for (const JunkCleanupGroup& group : heldGroups(each, blockedGroupIDs())) {
            if (quitGroupIDs_.contains(group.id))
                total = saturatingAdd(total, heldBytes(group));
        }
    }
    return total;
}

int JunkCleanupViewModel::tickedCategoryCount() const
{
    // A set, because a category may have both ticked items and a group ticked for quitting.
    // Selected sections in A and B with quit ticks in B and C give 3, not 4.
    QSet<JunkCleanupCategory> categories;
    for (const JunkCleanupSelectionSection& section : snapshot_.sections)
        categories.insert(section.category);
    if (result_) {
        for (const JunkCleanupCategoryResult& category : result_->categories) {
            const bool hasQuitTicked =
                std::any_of(category.groups.cbegin(), category.groups.cend(),
                            [this](const JunkCleanupGroup& group) { return isQuitTicked(group); });
            if (hasQuitTicked)
                categories.insert(category.category);
        }
    }
    return static_cast<int>(categories.size());
}

// Folds the ticked groups into one entry per owner: groups of 400 and 100 held bytes with the same
// owner become one application with 500. The entry takes its name from the first of its groups,
// and the entries follow the result's order.
QList<LFHeldApp> JunkCleanupViewModel::heldApps() const
{
    QList<LFHeldApp> apps;
    // Holds positions, not pointers, since appending to the list may move its entries.
    QHash<QString, qsizetype> placeOf;
    for (const JunkCleanupGroup& group : quitTickedGroups()) {
        const std::optional<QString> owner = heldOwner(group);
        if (!owner || !runningBlockers_.contains(group.id))
            continue;
        auto place = placeOf.constFind(*owner);
        if (place == placeOf.cend()) {
            LFHeldApp app;
            app.id = *owner;
            app.name = runningBlockers_.value(group.id);
            // Only the ending is cut: "Editor.app" is shown as "Editor".
            if (app.name.endsWith(QLatin1String(".app")))
                app.name.chop(4);
            app.isTicked = true;
            // Asked at the moment the quit step looks, never from a list taken now.
            app.runningApplications = [list = listRunningApplications_, owner = *owner, own = ownBundleIdentifier_] {
                // The closure holds copies and uses the static overload, so it does not depend on
                // this view model being alive when the quit step calls it.
                return runningApplications(owner, list(), own);
            };
            place = placeOf.insert(*owner, apps.size());
            apps.append(std::move(app));
        }
        LFHeldApp& app = apps[*place];
        app.bytes = saturatingAdd(app.bytes, heldBytes(group));
    }
    return apps;
}

// Rebuilds the two byte totals and the blockers from result_, so it has to run again after the
// result changes. An item that cannot be cleaned adds to exactly one total: the one for open
// applications or the one for items that can only be looked at. Without a result the totals are
// zero and no group is blocked.
void JunkCleanupViewModel::refreshHeldState()
{
    openApplicationBytes_ = 0;
    lookOnlyBytes_ = 0;
    QHash<QString, QString> blockers;
    if (result_) {
        for (const JunkCleanupItem& item : result_->items) {
            if (item.isCleanable())
                continue;
            qint64& total = item.isBlockedByRunningApplication ? openApplicationBytes_ : lookOnlyBytes_;
            total = saturatingAdd(total, item.reclaimableBytes());
        }
        // One look at what runs serves every group.
        std::optional<RunningApplicationInstances> running;
        for (const JunkCleanupCategoryResult& category : result_->categories) {
            for (const JunkCleanupGroup& group : category.groups) {
                const std::optional<QString> owner = heldOwner(group);
                if (!owner)
                    continue;
                // Fetched at the first held group, so a result without any never asks for the
                // list.
                if (!running)
                    running = listRunningApplications_();
                const RunningApplicationInstances instances =
                    runningApplications(*owner, *running, ownBundleIdentifier_);
                // An ordinary application is preferred to an accessory one, whatever their order
                // in the list. If only instances with another policy match, or the chosen one has
                // no name, the group gets no blocker and so cannot be ticked for quitting.
                RunningApplicationInstancePtr chosen;
                for (const ApplicationActivationPolicy policy :
                     {ApplicationActivationPolicy::regular, ApplicationActivationPolicy::accessory}) {
                    const auto found = std::find_if(instances.cbegin(), instances.cend(),
                                                    [policy](const RunningApplicationInstancePtr& instance) {
                                                        return instance->activationPolicy() == policy;
                                                    });
                    if (found != instances.cend()) {
                        chosen = *found;
                        break;
                    }
                }
                if (!chosen || chosen->localizedName().isEmpty())
                    continue;
                blockers.insert(group.id, chosen->localizedName());
            }
        }
    }
    // Replaced as a whole, so groups that are no longer held drop out.
    runningBlockers_ = std::move(blockers);
}

// Only adds ticks and never clears one. It relies on runningBlockers_, so refreshHeldState() must
// have run for the current result.
void JunkCleanupViewModel::preTickLargeHeldGroups()
{
    if (!result_)
        return;
    // The pointers lead into result_, which must not be replaced while this method runs.
    QHash<QString, QList<const JunkCleanupGroup*>> groupsOfOwner;
    QStringList owners; // in the order met, so the outcome never depends on hashing
    for (const JunkCleanupCategoryResult& category : result_->categories) {
        if (!isTickedByDefault(category.category))
            continue;
        for (const JunkCleanupGroup& group : category.groups) {
            if (!runningBlockers_.contains(group.id))
                continue;
            const std::optional<QString> owner = heldOwner(group);
            if (!owner)
                continue;
            if (!groupsOfOwner.contains(*owner))
                owners.append(*owner);
            groupsOfOwner[*owner].append(&group);
        }
    }
    for (const QString& owner : std::as_const(owners)) {
        const QList<const JunkCleanupGroup*>& groups = groupsOfOwner[owner];
        // The threshold applies to the owner's groups together, because quitting the application
        // releases them all. Two groups that each hold 60 percent of it are both ticked, though
        // neither would be alone; a total equal to the threshold is enough.
        qint64 total = 0;
        for (const JunkCleanupGroup* group : groups)
            total = saturatingAdd(total, heldBytes(*group));
        // Terminals, editors, virtual machines and agents are never quit unasked.
        if (total < preTickedHeldBytes || LFHeldApp::untickedNote(owner))
            continue;
        for (const JunkCleanupGroup* group : groups)
            quitGroupIDs_.insert(group->id);
    }
}

// With closed applications the clean waits: their owners are scanned again one after another, and
// finishCleanAfterQuitting() then cleans the selection as it stands after those scans. The items
// passed in only size the progress shown meanwhile.
void JunkCleanupViewModel::clean(const QList<JunkCleanupItem>& items, const QList<LFHeldApp>& closedApps,
                                 const QList<QUrl>& reopenURLs)
{
    if (isBusy())
        return;
    if (closedApps.isEmpty()) {
        clean(items);
        return;
    }
    reopenAfterCleaning_ = reopenURLs;
    setState(JunkCleanupState::cleaning(
        JunkCleanupProgress{0, items.size(), QStringLiteral("Checking what the closed apps left\u2026"), 0}));

    // A stop of its own, so that Stop reaches it; the one before is left to end. A serial, not a
    // ToolRunLifecycle: a replaced clean's rescans must still end by reopening what they closed.
    cleanAfterQuittingStop_ = std::stop_source();
    const std::stop_token stop = cleanAfterQuittingStop_.get_token();
    // The closure keeps its own copy of the number. If it holds 3 and the member has moved on to 4
    // when the last rescan ends, this clean has been replaced.
    const quint64 serial = ++cleanAfterQuittingSerial_;
    QList<std::pair<QString, bool>> owners;
    // The flag asks for every cleanable item found for the owner to be ticked, since the
    // application was closed for just that.
    for (const LFHeldApp& app : closedApps)
        owners.append({app.id, true});
    rescanEach(owners, stop, [this, stop, serial] {
        if (serial == cleanAfterQuittingSerial_)
            finishCleanAfterQuitting(stop.stop_requested());
        else
            reopenNow(); // replaced by a new scan: nothing of this clean happens
    });
}

void JunkCleanupViewModel::finishCleanAfterQuitting(bool wasStopped)
{
    // The ticks have served their purpose once the quitting is over.
    quitGroupIDs_.clear();
    publishSelection(false);
    setState(JunkCleanupState::ready());
    // Stop means stop: what the user ticked is not cleaned after all, and the applications that
    // were closed for it open again.
    if (!wasStopped && !snapshot_.items.isEmpty()) {
        // Returns without reopenNow(), so the applications do not come back at the moment their
        // files are about to be cleaned.
        clean(snapshot_.items);
        return;
    }
    reopenNow();
}

void JunkCleanupViewModel::handleApplicationTermination()
{
    if (isBusy() || !result_)
        return;
    // One list serves all groups. An owner counts as gone only when none of its instances is left,
    // so closing one of two leaves its groups held.
    const RunningApplicationInstances running = listRunningApplications_();
    QStringList gone;
    for (const JunkCleanupCategoryResult& category : result_->categories) {
        for (const JunkCleanupGroup& group : category.groups) {
            if (!runningBlockers_.contains(group.id))
                continue;
            const std::optional<QString> owner = heldOwner(group);
            if (owner && !gone.contains(*owner) && runningApplications(*owner, running, ownBundleIdentifier_).isEmpty())
                gone.append(*owner);
        }
    }
    if (gone.isEmpty())
        return;
    // Gathered before the rescans start: they refresh the blockers, after which isQuitTicked()
    // would no longer report these groups.
    QSet<QString> ticked;
    for (const JunkCleanupGroup& group : quitTickedGroups()) {
        if (const std::optional<QString> owner = heldOwner(group))
            ticked.insert(*owner);
    }
    QList<std::pair<QString, bool>> owners;
    for (const QString& owner : std::as_const(gone))
        owners.append({owner, ticked.contains(owner)});
    // Joins the rescans already under way rather than stopping them.
    rescanEach(owners, quitStop_.get_token(), [] {});
}

// Works through the list by calling itself from each rescan's callback, so one owner is scanned at
// a time: for A and B it scans A, then B, then finds the list empty and calls done. A rescan's
// error is ignored and the next owner still gets its turn. With no owners, done runs at once.
void JunkCleanupViewModel::rescanEach(QList<std::pair<QString, bool>> owners, std::stop_token stop,
                                      std::function<void()> done)
{
    if (owners.isEmpty()) {
        done();
        return;
    }
    const auto [owner, tickingAll] = owners.takeFirst();
    // Each next step runs only while the view model exists, like the rescan before it.
    rescanOwnerFor(owner, tickingAll, stop, [this, owners, stop, done = std::move(done)](std::exception_ptr) {
        rescanEach(owners, stop, done);
    });
}

QFuture<void> JunkCleanupViewModel::rescanOwner(const QString& owner, bool tickingAll)
{
    // Shared because std::function needs a copyable closure and QPromise can only be moved.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    rescanOwnerFor(owner, tickingAll, quitStop_.get_token(), [promise](std::exception_ptr error) {
        if (error)
            promise->setException(error);
        promise->finish();
    });
    return promise->future();
}

void JunkCleanupViewModel::rescanOwnerFor(const QString& owner, bool tickingAll, std::stop_token stop,
                                          std::function<void(std::exception_ptr)> done)
{
    // Not a ToolRunLifecycle run: rescans of applications that quit join those under way, where
    // a lifecycle's new run would replace the one before.
    struct Outcome {
        std::optional<JunkCleanupScanResult> result;
        std::exception_ptr error;
    };
    // The first closure does the scan in the background and takes copies and no view model; the
    // second gets the outcome and is the one that touches members. Errors travel inside Outcome,
    // so a throwing scan still leads to done.
    runInBackground<Outcome>(
        this, WorkPriority::userInitiated,
        [scan = scan_, diskWork = &diskWork_, owner, stop] {
            Outcome outcome;
            try {
                // Created inside the try, so whatever it throws becomes the outcome's error too.
                // It is given up when the block ends, whether the scan returns or throws.
                DiskWorkTurn turn(*diskWork, stop);
                outcome.result = scan(
                    owner, [](const JunkCleanupScanProgress&) {}, stop);
            } catch (...) {
                outcome.error = std::current_exception();
            }
            return outcome;
        },
        [this, owner, tickingAll, stop, done = std::move(done)](Outcome outcome) {
            // A scan that finished although a stop was asked for is treated as cancelled, and its
            // findings are dropped.
            if (!outcome.error && stop.stop_requested())
                outcome.error = std::make_exception_ptr(CancellationError());
            // The result may have been cleared while the scan ran, and then there is nothing to
            // merge into. done is called in either case, because rescanEach() waits for it to go
            // on.
            if (!outcome.error && result_)
                applyRescan(owner, *outcome.result, tickingAll);
            done(outcome.error);
        });
}

void JunkCleanupViewModel::applyRescan(const QString& owner, const JunkCleanupScanResult& fresh, bool tickingAll)
{
    // Comes first, since the steps below read the new result.
    result_ = result_->excludingItems(owner, fresh);
    QSet<QString> present;
    present.reserve(result_->items.size());
    for (const JunkCleanupItem& item : result_->items)
        present.insert(item.id);
    // Ticks of items that are gone must not linger in the selection.
    selected_.keepOnly(present);
    for (const JunkCleanupItem& item : fresh.items) {
        // Ticks are only added here, so an item that was ticked and is still present stays ticked
        // even in a category that is not ticked by default.
        if (item.isCleanable() && (tickingAll || isTickedByDefault(item.category)))
            selected_.setTicked(item.id, true);
    }
    // The held state is brought up to date before the selection is published, so that what is
    // published does not rest on old blockers.
    refreshHeldState();
    publishSelection(true);
}

} // namespace corvane
