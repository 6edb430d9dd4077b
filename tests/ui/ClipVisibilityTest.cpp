/*
 * Checks whether an item counts as visible inside the clipping items around it. The first test
 * builds a scene of a clipping list, a card and a shape for each case and asks the geometry
 * function directly; the second asks an object watching an item that has no window.
 */
#include "ui/quick/LFClipVisibility.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

// An item's place in a clipping list and a nested clipping card, in the list's coordinates.
struct ClipCase {
    const char* name;
    QRectF item; // inside the card when inCard, else inside the list
    bool inCard;
    QRectF card; // inside the list, clipping when clipsCard
    bool clipsCard;
    bool shown;
};

TEST(ClipVisibilityTest, AnItemShowsWhileSomeOfItLiesInsideEveryClipAroundIt)
{
    const QRectF list(0, 0, 100, 100);
    const QRectF card(10, 10, 50, 50);
    // Touching an edge is not enough: the item below the list starts at 100, just where the list
    // ends. In the card that clips, an item at 45 still has 5 of its 10 units inside the card's
    // 50, while one at 60 has none, though it lies at 70 in the list.
    const ClipCase cases[] = {
        {"inside the list", {20, 20, 10, 10}, false, card, false, true},
        {"partly past the list's edge", {95, 40, 10, 10}, false, card, false, true},
        {"scrolled above the list", {20, -30, 10, 10}, false, card, false, false},
        {"below the list", {20, 100, 10, 10}, false, card, false, false},
        {"inside a card that does not clip, past the list", {-40, 0, 10, 10}, true, card, false, false},
        {"partly past the card's clip", {45, 45, 10, 10}, true, card, true, true},
        {"wholly past the card's clip, inside the list", {60, 0, 10, 10}, true, card, true, false},
        {"inside a card that lies past the list", {0, 0, 10, 10}, true, {120, 0, 50, 50}, true, false},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Parents are declared before their children, so the children are destroyed first and no
        // parent deletes an item on the stack.
        QQuickItem scene;
        QQuickItem clipping(&scene);
        // Moved off the origin, so that coordinates of the list and of the scene can't be mistaken
        // for each other.
        clipping.setPosition({30, 30});
        clipping.setSize(list.size());
        clipping.setClip(true);
        QQuickItem content(&clipping);
        QQuickItem cardItem(&content);
        cardItem.setPosition(c.card.topLeft());
        cardItem.setSize(c.card.size());
        cardItem.setClip(c.clipsCard);
        QQuickItem shape(c.inCard ? &cardItem : &content);
        shape.setPosition(c.item.topLeft());
        shape.setSize(c.item.size());
        EXPECT_EQ(LFClipVisibility::liesInsideItsClips(shape), c.shown);
    }
}

TEST(ClipVisibilityTest, WithoutAWindowDrawingInSoftwareItSaysShown)
{
    QQuickItem clipping;
    clipping.setSize({10, 10});
    clipping.setClip(true);
    QQuickItem outside(&clipping);
    outside.setPosition({50, 50});
    outside.setSize({5, 5});
    // The geometry alone says hidden, so the `true` below can't come from it.
    ASSERT_FALSE(LFClipVisibility::liesInsideItsClips(outside));
    LFClipVisibility visibility;
    visibility.setItem(&outside);
    EXPECT_TRUE(visibility.isShown());
}

} // namespace
} // namespace corvane
