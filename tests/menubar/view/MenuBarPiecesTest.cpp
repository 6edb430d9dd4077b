/*
 * Loads the small pieces of the menu bar popover (tiles, keep awake switch, footer, week card and
 * week view) from a gallery page, one state at a time. A test hands the page its properties,
 * changes some of them on the live window, then reads texts, colours and geometry back from the
 * items by object name. What a piece asks for is not carried out but collected in the page's list
 * of calls, so a click is checked by the words it added. The locale and the shared views are set
 * before a page loads and withdrawn after it has gone.
 */
#include "ui/QmlPageTest.h"

#include "menubar/MenuBarStatsModel.h"
#include "menubar/WeeklySpaceChange.h"
#include "menubar/view/MenuBarViews.h"
#include "navigation/StartSpeedTestSignal.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/system/PowerConditions.h"
#include "support/FakeSleepInhibitorBus.h"
#include "support/WaitUntil.h"

#include <QColor>
#include <QFile>
#include <QLocale>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

// A statically linked QML module has to be imported by name, or the linker may drop its plugin and
// the page would not find its types.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_MenuBarPlugin)

namespace corvane {
namespace {

// 1024 to the third power. Memory figures are counted in these, disk and network figures in powers
// of ten.
constexpr double piecesGibibyte = 1'073'741'824;

// Tests drive the gallery through the root window's properties: setProperty on one of them plays
// the part of a model that changed.
class MenuBarPiecesTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        // The expected texts hold English day names and figures such as "2.5 MB", so the machine's
        // own locale must not decide them.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MenuBarViews::setSharedInstance(&views);
    }
    void TearDown() override
    {
        // The base class clears up first, while the views are still shared; only then is the
        // pointer withdrawn.
        QmlPageTest::TearDown();
        MenuBarViews::setSharedInstance(nullptr);
        QLocale::setDefault(QLocale::system());
    }

