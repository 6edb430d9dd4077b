/*
 * Keeps what a developer-files results page shows and carries the user's ticks through to a clean.
 * Findings arrive through setResult, straight from a caller or by way of readScan when the bound
 * scan changes state, and the tick rules are built over that result, the pins and the running
 * apps. Setters and toggles change one part and then emit changed, from which the results' figures
 * are read again; the run's own figures follow cleanRunChanged. A clean goes from
 * requestCleanConfirmation through one of the two confirm methods to startClean, which gathers the
 * inputs and hands them to the session. The run stays shown until startOver or dismissCleanRun
 * ends it.
 */
#include "tools/developer/screens/DeveloperFilesViewState.h"

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/developer/screens/DeveloperToolPresentation.h"
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"
#include "tools/developercleanup/DeveloperCleanupConflicts.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QPointer>

#include <algorithm>

namespace corvane {

namespace {

QString counted(qint64 count, const QString& noun)
{
    return countedNoun(count, noun);
}

// Largest first; equal sizes keep their order.
QList<ScanFinding> largestFirst(QList<ScanFinding> findings)
{
    // Sorts the by-value copy, so result_ keeps its scan order. Sizes 5, 9, 5 come out as 9, 5, 5,
    // with the earlier 5 still ahead of the later one.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ScanFinding& a, const ScanFinding& b) { return a.bytes > b.bytes; });
    return findings;
}

// selectionState casts between the two enums by number. A state inserted before Mixed in just one
// of them shifts its value and stops the build here.
static_assert(int(DeveloperFilesViewState::TickState::Mixed) == int(DeveloperFilesTicks::TickState::Mixed));

} // namespace

// The session and the confirmation are children of this object, so QObject's destructor deletes
// them and nothing here does. The bundle identifier handed to running_ lets it leave this program
// out of the running apps.
DeveloperFilesViewState::DeveloperFilesViewState(QObject* parent)
    : QObject(parent)
    , running_([] { return listRunningApplicationProcesses(); },
               [](const QString& identifier) { return corvane::applicationName(identifier); },
               AppPaths::bundleIdentifier())
    , clean_(new DeveloperFilesCleanSession(this))
    , removal_(new LFRemovePresentation(this))
{
    connectClean();
}

DeveloperFilesViewState::DeveloperFilesViewState(DeveloperCleanupPreferencesStore& pins, QObject* parent)
    : DeveloperFilesViewState(parent)
{
    // Runs once the delegated constructor has finished, so running_, ticks_ and clean_ are
    // complete when the pins are bound.
    setPreferences(&pins);
}

DeveloperFilesViewState::DeveloperFilesViewState(DeveloperCleanupPreferencesStore& pins, ListRunning listRunning,
                                                 NameApplication name, QString ownBundleIdentifier, QObject* parent)
    : QObject(parent)
    , running_(std::move(listRunning), std::move(name), std::move(ownBundleIdentifier))
    , clean_(new DeveloperFilesCleanSession(this))
    , removal_(new LFRemovePresentation(this))
{
    connectClean();
    setPreferences(&pins);
}

DeveloperFilesViewState::~DeveloperFilesViewState()
{
    // Ends the session while the members still exist. clean_ itself is deleted later, by QObject's
    // destructor, when result_ and ticks_ are already gone.
    clean_->end();
}

void DeveloperFilesViewState::connectClean()
{
    // The clean bar goes as the run shows.
    connect(clean_, &DeveloperFilesCleanSession::started, this, [this] {
        // showsCleanBar depends on the run but notifies through changed, so the start of a run has
        // to emit both signals.
        Q_EMIT changed();
        Q_EMIT cleanRunChanged();
    });
    // Later steps of the run touch the run's own properties alone, so the results are not read
    // again for each step of progress.
    connect(clean_, &DeveloperFilesCleanSession::runChanged, this, &DeveloperFilesViewState::cleanRunChanged);
}

DeveloperCleanupPreferencesStore* DeveloperFilesViewState::preferences() const
{
    return pins_;
}

SmartScanViewModel* DeveloperFilesViewState::scan() const
{
    return scan_;
}

SimulatorManagementViewModel* DeveloperFilesViewState::simulators() const
{
    return simulators_;
}

CleanupPlanViewModel* DeveloperFilesViewState::cleanupPlan() const
{
    return clean_->cleanupPlan();
}

ProductionCleanupExecutionViewModel* DeveloperFilesViewState::cleanupExecution() const
{
    return clean_->cleanupExecution();
}

void DeveloperFilesViewState::setPreferences(DeveloperCleanupPreferencesStore* pins)
{
    // Binding also routes the store's pin signal to changed. When rebind returns false, neither
    // signal below goes out.
    if (!pins_.rebind(pins, &DeveloperCleanupPreferencesStore::pinnedRelativePathPrefixesChanged, this,
                      &DeveloperFilesViewState::changed))
        return;
    Q_EMIT preferencesChanged();
    // Pins decide which places can be held, so the figures have to be read again along with the
    // store.
    Q_EMIT changed();
}

void DeveloperFilesViewState::setScan(SmartScanViewModel* scan)
{
    if (!scan_.rebind(scan, &SmartScanViewModel::stateChanged, this, &DeveloperFilesViewState::readScan))
        return;
    Q_EMIT scanChanged();
    // A scan bound after it has finished may send no further stateChanged, so its result is read
    // at once.
    readScan();
}

void DeveloperFilesViewState::readScan()
{
    // Unbinding the scan leaves the last result in place, and so does a scan state that carries
    // neither kind of result: the page keeps its findings until different ones arrive.
    if (!scan_)
        return;
    const SmartScanState& state = scan_->state();
    // stateChanged may come without a new result, so equal findings are not set again and changed
    // stays quiet. For a limited result the locations are compared too, as they can differ while
    // the findings are the same.
    if (const ScanResult* completed = state.completedResult(); completed && *completed != result_) {
        setResult(*completed);
    } else if (const LimitedScanResult* limited = state.limitedResult();
               limited && (limited->result != result_ || limited->inaccessibleLocations != inaccessible_)) {
        setResult(limited->result, limited->inaccessibleLocations);
    }
}

void DeveloperFilesViewState::setSimulators(SimulatorManagementViewModel* simulators)
{
    if (simulators_ == simulators)
        return;
    // Without this the previous simulators object would go on triggering changed. On the first
    // call the handles are still empty, and disconnecting an empty handle does nothing.
    for (QMetaObject::Connection& connection : simulatorConnections_)
        disconnect(connection);
    simulators_ = simulators;
    // Null is allowed: the array then keeps handles already disconnected, which the next call can
    // disconnect again without effect.
    if (simulators_) {
        simulatorConnections_[0] = connect(simulators_, &SimulatorManagementViewModel::simulatorsChanged, this,
                                           &DeveloperFilesViewState::changed);
        simulatorConnections_[1] = connect(simulators_, &SimulatorManagementViewModel::runtimeImagesChanged, this,
                                           &DeveloperFilesViewState::changed);
        simulatorConnections_[2] = connect(simulators_, &SimulatorManagementViewModel::runtimeImageErrorChanged, this,
                                           &DeveloperFilesViewState::changed);
    }
    Q_EMIT simulatorsChanged();
    Q_EMIT changed();
}

void DeveloperFilesViewState::loadSimulatorsIfNeeded()
{
    // An empty list counts as not loaded, so where there are no simulators at all, each call asks
    // for a load again.
    if (simulators_ && simulators_->simulators().isEmpty())
        simulators_->load();
}

DeveloperFilesViewState::Edition DeveloperFilesViewState::editionValue() const
{
    return edition_ == DistributionEdition::appStore ? Edition::AppStore : Edition::Direct;
}

void DeveloperFilesViewState::setEditionValue(Edition edition)
{
    setEdition(edition == Edition::AppStore ? DistributionEdition::appStore : DistributionEdition::direct);
}

void DeveloperFilesViewState::setResult(ScanResult result, QStringList inaccessibleLocations)
{
    // Both members are replaced before the one signal, so no reader sees new findings beside old
    // locations. Ticks and focus are not touched; shownRow copes with a focused row that is no
    // longer listed.
    result_ = std::move(result);
    inaccessible_ = std::move(inaccessibleLocations);
    Q_EMIT changed();
}

void DeveloperFilesViewState::setEdition(DistributionEdition edition)
{
    edition_ = edition;
    Q_EMIT changed();
}

void DeveloperFilesViewState::setFocusedRow(std::optional<DeveloperResultRow> row)
{
    focusedRow_ = std::move(row);
    Q_EMIT changed();
}

void DeveloperFilesViewState::refreshRunningApplications()
{
    // Raised even when the refresh finds no difference, because it marks a background listing
    // still out as older than this one.
    ++runningRefreshes_;
    if (running_.refresh())
        Q_EMIT changed();
}

void DeveloperFilesViewState::refreshRunningApplicationsInBackground()
{
    // One listing at a time: if a listing takes longer than the caller's interval, further calls
    // return here and do not pile up workers.
    if (listingInBackground_)
        return;
    listingInBackground_ = true;
    runInBackground<RunningApplicationInstances>(
        this, WorkPriority::utility, running_.listRunning(),
        [this, startedAfter = runningRefreshes_](RunningApplicationInstances instances) {
            // Cleared before the check below; otherwise a dropped listing would leave the flag set
            // and block every later background look.
            listingInBackground_ = false;
            // Example: the worker starts at count 4, a direct refresh raises it to 5, and the
            // worker's listing is dropped since 5 is not 4. Taking it would put older apps over
            // newer ones.
            if (runningRefreshes_ != startedAfter)
                return;
            ++runningRefreshes_;
            if (running_.take(std::move(instances)))
                Q_EMIT changed();
        });
}

QStringList DeveloperFilesViewState::heldAppNames(const ScanFinding& finding) const
{
    QStringList names;
    for (const QString& identifier : ticks_.heldBundleIdentifiers(finding))
        names << applicationName(identifier);
    return names;
}

QString DeveloperFilesViewState::toolsSummary() const
{
    QList<DeveloperTool> tools;
    // A tool counts once however many findings it appears in: tools A and B in one finding, B and
    // C in another, give 3. With no findings the line reads "from 0 tools on this Mac".
    for (const ScanFinding& finding : result_.findings) {
        for (const DeveloperTool tool : DeveloperToolPresentation::make(finding).tools) {
            if (!tools.contains(tool))
                tools.append(tool);
        }
    }
    if (tools.size() == 1)
        return QStringLiteral("from 1 tool on this Mac");
    return QStringLiteral("from %1 tools on this Mac").arg(tools.size());
}

QList<ScanFinding> DeveloperFilesViewState::rebuilds() const
{
    QList<ScanFinding> low;
    for (const ScanFinding& finding : result_.findings) {
        if (finding.risk == CleanupRisk::low)
            low.append(finding);
    }
    return largestFirst(low);
}

QList<ScanFinding> DeveloperFilesViewState::yourCall() const
{
    QList<ScanFinding> others;
    for (const ScanFinding& finding : result_.findings) {
        // The exact opposite of the test in rebuilds(), so each finding lands in one of the two
        // lists and never in both. A risk level added later would fall in here.
        if (finding.risk != CleanupRisk::low)
            others.append(finding);
    }
    return largestFirst(others);
}

QList<DeveloperResultRow> DeveloperFilesViewState::rows(bool hasRuntimeImages, bool hasSimulators) const
{
    QList<DeveloperResultRow> list;
    // The order matters beyond display: shownRow falls back to the first entry, which is the
    // largest low-risk finding when there is one.
    for (const QList<ScanFinding>& section : {rebuilds(), yourCall()}) {
        for (const ScanFinding& finding : section)
            list.append({DeveloperResultRow::Kind::finding, finding.ruleIdentifier});
    }
    if (hasRuntimeImages)
        list.append({DeveloperResultRow::Kind::runtimes, {}});
    if (hasSimulators)
        list.append({DeveloperResultRow::Kind::simulators, {}});
    return list;
}

std::optional<DeveloperResultRow> DeveloperFilesViewState::shownRow(bool hasRuntimeImages, bool hasSimulators) const
{
    const QList<DeveloperResultRow> list = rows(hasRuntimeImages, hasSimulators);
    // Rows compare by kind and rule identifier, so the focus survives a new scan as long as the
    // same rule still has a finding.
    if (focusedRow_ && list.contains(*focusedRow_))
        return focusedRow_;
    if (list.isEmpty())
        return std::nullopt;
    return list.first();
}

QString DeveloperFilesViewState::findingSummary(const ScanFinding& finding, const QList<DeveloperTool>& tools) const
{
    // An open app takes precedence over the counts, and only the first name is shown when several
    // apps hold the finding.
    const QStringList held = heldAppNames(finding);
    if (!held.isEmpty())
        return held.first() + QStringLiteral(" is open");
    if (finding.breakdowns.isEmpty())
        return counted(finding.itemCount, QStringLiteral("item"));
    if (finding.ruleIdentifier == ruleIdentifier(DeveloperCleanupCategory::xcodeDerivedData))
        return counted(finding.breakdowns.size(), QStringLiteral("project"));
    // Counts the tools passed in, not the places: five places belonging to three tools count as 3.
    // The caller must pass this finding's own tools.
    if (finding.ruleIdentifier == ruleIdentifier(DeveloperCleanupCategory::packageDownloadCache))
        return counted(tools.size(), QStringLiteral("tool"));
    return counted(finding.breakdowns.size(), QStringLiteral("place"));
}

QString DeveloperFilesViewState::notInspectedLine(const QStringList& locations)
{
    return QStringLiteral("Not inspected: ") + locations.join(QStringLiteral(", "));
}

QString DeveloperFilesViewState::cleanBarSummary(qint64 tickedBytes, int kindCount)
{
    return formatByteCount(tickedBytes) + QStringLiteral(" selected · ")
        + countedNoun(kindCount, QStringLiteral("kind"), QStringLiteral("kinds"));
}

QString DeveloperFilesViewState::cleanButtonTitle(qint64 tickedBytes)
{
    return QStringLiteral("Clean ") + formatByteCount(tickedBytes);
}

void DeveloperFilesViewState::applyDefaultTicks()
{
    // Keeps a choice already made. An empty selection looks the same whether untouched or unticked
    // by hand, so a later call brings the defaults back in both cases.
    if (!selectedRuleIdentifiers().isEmpty())
        return;
    ticks_.applyDefaults();
    Q_EMIT changed();
}

void DeveloperFilesViewState::toggleFinding(const ScanFinding& finding)
{
    ticks_.toggleFinding(finding);
    Q_EMIT changed();
}

void DeveloperFilesViewState::toggleCard(const DeveloperResultCard& card)
{
    ticks_.toggleCard(card);
    Q_EMIT changed();
}

void DeveloperFilesViewState::toggleQuitAndClean(const DeveloperCleanupBreakdown& place, const ScanFinding& finding)
{
    ticks_.toggleQuitAndClean(place, finding);
    Q_EMIT changed();
}

void DeveloperFilesViewState::togglePin(const DeveloperCleanupBreakdown& place)
{
    // No changed is emitted here: the store's own signal reaches it through the binding made in
    // setPreferences. Without a store the click does nothing.
    if (pins_)
        pins_->togglePin(place.relativePathPrefix);
}

void DeveloperFilesViewState::clearSelection()
{
    ticks_.clear();
    Q_EMIT changed();
}

void DeveloperFilesViewState::setCleanupPlan(CleanupPlanViewModel* plan)
{
    if (clean_->setCleanupPlan(plan))
        Q_EMIT cleanupViewModelsChanged();
}

void DeveloperFilesViewState::setCleanupExecution(ProductionCleanupExecutionViewModel* execution)
{
    if (clean_->setCleanupExecution(execution))
        Q_EMIT cleanupViewModelsChanged();
}

void DeveloperFilesViewState::setCleanEnvironment(CleanEnvironment environment)
{
    clean_->setEnvironment(std::move(environment));
}

bool DeveloperFilesViewState::showsCleanBar() const
{
    return !cleanRun() && !result_.findings.isEmpty();
}

QList<LFHeldApp> DeveloperFilesViewState::heldApps() const
{
    QList<LFHeldApp> apps;
    if (edition_ != DistributionEdition::direct)
        return apps;
    for (const ScanFinding& finding : result_.findings) {
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            if (!quitPlaces().contains(place.relativePathPrefix))
                continue;
            const std::optional<QString> held = heldBundleIdentifier(finding, &place);
            // The app may have quit since the place was ticked; then there is nothing to ask and
            // the place adds no entry.
            if (!held || runningApplications(*held).isEmpty())
                continue;
            // One entry per app, however many places it holds: places of 2 GB and 3 GB under the
            // same identifier add 5 GB to a single entry.
            auto known = std::find_if(apps.begin(), apps.end(), [&](const LFHeldApp& app) { return app.id == *held; });
            if (known == apps.end()) {
                LFHeldApp app;
                app.id = *held;
                app.name = applicationName(*held);
                app.isTicked = true;
                // Looks the app up when called rather than keeping today's list, so an app that
                // quits meanwhile drops out. The guarded pointer gives an empty list if this
                // object is gone by then.
                app.runningApplications = [self = QPointer<const DeveloperFilesViewState>(this), identifier = *held] {
                    return self ? self->runningApplications(identifier) : RunningApplicationInstances();
                };
                apps.append(std::move(app));
                // append can move the list's storage, which makes the earlier iterator unusable,
                // so it is taken again before the bytes are added.
                known = apps.end() - 1;
            }
            known->bytes = saturatingAdd(known->bytes, place.bytes);
        }
    }
    return apps;
}

