/*
 * Loads UpdatesGallery.qml in a window, with properties that choose between the update cards and
 * the folder scene, and checks what the page shows. The tests find items by name, click through
 * the window and read back text, geometry, opacity and visibility. Animations run on a manual
 * clock, so a test steps time itself and compares positions at exact moments. A page must be
 * loaded before any lookup, and any load with motion must precede one without it.
 */
#include "support/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_UpdatesPlugin)

namespace corvane {
namespace {

using test::ManualAnimationClock;

// Text.PlainText, as QML numbers it.
constexpr int plainTextFormat = 0;

// The update cards and the spinning arrows folder in the gallery.
class UpdateViewsTest : public test::QmlPageTest {
protected:
    // The clock goes in before a test loads its page, so animations that start during the load
    // already run on it.
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        // The page is torn down while the manual clock is still installed; only then is the clock
        // taken out.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("UpdatesGallery.qml"), properties, reduceMotion);
    }
    // The default tag is an invalid QVariant, which stands for no tag at all.
    void loadFolder(const char* phase, bool reduceMotion = false, const QVariant& tag = QVariant())
    {
        load({{"state", "folder"}, {"phase", phase}, {"idleTag", tag}}, reduceMotion);
    }
    // A null start gives null, so a failed lookup can be passed on. Callers that dereference the
    // result at once rely on the name being present.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    void click(QQuickItem* target)
    {
        // The centre is mapped to scene coordinates because the click is sent to the window, not
        // to the item. Delivery then follows the normal input path, so a disabled target can be
        // tested too. The target must not be null.
        const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    }
    // Where the sheet stands, in scene units up from the folder's foot.
    double sheetRise() const
    {
        QQuickItem* placed = item("sheetPlace");
        // NaN makes every EXPECT_NEAR on it fail, so a missing sheet shows up as a failed check
        // and not as a null dereference.
        if (!placed)
            return std::nan("");
        // Scene y grows downwards, so a sheet above the foot gives a negative number. A bottom
        // edge 120 units above the parent's foot gives -120 / 2 = -60, the resting value the tests
        // expect.
        const double ground = placed->parentItem()->height();
        return (placed->y() + placed->height() - ground) / 2; // k = 2
    }

