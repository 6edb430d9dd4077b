/*
 * Checks the Status page from the outside: each test gives the sampler a reading, shows the page,
 * then compares the text, geometry and colour of named items or presses them. What a press causes
 * is read from the model or from the doubles, which hold memory actions and speed tests open until
 * the test ends them, so the states in between can be examined. Geometry needs a layout pass after
 * a resize, and animated values need the animation clock moved before they are read. A separate
 * test covers the icon cache alone.
 */
#include "StatusPageFixture.h"

#include "platform/foundation/SystemLocations.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/maintenance/SystemdMaintenanceHelperManager.h"
#include "tools/status/view/StatusAppIconCache.h"

#include <QDir>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

// Refers to the plugins by symbol, so that a static build links them in and the page's QML imports
// can be resolved.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_StatusPlugin)

namespace corvane {
namespace {

// The LL suffix keeps the arithmetic in 64 bits: 16 * GiB would overflow a 32-bit int.
constexpr qint64 GiB = 1024LL * 1024 * 1024;

// Leaving out pid makes an app that cannot be quit; its row then hides the Quit button.
ProcessUsage runningApp(const QString& id, const QString& name, double cpu, qint64 memory,
                        std::optional<qint64> pid = std::nullopt)
{
    ProcessUsage app;
    app.id = id;
    app.name = name;
    app.cpuPercent = cpu;
    app.memoryBytes = memory;
    app.quittablePID = pid;
    return app;
}

// The reading most tests share. Its numbers are picked up in the expectations below, so changing
// one here means changing the texts, widths and colours that follow from it.
SystemStatsReading liveReading()
{
    SystemStatsReading reading;
    reading.cpuPercent = 23.4;
    reading.corePercents = {10, 50, 90, 20, 0, 5, 60, 30};
    reading.memoryUsedBytes = 6 * GiB;
    reading.memoryTotalBytes = 16 * GiB;
    reading.downloadBytesPerSecond = 2'500'000;
    reading.uploadBytesPerSecond = 120'000;
    reading.battery = BatteryReading{76, false, false, 125, 91};
    // The two sorts give different orders: Busy, Big, quiet by processor, but Big, quiet, Busy by
    // memory. Big has to stay at index 1, where the quitting test removes it.
    reading.processes = {
        runningApp(QStringLiteral("/Applications/Busy.app"), QStringLiteral("Busy"), 95, 1 * GiB, 4001),
        runningApp(QStringLiteral("/Applications/Big.app"), QStringLiteral("Big"), 45, 4 * GiB, 4002),
        runningApp(QStringLiteral("/usr/bin/quiet"), QStringLiteral("quiet"), 2, 2 * GiB),
    };
    return reading;
}

class StatusPageTest : public test::StatusPageFixture {};

TEST_F(StatusPageTest, LoadsWithoutWarningsInEveryLook)
{
    // Four passes share one fixture. Each show() drops the earlier page and model and builds new
    // ones, so the appearance and the reading are set before it.
    for (bool reduced : {false, true}) {
        for (const char* appearance : {"light", "dark"}) {
            SCOPED_TRACE(std::string(appearance) + (reduced ? " reduced" : ""));
            defaults.setValue("appearance", QString::fromLatin1(appearance));
            sampler->setReading(liveReading());
            ASSERT_NO_FATAL_FAILURE(show(reduced));
            const QImage page = window->grabWindow();
            // The pictures go to the temporary directory under names such as
            // corvane-status-light-reduced.png. Nothing compares them; the pass is judged by the
            // warnings gathered while the page renders.
            page.save(QDir::temp().filePath(
                QStringLiteral("corvane-status-%1%2.png").arg(QLatin1String(appearance), reduced ? "-reduced" : "")));
            model->startSpeedTest();
            ASSERT_TRUE(tester->waitForStarted(1));
            animations.advance(1);
            const QImage panel = window->grabWindow();
            panel.save(QDir::temp().filePath(QStringLiteral("corvane-status-speed-%1%2.png")
                                                 .arg(QLatin1String(appearance), reduced ? "-reduced" : "")));
            model->closeSpeedPanel();
            // Waits for the cancellation to reach the tester, so the test run is over before the
            // tester is replaced.
            ASSERT_TRUE(tester->waitForCancelled(1));
            EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
            // A new tester starts its counts at zero. With the old one, waitForStarted(1) would
            // already be satisfied in the next pass by the run from this one.
            tester = std::make_shared<test::PendingSpeedTester>();
        }
    }
}

TEST_F(StatusPageTest, HeaderTilesAndListFromTheFirstReading)
{
    sampler->setReading(liveReading());
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(item(QStringLiteral("statusView"))->property("navigationTitle").toString(), QStringLiteral("Status"));
    EXPECT_EQ(textIn(QStringLiteral("statusHeader"), "toolHeaderTitle"), QStringLiteral("Status"));
    EXPECT_EQ(textIn(QStringLiteral("statusHeader"), "toolHeaderSubtitle"),
              QStringLiteral("Test chip · 16 GB · Debian GNU/Linux 12 (bookworm)"));
    EXPECT_EQ(text(QStringLiteral("statusLiveText")), QStringLiteral("Live"));

    struct Case {
        const char* tile;
        const char* value;
        const char* unit;
        const char* caption;
    };
    // Values are rounded for show: 23.4 becomes 23, and 6 of 16 GB is 37.5%, shown as 38. Network
    // speeds use decimal units, so 2'500'000 bytes a second reads 2.5 MB/s and 120'000 reads 120
    // KB/s.
    const Case cases[] = {
        {"cpu", "23", "%", "8 cores"},           {"memory", "38", "%", "6 of 16 GB"},
        {"battery", "76", "%", "91% health"},    {"network", "2.5", "MB/s", "\u2191 120 KB/s"},
        {"health", "100", "Good", "Up 3 hours"},
    };
    for (const Case& c : cases) {
        const QString tile = QStringLiteral("statusTile-") + QLatin1String(c.tile);
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(textIn(tile, "statusTileValue"), QString::fromUtf8(c.value));
        EXPECT_EQ(textIn(tile, "statusTileUnit"), QString::fromUtf8(c.unit));
        EXPECT_EQ(textIn(tile, "statusTileCaption"), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(textIn(QStringLiteral("statusTile-network"), "statusTileTagText"), QStringLiteral("Wi-Fi"));
    EXPECT_FALSE(in(QStringLiteral("statusTile-cpu"), "statusTileTag")->isVisible()) << "not busy: no chip";
    // The battery reading gives 125 minutes, which is 2 * 60 + 5.
    EXPECT_EQ(text(QStringLiteral("statusBatterySentence")), QStringLiteral("2 h 5 min left"));

    // Eight bars 3 points apart; a load of 50 in the 44-point chart stands 22 high.
    QQuickItem* bars = item(QStringLiteral("statusCoreBars"));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->height(), 44);
    QQuickItem* first = test::findVisualItem(bars, QStringLiteral("coreBar0"));
    QQuickItem* second = test::findVisualItem(bars, QStringLiteral("coreBar1"));
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->x() - (first->x() + first->width()), 3, 1e-6);
    EXPECT_NEAR(second->height(), 22, 1e-6);
    // y grows downwards from the top of the chart, so a bar 22 high that stands on the bottom edge
    // begins at y = 22.
    EXPECT_NEAR(second->y() + second->height(), 44, 1e-6) << "standing on the bottom edge";

    EXPECT_EQ(text(QStringLiteral("statusAppListTitleText")), QStringLiteral("RUNNING NOW (3)"));
    EXPECT_NE(item(QStringLiteral("statusAppRow-Busy")), nullptr);
    EXPECT_FALSE(item(QStringLiteral("statusAppListPlaceholder"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("statusShowAll"))->isVisible()) << "three apps: no show-all";
}

TEST_F(StatusPageTest, ThermalStepsLightWithTheHeat)
{
    SystemStatsReading reading = liveReading();
    reading.thermalState = ThermalState::serious;
    sampler->setReading(reading);
    ASSERT_NO_FATAL_FAILURE(show());
    QQuickItem* steps = item(QStringLiteral("statusHeatSteps"));
    ASSERT_NE(steps, nullptr);
    // The steps are named from 1 but the array counts from 0: step 2 is compared with
    // opacities[1], 0.8.
    const double opacities[] = {0.6, 0.8, 1.0};
    for (int step = 1; step <= 3; ++step) {
        const QColor colour =
            test::findVisualItem(steps, QStringLiteral("heatStep%1").arg(step))->property("color").value<QColor>();
        // The tolerance allows for a colour storing its alpha in whole steps rather than as an
        // exact fraction.
        EXPECT_NEAR(colour.alphaF(), opacities[step - 1], 0.01) << step;
    }
    const QColor dark = test::findVisualItem(steps, QStringLiteral("heatStep4"))->property("color").value<QColor>();
    // A QColor made from a plain RGB number is opaque, so this also requires the unlit step to
    // have full alpha, unlike the first two lit ones.
    EXPECT_EQ(dark, QColor(0xECECE8)) << "unlit";
    EXPECT_EQ(textIn(QStringLiteral("statusTile-thermal"), "statusTileValue"), QStringLiteral("Hot"));
    EXPECT_TRUE(tileButton("thermal")->property("isHot").toBool());
}

TEST_F(StatusPageTest, SeeAppsSortsByProcessorAndMarksTheListForAMoment)
{
    sampler->setReading(liveReading());
    ASSERT_NO_FATAL_FAILURE(show());
    QQuickItem* mark = item(QStringLiteral("statusAppListMark"));
    ASSERT_NE(mark, nullptr);
    // Sorting by memory first gives the tile's press something to change; otherwise the later
    // check for the processor sort could pass without it.
    click(item(QStringLiteral("statusSortMemory")));
    ASSERT_EQ(model->sort(), StatusSort::memory);

    click(tileButton("cpu"));
    EXPECT_EQ(model->sort(), StatusSort::cpu);
    EXPECT_TRUE(page->listIsMarked());
    // The mark's opacity runs on the animation clock, while the moment it lasts runs on the motion
    // clock, so this lets it fade in without bringing its end nearer.
    animations.advance(1);
    EXPECT_NEAR(mark->opacity(), 0.55, 1e-6);

    // A second press within the moment: the first press's end clears the mark.
    motion.advance(0.5);
    click(tileButton("thermal"));
    // This is 1.2 after the first press but only 0.7 after the second, and the mark is already
    // gone. The last advance reaches 1.2 after the second press and checks that its end leaves the
    // list unmarked.
    motion.advance(0.7);
    EXPECT_FALSE(page->listIsMarked());
    animations.advance(1);
    EXPECT_EQ(mark->opacity(), 0);
    motion.advance(0.5);
    EXPECT_FALSE(page->listIsMarked());
}

TEST_F(StatusPageTest, ADisabledTileButtonIsDimmedAndIgnoresClicks)
{
    // Set before show(), so the model already finds no connection when the page first appears.
    connection = ConnectionKind::offline;
    sampler->setReading(liveReading());
    ASSERT_NO_FATAL_FAILURE(show());
    QQuickItem* network = tileButton("network");
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->property("text").toString(), QStringLiteral("Test speed"));
    EXPECT_DOUBLE_EQ(network->opacity(), 0.45);
    click(network);
    EXPECT_FALSE(model->isSpeedPanelOpen());
    // Calls the page model directly, past the QML button, to show that the refusal does not rest
    // on the button being disabled alone.
    page->pressTile(QStringLiteral("network"));
    EXPECT_FALSE(model->isSpeedPanelOpen()) << "the model is not asked either";
    // Another tile keeps full opacity, so the dimming belongs to the one button and not to the
    // page.
    EXPECT_DOUBLE_EQ(tileButton("cpu")->opacity(), 1);
}

TEST_F(StatusPageTest, FreeingMemoryFromTheTile)
{
    sampler->setReading(liveReading());
    ASSERT_NO_FATAL_FAILURE(show());
    click(tileButton("memory"));
    // The executor holds the request until finishNext, which keeps the tile in its working state
    // for the checks that follow.
    ASSERT_EQ(executor->asked.size(), 1);
    QQuickItem* memory = tileButton("memory");
    EXPECT_EQ(memory->property("text").toString(), QStringLiteral("Free up"));
    EXPECT_DOUBLE_EQ(memory->opacity(), 0.45);
    EXPECT_EQ(textIn(QStringLiteral("statusTile-memory"), "statusTileCaption"), QStringLiteral("A few seconds"));
    EXPECT_EQ(text(QStringLiteral("statusTileNoteText")), QStringLiteral("Freeing memory…"));
    click(memory);
    // asked keeps each request made, so a second one getting through would raise the size to 2.
    EXPECT_EQ(executor->asked.size(), 1) << "disabled while it works";

    executor->finishNext(TuneUpOutcome::Kind::done);
    // Delivers queued work to the page before its texts are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(text(QStringLiteral("statusBefore")), QStringLiteral("40%"));
    EXPECT_EQ(text(QStringLiteral("statusAfter")), QStringLiteral("40%"));
    EXPECT_EQ(text(QStringLiteral("statusBeforeAfterResult")), QStringLiteral("No change"));
    EXPECT_EQ(textIn(QStringLiteral("statusTile-memory"), "statusTileCaption"), QStringLiteral("Just now"));

    // Not enabled: the helper is offered, and coming back to the application reads it again.
    helper->setStatus(MaintenanceHelperStatus::requiresApproval);
    page->applicationBecameActive();
    EXPECT_EQ(tileButton("memory")->property("text").toString(), QStringLiteral("Turn on helper"));
    helper->setStatus(MaintenanceHelperStatus::enabled);
    page->applicationBecameActive();
    EXPECT_EQ(tileButton("memory")->property("text").toString(), QStringLiteral("Free up"));
}

// A computer without polkit: turning the helper on from the Memory tile says so in a sentence,
// whole, the tile growing to hold it, and the tiles beside it with it.
TEST_F(StatusPageTest, TurningOnTheHelperWithoutPolkitSaysWhatIsMissingWhole)
{
    const test::TemporaryDirectory withoutPolkit;
    // The manager looks for its programs under an empty directory, so pkexec is missing here
    // whatever the computer running the test has installed.
    hostHelper = std::make_shared<SystemdMaintenanceHelperManager>(SystemLocations::underRoot(withoutPolkit.path()));
    sampler->setReading(liveReading());
    ASSERT_NO_FATAL_FAILURE(show());
    window->resize(988, 757);
    QCoreApplication::processEvents();
    layOut();
    // Taken before the sentence appears, as the height the grown tile is compared with at the end.
    const qreal usualHeight = item(QStringLiteral("statusTile-memory"))->height();
    ASSERT_EQ(tileButton("memory")->property("text").toString(), QStringLiteral("Turn on helper"));
    click(tileButton("memory"));
    const QString sentence = QStringLiteral(
        "Turning on the helper needs polkit, and its pkexec program isn\u2019t "
        "installed on this computer. Install polkit, then try again.");
    // The answer may arrive after the click returns. Processing events inside the condition
    // matters: without it, a result queued for this thread would never be delivered while the test
    // waits.
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::processEvents();
        return text(QStringLiteral("statusTileNoteText")) == sentence;
    })) << text(QStringLiteral("statusTileNoteText")).toStdString();
    layOut();

    // The text must be whole in two ways: not shortened by the text item itself, and not running
    // out of the chart area that holds it.
    QQuickItem* note = item(QStringLiteral("statusTileNoteText"));
    EXPECT_FALSE(note->property("truncated").toBool());
    EXPECT_EQ(note->property("elide").toInt(), int(Qt::ElideNone));
    EXPECT_GT(note->property("lineCount").toInt(), 2) << "it wraps rather than being cut";
    QQuickItem* memory = item(QStringLiteral("statusTile-memory"));
    QQuickItem* chart = in(QStringLiteral("statusTile-memory"), "statusTileChart");
    // Mapped into the chart's coordinates, where the visible area runs from 0 to the chart's
    // height, so both edges compare directly.
    const QRectF noteShown = note->mapRectToItem(chart, QRectF(0, 0, note->width(), note->height()));
    EXPECT_GE(noteShown.top(), 0);
    EXPECT_LE(noteShown.bottom(), chart->height()) << "the chart area holds every line";
    QQuickItem* caption = in(QStringLiteral("statusTile-memory"), "statusTileCaption");
    // Caption and chart are both mapped into the tile, since their own y values may be relative to
    // different parents. The caption may touch the chart's bottom edge but not overlap it.
    EXPECT_GE(caption->mapRectToItem(memory, QRectF(0, 0, caption->width(), caption->height())).top(),
              chart->mapRectToItem(memory, QRectF(0, 0, chart->width(), chart->height())).bottom());
    EXPECT_GT(memory->height(), usualHeight);
    // The memory tile is left out because it is the one the seven others are measured against.
    for (const char* tile : {"health", "cpu", "gpu", "battery", "disk", "network", "thermal"})
        EXPECT_EQ(item(QStringLiteral("statusTile-") + QLatin1String(tile))->height(), memory->height()) << tile;
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(StatusPageTest, AtTheDefaultWindowSizeNoTileCutsItsCaptionOrName)
{
    // Without the helper the memory tile says so beside the longest button.
    helper->setStatus(MaintenanceHelperStatus::requiresApproval);
    sampler->setReading(liveReading());
    ASSERT_NO_FATAL_FAILURE(show());
    // The page area of a 1236 x 757 window beside the sidebar.
    window->resize(988, 757);
    QCoreApplication::processEvents();
    layOut();
    // Confirms that the resize reached the view; at another width the checks for cut text would
    // say nothing about this window size.
    ASSERT_EQ(item(QStringLiteral("statusView"))->width(), 988);
    ASSERT_EQ(tileButton("memory")->property("text").toString(), QStringLiteral("Turn on helper"));
    EXPECT_EQ(textIn(QStringLiteral("statusTile-memory"), "statusTileCaption"), QStringLiteral("Needs the helper"));
    for (const char* tile : {"health", "cpu", "gpu", "memory", "battery", "disk", "network", "thermal"}) {
        SCOPED_TRACE(tile);
        const QString name = QStringLiteral("statusTile-") + QLatin1String(tile);
        ASSERT_NE(item(name), nullptr);
        QQuickItem* caption = in(name, "statusTileCaption");
        // truncated is true when a Text item has cut or elided its content, so this catches a
        // caption that no longer fits even though its text property is still whole.
        EXPECT_FALSE(caption->property("truncated").toBool()) << caption->property("text").toString().toStdString();
        EXPECT_FALSE(in(name, "statusTileName")->property("truncated").toBool());
        // The caption stays inside its tile's footer, clear of the chart above it.
        const QRectF shown = caption->mapRectToItem(item(name), QRectF(0, 0, caption->width(), caption->height()));
        EXPECT_LE(shown.bottom(), item(name)->height());
        QQuickItem* chart = in(name, "statusTileChart");
        EXPECT_GE(shown.top(),
                  chart->mapRectToItem(item(name), QRectF(0, 0, chart->width(), chart->height())).bottom());
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// At the smallest window the page runs past its foot: its bar shows, and the wheel scrolls it
// wherever the pointer is, over a tile as over the list.
TEST_F(StatusPageTest, AtTheSmallestWindowThePageScrollsWithItsBarShowing)
{
    SystemStatsReading reading = liveReading();
    reading.processes.clear();
    // Twelve equal memory sizes with loads falling from 12 for app0 to 1 for app11 give a long
    // list in a known processor order, where app1 is second.
    for (int i = 0; i < 12; ++i)
        reading.processes.append(
            runningApp(QStringLiteral("/bin/app%1").arg(i), QStringLiteral("app%1").arg(i), 12 - i, GiB));
    sampler->setReading(reading);
    ASSERT_NO_FATAL_FAILURE(show());
    window->resize(988, 705);
    QCoreApplication::processEvents();
    layOut();
    QQuickItem* scroller = item(QStringLiteral("statusScroller"));
    ASSERT_NE(scroller, nullptr);
    // The content has to be taller than the view, or the wheel would have nothing to scroll and
    // the later checks could not pass.
    ASSERT_GT(scroller->property("contentHeight").toReal(), scroller->height());
    QQuickItem* bar = item(QStringLiteral("statusScrollBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->width(), 0);
    EXPECT_GT(bar->opacity(), 0.5);

    ulong timestamp = 1000;
    for (const char* over : {"statusTile-health", "statusTile-network", "statusAppRow-app1"}) {
        SCOPED_TRACE(over);
        // Back to the top for each target, so that the distance scrolled for the one before cannot
        // satisfy the check.
        scroller->setProperty("contentY", 0);
        QQuickItem* target = item(QString::fromLatin1(over));
        ASSERT_NE(target, nullptr);
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        // An angle delta of -120 is one notch of an ordinary wheel, turned to scroll down. The
        // pixel delta stays empty, as a wheel without fine scrolling reports it.
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // A turn of the wheel a second after the last, as a hand gives them.
        timestamp += 1000;
        wheel.setTimestamp(timestamp);
        QCoreApplication::sendEvent(window, &wheel);
        // Scrolling may be animated, so the clock moves before contentY is read.
        animations.advance(1);
        EXPECT_GT(scroller->property("contentY").toReal(), 0);
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(StatusPageTest, AppListSortedByMemoryAndQuitting)
{
    sampler->setReading(liveReading());
    ASSERT_NO_FATAL_FAILURE(show());
    click(item(QStringLiteral("statusSortMemory")));
    layOut();
    // Gives -1 when the row or its meter is missing, a width no real meter has, so the comparison
    // fails instead of crashing.
    const auto meterWidth = [&](const char* row) {
        QQuickItem* meter = in(QStringLiteral("statusAppRow-") + QLatin1String(row), "statusAppMeter");
        return meter ? meter->width() : -1;
    };
    // Widths are relative to the largest app: Big's 4 GiB fills 56, quiet's 2 GiB takes 2/4 of it,
    // 28, and Busy's 1 GiB takes 1/4, 14.
    EXPECT_DOUBLE_EQ(meterWidth("Big"), 56);
    EXPECT_DOUBLE_EQ(meterWidth("quiet"), 28);
    EXPECT_DOUBLE_EQ(meterWidth("Busy"), 14);
    // The colour follows the processor whatever the sort.
    const auto meterColour = [&](const char* row) {
        return in(QStringLiteral("statusAppRow-") + QLatin1String(row), "statusAppMeter")
            ->property("color")
            .value<QColor>();
    };
    // The loads of 95, 45 and 2 fall in three different colour bands. Busy has the shortest bar
    // here yet the colour of the heaviest load, so the colour cannot come from the memory shown.
    EXPECT_EQ(meterColour("Busy"), QColor(0xC2402B));
    EXPECT_EQ(meterColour("Big"), QColor(0xC9850F));
    EXPECT_EQ(meterColour("quiet"), QColor(0x9AA0AA));
    EXPECT_EQ(textIn(QStringLiteral("statusAppRow-Busy"), "statusAppCpu"), QStringLiteral("95.0"));
    EXPECT_FALSE(in(QStringLiteral("statusAppRow-quiet"), "statusAppQuit")->isVisible()) << "nothing to quit";

    QQuickItem* quit = in(QStringLiteral("statusAppRow-Big"), "statusAppQuit");
    EXPECT_EQ(quit->property("text").toString(), QStringLiteral("Quit"));
    click(quit);
    ASSERT_EQ(quitRequests.size(), 1);
    // The request carries both the process id and the app's id, exactly as the reading gave them.
    EXPECT_EQ(quitRequests[0], (std::pair<qint64, QString>{4002, QStringLiteral("/Applications/Big.app")}));
    EXPECT_EQ(quit->property("text").toString(), QStringLiteral("Quitting"));
    EXPECT_FALSE(quit->isEnabled());
    // The press still lands on the visible button; being disabled is what keeps the request from
    // being sent again.
    click(quit);
    EXPECT_EQ(quitRequests.size(), 1) << "asked once";

    // The app goes: a later sample no longer lists it.
    SystemStatsReading gone = liveReading();
    // Index 1 is Big in liveReading().
    gone.processes.removeAt(1);
    sampler->setReading(gone);
    ASSERT_NO_FATAL_FAILURE(nextSample());
    EXPECT_EQ(item(QStringLiteral("statusAppRow-Big")), nullptr);
    // The fixture agreed to the quit at once, but the app counted as quitting until a reading came
    // without it. Its absence is what clears the entry.
    EXPECT_TRUE(model->quitting().isEmpty());
}

TEST_F(StatusPageTest, ShowAllWithNineApps)
{
    SystemStatsReading reading = liveReading();
    reading.processes.clear();
    // Nine is the smallest number that passes the limit of eight rows. The loads fall from 9 to 1,
    // so app8 is the lightest and the one left out.
    for (int i = 0; i < 9; ++i)
        reading.processes.append(
            runningApp(QStringLiteral("/bin/app%1").arg(i), QStringLiteral("app%1").arg(i), 9 - i, GiB));
    sampler->setReading(reading);
    ASSERT_NO_FATAL_FAILURE(show());
    EXPECT_EQ(text(QStringLiteral("statusShowAll")), QStringLiteral("Show all 9"));
    EXPECT_EQ(page->apps()->rowCount(), 8);
    EXPECT_EQ(item(QStringLiteral("statusAppRow-app8")), nullptr);
    click(item(QStringLiteral("statusShowAll")));
    EXPECT_EQ(text(QStringLiteral("statusShowAll")), QStringLiteral("Show only the top 8"));
    // The ninth row is looked up by name, which shows that the row itself was made and not only
    // the button's text changed.
    EXPECT_NE(item(QStringLiteral("statusAppRow-app8")), nullptr);
    // The title toggles it back.
    click(item(QStringLiteral("statusAppListTitle")));
    EXPECT_EQ(page->apps()->rowCount(), 8);
}

TEST_F(StatusPageTest, EmptyAndBeforeTheFirstReading)
{
    // show() would deliver a first reading, so the model and page are put together by hand. The
    // fixture's page pointer stays null here, and the checks go through named items alone.
    makeModel();
    loadPage(QStringLiteral("StatusPageGallery.qml"), {{"model", QVariant::fromValue<QObject*>(model.get())}}, false);
    EXPECT_EQ(text(QStringLiteral("statusAppListTitleText")), QStringLiteral("RUNNING NOW"));
    EXPECT_EQ(text(QStringLiteral("statusAppListPlaceholder")), QStringLiteral("Reading…"));
    EXPECT_EQ(textIn(QStringLiteral("statusTile-cpu"), "statusTileValue"), QStringLiteral("\u2013"));
    QQuickItem* bars = item(QStringLiteral("statusCoreBars"));
    ASSERT_NE(bars, nullptr);
    // Bars are there before any core has been measured, so the chart is not empty while the tile
    // waits.
    EXPECT_NE(test::findVisualItem(bars, QStringLiteral("coreBar0")), nullptr) << "a stub per core";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(StatusPageTest, DiskButtonOpensSmartScan)
{
    sampler->setReading(liveReading());
    ASSERT_NO_FATAL_FAILURE(show());
    // The disk tile takes its numbers from the window's storage property and not from the sampler,
    // so it still waits after the first reading has filled the other tiles.
    EXPECT_EQ(textIn(QStringLiteral("statusTile-disk"), "statusTileCaption"), QStringLiteral("Reading…"));
    // A capacity of zero must give 0% and not a division by zero, and it counts as a reading: the
    // tile stops waiting.
    window->setProperty("storage", QVariant::fromValue(StorageCapacitySnapshot{0, 0, 0, {}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(textIn(QStringLiteral("statusTile-disk"), "statusTileCaption"), QStringLiteral("0% full"));
    // A reading that goes away again leaves the tile waiting, and a new one shows at once.
    window->setProperty("storage", QVariant());
    QCoreApplication::processEvents();
    EXPECT_EQ(textIn(QStringLiteral("statusTile-disk"), "statusTileCaption"), QStringLiteral("Reading…"));
    // The first number is the free space and the second the total: (1000 - 250) / 1000 is 75%
    // full. The LL suffix is needed, as 250 << 30 does not fit a 32-bit int.
    window->setProperty("storage", QVariant::fromValue(StorageCapacitySnapshot{250LL << 30, 1000LL << 30, 0, {}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(textIn(QStringLiteral("statusTile-disk"), "statusTileCaption"), QStringLiteral("75% full"));
    window->setProperty("storage", QVariant::fromValue(StorageCapacitySnapshot{0, 0, 0, {}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(textIn(QStringLiteral("statusTile-disk"), "statusTileCaption"), QStringLiteral("0% full"));
    EXPECT_TRUE(tileButton("disk")->property("isHot").toBool());
    click(tileButton("disk"));
    // The window keeps the route it was asked to open in a property, so the test can check the
    // destination without a Smart Scan page.
    EXPECT_EQ(window->property("openedRoute").toString(), QStringLiteral("smartScan"));
}

TEST(StatusAppIconCache, LoadsEachPathOnce)
{
    int loads = 0;
    // The loader stands in for reading icons from disk: a path ending in Drawn.app gets an image,
    // and any other gets a null one.
    StatusAppIconCache cache([&](const QString& path) {
        ++loads;
        return path.endsWith(QLatin1String("Drawn.app")) ? QImage(4, 4, QImage::Format_ARGB32) : QImage();
    });
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_FALSE(cache.icon(QStringLiteral("/Applications/Drawn.app")).isNull());
        EXPECT_TRUE(cache.icon(QStringLiteral("/Applications/Bare.app")).isNull());
    }
    // Three passes over two paths make six lookups but only two loads. If a null image were taken
    // to mean "not loaded yet", Bare.app would be loaded on each pass and the count would be 4.
    EXPECT_EQ(loads, 2) << "a missing icon is remembered too";
    EXPECT_EQ(cache.loadCount(), 2);
}

} // namespace
} // namespace corvane
