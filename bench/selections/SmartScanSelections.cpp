// The Smart Scan review's actions over 5,000 finds in forty places and one junk category of
// 20,000 items, through the desk model and the view model as the page calls them, the page
// loaded.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"
#include "platform/concurrency/BackgroundPool.h"

#include "access/AuthorizedRootStore.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/smartscan/SmartScanReport.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/SmartScanDeskTicks.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"
#include "tools/smartscan/screens/view/SmartScanDeskModel.h"

#include <QDateTime>
#include <QQuickItem>
#include <QVariant>

#include <cstdio>
#include <memory>

namespace corvane::bench {

namespace {

// Spread in turn over forty places, which gives each place 125 finds.
constexpr int findingCount = 5'000;
constexpr int reviewPlaceCount = 40;
constexpr int junkItemCount = 20'000;
// Both the report and the calls that open the junk find use this one string. If they differed, the
// desk would be asked for a find the report does not have.
const QString junkRule = QStringLiteral("junk.applicationCaches");

// Describes the junk twice, as one find in the cleanup list and as the items behind it. The rule,
// the category and the byte total have to agree between the two.
SmartScanReport largeReport(const QString& home)
{
    QList<ScanFinding> findings;
    for (int index = 0; index < findingCount; ++index) {
        ScanFinding finding;
        finding.name = QStringLiteral("Finding %1").arg(index);
        finding.category = QStringLiteral("Place %1").arg(index % reviewPlaceCount);
        // Multiplying by 7919 scatters the sizes, so the list does not arrive sorted: find 13 gets
        // 102,947 % 100,000 = 2,947 on top of the million. No two finds share a size, and the
        // largest product, about 39.6 million, fits an int.
        finding.bytes = 1'000'000 + (index * 7919) % 100'000;
        finding.risk = index % 3 == 0 ? CleanupRisk::moderate : CleanupRisk::low;
        // Unique for each find, as the desk ticks a find by its rule identifier.
        finding.ruleIdentifier = QStringLiteral("developer.rule-%1").arg(index);
        findings.append(finding);
    }
    ScanFinding junk;
    junk.name = QStringLiteral("Application caches");
    junk.category = QStringLiteral("System Junk");
    junk.risk = CleanupRisk::low;
    junk.ruleIdentifier = junkRule;
    QList<JunkCleanupItem> items;
    items.reserve(junkItemCount);
    for (int index = 0; index < junkItemCount; ++index) {
        JunkCleanupItem item;
        item.id = QStringLiteral("item-%1").arg(index);
        item.category = JunkCleanupCategory::applicationCaches;
        // A plain path, not a URL with a scheme, so the last section after a slash is the file
        // name. Both the folder and the group below use the number modulo 50, so each of the fifty
        // groups holds the 400 items of one folder.
        item.url = home + QStringLiteral("/Library/Caches/app%1/file-%2.cache").arg(index % 50).arg(index);
        item.displayName = item.url.section(QLatin1Char('/'), -1);
        item.displayPath = item.url;
        item.logicalSize = 1000 + index;
        item.allocatedSize = 4096;
        item.groupIdentifier = QStringLiteral("app%1").arg(index % 50);
        item.modificationDate = FileTimestamp{1'735'689'600 + qint64(index) * 60, 0};
        // Summed from the items so that the find's total matches them: 20,000 times 4,096 is
        // 81,920,000 bytes.
        junk.bytes += item.allocatedSize;
        items.append(std::move(item));
    }
    // Appended after the loop, as the list takes a copy and a later change to the total would not
    // reach it.
    findings.append(junk);

    SmartScanReport made;
    made.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
        {ScanResult{std::move(findings), QDateTime::currentDateTimeUtc()}, {}});
    made.junk = JunkCleanupScanResult({JunkCleanupCategoryResult(JunkCleanupCategory::applicationCaches, items)},
                                      junkItemCount, 0, QDateTime::currentDateTimeUtc());
    return made;
}

} // namespace

void benchSmartScan(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    DiskWorkCoordinator diskWork;
    SmartScanViewModel::Environment environment;
    environment.diskWork = &diskWork;
    environment.paths = home.appPaths();
    environment.system = SystemLocations::underRoot(home.filePath(QStringLiteral("system")));
    // The model's run step writes the id here by reference, so this has to be declared before the
    // model.
    QUuid generation;
    // Stands in place of the scan: it only notes the id of the run that began, and the benchmark
    // hands over the finished report itself.
    environment.unifiedRun = [&generation](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                           const QUuid& begun) { generation = begun; };
    // Held by pointer so that it can be destroyed at a chosen moment, before the wait at the end
    // of the function.
    auto model = std::make_unique<SmartScanViewModel>(
        nullptr, AuthorizedRootStore(defaults),
        std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("bench")), std::move(environment));
    const SmartScanReport report = largeReport(home.home());
    {
        // The inner scope closes the window while the model is still alive, as the page is bound
        // to it.
        PageWindow window(defaults, QStringLiteral("Corvane.Tools.SmartScan"), QStringLiteral("UnifiedSmartScanView"),
                          {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())}});
        if (!window.isLoaded())
            return;

        const QString tool = QStringLiteral("smartscan");
        using State = SmartScanViewModel::State;
        // Starting is what fills in `generation`, so it has to come before the report is handed
        // over with that id. Settling in between keeps the start out of the load's time.
        model->startSmartScan();
        ActionTimer::settle();
        timer.time(tool, QStringLiteral("report_loaded"), [&] { model->completeUnifiedScan(generation, report); });
        timer.time(
            tool, QStringLiteral("review_opened"), [&model] { model->beginReview(); },
            [&model] { return model->stateCase() == State::reviewing; });
        // Looked up only once the review is open, by the object name the page gives its desk.
        QObject* const shownDesk =
            window.view() ? window.view()->findChild<QObject*>(QStringLiteral("smartScanDesk")) : nullptr;
        auto* const desk = shownDesk ? shownDesk->property("model").value<SmartScanDeskModel*>() : nullptr;
        if (desk == nullptr) {
            std::fprintf(stderr, "the Smart Scan review shows no desk\n");
            return;
        }
        // A list of its own, so the ids referred to below stay valid while the actions change the
        // desk.
        const QList<SmartScanResultFolder> folders = desk->folders();
        const QString& firstPlace = folders.constLast().id;
        // Both actions are the same toggle, so the first unticks only if the place was ticked to
        // begin with, and the second puts it back.
        timer.time(tool, QStringLiteral("untick_place"), [desk, &firstPlace] { desk->toggleFolder(firstPlace); });
        timer.time(tool, QStringLiteral("tick_place"), [desk, &firstPlace] { desk->toggleFolder(firstPlace); });
        // Gathered once and outside the timings, so the three actions below measure the change of
        // selection and not the collecting.
        QSet<QString> every;
        for (const SmartScanResultFolder& folder : folders)
            every.unite(SmartScanDeskTicks::tickableIdentifiers(folder.findings));
        timer.time(tool, QStringLiteral("select_all"), [&model, &every] { model->setSelection(every, true); });
        timer.time(tool, QStringLiteral("select_none"), [&model, &every] { model->setSelection(every, false); });
        timer.time(tool, QStringLiteral("select_all_again"), [&model, &every] { model->setSelection(every, true); });
        // The last place opened is the one the next two actions take their find from, so that find
        // belongs to the place on show.
        for (qsizetype place = 0; place < folders.size(); ++place) {
            const QString& id = folders[place].id;
            timer.time(tool, QStringLiteral("open_place_%1").arg(place), [desk, &id] { desk->focusFolder(id); });
        }
        const QString& oneRule = folders.constLast().findings.constFirst().ruleIdentifier;
        timer.time(tool, QStringLiteral("tick_one_find"), [desk, &oneRule] { desk->toggleFinding(oneRule); });
        timer.time(tool, QStringLiteral("untick_one_find"), [desk, &oneRule] { desk->toggleFinding(oneRule); });
        // The search and the untick that follow work inside this find, so it has to be open before
        // them and closed after.
        timer.time(tool, QStringLiteral("open_junk_find"), [desk] { desk->openFinding(junkRule); });
        // The text occurs in 11,111 of the 20,000 file names: file-1, 10 to 19, 100 to 199, 1000
        // to 1999 and 10000 to 19999.
        timer.time(tool, QStringLiteral("search_junk_parts"),
                   [desk] { desk->setInsideQuery(QStringLiteral("file-1")); });
        // This item's file is file-1.cache, so it is among those the search above matches.
        timer.time(tool, QStringLiteral("untick_one_part"),
                   [desk] { desk->togglePart(QStringLiteral("item-1"), junkRule); });
        timer.time(tool, QStringLiteral("close_junk_find"), [desk] { desk->closeFinding(); });
        // Shows the finished page with empty results, so no cleaning is timed or done.
        timer.time(
            tool, QStringLiteral("clean_done_page"), [&model] { model->completeOptimization({}, {}); },
            [&model] { return model->stateCase() == State::optimizationComplete; });
        timer.time(tool, QStringLiteral("start_over"), [&model] { model->reset(); });
    }
    // The model goes first and the pool is then waited for, so work still running ends while the
    // defaults, the coordinator and the temporary home exist.
    model.reset();
    corvane::backgroundPool().waitForDone();
}

} // namespace corvane::bench
