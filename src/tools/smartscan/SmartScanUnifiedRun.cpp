#include "tools/smartscan/SmartScanViewModel.h"

#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "navigation/OptionalTools.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppSignposts.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/health/MacHealthModel.h"
#include "tools/junk/JunkCleanupScanProgress.h"
#include "tools/scanning/ScanService.h"
#include "tools/smartscan/DeveloperModuleReading.h"
#include "tools/smartscan/ModuleOutcome.h"
#include "tools/smartscan/ScanEventsOnGuiThread.h"
#include "tools/smartscan/SmartScanJunkCategories.h"

#include <QDir>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>

namespace corvane {

using Action = SmartScanStateMachine::Action;

namespace {

const QString developerKey = QStringLiteral("developer");
const QString junkKey = QStringLiteral("junk");
const QString leftoversKey = QStringLiteral("leftovers");
const QString trashFindsKey = QStringLiteral("trashFinds");
const QString chatMediaKey = QStringLiteral("chatMedia");
const QString lastBytesKey = QStringLiteral("nudges.lastSmartScanBytes");
const QString lastDateKey = QStringLiteral("nudges.lastSmartScanDate");

constexpr double leastShownFraction = 0.03;

QString lookingLine()
{
    return QStringLiteral("Looking for safe cleanup opportunities\u2026");
}

// The places each live module looks through, found or not: a module that is done has finished
// them even when it found nothing there, so an empty place is not left waiting.
QSet<QString> placesOf(const QString& key)
{
    if (key == developerKey)
        return {QStringLiteral("Package Managers"), QStringLiteral("Xcode"), QStringLiteral("Temporary Resources")};
    if (key == junkKey)
        return {QStringLiteral("System Junk")};
    if (key == leftoversKey)
        return {QStringLiteral("App Leftovers")};
    if (key == trashFindsKey)
        return {QStringLiteral("Project Builds"), QStringLiteral("Installers"), QStringLiteral("Developer Tools"),
                QStringLiteral("Xcode")};
    return {};
}

QList<ScanFinding> withoutPlaces(QList<ScanFinding> findings, const QSet<QString>& places)
{
    findings.removeIf([&](const ScanFinding& finding) { return places.contains(finding.category); });
    return findings;
}

} // namespace

// One unified Smart Scan: the view model's run lifecycle waits for its disk-work turn, then the
// run's thread reads the developer module's events while the modules that block run on the view
// model's module workers. Each module hands its outcome to the GUI thread, where they are taken
// in the order they finish, and counts itself done; the run keeps its turn until every module is
// done. The run holds the view model weakly: once the view model is gone or has moved on to
// another scan, the run still waits for every module, then gives its turn back without touching
// the state.
class SmartScanViewModel::UnifiedScanRun : public std::enable_shared_from_this<UnifiedScanRun> {
public:
    UnifiedScanRun(SmartScanViewModel& viewModel, std::shared_ptr<ScanService> service, const QUuid& generation)
        : viewModel_(&viewModel)
        , service_(std::move(service))
        , generation_(generation)
        , interval_(scanSignposter(), QStringLiteral("Smart Cleanup Scan"))
    {
    }

    void start()
    {
        if (!isCurrent()) {
            endSignpostInterval(interval_);
            return;
        }
        SmartScanViewModel& viewModel = *viewModel_;
        viewModel.liveModules_.clear();
        for (const QString& key : liveModuleKeys())
            viewModel.liveModules_.insert(key, LiveModule{});
        const bool showsDeveloperFiles =
            !viewModel.optionalTools_ || viewModel.optionalTools_->isVisible(AppRoute::developerCleanup);
        leftOut_ = showsDeveloperFiles ? QSet<QString>() : developerOnlyCategories();
        viewModel.leftOutCategories_ = leftOut_;
        viewModel.publishUnifiedProgress(generation_);
        viewModel.scans_
            .start<bool>([self = shared_from_this()](const ToolRunLifecycle::Run& run) { return self->run(run); },
                         [self = shared_from_this()](ToolRunEnd<bool> end) { self->ended(end); })
            .then(QtFuture::Launch::Sync, [self = shared_from_this()] { endSignpostInterval(self->interval_); });
    }

private:
    bool isCurrent() const { return viewModel_ && viewModel_->isCurrent(generation_); }

