/*
 * Drives the start page and the page frame through real clicks and property reads, over a model
 * whose helper status, memory reading and runs are held by the fixture. Most tests call show(),
 * act, advance the animation clock and then read texts and geometry by item name. Control goes
 * from a click to the page model, on to the tune-up model, and back to the page through its lists
 * and texts. The last test leaves the page out and works on the page model's lists directly.
 * Memory is read on a background thread, so a test has to wait for a new reading, while helper
 * changes arrive as soon as the page asks.
 */
#include "TuneUpPageFixture.h"

#include <QAbstractItemModelTester>
#include <QTimer>

namespace corvane {
namespace {

using HelperStatus = MaintenanceHelperStatus;

// The start page and the page frame.
class TuneUpPageTest : public test::TuneUpPageFixture {};

TEST_F(TuneUpPageTest, LoadsWithoutWarningsInEveryLook)
{
    makeModel(HelperStatus::notRegistered);
    // This may follow makeModel() because the model's reader looks the value up at each call
    // rather than keeping a copy.
    setMemory(MemoryPressureLevel::warning);
    const QList<PageCase> cases{{{{"model", QVariant::fromValue<QObject*>(model.get())}}, QStringLiteral("start")}};
    loadInEveryLook(QStringLiteral("TuneUpPageGallery.qml"), cases, QStringLiteral("corvane-tuneup"), [this] {
        // show() is not used here, so the page still needs the fixed clock from this callback;
        // otherwise its dates would follow the real time.
        window->findChild<TuneUpPageModel*>()->setClock(&now);
        animations.advance(1.5);
    });
}

TEST_F(TuneUpPageTest, StartPageShowsTheHeroTheGroupsAndTheRunBar)
{
    // show() contains ASSERTs, which return from show() alone; the wrapper stops this test as well
    // when one of them fails.
    ASSERT_NO_FATAL_FAILURE(show(HelperStatus::notRegistered));
    EXPECT_EQ(item("tuneUpView")->property("navigationTitle").toString(), QStringLiteral("Tune-up"));
    EXPECT_EQ(item("tuneUpTitle")->property("accessibleName").toString(),
              QStringLiteral("Smooth out the small things."));
    // The shown title is rich text with a span around two words, while the accessible name above
    // it has to be free of markup.
    EXPECT_TRUE(text("tuneUpTitle").contains(QStringLiteral(">small things</span>.")));
    EXPECT_EQ(text("gaugeTag"), QStringLiteral("never tuned"));
    EXPECT_EQ(item("startGauge")->property("accessibilityLabel").toString(),
              QStringLiteral("Tune-up folder, never tuned"));

    // The expected counts add up to the run bar's total: 5 + 2 + 0 + 0 = 7. The password fixes
    // count as unticked while the helper is off, and the memory fix is not ticked by default.
    const struct {
        const char* group;
        const char* title;
        const char* subtitle;
        const char* count;
    } groups[] = {
        {"glitches", "Fix glitches", "Dock, Finder, menu bar, Notification Center, input menu", "5 of 5"},
        {"opening", "Opening things", "\u201COpen With\u201D list, Quick Look previews", "2 of 2"},
        {"password", "Needs your password", "Turn on Corvane\u2019s helper first", "0 of 3"},
        {"memory", "When memory is tight", "Free up memory \u00B7 pressure is ", "0 of 1"},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.group);
        const QByteArray entry = QByteArray("group-") + g.group;
        EXPECT_EQ(textIn(entry, "groupTitle"), QString::fromUtf8(g.title));
        EXPECT_EQ(textIn(entry, "groupSubtitle"), QString::fromUtf8(g.subtitle));
        EXPECT_EQ(textIn(entry, "groupCount"), QString::fromUtf8(g.count));
        EXPECT_TRUE(isClosed(g.group));
    }
    // The level word is an item of its own, apart from the sentence before it, which lets it carry
    // its own colour.
    EXPECT_EQ(textIn("group-memory", "groupSubtitleLevel"), QStringLiteral("normal"));

