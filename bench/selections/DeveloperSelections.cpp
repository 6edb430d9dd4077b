// The Developer Files page's actions over 3,000 places of build data in many projects, from the
// scan's start and its end on, through the page model, its results list and its view state as
// the page calls them. The clean runs over a stand-in for the checked cleanup that ends at once,
// so only the page's work is timed.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"

#include "access/AuthorizedRootStore.h"
#include "access/AuthorizedScanRoot.h"
#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "tools/developer/screens/DeveloperFilesPageModel.h"
#include "tools/developer/screens/DeveloperFilesViewState.h"
#include "tools/developer/screens/DeveloperResultsList.h"
#include "tools/developer/screens/DeveloperVerifiedStage.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/developercleanup/DeveloperFolderCleanupService.h"
#include "tools/scanning/ScanEvent.h"
#include "tools/scanning/ScanService.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QDateTime>
#include <QFuture>
#include <QPromise>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <cstdio>
#include <memory>
#include <optional>

namespace corvane::bench {

namespace {

// Has to equal the sum of the shares in findings(), 1,400 + 400 + 300 + 500 + 200 + 200, since
// EndingStage reports it as the number of processed items without counting.
constexpr int placeCount = 3'000;

// Each scan's stream carries the result at once and ends, as a scan that found it would.
class FoundScanService final : public ScanService {
public:
    explicit FoundScanService(ScanResult result)
        : result_(std::move(result))
    {
    }
    ScanEventStream scan() override
    {
        auto [stream, continuation] = ScanEventStream::make();
        // Both calls come before the stream is handed out, so whoever reads it finds the result
        // and the end already there, with no worker to wait for.
        continuation.yield(ScanEvent::completed(result_));
        continuation.finish();
        return std::move(stream);
    }
    void pause() override {}
    void resume() override {}
    void cancel() override {}

private:
    ScanResult result_;
};

// The checked cleanup, ended at once with everything it was given cleaned.
class EndingStage final : public DeveloperVerifiedStage {
public:
    void run(const QList<AuthorizedScanRoot>&, const QSet<QString>&, const QSet<QString>&, Calls calls) override
    {
        // The two calls come in this order within run() itself, so the run is over when it
        // returns. The receipt tells 3,000 processed items whatever is ticked, as the arguments
        // are not looked at.
        calls.deleting();
        CleanupReceiptRecord receipt;
        receipt.processedItemCount = placeCount;
        calls.ended({receipt, std::nullopt});
    }
    void requestStopAfterCurrentFile() override {}
};

// The whole-folder cleaner, done at once.
class DoneFolderCleaner final : public DeveloperFolderCleanupService {
public:
    QFuture<Result> clean(const QList<DeveloperCleanupCategory>&, const QSet<QString>&,
                          const QList<DeveloperCleanupBreakdown>& places, ProgressHandler) override
    {
        Result result;
        result.cleanedPlaces = int(places.size());
        QPromise<Result> promise;
        // The promise is started, filled and finished before its future is given out, so the
        // caller gets a finished future. Without finish() the promise would cancel it when
        // destroyed here. The result counts the places passed in, and no progress is reported.
        promise.start();
        promise.addResult(result);
        promise.finish();
        return promise.future();
    }
};

// One kind's share of the places, each a project's or an app's folder of it.
struct KindShare {
    DeveloperCleanupCategory category;
    const char* folder;
    int places;
};

// Builds one finding for each kind, whose bytes and item count are the sums of its places'. The
// order of the shares is relied on: benchDeveloper takes the first finding as the one with the
// most places (1,400) and the last (200 places) for its small first scan.
QList<ScanFinding> findings(const QDateTime& now)
{
    const KindShare shares[] = {
        {DeveloperCleanupCategory::xcodeDerivedData, "Library/Developer/Xcode/DerivedData/Project%1-abcdef", 1'400},
        {DeveloperCleanupCategory::xcodeArchive, "Library/Developer/Xcode/Archives/2026-01-01/Project%1.xcarchive",
         400},
        {DeveloperCleanupCategory::packageDownloadCache, "Library/Caches/pip/wheels/%1", 300},
        {DeveloperCleanupCategory::applicationCache, "Library/Caches/com.example.app%1", 500},
        {DeveloperCleanupCategory::oldLogs, "Library/Logs/Tool%1", 200},
        {DeveloperCleanupCategory::knownTemporaryResource, "Library/Caches/Temporary%1", 200},
    };
    QList<ScanFinding> made;
    int index = 0;
    for (const KindShare& share : shares) {
        ScanFinding finding;
        finding.id = findingIdentifier(share.category);
        finding.name = displayName(share.category);
        finding.category = QStringLiteral("Developer");
        finding.ruleIdentifier = ruleIdentifier(share.category);
        finding.risk =
            share.category == DeveloperCleanupCategory::xcodeArchive ? CleanupRisk::moderate : CleanupRisk::low;
        finding.isRecoverable = true;
        // `place` starts again at 0 for each kind and numbers its folders; `index` runs on over
        // all kinds, so sizes, counts and dates do not start over with each. The first archive has
        // place 0 and index 1,400: 1,000,000 + 423 * 250,000 = 106,750,000 bytes, 10 items, 200
        // days old.
        for (int place = 0; place < share.places; ++place, ++index) {
            DeveloperCleanupBreakdown part;
            part.relativePathPrefix = QString::fromLatin1(share.folder).arg(place);
            // The path doubles as the identifier, which works because no two places share one: the
            // folders differ between kinds, and the numbers within a kind.
            part.id = part.relativePathPrefix;
            part.displayName = part.relativePathPrefix.section(QLatin1Char('/'), -1);
            // Sizes go up in steps of 250,000 bytes from 1,000,000 to 245,000,000, then start
            // again at index 977; item counts repeat after 50 places, dates after 400.
            part.bytes = 1'000'000 + qint64(index % 977) * 250'000;
            part.itemCount = 10 + index % 50;
            part.lastModifiedDate = now.addDays(-(index % 400));
            part.consequence = QStringLiteral("Rebuilt on the next build");
            finding.bytes += part.bytes;
            finding.itemCount += part.itemCount;
            finding.breakdowns.append(std::move(part));
        }
        made.append(std::move(finding));
    }
    return made;
}

} // namespace

// Sets up the page over its own home folder, then times one way through it: scan, pick kinds,
// change ticks, clean, start over. Each step starts from the state the one before left, so moving
// one changes what the others measure. The order of the locals counts too: they are destroyed in
// reverse, so the window goes before the model it shows, and the model before the defaults and the
// disk coordinator it was given.
void benchDeveloper(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    DeveloperCleanupPreferencesStore pins(defaults);
    DiskWorkCoordinator diskWork;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SmartScanViewModel::Environment environment;
    environment.diskWork = &diskWork;
    environment.paths = home.appPaths();
    environment.system = SystemLocations::underRoot(home.filePath(QStringLiteral("system")));
    SmartScanViewModel model(nullptr, AuthorizedRootStore(defaults),
                             std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("bench")),
                             std::move(environment));
    PageWindow window(defaults, QStringLiteral("Corvane.Tools.Developer"), QStringLiteral("DeveloperFilesView"),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(&model))},
                       {QStringLiteral("simulators"), QVariant::fromValue(static_cast<QObject*>(nullptr))},
                       {QStringLiteral("defaults"), QVariant::fromValue(static_cast<QObject*>(&defaults))},
                       {QStringLiteral("pins"), QVariant::fromValue(static_cast<QObject*>(&pins))}});
    // value() gives null when the property is missing or holds an object of another type, so one
    // test covers that and a view that was not made.
    auto* const shown = window.view() ? window.view()->property("page").value<DeveloperFilesPageModel*>() : nullptr;
    if (shown == nullptr) {
        std::fprintf(stderr, "the Developer Files page has no page model\n");
        return;
    }
    DeveloperFilesPageModel& page = *shown;
    DeveloperFilesViewState& state = *page.viewState();
    EndingStage stage;
    DeveloperFilesViewState::CleanEnvironment clean;
    clean.verified = &stage;
    clean.makeFolderCleaner = [](const DeveloperFolderCleanupService::Settings&) {
        return std::unique_ptr<DeveloperFolderCleanupService>(std::make_unique<DoneFolderCleaner>());
    };
    clean.stagingRoot = home.filePath(QStringLiteral("cache/Removing"));
    clean.runningBundleIdentifiers = [] { return std::optional<QSet<QString>>(QSet<QString>()); };
    clean.resolveRoot = [&home](const AuthorizedScanRoot&) {
        return ResolvedScanRoot{QUrl::fromLocalFile(home.home()), false, false, {}};
    };
    clean.releaseRoot = [](const ResolvedScanRoot&) {};
    clean.reopenApplications = [](const QList<QUrl>&) {};
    clean.cheer = [] {};
    clean.freeSpace = [] { return std::optional<qint64>(50'000'000'000); };
    clean.roots = [] { return QList<AuthorizedScanRoot>(); };
    clean.activeRoot = [] { return std::optional<AuthorizedScanRoot>(); };
    state.setCleanEnvironment(std::move(clean));

    const QList<ScanFinding> found = findings(now);
    const QString tool = QStringLiteral("developer");
    const auto completed = [&model] { return model.state().current() == SmartScanState::Case::completed; };
    // A small result first, started over, so the page's parts are made once before the timing,
    // as in an application that has shown the page before.
    model.runDeveloperScan(std::make_shared<FoundScanService>(ScanResult{{found.constLast()}, now}),
                           QStringLiteral("Home"));
    // Without `completed` this could settle while the scan is still under way, and startOver()
    // would then come before the results were shown.
    ActionTimer::settle(completed);
    page.startOver();
    ActionTimer::settle();
    auto service = std::make_shared<FoundScanService>(ScanResult{found, now});
    // The scan starts while another job holds the disk, so its start (the scanning page) and
    // its end (the results) are timed apart, as the GUI thread lives them in any real scan.
    std::optional<DiskWorkTurn> otherJob = diskWork.tryAcquire();
    // Settles on `preparing` and not on `completed`: the scan gets no further while otherJob holds
    // the disk, and settling has no time limit of its own, so waiting here for the scan's end
    // would go on forever.
    timer.time(
        tool, QStringLiteral("scan_started"),
        [&model, &service] { model.runDeveloperScan(service, QStringLiteral("Home")); },
        [&model] { return model.state().current() == SmartScanState::Case::preparing; });
    // Giving up the turn lets the waiting scan go on, so this timing takes in the passes from
    // there until the results are in.
    timer.time(
        tool, QStringLiteral("scan_loaded"), [&otherJob] { otherJob.reset(); }, completed);
    auto* const list = window.view()->findChild<DeveloperResultsList*>();
    if (list == nullptr) {
        std::fprintf(stderr, "the Developer Files page shows no results list\n");
        return;
    }
    using Kind = DeveloperResultsList::RowKind;
    for (const ScanFinding& finding : found) {
        // section() keeps the second and third parts between the dots: an identifier a.b.c.d would
        // be timed as pick_b.c.
        timer.time(tool, QStringLiteral("pick_%1").arg(finding.ruleIdentifier.section(QLatin1Char('.'), 1, 2)),
                   [list, &finding] { list->focusRow(Kind::Finding, finding.ruleIdentifier); });
    }
    const ScanFinding& biggest = found.constFirst();
    // The loop ends on the last kind, so the biggest is brought back and settled untimed; the
    // ticks below are then timed with its 1,400 places in focus.
    list->focusRow(Kind::Finding, biggest.ruleIdentifier);
    ActionTimer::settle();
    // The second toggle undoes the first, so both directions are timed and the next step starts
    // from the ticks this one found.
    timer.time(tool, QStringLiteral("untick_kind"), [list, &biggest] { list->toggleFinding(biggest.ruleIdentifier); });
    timer.time(tool, QStringLiteral("tick_kind"), [list, &biggest] { list->toggleFinding(biggest.ruleIdentifier); });
    timer.time(tool, QStringLiteral("untick_one_place"),
               [list, &biggest] { list->togglePlace(biggest.breakdowns.constFirst().relativePathPrefix); });
    timer.time(tool, QStringLiteral("pin_one_place"),
               [list, &biggest] { list->togglePin(biggest.breakdowns.constLast().relativePathPrefix); });
    timer.time(tool, QStringLiteral("deselect_all"), [&state] { state.clearSelection(); });
    // Follows the clearing, so the ticks are set from none; they also give the clean below
    // something to take.
    timer.time(tool, QStringLiteral("default_ticks"), [&state] { state.applyDefaultTicks(); });
    timer.time(tool, QStringLiteral("ask_to_clean"), [&state] { state.requestCleanConfirmation(); });
    // EndingStage and DoneFolderCleaner finish at once, so what is timed is the page's own work
    // until the run's kind is Done.
    timer.time(
        tool, QStringLiteral("clean"), [&state] { state.confirmClean(LFRemovalMethod::deletePermanently); },
        [&state] { return state.cleanRunKind() == DeveloperFilesViewState::CleanRunKind::Done; });
    timer.time(tool, QStringLiteral("start_over"), [&page] { page.startOver(); });
}

} // namespace corvane::bench