    // In the turn, on the run's thread: the developer module's events, then the wait for the
    // other modules. False when the run was replaced before its modules started.
    bool run(const ToolRunLifecycle::Run& run)
    {
        bool started = false;
        const ScanEventReadingEnd reading = readScanEventsOnGuiThread(
            run,
            [this, &started, stop = run.stopToken()] {
                task_ = stop;
                ScanEventStream stream = service_->scan();
                started = true;
                startJunk();
                startLeftovers();
                startTrashFinds();
                startChatMedia();
                startHealth();
                startUpdates();
                return stream;
            },
            [this](const ScanEvent& event) { return developerEvent(event); });
        if (!started)
            return false;
        runOnGuiThread([self = shared_from_this(), stopped = reading == ScanEventReadingEnd::stopped] {
            self->developerEnded(stopped);
        });
        // Every other module counts itself done on its own thread, the GUI thread's turns or not;
        // they run on the view model's module workers, not on the shared pool this thread is from.
        othersLeft_.wait();
        return true;
    }

    // The run's end, heard only while it is the view model's current one.
    void ended(const ToolRunEnd<bool>& end)
    {
        if (!isCurrent())
            return;
        SmartScanViewModel& viewModel = *viewModel_;
        if (end.hasFailed()) {
            // The wait for the turn ended without one: nothing was scanned.
            viewModel.send(Action::cancel(std::nullopt));
            viewModel.clearScan();
        } else if (end.wasStopped()) {
            viewModel.send(Action::cancel(developerPartial_));
            viewModel.clearScan();
        } else if (end.value()) {
            allModulesEnded();
        }
    }

    bool developerEvent(const ScanEvent& event)
    {
        if (!isCurrent())
            return false;
        if (const ScanProgress* progress = event.progressValue())
            viewModel_->applyDeveloperProgress(*progress, generation_);
        return developerReading_.take(event);
    }

    void developerEnded(bool stopped)
    {
        if (stopped)
            developerReading_.stop();
        handle(ModuleOutcome{ModuleOutcome::Developer{developerReading_.result(), developerReading_.partialResult()}});
    }

    // One of the modules besides the developer one is done; its outcome is queued before.
    void otherModuleDone() { othersLeft_.count_down(); }

    // Runs a blocking module on a module worker and takes its outcome on the GUI thread.
    void onWorker(std::function<ModuleOutcome()> module)
    {
        viewModel_->moduleWorkers_->start([self = shared_from_this(), module = std::move(module)] {
            ModuleOutcome outcome = module();
            runOnGuiThread([self, outcome = std::move(outcome)]() mutable { self->handle(std::move(outcome)); });
            self->otherModuleDone();
        });
    }

    void startJunk()
    {
        auto scan = viewModel_->environment_.junkScan;
        onWorker([self = shared_from_this(), scan, stop = task_] {
            const auto progress = [self](const JunkCleanupScanProgress& reported) {
                runOnGuiThread([self, reported] {
                    if (self->viewModel_)
                        self->viewModel_->applyJunkProgress(reported, self->generation_);
                });
            };
            try {
                return ModuleOutcome{ModuleOutcome::Junk{scan(progress, stop)}};
            } catch (...) {
                // Cancelled or failed alike: the report has no junk result.
                return ModuleOutcome{ModuleOutcome::Junk{}};
            }
        });
    }

    void startLeftovers()
    {
        ApplicationLeftoverScanService service;
        service.libraryRoot = QDir::cleanPath(viewModel_->paths().home() + QStringLiteral("/Library"));
        service.treeSizer = std::make_shared<NativeTreeSizer>(makeStandardDirectoryReader());
        service.workerLimit = 3;
        onWorker([scan = viewModel_->environment_.leftoverScan, service = std::move(service), stop = task_] {
            QList<AppLeftoverFinding> kept;
            try {
                for (const AppLeftoverFinding& finding : scan(service, stop).findings) {
                    if (keepsLeftover(finding))
                        kept.append(finding);
                }
            } catch (...) {
                kept.clear();
            }
            return ModuleOutcome{ModuleOutcome::Leftovers{std::move(kept)}};
        });
    }

    void startTrashFinds()
    {
        onWorker([scan = viewModel_->environment_.trashFindsScan, home = QDir::cleanPath(viewModel_->paths().home()),
                  now = viewModel_->now()] { return ModuleOutcome{ModuleOutcome::TrashFinds{scan(home, now)}}; });
    }

    void startChatMedia()
    {
        onWorker([scan = viewModel_->environment_.chatMediaScan, home = QDir::cleanPath(viewModel_->paths().home()),
                  now = viewModel_->now()] { return ModuleOutcome{ModuleOutcome::ChatMedia{scan(home, now)}}; });
    }