void DeveloperFilesViewState::requestCleanConfirmation()
{
    LFRemoveDialog::Content content;
    content.title = QStringLiteral("Clean developer files?");
    content.detail = QStringLiteral("Build data and package downloads you ticked");
    qint64 bytes = 0;
    for (const ScanFinding& finding : result_.findings)
        bytes = saturatingAdd(bytes, tickedBytes(finding));
    content.bytes = bytes;
    content.trashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
    content.illustration =
        LFRemoveIllustration::files({QStringLiteral("swift"), QStringLiteral("json"), QStringLiteral("zip")});
    // Given, so the dialog fixes permanent deletion: the clean deletes, it never uses the Trash.
    content.deleteNowDetail = QStringLiteral(
        "Deleted right away, so the space is free now. Your tools rebuild this data the next time they need it.");
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    content.heldApps = heldApps();
    LFRemovePresentation::PageAnswers answers;
    // The answers can come after the page has gone, so they hold a guarded pointer and then do
    // nothing.
    const QPointer<DeveloperFilesViewState> self(this);
    answers.onConfirmQuitting = [self](LFRemovalMethod method, const LFQuitOutcome& outcome) {
        if (self)
            self->confirmCleanQuitting(method, outcome);
    };
    answers.onConfirm = [self](LFRemovalMethod method) {
        if (self)
            self->confirmClean(method);
    };
    removal_->present(std::move(content), std::move(answers));
}