    // Only the password group offers to turn the helper on; its box cannot be ticked.
    EXPECT_TRUE(in("group-password", "helperButton")->isVisible());
    EXPECT_EQ(textIn("group-password", "helperButton"), QStringLiteral("Turn on"));
    EXPECT_FALSE(in("group-glitches", "helperButton")->isVisible());
    EXPECT_FALSE(item("groupTick-password")->isEnabled());
    EXPECT_TRUE(item("groupTick-glitches")->isEnabled());

    // The header opens the group even though its tick box is disabled, so the locked fixes can
    // still be read.
    clickHeader("password");
    animations.advance(1.5);
    ASSERT_TRUE(isOpen("password"));
    for (const char* fix : {"spotlight", "dns", "snapshots"}) {
        SCOPED_TRACE(fix);
        QQuickItem* button = fixButton("password", fix);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        EXPECT_DOUBLE_EQ(button->opacity(), 0.55);
        EXPECT_EQ(fixText("password", fix, "fixNote"), QStringLiteral("password"));
    }

    EXPECT_EQ(text("runSummary"), QStringLiteral("7 fixes ticked \u00B7 about a minute"));
    // This warning depends on the Finder fix being ticked. Once the glitches group is unticked the
    // line changes to the one about files.
    EXPECT_EQ(text("runSummaryDetail"),
              QStringLiteral("Save your work in Finder first: its windows close and reopen."));
    EXPECT_EQ(text("runButton"), QStringLiteral("Run 7 fixes"));
    EXPECT_EQ(text("tuneUpFooter"),
              QStringLiteral("Glitches \u00B7 Opening things \u00B7 Search \u00B7 Network \u00B7 Disk \u00B7 Memory"));
}

TEST_F(TuneUpPageTest, TicksFromTheRowsAndBoxesReachTheRunBar)
{
    ASSERT_NO_FATAL_FAILURE(show(HelperStatus::unavailable));
    // The box starts fully ticked, so one click clears its five fixes: 7 - 5 leaves the two of the
    // opening group.
    click(item("groupTick-glitches"));
    EXPECT_EQ(text("runSummary"), QStringLiteral("2 fixes ticked \u00B7 about a minute"));
    EXPECT_EQ(text("runSummaryDetail"), QStringLiteral("None of your files are touched."));
    EXPECT_EQ(text("runButton"), QStringLiteral("Run 2 fixes"));

    // One of two ticked is mixed; the box then ticks both.
    clickHeader("opening");
    animations.advance(1.5);
    ASSERT_TRUE(isOpen("opening"));
    // Unticking the list rebuild, the slow one at about a minute, drops the estimate to a few
    // seconds.
    click(fixButton("opening", "openWithList"));
    EXPECT_EQ(text("runSummary"), QStringLiteral("1 fix ticked \u00B7 a few seconds"));
    EXPECT_EQ(text("runButton"), QStringLiteral("Run 1 fix"));
    QQuickItem* box = item("groupTick-opening");
    // The box counts 1 as on and 2 as mixed, the other way round from Qt::CheckState, so these
    // numbers must not be swapped for Qt's names.
    const auto boxState = [&] { return in("groupTick-opening", "groupTickBox")->property("checkState").toInt(); };
    EXPECT_EQ(boxState(), 2) << "mixed";
    EXPECT_EQ(box->property("accessibleName").toString(), QStringLiteral("Opening things, all 2"));
    // This same item is read again after the box is clicked, so a change of ticks has to update
    // the row in place and not build a new one.
    QQuickItem* openWith = fixButton("opening", "openWithList");
    EXPECT_EQ(openWith->property("accessibleName").toString(),
              QStringLiteral("Rebuild the \u201COpen With\u201D list, Duplicate or wrong apps listed"));
    EXPECT_EQ(openWith->property("accessibilityValue").toString(), QStringLiteral("Not ticked"));
    click(box);
    EXPECT_EQ(textIn("group-opening", "groupCount"), QStringLiteral("2 of 2"));
    EXPECT_EQ(boxState(), 1) << "on";
    EXPECT_EQ(openWith->property("accessibilityValue").toString(), QStringLiteral("Ticked"));

    // A box with everything ticked clears its group, whereas the mixed box above filled it.
    click(item("groupTick-opening"));
    EXPECT_EQ(text("runSummary"), QStringLiteral("No fixes ticked"));
    EXPECT_EQ(text("runButton"), QStringLiteral("Nothing ticked"));
    EXPECT_FALSE(item("runButton")->isEnabled());
    EXPECT_DOUBLE_EQ(item("runButton")->opacity(), 0.5);
}

TEST_F(TuneUpPageTest, OneGroupIsOpenAtATimeAndAtOnceUnderReducedMotion)
{
    // Each pass makes a new model and page, so items must be looked up again and never carried
    // over from the pass before.
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        ASSERT_NO_FATAL_FAILURE(show(HelperStatus::enabled, reduced));
        QQuickItem* header = item("groupHeaderButton-opening");
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->property("accessibleName").toString(), QStringLiteral("Opening things, all 2"));
        EXPECT_EQ(header->property("accessibilityValue").toString(), QStringLiteral("Closed"));

