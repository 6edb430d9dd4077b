/*
 * Loads the permissions gallery page in different states and compares its live items with expected
 * colours, geometry, texts, visibility and animation values. The fixture installs a manual clock
 * before a test loads its page, so animations move on only where a test advances that clock. Items
 * are looked up by name, first on the page and then beneath an item already found. Clicks are sent
 * to the window as mouse events, and their effect is read back from counters and properties of the
 * window.
 */
#include "support/ManualAnimationClock.h"
#include "tools/permissions/ApplicationPermissionKind.h"
#include "ui/QmlPageTest.h"
#include "ui/SymbolTable.h"

#include <QColor>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

// A statically linked QML module is registered only if something refers to its plugin. Without
// these two imports the page could not find the modules at run time. They stand at global scope
// because the macro declares symbols that live there.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PermissionsPlugin)

using namespace corvane;
using corvane::test::ManualAnimationClock;

namespace {

// The App Permissions pieces in the gallery: tiles, rows, glyphs and the folder.
class PermissionViewsTest : public test::QmlPageTest {
protected:
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        // The base class takes its part down while the manual clock is still installed, so the
        // clock has to be uninstalled last.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    // May be called several times in one test. Each call loads the page anew, so item pointers
    // from before the call are not used after it; the tests look their items up again.
    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("PermissionsGallery.qml"), properties, reduceMotion);
    }
    // The count is passed in every phase, though only the done tests check it. No idle tag is set
    // here, which is why the tag test calls load() itself.
    void loadFolder(const char* phase, int count = 0, bool reduceMotion = false)
    {
        load({{"state", "folder"}, {"phase", phase}, {"takenBackCount", count}}, reduceMotion);
    }
    // Null comes back both when the name is not found and when the starting item is null, so
    // lookups can be nested without a check on the outer one.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    // Needs a target that is not null. The centre is worked out in the target's own coordinates
    // and then mapped to the scene, which is what the window's mouse events use. Because the event
    // goes through the window, a disabled or covered item reacts just as it would to a user.
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, button, Qt::NoModifier, middle.toPoint());
    }
    // A missing key gives NaN, which fails every EXPECT_NEAR. Zero would be a believable angle and
    // could hide that the key is gone.
    static double angleOf(QQuickItem* key) { return key ? key->rotation() : std::nan(""); }

    ManualAnimationClock clock;
};

TEST_F(PermissionViewsTest, EveryPieceLoadsWithoutWarnings)
{
    const QList<PageCase> cases{
        {{{"state", "tiles"}}, QStringLiteral("pieces")},
        {{{"state", "folder"}, {"phase", "idle"}, {"idleTag", QStringLiteral("never checked")}},
         QStringLiteral("idle")},
        {{{"state", "folder"}, {"phase", "reading"}}, QStringLiteral("reading")},
        {{{"state", "folder"}, {"phase", "done"}, {"takenBackCount", 3}}, QStringLiteral("done")},
    };
    // The manual clock would otherwise leave each scene at its start. In the done phase, for
    // example, the switches would still have scale 0.01 and the note opacity 0.
    loadInEveryLook(QStringLiteral("PermissionsGallery.qml"), cases, QStringLiteral("corvane-permissions"),
                    [this] { clock.advance(1.5); });
}

TEST_F(PermissionViewsTest, EveryKindsSymbolIsDrawn)
{
    // Walks the full list of kinds instead of naming them, so a kind added to that list without a
    // drawable symbol fails here, with the symbol's name in the message.
    for (const ApplicationPermissionKind kind : allApplicationPermissionKinds())
        EXPECT_TRUE(symbolGlyph(symbolName(kind)).known) << symbolName(kind).toStdString();
}