void DeveloperFilesViewState::confirmCleanQuitting(LFRemovalMethod method, const LFQuitOutcome& outcome)
{
    // Held places not ticked to quit stay out, even when their app quits with the others.
    heldLeftOut_ = ticks_.heldPlacesNotQuit();
    clean_->setReopenAfterCleaning(outcome.reopenURLs);
    // The order counts on both sides. The places left out are taken before this refresh, since an
    // app that has quit no longer holds its places; the refresh comes before the clean starts, so
    // the plan sees the quit apps as gone.
    refreshRunningApplications();
    confirmClean(method);
}

void DeveloperFilesViewState::confirmClean(LFRemovalMethod)
{
    // Read before anything is deleted, so that freeBefore tells the space as it was ahead of the
    // clean.
    clean_->noteFreeSpace();
    startClean();
}

void DeveloperFilesViewState::startClean()
{
    // A done or failed run counts as shown too, so a retry has to go through dismissCleanRun
    // first.
    if (cleanRun())
        return;
    DeveloperCleanRunner::Inputs inputs;
    const CleanEnvironment& environment = clean_->environment();
    // Each member of the environment stands in by itself: given roots can go with the scan's
    // active root. With neither an environment function nor a scan, the input stays at its
    // default.
    if (environment.roots)
        inputs.roots = environment.roots();
    else if (scan_)
        inputs.roots = scan_->authorizedRoots();
    if (environment.activeRoot)
        inputs.homeRoot = DeveloperCacheCleanPlan::homeRoot(environment.activeRoot());
    else if (scan_)
        inputs.homeRoot = DeveloperCacheCleanPlan::homeRoot(scan_->activeRoot());
    // Has to follow the home root, because the plan is told whether there is one.
    inputs.plan = ticks_.cleanPlan(heldLeftOut_, inputs.homeRoot.has_value());
    // The scan outlives the page, so a clean the page left still counts.
    SmartScanViewModel* noting = environment.notingScan ? environment.notingScan() : scan();
    // Captures the scan and not this object, so the freed bytes are still noted when the page is
    // closed during the clean, and skipped if the scan is gone.
    inputs.noteFolderFreed = [scan = QPointer<SmartScanViewModel>(noting)](int places, qint64 bytes) {
        if (scan)
            scan->noteDeveloperFolderClean(places, bytes);
    };
    // Cleared after the plan was built from them and before the run starts, so the next clean does
    // not inherit these choices and readers told of the start find them gone.
    heldLeftOut_.clear();
    ticks_.clearQuitPlaces();
    clean_->start(std::move(inputs));
}