    ManualAnimationClock clock;
};

TEST_F(UpdateViewsTest, EveryPieceLoadsWithoutWarnings)
{
    const QList<PageCase> cases{
        {{{"state", "cards"}}, QStringLiteral("cards")},
        {{{"state", "folder"}, {"phase", "idle"}, {"idleTag", QStringLiteral("never checked")}},
         QStringLiteral("idle")},
        {{{"state", "folder"}, {"phase", "checking"}}, QStringLiteral("checking")},
        {{{"state", "folder"}, {"phase", "upToDate"}}, QStringLiteral("upToDate")},
    };
    // The callback steps the clock by 1.5 s, since animations on it wait for the test to move
    // time.
    loadInEveryLook(QStringLiteral("UpdatesGallery.qml"), cases, QStringLiteral("corvane-updates"),
                    [this] { clock.advance(1.5); });
}

TEST_F(UpdateViewsTest, OutsideTextIsDrawnAsItCameAndNeverAsMarkup)
{
    load({{"state", "cards"}});
    // A fatal failure inside a helper returns only from that helper, so the test has to stop
    // itself here before it uses a page that did not load.
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* card = item("markupCard");
    ASSERT_NE(card, nullptr);
    struct Case {
        const char* name;
        const char* text;
    };
    // The expected strings still hold their tags: the text property must equal the raw input, and
    // the format check below makes sure it is drawn literally. In notesTitle the outside text
    // follows fixed words.
    const Case cases[] = {
        {"cardName", "<b>Markup</b>"},
        {"notesSummary", "<img src=https://example.com/x.png>new"},
        {"notesText", "<img src=https://example.com/x.png>new"},
        {"notesTitle", "What\u2019s new in <img src=https://example.com/v.png>2"},
    };
    // The notes are in the popover, which is in the window only while open.
    click(in(card, "notesButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->property("showsNotes").toBool(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A name not found under the card is looked up through item(), because the popover's
        // content need not sit inside the card's own tree.
        QQuickItem* shown = in(card, c.name) ? in(card, c.name) : item(c.name);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->property("text").toString(), QString::fromUtf8(c.text));
        EXPECT_EQ(shown->property("textFormat").toInt(), plainTextFormat);
    }
    // The version stamps too: their label is their only text.
    for (const char* stamp : {"installedVersion", "availableVersion"}) {
        SCOPED_TRACE(stamp);
        QQuickItem* label = nullptr;
        // Only direct children are searched. The type is matched by class name, which also accepts
        // types derived from QQuickText.
        for (QQuickItem* child : in(card, stamp)->childItems()) {
            if (child->inherits("QQuickText"))
                label = child;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("textFormat").toInt(), plainTextFormat);
    }
    EXPECT_TRUE(test::visibleTexts(card).contains(QStringLiteral("<img src=https://example.com/x.png>new")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(UpdateViewsTest, TheCardKeepsTwoLinesForItsSummaryAndItsButtonsInOneRow)
{
    load({{"state", "cards"}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* own = item("ownCard");
    QQuickItem* store = item("storeCard");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(store, nullptr);
    // One line of summary reserves two, so the cards are as tall and their buttons line up.
    EXPECT_DOUBLE_EQ(own->height(), store->height());
    // Taking the card's y off the button's scene y leaves the offset within the card, so the two
    // compare as long as both cards share the same parent origin.
    EXPECT_DOUBLE_EQ(in(own, "handOffButton")->mapToScene(QPointF()).y() - own->y(),
                     in(store, "handOffButton")->mapToScene(QPointF()).y() - store->y());

    EXPECT_EQ(in(own, "installedVersion")->property("text").toString(), QStringLiteral("Unknown"));
    EXPECT_TRUE(in(own, "cardSize")->isVisible());
    // The store card's size and note are hidden but must stay in the item tree, because the lookup
    // result is dereferenced directly.
    EXPECT_FALSE(in(store, "cardSize")->isVisible());
    EXPECT_TRUE(in(own, "bigOneNote")->isVisible());
    EXPECT_FALSE(in(store, "bigOneNote")->isVisible());
    EXPECT_EQ(in(own, "handOffButton")->property("text").toString(), QStringLiteral("Open updater"));
    EXPECT_EQ(in(own, "handOffButton")->property("systemImage").toString(), QString());
    EXPECT_EQ(in(store, "handOffButton")->property("systemImage").toString(), QStringLiteral("arrow.up.forward.app"));

    click(in(own, "handOffButton"));
    EXPECT_EQ(window->property("updates").toInt(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(UpdateViewsTest, WhileBusyTheHandOffWaitsAndWhatsNewStillOpensTheNotes)
{
    load({{"state", "cards"}, {"isBusy", true}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* own = item("ownCard");
    ASSERT_NE(own, nullptr);
    QQuickItem* handOff = in(own, "handOffButton");
    EXPECT_FALSE(handOff->isEnabled());
    // Qt Quick does not deliver mouse presses to a disabled item, so the counter that one click
    // raises to 1 in the test above must stay at 0.
    click(handOff);
    EXPECT_EQ(window->property("updates").toInt(), 0);

    click(in(own, "notesButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return own->property("showsNotes").toBool(); }));
    // The notes as they came, the release date under the title.
    EXPECT_EQ(item("notesText")->property("text").toString(),
              QStringLiteral("\u2022 Faster sync\n\n- Fixed a crash\n* New icon"));
    EXPECT_EQ(item("notesReleased")->property("text").toString(), QStringLiteral("Released June 1, 2025"));
    EXPECT_TRUE(item("notesReleased")->isVisible());
    // Under the button.
    QQuickItem* popover = item("notesText");
    EXPECT_GT(popover->mapToScene(QPointF()).y(), in(own, "notesButton")->mapToScene(QPointF()).y());

    // Escape closes it; without a release date only the title line stands.
    QTest::keyClick(window, Qt::Key_Escape);
    // Waiting for the first card to report its notes closed keeps the second opening from
    // overlapping it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !own->property("showsNotes").toBool(); }));
    QQuickItem* store = item("storeCard");
    click(in(store, "notesButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->property("showsNotes").toBool(); }));
    QQuickItem* released = nullptr;
    // More than one item may carry this name, so the one with empty text is picked out; a plain
    // lookup could return the first card's dated line.
    for (QQuickItem* each : test::findVisualItems(window->contentItem(), QStringLiteral("notesReleased"))) {
        if (each->property("text").toString().isEmpty())
            released = each;
    }
    ASSERT_NE(released, nullptr);
    EXPECT_FALSE(released->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Loads with motion come first in each test: the test clock cannot follow animations that
// start again after a load where none ran.
TEST_F(UpdateViewsTest, TheArrowsTurnSlowlyIdleAndQuicklyCheckingWhileTheSheetBobs)
{
    struct Case {
        const char* phase;
        // Time for 90 degrees: a full turn takes 4 x 2.5 = 10 s when idle and 4 x 0.35 = 1.4 s
        // when checking.
        double quarterTurn; // seconds
        bool bobs;
    };
    const Case cases[] = {{"idle", 2.5, false}, {"checking", 0.35, true}};
    for (bool reduced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.phase) + (reduced ? " reduced" : " motion"));
            loadFolder(c.phase, reduced);
            ASSERT_FALSE(HasFatalFailure());
            QQuickItem* arrows = item("arrows");
            ASSERT_NE(arrows, nullptr);
            EXPECT_DOUBLE_EQ(arrows->rotation(), 0);
            EXPECT_NEAR(sheetRise(), -60, 0.01);
            clock.advance(c.quarterTurn);
            EXPECT_NEAR(arrows->rotation(), reduced ? 0 : 90, 1);
            // The clock already stands at 0.35 s for the checking case, so the first step adds
            // only 0.85 s to reach the top of the bob at 1.2 s.
            if (c.bobs) {
                // 1.2 s in the sheet has risen to -70; 2.4 s in it is back.
                clock.advance(1.2 - c.quarterTurn);
                EXPECT_NEAR(sheetRise(), reduced ? -60 : -70, 0.05);
                clock.advance(1.2);
                EXPECT_NEAR(sheetRise(), -60, 0.05);
            } else {
                // This brings the idle scene to 5.5 s in total, with the sheet still at rest
                // whether or not motion is reduced.
                clock.advance(3);
                EXPECT_NEAR(sheetRise(), -60, 0.01);
            }
            EXPECT_EQ(item("checkBadge")->isVisible(), false);
        }
    }
}

TEST_F(UpdateViewsTest, UpToDateSwapsTheArrowsForTheCheckAfterAPauseOrAtOnceWithMotionReduced)
{
    loadFolder("upToDate");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* folder = item("folder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("Every app is up to date"));
    QQuickItem* arrows = item("arrows");
    QQuickItem* badge = item("checkBadge");
    QQuickItem* note = item("doneNotePlace");
    ASSERT_TRUE(arrows && badge && note);
    EXPECT_EQ(item("doneNote")->property("text").toString(), QStringLiteral("all up to date"));
    // Upright and whole at first; the badge and the note wait out the pause.
    EXPECT_DOUBLE_EQ(arrows->scale(), 1);
    EXPECT_DOUBLE_EQ(arrows->opacity(), 1);
    EXPECT_DOUBLE_EQ(arrows->rotation(), 0);
    EXPECT_DOUBLE_EQ(badge->scale(), 0.01);
    EXPECT_DOUBLE_EQ(note->opacity(), 0);
    clock.advance(0.25);
    // An exact comparison, so even the first bit of growth within 0.25 s would fail.
    EXPECT_DOUBLE_EQ(badge->scale(), 0.01) << "still waiting out the delay";
    // At 2.25 s in total both the pause and the change must be over: the arrows end at half size
    // and fully transparent while the badge and note are opaque.
    clock.advance(2);
    EXPECT_NEAR(badge->scale(), 1, 0.01);
    EXPECT_NEAR(badge->opacity(), 1, 0.01);
    EXPECT_NEAR(arrows->scale(), 0.5, 0.01);
    EXPECT_NEAR(arrows->opacity(), 0, 0.01);
    EXPECT_NEAR(note->opacity(), 1, 0.01);

    // Back to idle: a new scene, no badge or note, the arrows turning from upright again.
    window->setProperty("phase", QStringLiteral("idle"));
    // Runs pending deleteLater() calls now. Otherwise items of the old scene could still be found
    // by name, and the check that doneNote is gone could fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickItem* idleArrows = item("arrows");
    ASSERT_NE(idleArrows, nullptr);
    // Idle arrows turn 90 / 2.5 = 36 degrees a second, so half a degree allows about 0.014 s of
    // movement, while an angle carried over from earlier would show.
    EXPECT_NEAR(idleArrows->rotation(), 0, 0.5);
    EXPECT_EQ(item("doneNote"), nullptr);
    EXPECT_FALSE(item("checkBadge")->isVisible());

    // With motion reduced the final picture is there at once.
    loadFolder("upToDate", true);
    ASSERT_FALSE(HasFatalFailure());
    // The clock is not advanced after this load, so these values must be in place without any
    // animation step.
    EXPECT_DOUBLE_EQ(item("checkBadge")->scale(), 1);
    EXPECT_DOUBLE_EQ(item("checkBadge")->opacity(), 1);
    EXPECT_DOUBLE_EQ(item("arrows")->opacity(), 0);
    EXPECT_DOUBLE_EQ(item("doneNotePlace")->opacity(), 1);
}

TEST_F(UpdateViewsTest, TheIdleTagIsShownWhenThereIsOneEvenEmptyAndNeverOutsideIdle)
{
    struct Case {
        const char* phase;
        QVariant tag;
        bool shown;
        const char* label;
    };
    // Among the idle rows only the invalid QVariant expects no tag and a label without a comma.
    // The other phases are given a tag on purpose, and neither the tag nor its words may appear.
    const Case cases[] = {
        {"idle", QVariant(), false, "Updates folder"},
        {"idle", QStringLiteral("never checked"), true, "Updates folder, never checked"},
        {"idle", QString(""), true, "Updates folder, "},
        {"checking", QStringLiteral("never checked"), false, "Checking for updates"},
        {"upToDate", QStringLiteral("never checked"), false, "Every app is up to date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        loadFolder(c.phase, true, c.tag);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* tag = item("idleTag");
        // A missing item and an item whose parent is hidden both count as not shown, so the scene
        // may do either.
        EXPECT_EQ(tag != nullptr && tag->parentItem()->isVisible(), c.shown);
        if (tag && c.shown) {
            EXPECT_EQ(tag->property("text").toString(), c.tag.toString());
        }
        EXPECT_EQ(item("folder")->property("accessibilityLabel").toString(), QString::fromUtf8(c.label));
    }
}

} // namespace
} // namespace corvane
