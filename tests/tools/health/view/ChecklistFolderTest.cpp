/*
 * Drives the checklist folder through its idle, checking and done phases, with animation time
 * moved by hand so that each moment can be checked exactly. A test loads the gallery page with
 * show(), or loadPage() directly, then advances the clock and reads items by name from the
 * folder's current scene. setPhase() changes a page that is already loaded, so it needs a show()
 * before it. A new phase or count can replace the scene, which is why the helpers look items up
 * again on each call instead of keeping pointers.
 */
#include "support/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

// These refer to the plugins' static entry points, so the linker keeps them and their QML types
// can be found. They must stay at global scope, because the macro declares a function that inside
// a namespace would be a different one.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_HealthPlugin)

namespace corvane {
namespace {

using test::ManualAnimationClock;

// Passed to the page as plain integers, so the three values must match the numbers its phase
// property expects.
constexpr int checklistIdle = 0;
constexpr int checklistChecking = 1;
constexpr int checklistDone = 2;

// The checklist folder, its time moved by hand.
class ChecklistFolderTest : public test::QmlPageTest {
protected:
    // The clock goes in before a page is loaded, so the page's animations start on manual time.
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        // The base class cleans up while the manual clock is still installed; the order is the
        // reverse of setting up.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    // A fatal failure while loading only leaves the helper it happens in, so callers check
    // HasFatalFailure() before they touch the items.
    void show(int phase, int needsYou, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("ChecklistGallery.qml"), {{"phase", phase}, {"needsYou", needsYou}}, reduceMotion);
    }
    // Works on the window that show() loaded. Events are processed before returning, so the caller
    // sees the page after it has reacted to both properties.
    void setPhase(int phase, int needsYou)
    {
        window->setProperty("phase", phase);
        window->setProperty("needsYou", needsYou);
        QCoreApplication::processEvents();
    }

    QQuickItem* folder() const { return item("checklistFolder"); }
    QQuickItem* scene() const { return qvariant_cast<QQuickItem*>(folder()->property("scene")); }
    // Searching below the current scene, and not the whole window, keeps items of a replaced scene
    // from being found.
    QQuickItem* inScene(const QString& name) const { return test::findVisualItem(scene(), name); }
    QQuickItem* row(int index) const { return inScene(QStringLiteral("checklistRow%1").arg(index)); }
    QQuickItem* inRow(int index, const char* name) const
    {
        return test::findVisualItem(row(index), QString::fromLatin1(name));
    }
    double tickOpacity(int index) const { return inRow(index, "tickTile")->property("v").toDouble(); }
    QQuickItem* note() const { return inScene(QStringLiteral("checklistNote")); }
    // Gives -1 when there is no note, which keeps a missing note apart from one that is present
    // but still transparent at 0.
    double noteOpacity() const
    {
        QQuickItem* shown = note();
        return shown ? shown->opacity() : -1;
    }
    QString label() const { return folder()->property("accessibilityLabel").toString(); }