void DeveloperFilesViewState::startOver(ScanReset reset)
{
    clean_->end();
    if (reset == ScanReset::reset) {
        // With keep, the ticked rules and the scan stay as they are and just the run is ended.
        ticks_.clearRules();
        if (scan_)
            scan_->reset();
    }
    // The run's properties follow the first signal and the clean bar the second, so both are
    // needed for the page to return to its results.
    Q_EMIT cleanRunChanged();
    Q_EMIT changed();
}

void DeveloperFilesViewState::dismissCleanRun()
{
    // The ticked rules remain for another try, but the quit ticks went when the clean started, so
    // places of open apps have to be ticked to quit again.
    clean_->end();
    Q_EMIT cleanRunChanged();
    Q_EMIT changed();
}

void DeveloperFilesViewState::requestStopAfterCurrentFile()
{
    clean_->requestStopAfterCurrentFile();
}

DeveloperFilesViewState::CleanRunKind DeveloperFilesViewState::cleanRunKind() const
{
    if (!cleanRun())
        return CleanRunKind::None;
    // There is no default, so the compiler can warn when the run gains a case not mapped here. The
    // return after the switch covers a value outside the listed cases.
    switch (cleanRun()->current) {
    case DeveloperCleanRun::Case::folders:
        return CleanRunKind::Folders;
    case DeveloperCleanRun::Case::done:
        return CleanRunKind::Done;
    case DeveloperCleanRun::Case::failed:
        return CleanRunKind::Failed;
    case DeveloperCleanRun::Case::checking:
        return CleanRunKind::Checking;
    case DeveloperCleanRun::Case::deleting:
        return CleanRunKind::Deleting;
    }
    return CleanRunKind::None;
}

} // namespace corvane
