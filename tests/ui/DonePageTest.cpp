/*
 * Checks what the result page shows, by loading named gallery states through the fixture and
 * looking items up by object name. A test fills `readings` with the free space the page is to be
 * told, then calls load(), during which the first one is taken, and moves the fixture's clock with
 * time.advance() to bring on the next. `measurements` counts the readings taken, which tells a
 * page that still waits from one that has stopped.
 */
#include "ToolPageGalleryFixture.h"
#include "support/TestConstants.h"

#include <QQuickItem>

using namespace corvane;

namespace {

using corvane::test::GB;

class DonePageTest : public test::ToolPageGalleryTest {
protected:
    QObject* freeSpace() const
    {
        QQuickItem* page = item("donePage");
        return page ? page->findChild<QObject*>(QStringLiteral("doneFreeSpace")) : nullptr;
    }
    // An item that was never created and one that is hidden both give false. isVisible() takes the
    // parents into account, so a button in a hidden row counts as hidden.
    bool visible(const char* name) const
    {
        QQuickItem* found = item(name);
        return found != nullptr && found->isVisible();
    }
    QObject* entranceOf(const char* row) const
    {
        QQuickItem* found = item(row);
        return found ? found->findChild<QObject*>(QStringLiteral("entrance")) : nullptr;
    }
};

TEST_F(DonePageTest, ArtIsTheFolderWithItsNoteOrTheToolsSceneAlone)
{
    struct Case {
        const char* state;
        double artHeight;
        bool folder;
        bool note;
        bool scene;
    };
    // The note is given in both; over a tool's scene it never shows.
    const Case cases[] = {{"done", 230, true, true, false}, {"doneIllustrated", 270, false, false, true}};
    for (const Case& c : cases) {
        load(c.state);
        // An ASSERT inside load() returns from load() alone; this check stops the test before it
        // reads items of a page that failed to load.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_DOUBLE_EQ(item("doneArt")->height(), c.artHeight) << c.state;
        EXPECT_EQ(item("doneFolder") != nullptr, c.folder) << c.state;
        EXPECT_EQ(item("doneStickyNote") != nullptr, c.note) << c.state;
        EXPECT_EQ(visible("ownScene"), c.scene) << c.state;
        // Rings spread behind either.
        EXPECT_NE(item("doneRipple"), nullptr) << c.state;
    }
}

TEST_F(DonePageTest, SecondButtonOnlyWithBothItsTitleAndAction)
{
    load("done");
    ASSERT_FALSE(HasFatalFailure());
    click(item("donePrimaryButton"));
    click(item("doneSecondaryButton"));
    EXPECT_EQ(window->property("donePrimaryClicks").toInt(), 1);
    EXPECT_EQ(window->property("doneSecondaryClicks").toInt(), 1);

    load("doneIllustrated");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(visible("donePrimaryButton"));
    EXPECT_FALSE(visible("doneSecondaryButton"));
    // The primary button sits alone in the middle of its row.
    QQuickItem* primary = item("donePrimaryButton");
    // A hidden second button that still took up room would make the row wider than the primary
    // button.
    EXPECT_DOUBLE_EQ(sceneRect(item("doneButtonsRow")).width(), primary->width());
}

TEST_F(DonePageTest, MeasuresAgainUntilTheFreedSpaceShows)
{
    // Before the clean 48 GB were free; the volume shows the freed space on the third look.
    readings = {48 * GB, 48 * GB, 50'400'000'000};
    load("done");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(measurements, 1u);
    // The first reading equals the 48 GB from before, so the freed space is not yet in it and the
    // page goes on waiting.
    EXPECT_TRUE(freeSpace()->property("isWaiting").toBool());
    EXPECT_FALSE(visible("doneFreeSpaceRow"));

    // Each quarter second brings one more look: 48 GB again at 0.25 s, then 50.4 GB at 0.5 s,
    // which ends the wait.
    time.advance(0.25);
    EXPECT_EQ(measurements, 2u);
    EXPECT_FALSE(visible("freeSpacePill"));
    time.advance(0.25);
    EXPECT_EQ(measurements, 3u);
    EXPECT_FALSE(freeSpace()->property("isWaiting").toBool());
    ASSERT_TRUE(visible("freeSpacePill"));
    EXPECT_EQ(text(item("freeSpaceBefore")), QStringLiteral("48 GB"));
    EXPECT_EQ(text(item("freeSpaceAfter")), QStringLiteral("50.4 GB"));
    time.advance(5);
    EXPECT_EQ(measurements, 3u);
}

TEST_F(DonePageTest, AFailedMeasurementShowsNoPillAndStopsWaiting)
{
    struct Case {
        const char* state;
        bool row; // the accessory keeps the row
    };
    for (const Case& c : {Case{"done", false}, Case{"doneIllustrated", true}}) {
        // The 60 GB behind the failed reading is bait: a second look would take it and bring up
        // the pill.
        readings = {std::nullopt, 60 * GB};
        measurements = 0;
        load(c.state);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(measurements, 1u) << c.state;
        EXPECT_FALSE(freeSpace()->property("isWaiting").toBool()) << c.state;
        EXPECT_EQ(time.pending(), 0u) << c.state;
        EXPECT_FALSE(freeSpace()->property("hasMeasuredAfter").toBool()) << c.state;
        EXPECT_FALSE(visible("freeSpacePill")) << c.state;
        EXPECT_EQ(visible("doneFreeSpaceRow"), c.row) << c.state;
        EXPECT_EQ(visible("doneAccessoryButton"), c.row) << c.state;
    }
}

TEST_F(DonePageTest, WhatTheCallerMeasuredIsUsedAsItIs)
{
    struct Case {
        const char* name;
        QVariant after;
        bool pill;
    };
    // The value before is 48 GB. 48'001'000'000 bytes also reads as "48 GB", and no pill is shown
    // for two equal texts; 51 GB differs.
    const Case cases[] = {
        {"the same once formatted", QVariant::fromValue<qint64>(48'001'000'000), false},
        {"more free", QVariant::fromValue<qint64>(51 * GB), true},
    };
    for (const Case& c : cases) {
        measurements = 0;
        load("done", false, {{"doneFreeAfter", c.after}});
        ASSERT_FALSE(HasFatalFailure());
        // One second spans four of the quarter-second waits, so a measurement that was merely put
        // off would be counted too.
        time.advance(1);
        EXPECT_EQ(measurements, 0u) << c.name;
        EXPECT_EQ(visible("freeSpacePill"), c.pill) << c.name;
    }
    // Without a before value there is no row at all, whatever is given after.
    load("done", false, {{"doneFreeBefore", QVariant()}, {"doneFreeAfter", QVariant::fromValue<qint64>(51 * GB)}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(visible("doneFreeSpaceRow"));
}

TEST_F(DonePageTest, WithMotionReducedNoRingsAndTheCountIsThereButRowsStillEnter)
{
    struct Case {
        bool reduced;
        bool ripple;
        const char* firstCount;
    };
    for (const Case& c : {Case{false, true, "Zero KB"}, Case{true, false, "2.4 GB"}}) {
        load("done", c.reduced);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(item("doneRipple") != nullptr, c.ripple) << c.reduced;
        QObject* counting = item("donePage")->findChild<QObject*>(QStringLiteral("freedBytesAnimation"));
        ASSERT_NE(counting, nullptr);
        if (c.reduced) {
            EXPECT_FALSE(counting->property("running").toBool());
        } else {
            // Counting up from zero over 1.1 s.
            EXPECT_TRUE(counting->property("running").toBool());
            EXPECT_EQ(counting->property("duration").toInt(), 1100);
            // Real time has passed since the load, so the count may have left zero; pausing and
            // rewinding makes the first text independent of the machine's speed.
            counting->setProperty("paused", true);
            counting->setProperty("currentTime", 0);
        }
        EXPECT_EQ(text(item("doneFreedBytes")), QString::fromLatin1(c.firstCount)) << c.reduced;
        finish(counting);
        EXPECT_EQ(text(item("doneFreedBytes")), QStringLiteral("2.4 GB")) << c.reduced;

        // The last row is still on its way in, low and faint, whatever the motion setting.
        QQuickItem* buttons = item("doneButtonsRow");
        QObject* entrance = entranceOf("doneButtonsRow");
        ASSERT_NE(entrance, nullptr);
        EXPECT_TRUE(entrance->property("running").toBool()) << c.reduced;
        EXPECT_LT(buttons->opacity(), 1) << c.reduced;
        finish(entrance);
        EXPECT_DOUBLE_EQ(buttons->opacity(), 1) << c.reduced;
        EXPECT_DOUBLE_EQ(buttons->property("rise").toReal(), 1) << c.reduced;
    }
}

TEST_F(DonePageTest, HidesTheRouteTabsWhileShownAndMeasuresOnceMoreWhenLeaving)
{
    // One reading for the load, one for the look at 0.25 s and one for leaving.
    readings = {48 * GB, 48 * GB, 49 * GB};
    load("doneHost");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* host = item("routeTabsHost");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->property("routeTabsHiders").toInt(), 1);
    time.advance(0.25);
    ASSERT_EQ(measurements, 2u);
    // One look is still due; without it the page would not be leaving in the middle of a wait.
    ASSERT_EQ(time.pending(), 1u);

    // The page goes away in the middle of its wait.
    window->setProperty("doneShown", false);
    // Carries out the deletions put off with deleteLater() now, and handles no other kind of
    // event, so the page is really gone for the checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(item("donePage"), nullptr);
    EXPECT_EQ(host->property("routeTabsHiders").toInt(), 0);
    // The clock has not moved since the second look, so the third comes from the leaving itself.
    EXPECT_EQ(measurements, 3u);
    EXPECT_EQ(time.pending(), 0u);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