    // Mac Health: its model's lines, after a check when the last one is old.
    void startHealth()
    {
        QPointer<MacHealthModel> health = viewModel_->macHealth_;
        if (!health) {
            runOnGuiThread([self = shared_from_this()] { self->handle(ModuleOutcome{ModuleOutcome::Health{}}); });
            otherModuleDone();
            return;
        }
        // Taking the future, the continuation runs however the check ends.
        health->refreshIfStale(healthCheckMaximumAgeSeconds)
            .then(QtFuture::Launch::Sync, [self = shared_from_this(), health](QFuture<void>) {
                runOnGuiThread([self, health] {
                    self->handle(
                        ModuleOutcome{ModuleOutcome::Health{health ? health->attentionLines() : QStringList()}});
                });
                self->otherModuleDone();
            });
    }

    // App updates: the check races a timer on the clock; the first answer wins and the loser is
    // stopped, not waited for. A stop of the run ends the race at once without names.
    void startUpdates()
    {
        // The timer is set before the check starts, whose answer may stop it at once.
        updateTimer_ =
            viewModel_->moduleDelays_->postAfter(updateCheckLimit, [self = shared_from_this()](std::stop_token) {
                runOnGuiThread([self] { self->updatesArrived(std::nullopt); });
            });
        auto check = viewModel_->environment_.updateCheck;
        viewModel_->moduleWorkers_->start([self = shared_from_this(), check, stop = updateCheckStop_.get_token(),
                                           settings = InstalledAppUpdateCheckSettings::current()] {
            std::optional<QStringList> names;
            try {
                names = check(settings, stop);
            } catch (...) {
                names.reset();
            }
            self->updatesArrived(names);
        });
        runStopped_.emplace(task_, [self = weak_from_this()] {
            if (const auto run = self.lock())
                run->updatesArrived(std::nullopt);
        });
    }

    // The check's worker, the GUI thread or whoever stops the run: the first answer counts.
    void updatesArrived(const std::optional<QStringList>& names)
    {
        if (updatesEnded_.exchange(true))
            return;
        updateCheckStop_.request_stop();
        updateTimer_.request_stop();
        runOnGuiThread(
            [self = shared_from_this(), names] { self->handle(ModuleOutcome{ModuleOutcome::Updates{names}}); });
        otherModuleDone();
    }

    // Takes one outcome in. The working values change whether or not the run is current; the
    // live records only while it is.
    void handle(ModuleOutcome outcome)
    {
        SmartScanViewModel* viewModel = viewModel_;
        std::visit(
            [&](auto& payload) {
                using Payload = std::decay_t<decltype(payload)>;
                if constexpr (std::is_same_v<Payload, ModuleOutcome::Developer>) {
                    developerResult_ = std::move(payload.result);
                    developerPartial_ = std::move(payload.partial);
                    const CleanupScanResult* completed = developerResult_.completedValue();
                    finish(developerKey, completed ? completed->scan.findings : QList<ScanFinding>());
                } else if constexpr (std::is_same_v<Payload, ModuleOutcome::Junk>) {
                    junk_ = std::move(payload.result);
                    const QList<ScanFinding> findings =
                        junk_ && viewModel ? viewModel->junkFindings(*junk_) : QList<ScanFinding>();
                    moduleFindings_.append(findings);
                    finish(junkKey, findings);
                } else if constexpr (std::is_same_v<Payload, ModuleOutcome::Leftovers>) {
                    leftovers_ = std::move(payload.findings);
                    QList<ScanFinding> findings;
                    for (const AppLeftoverFinding& leftover : std::as_const(leftovers_))
                        findings.append(leftoverFinding(leftover));
                    moduleFindings_.append(findings);
                    finish(leftoversKey, findings);
                } else if constexpr (std::is_same_v<Payload, ModuleOutcome::TrashFinds>) {
                    moduleFindings_.append(payload.output.findings);
                    for (const TrashFind& find : std::as_const(payload.output.finds)) {
                        if (!leftOut_.contains(placeTitle(find.group)))
                            trashFinds_.append(find);
                    }
                    finish(trashFindsKey, payload.output.findings);
                } else if constexpr (std::is_same_v<Payload, ModuleOutcome::ChatMedia>) {
                    moduleFindings_.append(payload.findings);
                    finish(chatMediaKey, payload.findings);
                } else if constexpr (std::is_same_v<Payload, ModuleOutcome::Health>) {
                    healthIssues_ = std::move(payload.attentionLines);
                } else {
                    appsWithUpdates_ = std::move(payload.appNames);
                }
            },
            outcome.payload);
    }