        clickHeader("opening");
        // isOpen() asks for full opacity and real height, so a list that is still growing does not
        // count as open. Under reduced motion no time is moved, which proves the change is
        // immediate.
        if (!reduced) {
            EXPECT_FALSE(isOpen("opening")) << "it grows open with the spring";
            animations.advance(1.5);
        }
        EXPECT_TRUE(isOpen("opening"));
        EXPECT_EQ(header->property("accessibilityValue").toString(), QStringLiteral("Open"));

        clickHeader("glitches");
        if (!reduced) {
            // The old list is still visible while it shrinks, so for a moment neither group is
            // wholly open nor the first one closed.
            EXPECT_FALSE(isClosed("opening"));
            animations.advance(1.5);
        }
        EXPECT_TRUE(isClosed("opening"));
        EXPECT_TRUE(isOpen("glitches"));

        // Tapping the open group's row closes it.
        clickHeader("glitches");
        animations.advance(1.5);
        EXPECT_TRUE(isClosed("glitches"));
    }
}

TEST_F(TuneUpPageTest, MemoryGroupUnderPressureWithoutAUsedFraction)
{
    setMemory(MemoryPressureLevel::warning);
    ASSERT_NO_FATAL_FAILURE(show(HelperStatus::enabled));
    EXPECT_EQ(textIn("group-memory", "groupSubtitle"), QStringLiteral("Free up memory \u00B7 pressure is "));
    QQuickItem* level = in("group-memory", "groupSubtitleLevel");
    EXPECT_EQ(level->property("text").toString(), QStringLiteral("high"));
    EXPECT_EQ(level->property("color").value<QColor>(), QColor(0xC2530B)) << "the level colour on the plain desk";

    clickHeader("memory");
    animations.advance(1.5);
    ASSERT_TRUE(isOpen("memory"));
    QQuickItem* pressure = item("memoryPressureRow");
    ASSERT_NE(pressure, nullptr);
    EXPECT_EQ(pressure->property("accessibilityLabel").toString(), QStringLiteral("Memory pressure: High"));
    EXPECT_EQ(text("memoryLevelWord"), QStringLiteral("High"));
    QQuickItem* bar = item("memoryBar");
    // The reading has no used fraction, so the fill takes a share that goes with the level, 0.85
    // here. When a fraction is known, as with 0.4 further down, the fill follows it.
    EXPECT_NEAR(item("memoryBarFill")->width() / bar->width(), 0.85, 0.001);

    // With the helper enabled the fix can be ticked, and it says the effect is brief.
    EXPECT_EQ(fixText("memory", "memory", "fixNote"), QStringLiteral("lasts a moment"));
    click(fixButton("memory", "memory"));
    EXPECT_TRUE(model->isTicked(TuneUpFix::memory));
    EXPECT_EQ(textIn("group-memory", "groupCount"), QStringLiteral("1 of 1"));

    // Calm again: the reading is published as the page reads it, and the fix is not offered.
    setMemory(MemoryPressureLevel::normal, 0.4);
    // Changing the held value tells nobody. Hiding and showing the page makes it read at once,
    // without waiting for its timer.
    page->setShown(false);
    page->setShown(true);
    // Waiting for the model matters: the read counter goes up before the reading has been
    // published, so the counter alone would be too early.
    ASSERT_TRUE(test::waitUntil([&] { return model->memory().level == MemoryPressureLevel::normal; }));
    animations.advance(1.5);
    EXPECT_EQ(fixText("memory", "memory", "fixDetail"), QStringLiteral("Not needed: your Mac has room"));
    EXPECT_EQ(fixText("memory", "memory", "fixNote"), QStringLiteral("not offered"));
    EXPECT_NEAR(item("memoryBarFill")->width() / bar->width(), 0.4, 0.001);

    // In the page area of the default window the whole sentence shows beside its note.
    window->resize(988, 757);
    animations.advance(1.5);
    // Resizing takes effect on item positions when a frame is drawn, and the truncated flag below
    // is worth reading only after that.
    layOut();
    QQuickItem* detail = test::findVisualItem(fixButton("memory", "memory"), QStringLiteral("fixDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->property("truncated").toBool());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(TuneUpPageTest, WhileShownTheHelperAndTheMemoryAreKeptCurrent)
{
    ASSERT_NO_FATAL_FAILURE(show(HelperStatus::notRegistered));
    auto* timer = page->findChild<QTimer*>(QStringLiteral("memoryTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5000);

    // Approved elsewhere, then back in the application: the page says so without leaving.
    manager->setStatus(HelperStatus::enabled);
    page->applicationBecameActive();
    EXPECT_EQ(textIn("group-password", "groupSubtitle"),
              QStringLiteral("Spotlight index, DNS cache, Time Machine snapshots"));
    EXPECT_FALSE(in("group-password", "helperButton")->isVisible());

    // Hidden, it reads nothing and asks nothing.
    item("tuneUpView")->setVisible(false);
    EXPECT_FALSE(page->isShown());
    EXPECT_FALSE(timer->isActive());
    manager->setStatus(HelperStatus::requiresApproval);
    page->applicationBecameActive();
    // The manager already says something else, so the old status shows that the hidden page did
    // not ask.
    EXPECT_EQ(model->helperStatus(), HelperStatus::enabled);

    // Shown again, it asks at once.
    const int reads = memoryReads;
    item("tuneUpView")->setVisible(true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(model->helperStatus(), HelperStatus::requiresApproval);
    ASSERT_TRUE(test::waitUntil([&] { return memoryReads > reads; }));
    // The button names the next step: "Turn on" for a helper that is not registered, "Approve" for
    // one waiting for approval.
    EXPECT_EQ(textIn("group-password", "helperButton"), QStringLiteral("Approve"));
}

TEST_F(TuneUpPageTest, TheTagDatesTheLastTuneUp)
{
    // Stored before show(), so the model and page find the date when they are made. It lies one
    // day before the fixed clock, which makes the text independent of the real date.
    defaults.setValue(TuneUpModel::lastTuneUpKey(), test::fixedNow.addDays(-1));
    ASSERT_NO_FATAL_FAILURE(show(HelperStatus::enabled));
    EXPECT_EQ(text("gaugeTag"), QStringLiteral("tuned yesterday"));
}

TEST_F(TuneUpPageTest, TheOpenGroupOutlastsARun)
{
    ASSERT_NO_FATAL_FAILURE(show(HelperStatus::enabled));
    clickHeader("opening");
    animations.advance(1.5);
    ASSERT_TRUE(isOpen("opening"));

    click(item("runButton"));
    ASSERT_EQ(model->phase(), TuneUpModel::Phase::running);
    animations.advance(1.5);
    // The start page, faded out, is deleted later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item("tuneUpStartPage"), nullptr);
    EXPECT_NE(item("tuneUpRunningPage"), nullptr);

    executor->finishAll();
    ASSERT_EQ(model->phase(), TuneUpModel::Phase::done);
    model->backToStart();
    animations.advance(1.5);
    // This is a newly made start page, so the open group must be remembered outside the page that
    // was deleted.
    ASSERT_NE(item("tuneUpStartPage"), nullptr);
    EXPECT_TRUE(isOpen("opening"));
}

TEST_F(TuneUpPageTest, TheColumnIsCentredAtMost1100WideAndTheStartPageFillsTheHeight)
{
    ASSERT_NO_FATAL_FAILURE(show(HelperStatus::enabled));
    QQuickItem* column = item("tuneUpPage");
    QQuickItem* hero = item("tuneUpHeroRow");
    QQuickItem* scroller = item("tuneUpScroller");

    // Wide and tall: 1020 of page, centred, the hero row in the middle of the height.
    window->resize(1400, 1200);
    animations.advance(0.5);
    // The limit of 1100 includes 40 on each side, which leaves 1020. Below the limit the sides
    // stay, as in 900 - 80 further down.
    EXPECT_DOUBLE_EQ(column->width(), 1020);
    EXPECT_DOUBLE_EQ(column->x(), (1400 - 1020) / 2.0);
    EXPECT_DOUBLE_EQ(column->height(), 1200 - 26 - 22);
    const QPointF heroTop = hero->mapToItem(column, QPointF(0, 0));
    // The column is 1152 high. The middle is taken between 44 from its top and 56 from its bottom:
    // 44 + (1152 - 100) / 2 = 570.
    EXPECT_NEAR(heroTop.y() + hero->height() / 2, (44 + (column->height() - 56 - 44) / 2), 1.0);
    EXPECT_LE(scroller->property("contentHeight").toReal(), scroller->height());

    // Short: the page keeps its height and scrolls.
    window->resize(900, 420);
    animations.advance(0.5);
    EXPECT_DOUBLE_EQ(column->width(), 900 - 80);
    // The window would leave 372 for the column. It stays taller than that, and the scroller takes
    // up the difference.
    EXPECT_GT(column->height(), 420 - 26 - 22);
    EXPECT_GT(scroller->property("contentHeight").toReal(), scroller->height());
}

TEST_F(TuneUpPageTest, AFixRowsTitleGivesWayInANarrowWindowAndItsNoteNever)
{
    ASSERT_NO_FATAL_FAILURE(show(HelperStatus::enabled));
    clickHeader("memory");
    animations.advance(1.5);
    ASSERT_TRUE(isOpen("memory"));
    for (const int width : {1400, 760}) {
        SCOPED_TRACE(width);
        window->resize(width, 700);
        animations.advance(0.5);
        layOut();
        QQuickItem* button = fixButton("memory", "memory");
        QQuickItem* title = test::findVisualItem(button, QStringLiteral("fixTitle"));
        QQuickItem* pill = test::findVisualItem(button, QStringLiteral("fixNotePill"));
        ASSERT_NE(pill, nullptr);
        // A pill narrower than its implicit width would cut the note, so when space runs out the
        // title is the one to shrink from its 214.
        EXPECT_GE(pill->width(), pill->implicitWidth()) << "laid out in whole points";
        EXPECT_DOUBLE_EQ(pill->x() + pill->width(), button->width());
        if (width == 1400)
            EXPECT_DOUBLE_EQ(title->width(), 214);
        else
            EXPECT_LT(title->width(), 214);
    }
}

TEST_F(TuneUpPageTest, PageModelListsStayConsistent)
{
    makeModel(HelperStatus::enabled);
    TuneUpPageModel pageModel;
    // The testers are attached while the lists are empty, so filling, changing and emptying them
    // are all watched. A broken row signal ends the test at once.
    QAbstractItemModelTester groups(pageModel.groups(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester fixes(pageModel.fixes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    pageModel.setTuneUp(model.get());
    EXPECT_EQ(pageModel.groups()->rowCount(), 4);
    // The same fixes as the start page's counts: 5 + 2 + 3 + 1 = 11.
    EXPECT_EQ(pageModel.fixes()->rowCount(), 11);
    // The dock fix is ticked by default, so toggling clears it, while the password group is not
    // and gets ticked. The unknown name has to be ignored.
    pageModel.toggleFix(QStringLiteral("dock"));
    pageModel.toggleGroup(QStringLiteral("password"));
    pageModel.toggleFix(QStringLiteral("no such fix"));
    EXPECT_FALSE(model->isTicked(TuneUpFix::dock));
    EXPECT_TRUE(model->isTicked(TuneUpFix::dns));
    pageModel.setTuneUp(nullptr);
    EXPECT_EQ(pageModel.groups()->rowCount(), 0);
}

} // namespace
} // namespace corvane