TEST_F(PermissionViewsTest, TheChosenTileIsInkAndAnEmptyOneIsDimmed)
{
    load({{"state", "tiles"}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* chosen = item("tileChosen");
    QQuickItem* empty = item("tileEmpty");
    QQuickItem* ordinary = item("tileOrdinary");
    ASSERT_NE(chosen, nullptr);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(ordinary, nullptr);

    // The plain desk's ink and card, in the light look.
    EXPECT_EQ(in(chosen, "tileFill")->property("color").value<QColor>(), QColor(0x1A1A1C));
    EXPECT_EQ(in(ordinary, "tileFill")->property("color").value<QColor>(), QColor(Qt::white));
    // rgb() drops the alpha, so colour and opacity are checked apart. The tolerance of 0.005 takes
    // in rounding: 0.72 held in 8 bits is 184/255, about 0.7216.
    const QColor status = in(chosen, "tileStatus")->property("color").value<QColor>();
    EXPECT_EQ(status.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(status.alphaF(), 0.72, 0.005);
    EXPECT_EQ(in(chosen, "tileCount")->property("text").toString(), QStringLiteral("7"));
    EXPECT_EQ(in(chosen, "tileTitle")->property("color").value<QColor>(), QColor(Qt::white));

    // Seven apps show four icons, 5 points over one another.
    QQuickItem* icons = in(chosen, "tileIcons");
    QList<QQuickItem*> shown;
    for (QQuickItem* child : icons->childItems()) {
        // A Repeater is itself a child item beside the delegates it creates. Counted along, it
        // would make five children out of four icons.
        if (child->inherits("QQuickRepeater"))
            continue;
        shown << child;
    }
    ASSERT_EQ(shown.size(), 4);
    // Icons 22 wide that overlap by 5 start 17 apart.
    EXPECT_DOUBLE_EQ(shown[1]->x() - shown[0]->x(), 22 - 5);

    // A tile without apps is as tall as one with them.
    EXPECT_DOUBLE_EQ(empty->height(), ordinary->height());
    EXPECT_DOUBLE_EQ(empty->opacity(), 0.55);
    EXPECT_DOUBLE_EQ(ordinary->opacity(), 1);
    EXPECT_DOUBLE_EQ(chosen->opacity(), 1);
    click(empty);
    EXPECT_EQ(window->property("chosen").toInt(), 1);
}

TEST_F(PermissionViewsTest, OnlyAResettableRowOfAnIdlePageTicksAndAPathClientShowsItsLock)
{
    load({{"state", "tiles"}});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* row;
        bool lock;
        int toggles;
    };
    // A path client has a lock in place of the checkbox and ignores the click. The disabled row
    // shows its checkbox and ignores the click too, so a visible checkbox alone does not mean that
    // a row can be ticked.
    const Case cases[] = {{"rowPath", true, 0}, {"rowDisabled", false, 0}, {"rowResettable", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QQuickItem* row = item(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(in(row, "rowLock")->isVisible(), c.lock);
        EXPECT_EQ(in(row, "rowCheckbox")->isVisible(), !c.lock);
        // All three rows are clicked on one loaded page and share this counter, so only the
        // difference around each click belongs to the row.
        const int before = window->property("toggles").toInt();
        click(row);
        EXPECT_EQ(window->property("toggles").toInt() - before, c.toggles);
    }
    QQuickItem* resettable = item("rowResettable");
    EXPECT_EQ(in(resettable, "rowSubtitle")->property("text").toString(),
              QStringLiteral("App not found \u00B7 limited access"));
    EXPECT_TRUE(in(resettable, "rowSince")->isVisible());
    EXPECT_FALSE(in(item("rowPath"), "rowSince")->isVisible());
    EXPECT_EQ(in(resettable, "rowCheckbox")->property("checkState").toInt(), 1);

    // The lock's tooltip sends the user to System Settings.
    EXPECT_EQ(item("rowPath")->property("tooltip").toString(),
              QStringLiteral("This entry isn\u2019t tied to an app Corvane can reset. Change it in System Settings "
                             "\u203A Privacy & Security."));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Loads with motion come first in each test: the test clock cannot follow animations that
// start again after a load where none ran.
TEST_F(PermissionViewsTest, TheKeySwaysAndSwingsUnlessMotionIsReduced)
{
    struct Case {
        const char* phase;
        double from;
        double to;
        double seconds;
    };
    // Each row gives one half swing: idle goes from 3 to -4 degrees in 3 s, reading from 12 to -16
    // in 0.9 s. A second advance of the same length brings the key back to its start.
    const Case cases[] = {{"idle", 3, -4, 3}, {"reading", 12, -16, 0.9}};
    // With false first, both phases run with motion before either is loaded with motion reduced.
    for (bool reduced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.phase) + (reduced ? " reduced" : " motion"));
            loadFolder(c.phase, 0, reduced);
            ASSERT_FALSE(HasFatalFailure());
            QQuickItem* key = item("hangingKey");
            ASSERT_NE(key, nullptr);
            EXPECT_NEAR(angleOf(key), c.from, 0.01);
            // Reading, the sheet rises from 70 to 80 and sinks back, 1.2 s each way.
            QQuickItem* sheet = item("sheet");
            ASSERT_NE(sheet, nullptr);
            // The sheet lies two levels inside the item that is moved, so its position is read
            // from its grandparent.
            QQuickItem* placed = sheet->parentItem()->parentItem();
            const double ground = placed->parentItem()->height();
            const double k = 2;
            const double rest = std::string(c.phase) == "idle" ? -64 : -70;
            // Compares the lower edge of the moved item with the lower edge of its parent. The
            // scene is drawn at twice its design size, so a rest of -64 means 128 above the ground
            // and -70 means 140.
            EXPECT_NEAR(placed->y() + placed->height() - ground, rest * k, 0.01);

            clock.advance(c.seconds);
            // With motion reduced the key must keep its starting angle however far the clock goes.
            EXPECT_NEAR(angleOf(key), reduced ? c.from : c.to, 0.05);
            clock.advance(c.seconds);
            EXPECT_NEAR(angleOf(key), c.from, 0.05);
            if (std::string(c.phase) == "reading") {
                // 3.6 s in: the sheet has risen for the second time.
                clock.advance(3.6 - 2 * c.seconds);
                EXPECT_NEAR(placed->y() + placed->height() - ground, (reduced ? -70 : -80) * k, 0.05);
            }
        }
    }
    EXPECT_TRUE(item("keyRing") != nullptr && item("keyKnot") != nullptr);
}

TEST_F(PermissionViewsTest, DoneShowsBadgesThenPopsTheSwitchesAndTheCount)
{
    loadFolder("done", 0);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* folder = item("folder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("0 permissions taken back"));
    QQuickItem* note = item("doneNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("0 taken back"));
    EXPECT_EQ(item("hangingKey"), nullptr) << "no key once done";

    // The switches stand on the camera and the screen badges only.
    QList<QQuickItem*> switches;
    for (int badge = 0; badge < 3; ++badge) {
        QQuickItem* offSwitch = in(item(QByteArray("badge" + QByteArray::number(badge)).constData()), "offSwitch");
        ASSERT_NE(offSwitch, nullptr);
        // The middle badge has a switch item as well, only hidden, so the lookup succeeds for all
        // three and visibility makes the difference.
        EXPECT_EQ(offSwitch->isVisible(), badge != 1);
        switches << offSwitch;
    }
    EXPECT_DOUBLE_EQ(switches[0]->scale(), 0.01);
    EXPECT_DOUBLE_EQ(item("doneNotePlace")->opacity(), 0);
    clock.advance(0.3);
    EXPECT_DOUBLE_EQ(switches[0]->scale(), 0.01) << "still waiting out the delay";
    // 2.3 s in total since the load, enough for the delay and the pop to be over.
    clock.advance(2);
    EXPECT_NEAR(switches[0]->scale(), 1, 0.01);
    EXPECT_NEAR(item("doneNotePlace")->opacity(), 1, 0.01);

    // A new count keeps the scene: the note changes, nothing pops again.
    QQuickItem* scene = item("accessKeyDone");
    window->setProperty("takenBackCount", 1);
    // The same pointer means that the scene was kept and not built again.
    EXPECT_EQ(item("accessKeyDone"), scene);
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("1 taken back"));
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("1 permission taken back"));
    // The clock has not moved since the count changed, so a pop that had started over would show
    // here as a scale near 0.01.
    EXPECT_NEAR(switches[0]->scale(), 1, 0.01);

    // With motion reduced the picture is whole at once.
    loadFolder("done", 2, true);
    ASSERT_FALSE(HasFatalFailure());
    // Checked without any advance of the clock. The badge is looked up afresh because the switches
    // collected above belong to the page loaded before.
    EXPECT_DOUBLE_EQ(in(item("badge2"), "offSwitch")->scale(), 1);
    EXPECT_DOUBLE_EQ(item("doneNotePlace")->opacity(), 1);
}

TEST_F(PermissionViewsTest, TheIdleTagIsShownWhenThereIsOneEvenEmpty)
{
    struct Case {
        QVariant tag;
        bool shown;
        const char* label;
    };
    const Case cases[] = {
        {QVariant(), false, "App Permissions folder"},
        {QStringLiteral("never checked"), true, "App Permissions folder, never checked"},
        {QString(""), true, "App Permissions folder, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        load({{"state", "folder"}, {"phase", "idle"}, {"idleTag", c.tag}}, true);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* tag = item("idleTag");
        ASSERT_NE(tag, nullptr);
        // The text item exists in either case, so finding it proves nothing. Its parent is what
        // gets shown or hidden.
        EXPECT_EQ(tag->parentItem()->isVisible(), c.shown);
        EXPECT_EQ(item("folder")->property("accessibilityLabel").toString(), QString::fromUtf8(c.label));
    }
}

} // namespace
