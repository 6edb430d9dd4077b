// The System Junk page's ticks over 30,000 findings in seven categories, a hundred to a folder,
// through the view model as the page calls it, the page loaded.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"
#include "SyntheticJunkResult.h"

#include "platform/foundation/UserDefaults.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupViewModel.h"

#include <QVariant>

#include <cstdio>

namespace corvane::bench {

namespace {

constexpr int junkItemCount = 30'000;
constexpr int junkItemsPerFolder = 100;

} // namespace

void benchJunk(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    // Declared before the model because the scan below captures it by reference. The lambda's
    // return type is deduced as a value, so each scan hands over a copy and the original stays as
    // it was.
    const JunkCleanupScanResult result = syntheticJunkResult(home.home(), junkItemCount, junkItemsPerFolder);
    JunkCleanupViewModel::Environment environment;
    environment.defaults = &defaults;
    environment.scan = [&result](const std::optional<QString>&, const JunkCleanupService::ScanProgressHandler&,
                                 std::stop_token) { return result; };
    // An empty list keeps whatever applications run on the machine from influencing the result.
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    JunkCleanupViewModel model(environment);
    PageWindow window(defaults, QStringLiteral("Corvane.Tools.Junk"), QStringLiteral("JunkCleanupView"),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(&model)}});
    if (!window.isLoaded())
        return;

    const QString tool = QStringLiteral("junk");
    timer.time(
        tool, QStringLiteral("scan_loaded"), [&model] { model.startScan(); },
        [&model] { return model.stateCase() == JunkCleanupViewModel::State::ready; });
    using Category = JunkCleanupViewModel::Category;
    // setCategory takes the wanted value and does not flip the current one. Unticking first and
    // ticking second gives both calls something to change, and leaves the category ticked before
    // the next one is measured. The labels carry the enum's number, so reordering Category would
    // rename the measurements.
    for (const Category category : {Category::applicationCaches, Category::browserCaches, Category::developerCaches}) {
        timer.time(tool, QStringLiteral("untick_category_%1").arg(int(category)),
                   [&model, category] { model.setCategory(category, false); });
        timer.time(tool, QStringLiteral("tick_category_%1").arg(int(category)),
                   [&model, category] { model.setCategory(category, true); });
    }
    // The reference points into the local result and not into the model's copy, so it stays valid
    // whatever the toggles do to the model. The second toggle reverses the first.
    const JunkCleanupItem& first = result.items.constFirst();
    timer.time(tool, QStringLiteral("toggle_one_item"), [&model, &first] { model.toggleItem(first.id); });
    timer.time(tool, QStringLiteral("toggle_one_item_back"), [&model, &first] { model.toggleItem(first.id); });
    // No end condition is given here, unlike for the scan, which has to reach the ready state.
    timer.time(tool, QStringLiteral("start_over"), [&model] { model.startOver(); });
}

} // namespace corvane::bench
