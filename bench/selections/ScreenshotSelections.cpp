// The Screenshots page's actions over 3,000 screenshots, through the page model and the view
// model as the page calls them.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"

#include "platform/foundation/UserDefaults.h"
#include "tools/screenshots/ScreenshotScanning.h"
#include "tools/screenshots/view/ScreenshotFinderPageModel.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"

#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <cstdio>
#include <memory>
#include <optional>

namespace corvane::bench {

namespace {

// Sent to the model as one batch; 600 of them are confirmed and 2,400 likely.
constexpr int screenshotCount = 3'000;

// Keeps each scan's feed, so the benchmark sends what the scan would.
class HandedScanner final : public ScreenshotScanning {
public:
    // Splits a new stream in two: the reading half goes to the caller and the feed stays here with
    // the scan's id. A later scan replaces both, so `send` reaches the newest one only.
    ScreenshotScanStream scan(const QUuid& scanID, const QList<AuthorizedScanRoot>&) override
    {
        auto made = ScreenshotScanStream::make([] {});
        id_ = scanID;
        feed_.emplace(made.second);
        return std::move(made.first);
    }
    // Needs a scan to have begun, as there is no feed before that. The payload takes the event's
    // own type, so one method sends every kind, and each event carries the kept id.
    void send(decltype(ScreenshotScanEvent::payload) payload)
    {
        feed_->yield(ScreenshotScanEvent{id_, std::move(payload)});
    }

private:
    QUuid id_;
    std::optional<ScreenshotScanStream::Feed> feed_;
};

// Screenshots of four years on the Desktop, one every hour or so, a fifth of them confirmed.
QList<ScreenshotItem> screenshots(const QString& home)
{
    // A fixed start in UTC gives the same dates on every run and in every time zone.
    const QDateTime start(QDate(2022, 1, 1), QTime(9, 0), Qt::UTC);
    QList<ScreenshotItem> items;
    items.reserve(screenshotCount);
    for (int index = 0; index < screenshotCount; ++index) {
        ScreenshotItem item;
        item.displayName = QStringLiteral("Screenshot %1.png").arg(index);
        item.relativePath = item.displayName;
        item.id = QStringLiteral("ROOT:") + item.relativePath;
        item.url = QUrl::fromLocalFile(home + QStringLiteral("/Desktop/") + item.displayName);
        // Sizes run from 200,000 to 1,196,000 bytes and start over after 997 items, so each is
        // shared by three or four screenshots and sorting by size has ties to settle.
        item.logicalSize = 200'000 + (index % 997) * 1000;
        item.allocatedSize = item.logicalSize + 4096;
        // Steps of 4,000 seconds are about 67 minutes, and the last item lies 11,996,000 seconds,
        // about 139 days, after the start. The cast widens the product before it is taken.
        item.date = start.addSecs(qint64(index) * 4000);
        item.dateSource = ScreenshotDateSource::fileCreation;
        // Numbers 0, 5, 10 and so on are confirmed, so hiding the likely ones further down takes
        // away four of every five rows.
        item.confidence = index % 5 == 0 ? ScreenshotConfidence::confirmed : ScreenshotConfidence::likely;
        items.append(std::move(item));
    }
    return items;
}

} // namespace

void benchScreenshots(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    const QList<ScreenshotItem> found = screenshots(home.home());
    // Shared with the model, so the benchmark can send events into the scan the model started.
    auto scanner = std::make_shared<HandedScanner>();
    // Declared before the window so that it outlives the page bound to it.
    ScreenshotFinderViewModel model(scanner, nullptr);
    PageWindow window(defaults, QStringLiteral("Corvane.Tools.Screenshots"), QStringLiteral("ScreenshotFinderView"),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(&model)}});
    auto* const shown = window.view() ? window.view()->property("page").value<ScreenshotFinderPageModel*>() : nullptr;
    if (shown == nullptr) {
        std::fprintf(stderr, "the Screenshots page has no page model\n");
        return;
    }
    ScreenshotFinderPageModel& page = *shown;

    const QString tool = QStringLiteral("screenshots");
    using Phase = ScreenshotFinderViewModel::Phase;
    // startScan has to come first, as it is what gives the scanner its feed and id. The batch and
    // the completion follow within the same timed action, so it covers the page taking in all
    // 3,000 rows.
    timer.time(
        tool, QStringLiteral("scan_loaded"),
        [&] {
            page.startScan();
            scanner->send(ScreenshotScanEvent::Upsert{found});
            scanner->send(ScreenshotScanEvent::Completed{});
        },
        [&model] { return model.phase() == Phase::loaded; });
    timer.time(tool, QStringLiteral("select_all_shown"), [&page] { page.selectAllShown(); });
    // Empties the selection, so the next action ticks from nothing rather than over what is
    // already ticked.
    timer.time(tool, QStringLiteral("deselect_all"), [&page] { page.deselectAll(); });
    timer.time(tool, QStringLiteral("select_all_visible"), [&page] { page.selectAllVisible(); });
    // This is screenshot 0 of the made list, whatever place the page's order gives it.
    timer.time(tool, QStringLiteral("click_one_tile"),
               [&page, &found] { page.clickTile(found.constFirst().id, false); });
    // Goes through the application's own list of options, so a new one is timed without a change
    // here.
    for (const ScreenshotSortOption option : allScreenshotSortOptions)
        timer.time(tool, QStringLiteral("sort_%1").arg(int(option)), [&model, option] { model.setSortOption(option); });
    timer.time(tool, QStringLiteral("hide_likely"), [&model] { model.setShowsLikelyResults(false); });
    timer.time(tool, QStringLiteral("show_likely_again"), [&model] { model.setShowsLikelyResults(true); });
    timer.time(tool, QStringLiteral("start_over"), [&page] { page.startOver(); });
}

} // namespace corvane::bench