    void finish(const QString& key, QList<ScanFinding> findings)
    {
        if (viewModel_)
            viewModel_->finishLiveModule(key, std::move(findings), generation_);
    }

    // The current run's modules are all done: its report.
    void allModulesEnded()
    {
        SmartScanViewModel& viewModel = *viewModel_;
        if (task_.stop_requested()) {
            viewModel.send(Action::cancel(developerPartial_));
            viewModel.clearScan();
            return;
        }
        SmartScanReport report = makeReport(viewModel.now());
        if (const CleanupScanResult* cleanup = report.cleanup.completedValue();
            cleanup && viewModel.environment_.defaults) {
            qint64 bytes = 0;
            for (const ScanFinding& finding : cleanup->scan.findings)
                bytes = saturatingAdd(bytes, finding.bytes);
            viewModel.environment_.defaults->setValue(lastBytesKey, bytes);
            viewModel.environment_.defaults->setValue(lastDateKey, viewModel.now());
        }
        viewModel.completeUnifiedScan(generation_, std::move(report));
    }

    SmartScanReport makeReport(const QDateTime& now) const
    {
        using CleanupResult = SmartScanModuleResult<CleanupScanResult>;
        SmartScanReport report;
        if (const CleanupScanResult* developer = developerResult_.completedValue()) {
            QList<ScanFinding> findings = developer->scan.findings;
            // The places System Junk covers are reported once, by System Junk, when it ran.
            if (junk_)
                findings = removingJunkOverlap(findings);
            findings.append(moduleFindings_);
            report.cleanup = CleanupResult::completed(CleanupScanResult{
                ScanResult{withoutPlaces(std::move(findings), leftOut_), now}, developer->inaccessibleLocations});
        } else {
            const QString reason =
                developerResult_.unavailableReason() ? *developerResult_.unavailableReason() : QString();
            QList<ScanFinding> findings = withoutPlaces(moduleFindings_, leftOut_);
            if (findings.isEmpty()) {
                report.cleanup = CleanupResult::unavailable(reason);
            } else {
                report.cleanup = CleanupResult::completed(CleanupScanResult{
                    ScanResult{std::move(findings), now}, {QStringLiteral("Developer files: ") + reason}});
            }
        }
        report.performance = SmartScanModuleResult<PerformanceAssessment>::unavailable(
            QStringLiteral("Open Performance separately for sustained system observations."));
        report.generatedAt = now;
        report.junk = junk_;
        report.trashFinds = trashFinds_;
        if (!leftOut_.contains(QStringLiteral("App Leftovers")))
            report.leftovers = leftovers_;
        report.checkups = SmartScanCheckups{healthIssues_, appsWithUpdates_};
        return report;
    }

    QPointer<SmartScanViewModel> viewModel_;
    std::shared_ptr<ScanService> service_;
    QUuid generation_;
    std::stop_token task_; // the run's, once its modules start
    IntervalLogger interval_;
    QSet<QString> leftOut_;
    // The modules besides the developer one: blocking ones, Mac Health and the update check.
    std::latch othersLeft_{6};

    DeveloperModuleReading developerReading_;
    std::stop_source updateCheckStop_;
    std::stop_source updateTimer_;
    std::optional<std::stop_callback<std::function<void()>>> runStopped_;
    std::atomic<bool> updatesEnded_ = false;

