// The System Junk page's ticks over 30,000 findings in seven categories, a hundred to a folder,
// through the view model as the page calls it, the page loaded.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"

#include "platform/foundation/UserDefaults.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupViewModel.h"

#include <QDateTime>
#include <QVariant>

#include <array>
#include <cstdio>

namespace corvane::bench {

namespace {

constexpr int junkItemCount = 30'000;
constexpr int junkItemsPerFolder = 100;

JunkCleanupScanResult junkResult(const QString& home)
{
    std::array<QList<JunkCleanupItem>, 7> byCategory;
    for (int index = 0; index < junkItemCount; ++index) {
        JunkCleanupItem item;
        item.id = QStringLiteral("item-%1").arg(index);
        item.category = static_cast<JunkCleanupCategory>(index % byCategory.size());
        item.url =
            QStringLiteral("%1/Library/Caches/folder-%2/file-%3").arg(home).arg(index / junkItemsPerFolder).arg(index);
        item.displayName = item.url.section(QLatin1Char('/'), -1);
        item.displayPath = item.url;
        item.logicalSize = 1000 + index;
        item.allocatedSize = 4096;
        byCategory[static_cast<std::size_t>(item.category)].append(item);
    }
    QList<JunkCleanupCategoryResult> categories;
    for (QList<JunkCleanupItem>& items : byCategory) {
        const JunkCleanupCategory category = items.constFirst().category;
        categories.append(JunkCleanupCategoryResult(category, std::move(items)));
    }
    return JunkCleanupScanResult(categories, junkItemCount, 0, QDateTime::currentDateTimeUtc());
}

} // namespace

void benchJunk(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    const JunkCleanupScanResult result = junkResult(home.home());
    JunkCleanupViewModel::Environment environment;
    environment.defaults = &defaults;
    environment.scan = [&result](const std::optional<QString>&, const JunkCleanupService::ScanProgressHandler&,
                                 std::stop_token) { return result; };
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
    for (const Category category : {Category::applicationCaches, Category::browserCaches, Category::developerCaches}) {
        timer.time(tool, QStringLiteral("untick_category_%1").arg(int(category)),
                   [&model, category] { model.setCategory(category, false); });
        timer.time(tool, QStringLiteral("tick_category_%1").arg(int(category)),
                   [&model, category] { model.setCategory(category, true); });
    }
    const JunkCleanupItem& first = result.items.constFirst();
    timer.time(tool, QStringLiteral("toggle_one_item"), [&model, &first] { model.toggleItem(first.id); });
    timer.time(tool, QStringLiteral("toggle_one_item_back"), [&model, &first] { model.toggleItem(first.id); });
    timer.time(tool, QStringLiteral("start_over"), [&model] { model.startOver(); });
}

} // namespace corvane::bench