    void load(const QString& state, QVariantMap properties = {})
    {
        // Inserted last, so the state named by the argument wins over one in the properties.
        properties.insert(QStringLiteral("state"), state);
        loadPage(QStringLiteral("MenuBarGallery.qml"), properties, false);
    }
    // A null parent gives null, textOf() then gives an empty string and shown() gives false.
    // Lookups can therefore be chained, and a missing item fails an expectation instead of being
    // dereferenced.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    // Read from the window each time, so a list taken earlier does not grow with later clicks.
    QStringList calls() const { return window->property("calls").toStringList(); }
    static QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    // What a piece shows, each text once: a label's text is also its inner text's.
    static QString shownTexts(QQuickItem* from)
    {
        // The first of equal texts stays in its place, so the joined line keeps the order in which
        // the texts were found.
        QStringList texts = test::visibleTexts(from);
        texts.removeDuplicates();
        return texts.join(QStringLiteral(" | "));
    }
    static bool shown(QQuickItem* item) { return item && item->isVisible(); }
    void click(QQuickItem* target)
    {
        // Ends only this helper; the calling test goes on to its next expectation.
        ASSERT_NE(target, nullptr);
        // The press goes to the item's centre in scene coordinates, which is what a click on a
        // window takes. The item must already have its final place.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }
    QColor colourOf(QQuickItem* item) const { return item->property("color").value<QColor>(); }

    // Downloads grew more than Pictures; two days from the Monday on.
    static WeeklySpaceChange grownWeek()
    {
        // The figures agree with each other: 3 March 2025 is a Monday, the two days are Tuesday
        // and Wednesday, and their 1.5 GB and 0.5 GB make up the 2 GB lost. A negative freeDelta
        // means space was used.
        WeeklySpaceChange change;
        change.since = QDateTime(QDate(2025, 3, 3), QTime(0, 0));
        change.freeDelta = -2'000'000'000;
        change.growers = {{WeekPlace::downloads, 900'000'000}, {WeekPlace::pictures, 300'000'000}};
        change.days = {{change.since.addDays(1), 1'500'000'000}, {change.since.addDays(2), 500'000'000}};
        return change;
    }

    bool lowPowerMode = false;
    // The function reads the flag when it is called, not when the views are built.
    MenuBarViews views{[this] { return lowPowerMode; }};
};

TEST_F(MenuBarPiecesTest, EveryPieceLoadsWithoutWarningsInEveryLook)
{
    // Still a change with a total, but with no growers and no days to list, which is not the same
    // as having no change at all.
    WeeklySpaceChange quiet = grownWeek();
    quiet.growers.clear();
    quiet.days.clear();
    // The week card has a first day only when it is loaded and has no change; without `loaded` it
    // would show its header alone. The week view needs no such flag.
    const QList<PageCase> cases = {
        {{{"state", "tiles"},
          {"usedBytes", 9.3 * piecesGibibyte},
          {"totalBytes", 16 * piecesGibibyte},
          {"tagText", "Warm"},
          {"download", 1'200'000},
          {"upload", 30'000},
          {"hasSnapshot", true},
          {"availableBytes", 123.4e9}},
         QStringLiteral("tiles")},
        {{{"state", "tiles"}, {"hasReading", false}}, QStringLiteral("tiles-waiting")},
        {{{"state", "keepAwake"}}, QStringLiteral("keep-awake")},
        {{{"state", "footer"}, {"cleared", 2'500'000}}, QStringLiteral("footer")},
        {{{"state", "weekCard"}, {"loaded", true}}, QStringLiteral("card-first-day")},
        {{{"state", "weekCard"}, {"change", weeklySpaceChangeValue(grownWeek())}}, QStringLiteral("card")},
        {{{"state", "weekView"}}, QStringLiteral("view-first-day")},
        {{{"state", "weekView"}, {"change", weeklySpaceChangeValue(grownWeek())}}, QStringLiteral("view")},
        {{{"state", "weekView"}, {"change", weeklySpaceChangeValue(quiet)}}, QStringLiteral("view-quiet")},
    };
    loadInEveryLook(QStringLiteral("MenuBarGallery.qml"), cases, QStringLiteral("menubar"), [] {});
}

TEST_F(MenuBarPiecesTest, TileHeadersAndTheirHeight)
{
    load(QStringLiteral("tiles"), {{"hasReading", false}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* cpu = item("cpuTile");
    ASSERT_NE(cpu, nullptr);
    // Without a tag: symbol, title and spacer.
    QStringList headerParts;
    // Hidden children stay in childItems(), so they are passed over. Comparing whole lists checks
    // the order along with the names.
    for (QQuickItem* child : in(cpu, "tileHeader")->childItems()) {
        if (child->isVisible())
            headerParts << child->objectName();
    }
    EXPECT_EQ(headerParts, (QStringList{"tileSymbol", "tileTitle", "tileSpacer"}));
    // The tag must not be found at all, rather than be there without text.
    EXPECT_EQ(in(cpu, "tileTag"), nullptr);
    EXPECT_EQ(textOf(in(cpu, "figureLine")), "—%");

    // Little content still makes a tile 84 points high; the tag's text stays on one line.
    EXPECT_DOUBLE_EQ(item("powerTile")->height(), 84);
    // The tag comes into being once the page has a text for it, so it is looked up after the
    // property is set.
    window->setProperty("tagText", "Very hot and getting hotter by the minute");
    QQuickItem* tag = in(cpu, "tileTag");
    ASSERT_TRUE(shown(tag));
    EXPECT_EQ(in(tag, "tagText")->property("lineCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(cpu->height(), 84);
}

TEST_F(MenuBarPiecesTest, ABusyCaptionTakesASecondLineInsideItsTile)
{
    load(QStringLiteral("tiles"), {{"cpuCaption", "Busy \u00B7 corvane-maintenance-helper is working hard"}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* cpu = item("cpuTile");
    QQuickItem* caption = in(cpu, "tileDetail");
    ASSERT_NE(caption, nullptr);
    // Both checks are needed: a text can wrap onto a second line and still be cut at its end.
    EXPECT_FALSE(caption->property("truncated").toBool());
    EXPECT_GT(caption->property("lineCount").toInt(), 1);
    // The tile grows to hold it, its padding kept below.
    const QRectF shownAt = caption->mapRectToItem(cpu, QRectF(0, 0, caption->width(), caption->height()));
    // The caption is measured in the tile's own coordinates. In a tile that had grown to 100
    // points, for example, it would have to end by 90.
    EXPECT_LE(shownAt.right(), cpu->width() - 12);
    EXPECT_LE(shownAt.bottom(), cpu->height() - 10);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(MenuBarPiecesTest, TileFiguresFromTheReading)
{
    // The used bytes are 1.5 times 1,073,741,824 and so read "1.5", while 123.4e9 bytes free read
    // "123.4 GB" because disk space is divided by a thousand at each step. The transfer rates
    // follow the disk: 1,200,000 is 1.2 MB/s.
    load(QStringLiteral("tiles"),
         {{"usedBytes", 1'610'612'736.0},
          {"totalBytes", 8 * piecesGibibyte},
          {"download", 1'200'000},
          {"upload", 30'000},
          {"hasSnapshot", true},
          {"availableBytes", 123.4e9}});
    ASSERT_FALSE(HasFatalFailure());
    // The test sets no processor load, no busiest app and no battery charge, so these three texts
    // come from values the gallery itself holds.
    EXPECT_EQ(textOf(in(item("cpuTile"), "figureLine")), "38%");
    EXPECT_EQ(textOf(in(item("memoryTile"), "figureLine")), "1.5 / 8 GB");
    EXPECT_EQ(textOf(in(item("memoryTile"), "tileDetail")), "Safari uses the most");
    EXPECT_EQ(textOf(in(item("diskTile"), "figureLine")), "123.4 GB free");
    EXPECT_EQ(textOf(in(item("networkTile"), "tileMonoDetail")), "↓ 1.2 MB/s · ↑ 30 KB/s");
    EXPECT_EQ(textOf(in(item("batteryTile"), "figureLine")), "75% · 1:01 left");
    EXPECT_EQ(textOf(in(item("gpuTile"), "tileDetail")), "Load not reported");
    EXPECT_FALSE(shown(in(item("cpuTile"), "tileAction")));

    // 20 % away from power is coral; on power it is ink again.
    const QColor ink = colourOf(in(item("cpuTile"), "figureValue"));
    window->setProperty("percent", 20);
    EXPECT_EQ(colourOf(in(item("batteryTile"), "figureValue")), QColor(0xC2402B));
    // The charge stays at 20, so the change of colour comes from the power source alone.
    window->setProperty("isOnPower", true);
    EXPECT_EQ(colourOf(in(item("batteryTile"), "figureValue")), ink);
}

TEST_F(MenuBarPiecesTest, NoTileCutsItsLineOrHidesItsButton)
{
    const QVariantMap reading{{"usedBytes", 1'610'612'736.0}, {"totalBytes", 8 * piecesGibibyte},
                              {"download", 1'200'000},        {"upload", 30'000},
                              {"hasSnapshot", true},          {"availableBytes", 123.4e9}};
    // Before the first reading every line says it is measuring, beside the longest buttons.
    for (const QVariantMap& properties : {QVariantMap(), reading}) {
        // Names the pass in a failure, since both passes run the same checks over the same six
        // tiles.
        SCOPED_TRACE(properties.isEmpty() ? "measuring" : "read");
        load(QStringLiteral("tiles"), properties);
        ASSERT_FALSE(HasFatalFailure());
        for (const char* name : {"cpuTile", "memoryTile", "diskTile", "networkTile", "batteryTile", "gpuTile"}) {
            SCOPED_TRACE(name);
            QQuickItem* tile = item(name);
            ASSERT_NE(tile, nullptr);
            // A tile's line has one of two names: the network tile, for one, uses the monospaced
            // kind. Whichever is visible is the one checked.
            QQuickItem* line = shown(in(tile, "tileDetail")) ? in(tile, "tileDetail") : in(tile, "tileMonoDetail");
            ASSERT_TRUE(shown(line));
            EXPECT_FALSE(line->property("truncated").toBool()) << textOf(line).toStdString();
            QQuickItem* action = in(tile, "tileAction");
            // A tile without a visible button is done here; its line has already been checked for
            // cutting.
            if (!shown(action))
                continue;
            // Button and text are both mapped into the tile, as rectangles from different parents
            // cannot be compared directly.
            const QRectF button = action->mapRectToItem(tile, QRectF(0, 0, action->width(), action->height()));
            const QRectF text = line->mapRectToItem(tile, QRectF(0, 0, line->width(), line->height()));
            EXPECT_TRUE(QRectF(0, 0, tile->width(), tile->height()).contains(button));
            // Touching is allowed: a text that ends at 50 and a button that begins at 50 share an
            // edge but do not intersect.
            EXPECT_FALSE(button.intersects(text));
        }
    }
}

TEST_F(MenuBarPiecesTest, TileButtonsOpenTheirTools)
{
    load(QStringLiteral("tiles"));
    ASSERT_FALSE(HasFatalFailure());
    QList<qsizetype> callsAtSpeedTest;
    // The window is the context object, so the connection ends with it instead of staying on the
    // shared signal, which outlives the test. The handler notes how many calls had been made when
    // the signal came.
    QObject::connect(&StartSpeedTestSignal::shared(), &StartSpeedTestSignal::startSpeedTest, window,
                     [&] { callsAtSpeedTest << calls().size(); });
    click(in(item("memoryTile"), "tileAction"));
    click(in(item("diskTile"), "tileAction"));
    click(in(item("networkTile"), "tileAction"));
    EXPECT_EQ(calls(), (QStringList{"open:tuneUp", "open:smartScan", "open:status"}));
    // The Status page is chosen before it is asked for the test.
    EXPECT_EQ(callsAtSpeedTest, QList<qsizetype>{3});
}

TEST_F(MenuBarPiecesTest, PowerTileFollowsThePowerReading)
{
    // A directory laid out like Linux's /sys, so the real reader of power conditions runs against
    // a file the test controls.
    test::TemporaryDirectory sys;
    ASSERT_TRUE(QDir().mkpath(sys.filePath("firmware/acpi")));
    QFile profile(sys.filePath("firmware/acpi/platform_profile"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    // The kernel's file ends in a newline too, so the reader has to cope with it.
    profile.write("low-power\n");
    // Closing writes the text out before the reader opens the file by its path.
    profile.close();
    // Reads the file at each call rather than once, which is why removing it later can change the
    // answer.
    MenuBarViews machine{[&] { return readPowerConditions(sys.path()).isLowPowerModeEnabled; }};
    MenuBarViews::setSharedInstance(&machine);

    load(QStringLiteral("tiles"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(textOf(in(item("powerTile"), "figureLine")), "Plugged in");
    EXPECT_EQ(textOf(in(item("powerTile"), "tileDetail")), "Low Power Mode is on");

    // With no profile to read, low power mode counts as off and the line turns to the battery. The
    // page is loaded again so that the conditions are read afresh.
    ASSERT_TRUE(QFile::remove(sys.filePath("firmware/acpi/platform_profile")));
    load(QStringLiteral("tiles"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(textOf(in(item("powerTile"), "tileDetail")), "No battery");
    // The fixture's views go back before `machine` leaves its scope, so the shared pointer is not
    // left on a dead local.
    MenuBarViews::setSharedInstance(&views);
}

TEST_F(MenuBarPiecesTest, KeepAwakeSwitchShowsWhatTheModelHolds)
{
    ManualClock clock;
    // The test keeps a share of the bus so that it can change the answers after the model has been
    // built.
    auto bus = std::make_shared<test::FakeSleepInhibitorBus>();
    MenuBarStatsModel::Dependencies dependencies;
    dependencies.sample = [] { return SystemStatsReading(); };
    dependencies.readConnection = [] { return ConnectionKind::offline; };
    // The clock is declared before the model and so outlives it.
    dependencies.clock = &clock;
    dependencies.sleepInhibitorBus = bus;
    MenuBarStatsModel stats(dependencies);

    // Wrapped as a QObject pointer, the form in which QML can read the model's properties and
    // follow its changes.
    load(QStringLiteral("keepAwake"), {{"stats", QVariant::fromValue<QObject*>(&stats)}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* toggle = item("keepAwakeSwitch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->property("text").toString(), "Keep awake");
    EXPECT_EQ(colourOf(item("inUseDot")), QColor(0x167A47));

    click(toggle);
    // The model and the switch are checked after every click, because a switch could flip on its
    // own without the model having followed.
    EXPECT_TRUE(stats.isKeepingAwake());
    EXPECT_TRUE(toggle->property("checked").toBool());
    click(toggle);
    EXPECT_FALSE(stats.isKeepingAwake());
    EXPECT_FALSE(toggle->property("checked").toBool());

    // A hold the system refuses leaves the switch off.
    bus->screenSaverAnswer = SleepInhibitorBus::Outcome::refused;
    bus->loginManagerGrants = false;
    click(toggle);
    EXPECT_FALSE(stats.isKeepingAwake());
    EXPECT_FALSE(toggle->property("checked").toBool());
    // And it still follows the model afterwards.
    bus->screenSaverAnswer = SleepInhibitorBus::Outcome::granted;
    // Set on the model and not by a click, which shows that the refused click did not cut the
    // switch off from it.
    stats.setKeepAwake(true);
    EXPECT_TRUE(toggle->property("checked").toBool());
    // Gives the hold back before the model goes.
    stats.setKeepAwake(false);
}

TEST_F(MenuBarPiecesTest, FooterText)
{
    load(QStringLiteral("footer"), {{"cleared", 2'500'000}});
    ASSERT_FALSE(HasFatalFailure());
    // The status text is a property of the whole footer, reached here as the parent of its status
    // item.
    QQuickItem* footer = item("footerStatus")->parentItem();
    EXPECT_EQ(footer->property("statusText").toString(), "Cleared 2.5 MB this month");
    click(item("runSmartScan"));
    EXPECT_EQ(calls(), QStringList{"open:smartScan"});

    // With nothing cleared, the line falls back to the free space of the snapshot: 5e9 bytes read
    // as "5 GB".
    load(QStringLiteral("footer"), {{"hasSnapshot", true}, {"availableBytes", 5e9}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(item("footerStatus")->parentItem()->property("statusText").toString(), "5 GB free on Macintosh HD");

    // Nothing cleared and no snapshot: the button alone.
    load(QStringLiteral("footer"));
    ASSERT_FALSE(HasFatalFailure());
    // The visible texts of the whole footer are compared, so a leftover status line would show up
    // beside the button's label.
    EXPECT_EQ(shownTexts(item("footerStatus")->parentItem()), "Run Smart Scan");
    EXPECT_TRUE(shown(item("runSmartScan")));
}

TEST_F(MenuBarPiecesTest, WeekCardStates)
{
    // One page goes through the card's whole life: not read yet, read without a change, a change
    // without growers, and a change with two.
    load(QStringLiteral("weekCard"));
    ASSERT_FALSE(HasFatalFailure());
    // Before the popover has read the log: the header alone.
    EXPECT_FALSE(shown(item("weekSince")));
    EXPECT_FALSE(shown(item("weekDelta")));
    EXPECT_FALSE(shown(item("weekMessage")));
    // Without this flag the card could not tell "not read yet" from "nothing recorded so far", as
    // both come without a change.
    window->setProperty("loaded", true);
    EXPECT_EQ(textOf(item("weekMessage")), "Corvane started keeping track today. Check back tomorrow.");
    click(item("weekHeader"));
    EXPECT_EQ(calls(), QStringList{"showWeek"});

    WeeklySpaceChange quiet = grownWeek();
    // The days stay in place. It is the empty list of growers alone that brings up the message.
    quiet.growers.clear();
    window->setProperty("now", quiet.since.addDays(2));
    window->setProperty("change", weeklySpaceChangeValue(quiet));
    EXPECT_EQ(textOf(item("weekMessage")), "Nothing grew by much.");
    EXPECT_EQ(textOf(item("weekSince")), "since Monday");
    // The sign of the change is told by the word and the colour, not by a minus: -2,000,000,000
    // becomes "2 GB used".
    EXPECT_EQ(textOf(item("weekDelta")), "2 GB used");
    EXPECT_EQ(colourOf(item("weekDelta")), QColor(0xC2402B));

    window->setProperty("change", weeklySpaceChangeValue(grownWeek()));
    EXPECT_FALSE(shown(item("weekMessage")));
    // Looked up after the change was set, as the rows are made from its growers.
    const QList<QQuickItem*> rows = test::findVisualItems(window->contentItem(), QStringLiteral("growerRow"));
    ASSERT_EQ(rows.size(), 2);
    // The rows are placed when the window next polishes.
    ASSERT_TRUE(test::waitUntil([&] { return rows[1]->y() >= rows[0]->y() + rows[0]->height(); }));
    EXPECT_EQ(shownTexts(rows[0]), "Downloads | +900 MB");
    EXPECT_EQ(rows[0]->property("help").toString(), "Open Large & Old Files");
    EXPECT_EQ(rows[1]->property("help").toString(), "Open Similar Photos");
    // The lower row is pressed first, so the order of the calls shows that each row opens its own
    // tool.
    click(rows[1]);
    click(rows[0]);
    EXPECT_EQ(calls(), (QStringList{"showWeek", "open:similarPhotos", "open:largeOldFiles"}));
}

TEST_F(MenuBarPiecesTest, WeekViewWithoutAChangeShowsTheFirstDayAndTheFooter)
{
    load(QStringLiteral("weekView"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shown(item("weekFirstDay")));
    EXPECT_FALSE(shown(item("weekSummary")));
    EXPECT_FALSE(shown(item("dayStrip")));
    EXPECT_FALSE(shown(item("growersCard")));
    // The view's buttons have to work on the first day as well, when there is nothing to sum up.
    click(item("openSpaceMap"));
    click(item("weekRunSmartScan"));
    click(item("weekBack"));
    EXPECT_EQ(calls(), (QStringList{"open:vevirOduz", "open:smartScan", "back"}));
}

TEST_F(MenuBarPiecesTest, WeekViewSummaryGrowersAndEscape)
{
    // The edge cases in one change: no difference at all, and a single day.
    WeeklySpaceChange oneDay = grownWeek();
    oneDay.freeDelta = 0;
    oneDay.days.removeLast();
    load(QStringLiteral("weekView"), {{"change", weeklySpaceChangeValue(oneDay)}, {"now", oneDay.since.addDays(1)}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shown(item("weekSummary")));
    EXPECT_TRUE(shown(item("growersCard")));
    // One day makes no strip; the two days set further down do.
    EXPECT_FALSE(shown(item("dayStrip")));
    EXPECT_EQ(textOf(item("weekCaption")), "SINCE MONDAY");
    // Zero counts as freed and not as used, so it takes the green as well.
    EXPECT_EQ(textOf(item("weekHeadline")), "Zero KB");
    // The space belongs to the text, as the headline and its word are two items set side by side.
    EXPECT_EQ(textOf(item("weekHeadlineWord")), " freed");
    EXPECT_EQ(colourOf(item("weekHeadline")), QColor(0x167A47));
    // One button for each grower, in the order of the growers, so the second belongs to Pictures.
    const QList<QQuickItem*> cleans = test::findVisualItems(window->contentItem(), QStringLiteral("weekClean"));
    ASSERT_EQ(cleans.size(), 2);
    EXPECT_EQ(cleans[1]->property("help").toString(), "Open Similar Photos");
    click(cleans[1]);

    // The key is sent once the window is active, since focus and shortcuts depend on that.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(calls(), (QStringList{"open:similarPhotos", "back"}));

    // The same page, now with two days and 2 GB lost: the strip appears and the headline changes
    // its word without a reload.
    window->setProperty("change", weeklySpaceChangeValue(grownWeek()));
    EXPECT_TRUE(shown(item("dayStrip")));
    EXPECT_EQ(textOf(item("weekHeadline")), "2 GB");
    EXPECT_EQ(textOf(item("weekHeadlineWord")), " used");
}

TEST_F(MenuBarPiecesTest, DayStripOfTenDaysStaysWithinItsColumn)
{
    WeeklySpaceChange change = grownWeek();
    change.days.clear();
    // The days run from Tuesday 4 March to Thursday 13 March. Index 4 is Saturday the 8th, the
    // only one with any bytes.
    for (int day = 0; day < 10; ++day)
        change.days << WeeklySpaceChange::Day{change.since.addDays(day + 1), day == 4 ? 6'000'000'000 : 0};
    load(QStringLiteral("weekView"), {{"change", weeklySpaceChangeValue(change)}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* strip = item("dayStrip");
    ASSERT_TRUE(shown(strip));
    // Ten segments of at least 24 points take 240 of the 356, which leaves 116 for the gaps and
    // for the longer label.
    EXPECT_DOUBLE_EQ(strip->width(), 356);
    const QList<QQuickItem*> segments = test::findVisualItems(strip, QStringLiteral("daySegment"));
    ASSERT_EQ(segments.size(), 10);
    for (QQuickItem* segment : segments) {
        EXPECT_GE(segment->width(), 24);
        // Each right edge is measured in the strip's coordinates. The tiny allowance absorbs
        // rounding in the computed widths.
        EXPECT_LE(segment->mapToItem(strip, QPointF(segment->width(), 0)).x(), 356 + 1e-6);
    }
    // Three of the ten bars are sampled: the last day is the darkest, the one before it grey and
    // the first the palest.
    EXPECT_EQ(colourOf(in(segments[9], "dayBar")), QColor(0x1A1A1C));
    EXPECT_EQ(colourOf(in(segments[8], "dayBar")), QColor(122, 120, 128));
    EXPECT_EQ(colourOf(in(segments[0], "dayBar")), QColor(185, 183, 176));
    EXPECT_EQ(textOf(in(segments[4], "dayLabel")), "Sat · 6 GB");
    // Days without bytes carry the name alone, so only Saturday's label has a figure.
    EXPECT_TRUE(strip->property("labels").toStringList().join(", ").startsWith("Tue, Wed, Thu, Fri, Sat · 6 GB"));
}

} // namespace
} // namespace corvane
