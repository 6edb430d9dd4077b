// The App Leftovers page's actions over the leftovers of 300 removed apps, 5,100 places in all,
// through the page model and the view model as the page calls them, the page loaded.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"
#include "platform/concurrency/BackgroundPool.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/leftovers/AppLeftoverFinding.h"
#include "tools/leftovers/AppLeftoverScanResult.h"
#include "tools/leftovers/AppLeftoversSort.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/leftovers/view/AppLeftoversPageModel.h"

#include <QVariant>

#include <cstdio>
#include <memory>

namespace corvane::bench {

namespace {

constexpr int appCount = 300;
constexpr int placesPerApp = 17;

// 300 apps that are gone, each with caches, preferences and support folders.
AppLeftoverScanResult leftoversOfRemovedApps(const QString& home)
{
    // Places take these in turn by number modulo four. With 17 places an app gets five caches (0,
    // 4, 8, 12 and 16) and four of each other category.
    const ApplicationDataCategory categories[] = {ApplicationDataCategory::cache, ApplicationDataCategory::preferences,
                                                  ApplicationDataCategory::applicationSupport,
                                                  ApplicationDataCategory::httpStorage};
    AppLeftoverScanResult result;
    result.findings.reserve(appCount);
    for (int app = 0; app < appCount; ++app) {
        AppLeftoverFinding finding;
        finding.bundleIdentifier = QStringLiteral("com.example.app%1").arg(app);
        finding.displayName = QStringLiteral("App %1").arg(app);
        for (int place = 0; place < placesPerApp; ++place) {
            OwnedApplicationItem item;
            // The id is the app's identifier and the place number, such as "com.example.app3/5".
            // It is unique over all the apps, so one place can be toggled or removed by id alone.
            item.candidate.id = finding.bundleIdentifier + QStringLiteral("/%1").arg(place);
            item.candidate.url =
                home + QStringLiteral("/Library/Caches/%1/part%2").arg(finding.bundleIdentifier).arg(place);
            // The two multipliers spread the sizes without any randomness, so each run gets the
            // same ones. App 0, place 1 gives 4,096 + 7 x 65,536 = 462,848 bytes. The remainder is
            // at most 976, which keeps a place below 64 MB and above zero.
            item.candidate.allocatedSize = 4096 + qint64((app * 31 + place * 7) % 977) * 65'536;
            item.candidate.logicalSize = item.candidate.allocatedSize;
            item.category = categories[place % 4];
            finding.items.append(std::move(item));
        }
        // Every app gets the same assessment, so the apps differ only in name, identifier and
        // sizes.
        finding.assessment.route = LeftoverFindingRoute::appLeftovers;
        finding.assessment.lifecycle = LeftoverOwnerLifecycleState::possiblyRemoved;
        finding.assessment.evidenceStrength = LeftoverEvidenceStrength::strong;
        finding.assessment.exclusivity = LeftoverOwnershipExclusivity::exclusive;
        finding.assessment.removalRisk = LeftoverRemovalRisk::low;
        finding.assessment.explanation = QStringLiteral("Nothing installed claims it.");
        finding.assessment.evidence = {{LeftoverEvidenceKind::canonicalLocation, LeftoverEvidenceStrength::moderate,
                                        QStringLiteral("In Caches.")}};
        result.findings.append(std::move(finding));
    }
    return result;
}

} // namespace

// The steps share one model, and their order matters: single ticks come first, then every app is
// ticked, and sorting and searching are measured with that large selection in place. Removal comes
// after them because it takes places away.
void benchLeftovers(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    // The scan captures this by reference and returns a copy, so it has to outlive the model. The
    // steps below also take their identifiers from it, which keeps them independent of how the
    // model orders its own findings.
    const AppLeftoverScanResult found = leftoversOfRemovedApps(home.home());
    DiskWorkCoordinator diskWork;
    AppLeftoversViewModel::Environment environment;
    environment.diskWork = &diskWork;
    environment.scan = [&found](const ApplicationLeftoverScanService&, const AppLeftoverScanProgressHandler&,
                                std::stop_token) { return found; };
    // Every other place goes; the rest stay, as when an app is back in use.
    environment.remove = [](const QList<OwnedApplicationItem>& items, const QList<AppLeftoverFinding>&, RemovalMode,
                            const ApplicationLeftoverScanService&, const QString&, std::stop_token) {
        AppLeftoverRemoval removal;
        // Positions 0, 2, 4 and so on go, so 17 places lose nine and 5,100 lose 2,550. Unlike a
        // removal that lists failures, the places that stay are simply absent from the returned
        // identifiers.
        for (qsizetype index = 0; index < items.size(); index += 2) {
            removal.removedItemIdentifiers.insert(items[index].id());
            removal.removedBytes += items[index].candidate.allocatedSize;
        }
        return removal;
    };
    // Held by pointer so that it can be destroyed after the page's block ends and before the wait
    // for the pool.
    auto model =
        std::make_unique<AppLeftoversViewModel>(DistributionEdition::direct, nullptr, ApplicationLeftoverScanService{},
                                                home.home() + QStringLiteral("/Library"), environment);
    {
        PageWindow window(defaults, QStringLiteral("Corvane.Tools.Leftovers"), QStringLiteral("AppLeftoversView"),
                          {{QStringLiteral("viewModel"), QVariant::fromValue(model.get())}});
        // Null both when the page did not load and when its page property holds no such model, so
        // one check covers the two.
        auto* const shown = window.view() ? window.view()->property("page").value<AppLeftoversPageModel*>() : nullptr;
        if (shown == nullptr) {
            std::fprintf(stderr, "the App Leftovers page has no page model\n");
            return;
        }
        AppLeftoversPageModel& page = *shown;

        const QString tool = QStringLiteral("leftovers");
        using Kind = AppLeftoversState::Kind;
        // Ready alone is not enough: the disk coordinator must be free as well, so that the scan's
        // hold on the disk does not reach into the next step.
        timer.time(
            tool, QStringLiteral("scan_loaded"), [&model] { model->startScan(); },
            [&] { return model->stateKind() == Kind::ready && !diskWork.isOccupied(); });
        // 300 / 2 picks "com.example.app150", away from both ends of the findings. It is a copy,
        // as is the place below, so the lambdas refer to strings that last through the block.
        const QString middle = found.findings[appCount / 2].bundleIdentifier;
        timer.time(tool, QStringLiteral("pick_app"), [&page, &middle] { page.focus(middle); });
        // The page takes the app's identifier, while the view model's own toggleFinding further
        // down takes the whole finding.
        timer.time(tool, QStringLiteral("tick_app"), [&page, &middle] { page.toggleFinding(middle); });
        timer.time(tool, QStringLiteral("untick_app"), [&page, &middle] { page.toggleFinding(middle); });
        const QString place = found.findings[appCount / 2].items.constFirst().id();
        timer.time(tool, QStringLiteral("tick_place"), [&model, &place] { model->toggleItem(place); });
        timer.time(tool, QStringLiteral("untick_place"), [&model, &place] { model->toggleItem(place); });
        // The page ticks app by app (it has no Select All); every app is ticked for the removal.
        for (const AppLeftoverFinding& finding : found.findings)
            model->toggleFinding(finding);
        // Settles the 300 untimed toggles before the first sort is measured.
        ActionTimer::settle();
        for (const AppLeftoversSort sort : allAppLeftoversSorts())
            timer.time(tool, QStringLiteral("sort_%1").arg(int(sort)), [&model, sort] { model->setSort(sort); });
        // Of the 300 names, 111 begin with "App 1": 1, 10 to 19 and 100 to 199. The search is
        // cleared before the removal, so that starts from the full list.
        timer.time(tool, QStringLiteral("search"), [&model] { model->setSearchText(QStringLiteral("App 1")); });
        timer.time(tool, QStringLiteral("search_cleared"), [&model] { model->setSearchText(QString()); });
        // The end is any state other than cleaning, together with a free disk coordinator, so the
        // step does not depend on which state a half-done removal leads to.
        timer.time(
            tool, QStringLiteral("remove_half_moved"), [&model] { (void)model->removeSelectedItems(false); },
            [&] { return model->stateKind() != Kind::cleaning && !diskWork.isOccupied(); });
        timer.time(tool, QStringLiteral("review_whats_left"), [&model] { model->reviewWhatsLeft(); });
        timer.time(tool, QStringLiteral("start_over"), [&model] { model->startOver(); });
    }
    // Same order as in the large files bench: page, model, then the pool, so background work ends
    // while the coordinator and the findings still exist.
    model.reset();
    corvane::backgroundPool().waitForDone();
}

} // namespace corvane::bench
