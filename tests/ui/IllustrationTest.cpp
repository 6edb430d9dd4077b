/*
 * Loads the illustration page as idle, working or done, with motion on or reduced, and checks its
 * pieces, numbers, tile selection and the hero folder that moves between pages. The load helper
 * sets the first state; later changes go through the window's "state" property, which swaps pages
 * while the hero layer stays. Items are found by object name and read through their QML
 * properties. Most tests end by requiring that the page logged no warnings.
 */
#include "QmlPageTest.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QImage>
#include <QVariantList>

using namespace corvane;

namespace {

// The illustration page in one state.
class IllustrationTest : public test::QmlPageTest {
protected:
    void load(const char* state, bool reduceMotion)
    {
        loadPage(QStringLiteral("IllustrationPage.qml"), {{"state", QString::fromLatin1(state)}}, reduceMotion);
    }
};

TEST_F(IllustrationTest, EveryStateLoadsWithoutWarningsWithMotionOnAndReduced)
{
    const char* states[] = {"idle", "working", "done"};
    const bool motions[] = {false, true};
    for (bool reduced : motions) {
        for (const char* state : states) {
            load(state, reduced);
            // A fatal assertion inside a helper leaves only that helper, so the test must stop
            // itself before using a window that may not have loaded.
            if (HasFatalFailure())
                return;
            // Grabbing renders the scene, so warnings raised while drawing are collected before
            // the check below.
            const QImage image = window->grabWindow();
            ASSERT_FALSE(image.isNull()) << state;
            // Kept for a person to look at; the test never depends on it being written.
            image.save(QDir::temp().filePath(
                QStringLiteral("corvane-illustration-%1-%2.png")
                    .arg(QLatin1String(state), reduced ? QStringLiteral("reduced") : QStringLiteral("motion"))));
            EXPECT_TRUE(warnings_.isEmpty()) << state << (reduced ? " reduced: " : " motion: ") << warnings_.text();
        }
    }
}

TEST_F(IllustrationTest, WithMotionReducedPiecesAreInPlaceFromTheStart)
{
    load("idle", true);
    QQuickItem* tag = item("tag");
    ASSERT_NE(tag, nullptr);
    // Nothing waits between loading and these reads, so the pieces must start at their final
    // values, not reach them quickly.
    EXPECT_TRUE(tag->property("stuck").toBool());
    QQuickItem* note = item("stickyNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->opacity(), 1.0);
    EXPECT_EQ(note->scale(), 1.0);
    // A 104-point note is at least 0.72 of its width tall however short its text.
    EXPECT_GE(note->height(), 74.88 - 1e-9);
}

TEST_F(IllustrationTest, WithMotionPiecesWaitBeforeTheyPopIn)
{
    load("idle", false);
    QQuickItem* tag = item("tag");
    ASSERT_NE(tag, nullptr);
    EXPECT_FALSE(tag->property("stuck").toBool());
    // Zero means the tag's entrance has not begun at all, which is stricter than the tag merely
    // not being stuck yet.
    EXPECT_EQ(tag->property("stick").toReal(), 0.0);
    EXPECT_LT(item("stickyNote")->opacity(), 1.0);
}

TEST_F(IllustrationTest, PhaseChangesMoveTheHeroFolderWithoutWarnings)
{
    const bool motions[] = {false, true};
    for (bool reduced : motions) {
        load("idle", reduced);
        if (HasFatalFailure())
            return;
        QQuickItem* layer = item("heroFolderLayer");
        ASSERT_NE(layer, nullptr);
        for (const char* state : {"working", "done", "idle"}) {
            window->setProperty("state", QString::fromLatin1(state));
            // The new page's slot reports through the event loop; without this turn the target
            // could still be the previous page's slot.
            QCoreApplication::processEvents();
            // The new page's slot has reported and the folder goes there.
            QObject* target = layer->property("target").value<QObject*>();
            ASSERT_NE(target, nullptr) << state;
            // A target that exists is not enough, as it could be the old page's slot; its phase
            // shows that it belongs to the new state.
            EXPECT_EQ(target->property("phase").toString(), QString::fromLatin1(state)) << state;
        }
        EXPECT_TRUE(warnings_.isEmpty()) << (reduced ? "reduced: " : "motion: ") << warnings_.text();
    }
}

// Pages come and go, each torn down before the slot it holds: every slot leaves the hero
// layer's list with its page, so the flying drawing is never one made from a page that has gone.
TEST_F(IllustrationTest, APageGoneTakesItsFolderSlotOutOfTheHeroLayer)
{
    for (const bool reduced : {true, false}) {
        load("idle", reduced);
        if (HasFatalFailure())
            return;
        QQuickItem* layer = item("heroFolderLayer");
        ASSERT_NE(layer, nullptr);
        // The list is read anew on each call, since the property hands back a copy that would not
        // follow later changes.
        const auto slotCount = [layer] { return layer->property("folderSlots").toList().size(); };
        const char* states[] = {"working", "done", "idle"};
        // Nine rounds go through the three states three times, so slots left behind would pile up
        // and the count would never settle at one.
        for (int round = 0; round < 9; ++round) {
            const char* state = states[round % 3];
            window->setProperty("state", QString::fromLatin1(state));
            // Once the page before has faded out and been freed, only the new page's slot is left.
            ASSERT_TRUE(test::waitUntil([&] {
                // Objects released with deleteLater go only when their DeferredDelete event is
                // delivered, which turning the event loop by hand can leave undone. Sending those
                // events here lets the old page really be freed while the test waits.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return slotCount() == 1;
            })) << (reduced ? "reduced, " : "motion, ")
                << "round " << round << ": " << slotCount() << " slots";
            QObject* target = layer->property("target").value<QObject*>();
            ASSERT_NE(target, nullptr) << round;
            EXPECT_EQ(target->property("phase").toString(), QString::fromLatin1(state)) << round;
            // At rest the drawing must be made from the very slot it stands at; a source left on
            // an earlier page's slot would differ from the target.
            EXPECT_EQ(layer->property("source").value<QObject*>(), target) << round;
        }
        EXPECT_TRUE(warnings_.isEmpty()) << (reduced ? "reduced: " : "motion: ") << warnings_.text();
    }
}

TEST_F(IllustrationTest, RollingNumbersShowTheirFirstValues)
{
    struct Case {
        const char* state;
        const char* bytes;
        const char* count;
    };
    // The rows cover a dash in place of a size, a negative count that keeps its sign, and a count
    // with its thousands grouped.
    const Case cases[] = {{"idle", "\u2014", "-3"}, {"working", "123.5 MB", "3"}, {"done", "2.4 GB", "12,345"}};
    for (const Case& c : cases) {
        // Motion is on, so a number that rolled up from zero on loading would show something other
        // than its first value here.
        load(c.state, false);
        if (HasFatalFailure())
            return;
        // The dash lies outside Latin-1, so the expected text is decoded as UTF-8.
        EXPECT_EQ(item("rollingBytes")->property("text").toString(), QString::fromUtf8(c.bytes)) << c.state;
        EXPECT_EQ(item("rollingCount")->property("text").toString(), QString::fromUtf8(c.count)) << c.state;
    }
}

TEST_F(IllustrationTest, SweepingOverTilesTicksThemThroughTheSelection)
{
    load("idle", false);
    QQuickItem* first = item("tile-a");
    QQuickItem* last = item("tile-c");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // Mouse events take window coordinates, so points inside the tiles are mapped to the scene
    // first.
    const QPoint from = first->mapToScene(QPointF(10, 10)).toPoint();
    const QPoint to = last->mapToScene(QPointF(30, 20)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    // The pointer moves in two steps, so the band grows during the drag before it reaches the last
    // tile.
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    EXPECT_TRUE(item("selectionBand")->isVisible());
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    EXPECT_FALSE(item("selectionBand")->isVisible());
    EXPECT_EQ(window->property("ticked").toStringList(), (QStringList{"a", "b", "c"}));

    // Starting on a ticked tile unticks what the band covers.
    const QPoint back = item("tile-b")->mapToScene(QPointF(30, 20)).toPoint();
    // The press lands on tile c, ticked by the first sweep. Dragging back to b covers b and c, so
    // only a stays ticked.
    QTest::mousePress(window, Qt::LeftButton, {}, to);
    QTest::mouseMove(window, back);
    QTest::mouseRelease(window, Qt::LeftButton, {}, back);
    EXPECT_EQ(window->property("ticked").toStringList(), QStringList{"a"});
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace

TEST_F(IllustrationTest, TheDoneTagReadsWholeBesideTheCheckAtEverySize)
{
    // Reduced motion puts the pieces at rest from the start, so their rectangles can be measured
    // without waiting for an animation.
    load("done", true);
    // The scene is drawn twice: on the canvas and, smaller, as the hero folder.
    const QList<QQuickItem*> checks = test::findVisualItems(window->contentItem(), QStringLiteral("doneCheck"));
    ASSERT_EQ(checks.size(), 2);
    for (QQuickItem* checkItem : checks) {
        // The tag is looked up under the check's own parent, so each pair comes from one drawing;
        // a search from the window could pair a check with the other drawing's tag.
        QQuickItem* tagItem = test::findVisualItem(checkItem->parentItem(), QStringLiteral("tagPaper"));
        ASSERT_NE(tagItem, nullptr);
        // Scene coordinates include each drawing's scale, so the smaller copy is measured as
        // shown. A rotated item gives its bounding box, which makes the test stricter. Rectangles
        // that only touch at an edge do not count as intersecting.
        const QRectF tag = tagItem->mapRectToScene(QRectF(0, 0, tagItem->width(), tagItem->height()));
        const QRectF check = checkItem->mapRectToScene(QRectF(0, 0, checkItem->width(), checkItem->height()));
        EXPECT_FALSE(tag.intersects(check)) << "tag right " << tag.right() << ", check left " << check.left();
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}
