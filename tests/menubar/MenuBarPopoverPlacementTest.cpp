/*
 * Checks where the popover opens for a given icon rectangle, popover size and free screen area.
 * Each row of the table gives one situation and the exact frame expected, and the loop adds two
 * rules for all of them: the frame stays inside the free area and off the icon.
 */
#include "menubar/popover/MenuBarPopoverPlacement.h"

#include <QRectF>
#include <QSizeF>

#include <gtest/gtest.h>

#include <ostream>

// Found by argument-dependent lookup, so it must sit in QRectF's own namespace, which these macros
// open when Qt is built with one. It lets a failed comparison print numbers instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " × " << rect.height() << ")";
}
QT_END_NAMESPACE

namespace corvane {
namespace {

TEST(MenuBarPopoverPlacement, OpensAwayFromThePanelBesideItsIconAndInsideTheScreensFreeArea)
{
    const QSizeF popover(384, 596);
    const QRectF screen(0, 0, 1600, 1000);
    struct Case {
        const char* name;
        QRectF item;
        QRectF available;
        QRectF frame;
    };
    // The frame keeps 4 from the icon and centres on it until an edge stops it. First row: 1 + 24
    // + 4 = 29 down; 1512 - 192 = 1320 across would end at 1704, so x becomes 1600 - 384 = 1216.
    const Case cases[] = {
        {"top panel: under the icon, held inside the right edge", {1500, 1, 24, 24}, screen, {1216, 29, 384, 596}},
        {"top panel that reserves its strip", {948, 3, 24, 24}, {0, 30, 1920, 1050}, {768, 31, 384, 596}},
        {"top panel, icon at its left end", {2, 3, 24, 24}, {0, 30, 1920, 1050}, {0, 31, 384, 596}},
        {"bottom panel: above the icon", {1500, 975, 24, 24}, screen, {1216, 375, 384, 596}},
        // As near the left side as the bottom: the corner goes to the bottom.
        {"bottom panel, icon at its left end", {1, 975, 22, 24}, screen, {0, 375, 384, 596}},
        {"bottom panel that reserves its strip", {800, 975, 24, 24}, {0, 0, 1600, 974}, {620, 375, 384, 596}},
        {"left panel: beside the icon, centred on it", {1, 500, 24, 24}, screen, {29, 214, 384, 596}},
        {"left panel that reserves its strip", {3, 500, 24, 24}, {30, 0, 1570, 1000}, {31, 214, 384, 596}},
        {"right panel: beside the icon", {1575, 300, 24, 24}, screen, {1187, 14, 384, 596}},
        {"right panel, icon low on it: held inside the screen", {1575, 900, 24, 24}, screen, {1187, 404, 384, 596}},
        // A tray that tells no place: the pointer that clicked it stands for the icon.
        {"no place known: above the pointer on a bottom panel", {1510, 990, 1, 1}, screen, {1216, 390, 384, 596}},
        {"taller than the room: as high as the room", {800, 575, 24, 24}, {0, 0, 1600, 574}, {620, 0, 384, 571}},
        {"second screen's bottom panel, icon at its left end",
         {1610, 1000, 24, 24},
         {1600, 0, 1280, 1024},
         {1600, 400, 384, 596}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF frame = menuBarPopoverFrame(c.item, popover, c.available);
        EXPECT_EQ(frame, c.frame);
        EXPECT_TRUE(c.available.contains(frame));
        EXPECT_FALSE(frame.intersects(c.item)) << "it covers its icon";
    }
}

} // namespace
} // namespace corvane