    // The working values.
    SmartScanModuleResult<CleanupScanResult> developerResult_ =
        SmartScanModuleResult<CleanupScanResult>::unavailable(DeveloperModuleReading::noResultReason());
    std::optional<ScanResult> developerPartial_;
    std::optional<JunkCleanupScanResult> junk_;
    QList<ScanFinding> moduleFindings_;
    QList<AppLeftoverFinding> leftovers_;
    QList<TrashFind> trashFinds_;
    QStringList healthIssues_;
    std::optional<QStringList> appsWithUpdates_;
};

const QStringList& SmartScanViewModel::liveModuleKeys()
{
    static const QStringList keys{developerKey, junkKey, leftoversKey, trashFindsKey, chatMediaKey};
    return keys;
}

const QSet<QString>& SmartScanViewModel::developerOnlyCategories()
{
    static const QSet<QString> places{QStringLiteral("Package Managers"), QStringLiteral("Xcode"),
                                      QStringLiteral("Project Builds"), QStringLiteral("Developer Tools")};
    return places;
}

bool SmartScanViewModel::keepsLeftover(const AppLeftoverFinding& finding)
{
    const LeftoverFindingAssessment& assessment = finding.assessment;
    const bool gone = assessment.lifecycle == LeftoverOwnerLifecycleState::removed
        || assessment.lifecycle == LeftoverOwnerLifecycleState::possiblyRemoved;
    const bool lowOrMediumRisk =
        assessment.removalRisk == LeftoverRemovalRisk::low || assessment.removalRisk == LeftoverRemovalRisk::medium;
    return assessment.route == LeftoverFindingRoute::appLeftovers && gone
        && assessment.evidenceStrength >= LeftoverEvidenceStrength::moderate
        && assessment.exclusivity != LeftoverOwnershipExclusivity::shared && lowOrMediumRisk;
}

void SmartScanViewModel::startUnifiedRun(const std::shared_ptr<ScanService>& service, const QUuid& generation)
{
    auto run = std::make_shared<UnifiedScanRun>(*this, service, generation);
    // Like a task, the run begins on a later turn.
    runOnGuiThread([run] { run->start(); });
}

void SmartScanViewModel::publishUnifiedProgress(const QUuid& generation)
{
    if (!isCurrent(generation))
        return;
    QList<ScanFinding> findings;
    double fractionSum = 0;
    int records = 0;
    QString detail;
    bool allDone = true;
    QSet<QString> donePlaces;
    QSet<QString> runningPlaces;
    for (const QString& key : liveModuleKeys()) {
        const auto record = liveModules_.constFind(key);
        if (record == liveModules_.cend())
            continue;
        ++records;
        fractionSum += record->fraction;
        QSet<QString>& places = record->isDone ? donePlaces : runningPlaces;
        places.unite(placesOf(key));
        for (const ScanFinding& finding : record->findings) {
            places.insert(finding.category);
            if (!leftOutCategories_.contains(finding.category))
                findings.append(finding);
        }
        if (!record->isDone) {
            allDone = false;
            if (detail.isEmpty())
                detail = record->detail;
        }
    }
    const double fraction = records == 0 ? leastShownFraction : std::max(fractionSum / records, leastShownFraction);
    if (detail.isEmpty())
        detail = lookingLine();
    SmartScanProgress progress;
    progress.cleanup =
        allDone ? SmartScanModuleState::complete(QStringLiteral("Done")) : SmartScanModuleState::scanning(detail);
    progress.performance = SmartScanModuleState::unavailable(QStringLiteral("Available separately in Performance"));
    progress.cleanupProgress = ScanProgress{fraction, detail, std::move(findings), 0};
    progress.finishedCategories = donePlaces - runningPlaces;
    send(Action::receiveUnifiedProgress(std::move(progress)));
}

void SmartScanViewModel::finishLiveModule(const QString& key, QList<ScanFinding> findings, const QUuid& generation)
{
    if (!isCurrent(generation))
        return;
    liveModules_.insert(key, LiveModule{std::move(findings), 1.0, {}, true});
    publishUnifiedProgress(generation);
}

void SmartScanViewModel::applyDeveloperProgress(const ScanProgress& progress, const QUuid& generation)
{
    if (!isCurrent(generation))
        return;
    const auto record = liveModules_.find(developerKey);
    if (record == liveModules_.end() || record->isDone)
        return;
    record->findings = removingJunkOverlap(progress.findings);
    if (progress.fraction)
        record->fraction = *progress.fraction;
    record->detail = progress.currentCategory;
    publishUnifiedProgress(generation);
}

void SmartScanViewModel::applyJunkProgress(const JunkCleanupScanProgress& progress, const QUuid& generation)
{
    if (!isCurrent(generation))
        return;
    const auto record = liveModules_.find(junkKey);
    if (record == liveModules_.end() || record->isDone)
        return;
    qint64 bytes = 0;
    for (auto category = progress.cleanableBytesByCategory.cbegin();
         category != progress.cleanableBytesByCategory.cend(); ++category) {
        if (isSmartScanJunkCategory(category.key()))
            bytes = saturatingAdd(bytes, category.value());
    }
    record->fraction = progress.fraction;
    record->detail = progress.currentLocation;
    record->findings = {liveFinding(QStringLiteral("System Junk"), bytes)};
    publishUnifiedProgress(generation);
}

} // namespace corvane