    ManualAnimationClock clock;
};

TEST_F(ChecklistFolderTest, EveryPhaseLoadsWithoutWarnings)
{
    const QList<PageCase> cases{
        {{{"phase", checklistIdle}}, QStringLiteral("idle")},
        {{{"phase", checklistChecking}}, QStringLiteral("checking")},
        {{{"phase", checklistDone}, {"needsYou", 0}}, QStringLiteral("done0")},
        {{{"phase", checklistDone}, {"needsYou", 3}}, QStringLiteral("done3")},
    };
    // At 1.7 s the checking cycle is in the middle of the third row's pop, which runs from 1.5 to
    // 1.8 s, and the done note is past its 0.3 s pause.
    loadInEveryLook(QStringLiteral("ChecklistGallery.qml"), cases, QStringLiteral("corvane-checklist"),
                    [this] { clock.advance(1.7); });
}

TEST_F(ChecklistFolderTest, IdleShowsFourEmptyBoxesAndGreyBarsWithoutANote)
{
    show(checklistIdle, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(label(), QStringLiteral("Mac Health checklist"));
    EXPECT_EQ(folder()->property("sceneKey").toString(), QStringLiteral("idle"));
    for (int index = 0; index < 4; ++index) {
        ASSERT_NE(row(index), nullptr) << index;
        EXPECT_TRUE(inRow(index, "emptyBox")->isVisible()) << index;
        EXPECT_FALSE(inRow(index, "tickTile")->isVisible()) << index;
        EXPECT_EQ(inRow(index, "checklistBar")->property("color").value<QColor>(), QColor(0xE6, 0xE6, 0xE1));
    }
    // The bars' lengths at the 170 × 160 frame's scale.
    const double k = 160.0 / 240.0;
    EXPECT_NEAR(inRow(0, "checklistBar")->width(), 77 * k, 0.01);
    EXPECT_NEAR(inRow(3, "checklistBar")->width(), 49.5 * k, 0.01);
    // Idle has no note item at all, not just a hidden one.
    EXPECT_EQ(note(), nullptr);
}

TEST_F(ChecklistFolderTest, TicksPopInTurnAndFadeTogetherEachCycle)
{
    show(checklistChecking, 0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(label(), QStringLiteral("Checking your Mac"));
    EXPECT_EQ(note(), nullptr);
    // Row i pops in 0.3 + 0.6·i s into the cycle, taking 0.3 s.
    struct Moment {
        // Seconds since the page was loaded, not since the previous moment.
        double at;
        double ticks[4];
    };
    // Each of the first four ticks is read 0.05 s after its pop ends: row 0 runs from 0.3 to 0.6 s
    // and is read at 0.65, row 3 runs from 2.1 to 2.4 s and is read at 2.45. The last two moments
    // pin the restart: nothing shows at 3.25 s, and 0.6 s later only the first row is full again.
    const Moment moments[] = {
        {0.25, {0, 0, 0, 0}},
        {0.65, {1, 0, 0, 0}},
        {1.25, {1, 1, 0, 0}},
        {1.85, {1, 1, 1, 0}},
        {2.45, {1, 1, 1, 1}},
        {2.9, {1, 1, 1, 1}},
        // All four are gone by the cycle's end, and the next cycle starts empty.
        {3.25, {0, 0, 0, 0}},
        {3.85, {1, 0, 0, 0}},
    };
    double now = 0;
    for (const Moment& moment : moments) {
        // The clock takes steps, so the absolute time is turned into a difference: from 0.25 to
        // 0.65 it moves 0.4 s.
        clock.advance(moment.at - now);
        now = moment.at;
        for (int index = 0; index < 4; ++index)
            EXPECT_NEAR(tickOpacity(index), moment.ticks[index], 0.05) << "row " << index << " at " << moment.at;
    }
    // Popping up from 40 % of its size.
    EXPECT_NEAR(inRow(3, "tickTile")->scale(), 0.4, 0.05);
}

TEST_F(ChecklistFolderTest, CheckingWithMotionReducedIsAHalfDoneStillChecklist)
{
    show(checklistChecking, 0, true);
    ASSERT_FALSE(HasFatalFailure());
    const double expected[] = {1, 1, 0, 0};
    // The first round reads the page before time has moved, when an animated checklist would have
    // no ticks yet. The second round, 1.3 s later, shows that nothing has changed.
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < 4; ++index) {
            EXPECT_DOUBLE_EQ(tickOpacity(index), expected[index]) << index;
            EXPECT_FALSE(inRow(index, "tickTile")->property("animating").toBool()) << index;
        }
        clock.advance(1.3);
    }
}

TEST_F(ChecklistFolderTest, DoneWarnsOnTheSecondRowAndTheNoteComesUpAfterAPause)
{
    show(checklistDone, 2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(label(), QStringLiteral("2 things need you"));
    EXPECT_TRUE(inRow(1, "warningTile")->isVisible());
    EXPECT_FALSE(inRow(1, "tickTile")->isVisible());
    EXPECT_EQ(inRow(1, "checklistBar")->property("color").value<QColor>(), QColor(0xF6, 0xD2, 0xB5));
    for (int index : {0, 2, 3}) {
        EXPECT_TRUE(inRow(index, "tickTile")->isVisible()) << index;
        EXPECT_FALSE(inRow(index, "warningTile")->isVisible()) << index;
    }
    ASSERT_NE(note(), nullptr);
    EXPECT_EQ(note()->property("text").toString(), QStringLiteral("2 things need you"));
    EXPECT_TRUE(note()->property("needsAttention").toBool());
    // The note exists from the start and is only transparent, so its text can be checked before it
    // appears.
    EXPECT_EQ(noteOpacity(), 0);
    // Just short of the 0.3 s pause, so the note must still be fully hidden; the 1.5 s step after
    // it leaves time for the fade to finish.
    clock.advance(0.25);
    EXPECT_EQ(noteOpacity(), 0);
    clock.advance(1.5);
    EXPECT_NEAR(noteOpacity(), 1, 0.01);

    // A new count is a new scene: the note hides and comes back 0.3 s later with its new text.
    QQuickItem* before = scene();
    setPhase(checklistDone, 1);
    // The two scenes are compared by pointer: a changed count must build a new one, not update the
    // old.
    ASSERT_NE(scene(), before);
    EXPECT_EQ(label(), QStringLiteral("1 thing needs you"));
    ASSERT_NE(note(), nullptr);
    EXPECT_EQ(note()->property("text").toString(), QStringLiteral("1 thing needs you"));
    EXPECT_EQ(noteOpacity(), 0);
    clock.advance(0.25);
    EXPECT_EQ(noteOpacity(), 0);
    // Now 0.45 s into the new scene, so the fade has begun but need not be complete.
    clock.advance(0.2);
    EXPECT_GT(noteOpacity(), 0);
    clock.advance(1.5);
    EXPECT_NEAR(noteOpacity(), 1, 0.01);

    // The same phase again keeps the scene and its note.
    QQuickItem* kept = scene();
    // Both values are unchanged, so the scene must not be rebuilt; a rebuild would hide the note
    // and replay its pause.
    setPhase(checklistDone, 1);
    EXPECT_EQ(scene(), kept);
    EXPECT_NEAR(noteOpacity(), 1, 0.01);
}

TEST_F(ChecklistFolderTest, DoneWithNothingToDoIsAllTicksAndACalmNoteAtOnceWhenMotionIsReduced)
{
    // The clock is never advanced in this test, so full ticks and a fully visible note must come
    // from the loaded state and not from an animation that has run.
    show(checklistDone, 0, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(label(), QStringLiteral("Everything looks good"));
    for (int index = 0; index < 4; ++index) {
        EXPECT_TRUE(inRow(index, "tickTile")->isVisible()) << index;
        EXPECT_FALSE(inRow(index, "warningTile")->isVisible()) << index;
        EXPECT_DOUBLE_EQ(tickOpacity(index), 1) << index;
    }
    ASSERT_NE(note(), nullptr);
    EXPECT_EQ(note()->property("text").toString(), QStringLiteral("all good"));
    EXPECT_FALSE(note()->property("needsAttention").toBool());
    // There from the first frame.
    EXPECT_EQ(noteOpacity(), 1);
}

// Done after a check that read only a part, or nothing: a row is ticked only for what was read
// and found fine; the others keep their empty boxes, beside the warning too.
TEST_F(ChecklistFolderTest, DoneTicksOnlyTheRowsOfWhatWasRead)
{
    struct Case {
        const char* what;
        int needsYou;
        int extent; // 0 everything, 1 a part, 2 nothing
        int ticks;
        const char* rows; // per row: t a tick, w the warning, e an empty box
        const char* note;
        const char* label;
    };
    // A warning takes the second row, and ticks fill the remaining rows from the top. With one
    // tick and a warning the rows read "twee"; with three they read "twtt". With two ticks and
    // nothing to fix the second row is free, giving "ttee". The warning shows even when nothing
    // was read, as in "ewee".
    const Case cases[] = {
        {"a part read, nothing to do", 0, 1, 2, "ttee", "nothing needs you",
         "Nothing needs you; some things couldn’t be checked"},
        {"a part read, one to fix", 1, 1, 1, "twee", "1 thing needs you", "1 thing needs you"},
        {"nothing read but one to look at", 1, 2, 0, "ewee", "1 thing needs you", "1 thing needs you"},
        {"everything read, one to fix", 1, 0, 3, "twtt", "1 thing needs you", "1 thing needs you"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failures inside the loop, which otherwise show only a row
        // number.
        SCOPED_TRACE(c.what);
        loadPage(QStringLiteral("ChecklistGallery.qml"),
                 {{"phase", checklistDone}, {"needsYou", c.needsYou}, {"extent", c.extent}, {"ticks", c.ticks}}, true);
        ASSERT_FALSE(HasFatalFailure());
        for (int index = 0; index < 4; ++index) {
            const char shown = c.rows[index];
            // The three checks together require that each row shows exactly one of tick, warning
            // and empty box.
            EXPECT_EQ(inRow(index, "tickTile")->isVisible(), shown == 't') << index;
            EXPECT_EQ(inRow(index, "warningTile")->isVisible(), shown == 'w') << index;
            EXPECT_EQ(inRow(index, "emptyBox")->isVisible(), shown == 'e') << index;
        }
        ASSERT_NE(note(), nullptr);
        EXPECT_EQ(note()->property("text").toString(), QString::fromUtf8(c.note));
        EXPECT_EQ(label(), QString::fromUtf8(c.label));
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

} // namespace
} // namespace corvane
