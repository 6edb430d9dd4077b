/*
 * Answers a symbol name with the SVG path text for its glyph. symbolGlyph walks a constant table
 * from the top and copies the two outlines of the first match into fresh strings; knownSymbolNames
 * walks the same table to list what can be asked for. Outlines that recur are macros, because the
 * compiler joins neighbouring string literals into one, and they are undefined again right after
 * the table. Nothing here parses or draws: the text uses the syntax that svgPathData reads. The
 * table is never written, so both functions can run on several threads at once without a lock.
 */
#include "ui/SymbolTable.h"

#include <array>

namespace corvane {
namespace {

// One row of the table, held as pointers to string literals, which last for the whole program. The
// table's length and element type are deduced from its rows, so a new symbol needs just another
// row, spelled out as a SymbolRow like the rest. Coordinates are absolute and centred near (12,
// 12), with y growing downwards: chevron.down runs from y 9.5 to its tip at y 16. A row drawn in
// another space would come out shifted or at a different size beside the others.
struct SymbolRow {
    // The lookup key, matched whole and with case, so checkmark and checkmark.circle are separate
    // symbols. Names and outlines are read as Latin-1, one character per byte, so they should stay
    // plain ASCII; a character that takes several bytes in the source would arrive as several
    // wrong ones.
    const char* name;
    // Outline of the part meant to be drawn as a line. Subpaths may stay open here, as in
    // arrow.right, whose shaft and head are two separate moves. Dots are very short lines rather
    // than circles: exclamationmark moves to y 19 and draws to 19.2, which leaves the pen's width
    // and caps to make the dot.
    const char* stroke;
    // Outline of the part meant to be painted solid, so its subpaths enclose an area. Nested
    // shapes rely on an odd-even fill, the default of QPainterPath: in eye.fill a spot inside two
    // outlines stays empty and makes the ring, while a spot inside all three is painted again and
    // makes the pupil. A row may set both outlines, as battery.75percent does with a line for the
    // case and a solid block for the charge.
    const char* fill;
};

// Outlines several symbols share.
#define SHIELD "M12 3 L19 6 V11.5 C19 16 16 19.5 12 21 C8 19.5 5 16 5 11.5 V6 Z"
// A circle of radius 9 around (12, 12), made of two half turns: from (3, 12) through the bottom to
// (21, 12), then back over the top. One arc cannot do it, since an arc whose ends are equal draws
// nothing. It is closed, so it serves both as a line, in circle or pause.circle, and as a solid
// disc, in arrow.down.circle.fill. Some rows, such as info.circle and xmark.circle.fill, write the
// same coordinates out in full and do not follow a change made here.
#define CIRCLE "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z"
// A tick as a closed band about 2 units thick, meant to be cut out of a solid shape and not drawn
// as a line. It runs clockwise like SEAL, so the hole appears only with an odd-even fill; a
// winding fill would count both outlines the same way and paint the tick over. Only
// checkmark.seal.fill takes it from here: checkmark.circle.fill and checkmark.square.fill repeat
// the numbers, so the three ticks stay alike only if they are edited together.
#define CHECK_CUT "M7.2 12.3 L8.6 10.9 L10.8 13.1 L15.4 8.5 L16.8 9.9 L10.8 15.9 Z"
// A twelve-pointed badge around (12, 12): 24 corners that alternate between tips at radius 9.2 and
// notches at about 7.7, one tip every 30 degrees. The literal is split in the middle of coordinate
// pairs, so the space that ends each piece matters. Without the one after the first 17.44, the
// text would join into 17.4417.44, which the number reader takes as 17.4417 and .44, bending the
// outline. checkmark.seal draws it as a line and checkmark.seal.fill paints it solid.
#define SEAL                                                                                                           \
    "M12 2.8 L13.99 4.56 L16.6 4.03 L17.44 6.56 L19.97 7.4 L19.44 10.01 L21.2 12 L19.44 13.99 L19.97 16.6 L17.44 "     \
    "17.44 L16.6 19.97 L13.99 19.44 L12 21.2 L10.01 19.44 L7.4 19.97 L6.56 17.44 L4.03 16.6 L4.56 13.99 L2.8 12 "      \
    "L4.56 10.01 L4.03 7.4 L6.56 6.56 L7.4 4.03 L10.01 4.56 Z"
#define PHONE "M8 3 H16 A2 2 0 0 1 18 5 V19 A2 2 0 0 1 16 21 H8 A2 2 0 0 1 6 19 V5 A2 2 0 0 1 8 3 Z"
// The same kind of body at 8 by 14, from (8, 5) to (16, 19), with corners of radius 1.5. It is
// narrower than PHONE to leave room on both sides for RADIOWAVES, whose nearest line ends sit at x
// 5.5 and 18.5, 2.5 units away from the body. Both rows that use it combine the two, so widening
// one means checking the other.
#define SMALL_PHONE                                                                                                    \
    "M9.5 5 H14.5 A1.5 1.5 0 0 1 16 6.5 V17.5 A1.5 1.5 0 0 1 14.5 19 H9.5 A1.5 1.5 0 0 1 8 17.5 V6.5 A1.5 1.5 0 0 1 "  \
    "9.5 5 Z"
// Two arcs on each side, bulging away from the middle and mirrored about x = 12: 5.5 pairs with
// 18.5, and 3 with 21. All four run from top to bottom, so the sweep flag is 0 on the left and 1
// on the right; with the same flag on both sides, one pair would bulge inwards. The subpaths are
// open, which suits a line but not a fill. The outer arcs reach to about x 1.1 and 22.9, close to
// the edge of the space the glyphs share.
#define RADIOWAVES                                                                                                     \
    "M5.5 8.5 A6 6 0 0 0 5.5 15.5 M3 6.5 A9 9 0 0 0 3 17.5 M18.5 8.5 A6 6 0 0 1 18.5 15.5 M21 6.5 A9 9 0 0 1 21 17.5"
// A solid page with a folded corner, in two separate shapes. The body steps in at the top right,
// from (13, 3.5) down to y 8.5 and across to x 18, and the triangle of the fold sits in that step
// with 1.5 units of clearance on both sides. Since the shapes do not overlap, neither cuts into
// the other. doc.fill uses it alone; doc.text.fill appends three bars inside the body, which show
// as gaps under an odd-even fill.
#define DOC_FILL                                                                                                       \
    "M7.5 3.5 H13 V8.5 H18 V19 A1.5 1.5 0 0 1 16.5 20.5 H7.5 A1.5 1.5 0 0 1 6 19 V5 A1.5 1.5 0 0 1 7.5 3.5 Z M14.5 "   \
    "3.9 L17.6 7 H14.5 Z"
// A rounded frame 17 wide and 15 tall, from (3.5, 4.5) to (20.5, 19.5), with corners of radius
// 1.5. The rows that use it draw up to its edges: the divider of sidebar.left runs from y 4.5 to
// 19.5, and the trace of waveform.path.ecg.rectangle from x 3.5 to 20.5. If the frame is resized,
// those numbers have to change with it or the lines will stop short or stick out.
#define WIDE_RECT                                                                                                      \
    "M5 4.5 H19 A1.5 1.5 0 0 1 20.5 6 V18 A1.5 1.5 0 0 1 19 19.5 H5 A1.5 1.5 0 0 1 3.5 18 V6 A1.5 1.5 0 0 1 5 4.5 Z"
// The head of the pin, closed and symmetric about x = 12, with its flat base at y 14.5. The needle
// is left out on purpose of the shape: it is an open line from (12, 14.5) to y 21 and encloses no
// area, so a fill would not show it. That is why pin.fill gives this outline as the solid part and
// the needle as a line, while pin and pin.slash draw both as lines.
#define PIN "M8 3.5 H16 L15 5 V9.5 L18 13 V14.5 H6 V13 L9 9.5 V5 Z"
#define PEOPLE_HEADS "M6 8 A3 3 0 1 0 12 8 A3 3 0 1 0 6 8 Z M13.5 7.5 A2.5 2.5 0 1 0 18.5 7.5 A2.5 2.5 0 1 0 13.5 7.5 Z"
// The case of the padlock, 13 by 10, from (5.5, 10.5) to (18.5, 20.5). lock.fill paints it solid
// and draws the shackle as a line whose two ends rest on the top edge at y 10.5, so moving that
// edge means moving the shackle too. The lock row has the same case written out within its own
// line outline; change both to keep the open and solid locks the same size.
#define LOCK_BODY                                                                                                      \
    "M7 10.5 H17 A1.5 1.5 0 0 1 18.5 12 V19 A1.5 1.5 0 0 1 17 20.5 H7 A1.5 1.5 0 0 1 5.5 19 V12 A1.5 1.5 0 0 1 7 "     \
    "10.5 Z"

// Line glyphs drawn for this application, one per system symbol name the screens use.
const std::array kSymbols = {
    SymbolRow{"arrow.right", "M5 12 H19 M13 6 L19 12 L13 18", ""},
    SymbolRow{"arrow.clockwise", "M19 12 A7 7 0 1 1 12 5 M9.5 2.5 L12 5 L9.5 7.5", ""},
    SymbolRow{"arrow.counterclockwise", "M5 12 A7 7 0 1 0 12 5 M14.5 2.5 L12 5 L14.5 7.5", ""},
    SymbolRow{"arrow.down.to.line", "M12 4 V15 M7 10.5 L12 15.5 L17 10.5 M5 20 H19", ""},
    SymbolRow{"arrow.triangle.2.circlepath",
              "M5 11 A7 7 0 0 1 17.6 7.5 M18.5 3.8 V8 H14.3 M19 13 A7 7 0 0 1 6.4 16.5 M5.5 20.2 V16 H9.7", ""},
    SymbolRow{"checkmark", "M5 12.5 L10 17.5 L19 7", ""},
    SymbolRow{
        "checkmark.circle.fill", "",
        "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M7.2 12.3 L8.6 10.9 L10.8 13.1 L15.4 8.5 L16.8 9.9 L10.8 15.9 Z"},
    SymbolRow{"bolt", "M13 3 L5 13.5 H11.5 L10.5 21 L19 10.5 H12.5 Z", ""},
    SymbolRow{"bolt.fill", "", "M13 3 L5 13.5 H11.5 L10.5 21 L19 10.5 H12.5 Z"},
    SymbolRow{"checkmark.shield", SHIELD " M8.8 12 L11 14.2 L15.3 9.8", ""},
    SymbolRow{"lock.shield", SHIELD " M9.3 11.5 H14.7 V16 H9.3 Z M10.5 11.5 V10 A1.5 1.5 0 0 1 13.5 10 V11.5", ""},
    SymbolRow{"lock",
              "M7 10.5 H17 A1.5 1.5 0 0 1 18.5 12 V19 A1.5 1.5 0 0 1 17 20.5 H7 A1.5 1.5 0 0 1 5.5 19 V12 "
              "A1.5 1.5 0 0 1 7 10.5 Z M8.5 10.5 V8 A3.5 3.5 0 0 1 15.5 8 V10.5",
              ""},
    SymbolRow{
        "eye.fill", "",
        "M2.5 12 C5 7.2 8.5 5.5 12 5.5 C15.5 5.5 19 7.2 21.5 12 C19 16.8 15.5 18.5 12 18.5 C8.5 18.5 5 16.8 2.5 12 Z "
        "M8.6 12 A3.4 3.4 0 1 0 15.4 12 A3.4 3.4 0 1 0 8.6 12 Z "
        "M10.4 12 A1.6 1.6 0 1 0 13.6 12 A1.6 1.6 0 1 0 10.4 12 Z"},
    SymbolRow{"square",
              "M6.5 4 H17.5 A2.5 2.5 0 0 1 20 6.5 V17.5 A2.5 2.5 0 0 1 17.5 20 H6.5 A2.5 2.5 0 0 1 4 17.5 V6.5 A2.5 "
              "2.5 0 0 1 6.5 4 Z",
              ""},
    SymbolRow{"checkmark.square.fill", "",
              "M6.5 4 H17.5 A2.5 2.5 0 0 1 20 6.5 V17.5 A2.5 2.5 0 0 1 17.5 20 H6.5 A2.5 2.5 0 0 1 4 17.5 V6.5 A2.5 "
              "2.5 0 0 1 6.5 4 Z "
              "M7.2 12.3 L8.6 10.9 L10.8 13.1 L15.4 8.5 L16.8 9.9 L10.8 15.9 Z"},
    SymbolRow{
        "eye",
        "M2.5 12 C5 7.2 8.5 5.5 12 5.5 C15.5 5.5 19 7.2 21.5 12 C19 16.8 15.5 18.5 12 18.5 C8.5 18.5 5 16.8 2.5 12 Z "
        "M9 12 A3 3 0 1 0 15 12 A3 3 0 1 0 9 12 Z",
        ""},
    SymbolRow{"icloud", "M7 18.5 H17.5 A4 4 0 0 0 17.9 10.5 A6 6 0 0 0 6.4 9.6 A4.5 4.5 0 0 0 7 18.5 Z", ""},
    SymbolRow{"exclamationmark", "M12 4.5 V14.5 M12 19 V19.2", ""},
    // A leaf with its midrib cut out.
    SymbolRow{"leaf.fill", "",
              "M5 19 C4.5 11 9 5 20 4 C19.5 14 14 19.5 6.6 18.9 L5.8 19.8 L4.6 19.2 Z "
              "M7.2 17.4 L7.9 18.1 C10.5 14.8 13 12 16.2 8.2 L15.5 7.6 C12.3 11.2 9.8 14.2 7.2 17.4 Z"},
    SymbolRow{"exclamationmark.triangle", "M12 4 L21 19.5 H3 Z M12 10 V14 M12 16.9 V17", ""},
    SymbolRow{"questionmark.diamond",
              "M12 3 L21 12 L12 21 L3 12 Z M9.8 10 C9.8 7.6 14.2 7.6 14.2 10 C14.2 11.6 12 11.8 12 13.5 M12 16.2 V16.3",
              ""},
    SymbolRow{"questionmark", "M8.5 8.5 C8.5 3.8 15.5 3.8 15.5 8.5 C15.5 11.3 12 11.7 12 14.8 M12 19 V19.1", ""},
    SymbolRow{"questionmark.app.dashed",
              "M3.5 8 V7 A3.5 3.5 0 0 1 7 3.5 H8 M10.5 3.5 H13.5 M16 3.5 H17 A3.5 3.5 0 0 1 20.5 7 V8 M20.5 10.5 V13.5 "
              "M20.5 16 V17 A3.5 3.5 0 0 1 17 20.5 H16 M13.5 20.5 H10.5 M8 20.5 H7 A3.5 3.5 0 0 1 3.5 17 V16 "
              "M3.5 13.5 V10.5 M10 10 C10 7.8 14 7.8 14 10 C14 11.5 12 11.7 12 13.3 M12 16.2 V16.3",
              ""},
    SymbolRow{"magnifyingglass", "M4.5 10.5 A6 6 0 1 0 16.5 10.5 A6 6 0 1 0 4.5 10.5 Z M15 15 L20 20", ""},
    SymbolRow{"xmark", "M6.5 6.5 L17.5 17.5 M17.5 6.5 L6.5 17.5", ""},
    SymbolRow{"xmark.circle.fill", "",
              "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M16.07 14.44 L14.44 16.07 L12 13.63 L9.56 16.07 L7.93 14.44 "
              "L10.37 12 L7.93 9.56 L9.56 7.93 L12 10.37 L14.44 7.93 L16.07 9.56 L13.63 12 Z"},
    SymbolRow{"chevron.right", "M9.5 5.5 L16 12 L9.5 18.5", ""},
    SymbolRow{"chevron.down", "M5.5 9.5 L12 16 L18.5 9.5", ""},
    SymbolRow{"chevron.up", "M5.5 14.5 L12 8 L18.5 14.5", ""},
    SymbolRow{"chevron.left.forwardslash.chevron.right",
              "M8 7.5 L3.5 12 L8 16.5 M16 7.5 L20.5 12 L16 16.5 M13.5 5.5 L10.5 18.5", ""},
    SymbolRow{"plus", "M12 5 V19 M5 12 H19", ""},
    SymbolRow{"minus", "M5 12 H19", ""},
    SymbolRow{"ellipsis", "M6 12 V12.1 M12 12 V12.1 M18 12 V12.1", ""},
    // A cloud: two bumps over a flat base.
    SymbolRow{"info.circle", "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M12 11 V16.5 M12 7.6 V7.7", ""},
    SymbolRow{"folder",
              "M3.5 7 A1.5 1.5 0 0 1 5 5.5 H9.5 L11.5 7.5 H19 A1.5 1.5 0 0 1 20.5 9 V17.5 A1.5 1.5 0 0 1 19 19 H5 "
              "A1.5 1.5 0 0 1 3.5 17.5 Z",
              ""},
    // A drive's face: its slot and its light.
    SymbolRow{"opticaldiscdrive",
              "M4 7.5 H20 A1.5 1.5 0 0 1 21.5 9 V15 A1.5 1.5 0 0 1 20 16.5 H4 A1.5 1.5 0 0 1 2.5 15 V9 A1.5 1.5 0 0 1 "
              "4 7.5 Z M5.5 12 H13.5 M17.5 12 V12.1",
              ""},
    SymbolRow{"doc", "M7 3.5 H14 L18 7.5 V20.5 H7 Z M14 3.5 V7.5 H18", ""},
    SymbolRow{"app", "M7 4 H17 A3 3 0 0 1 20 7 V17 A3 3 0 0 1 17 20 H7 A3 3 0 0 1 4 17 V7 A3 3 0 0 1 7 4 Z", ""},
    SymbolRow{"square.grid.2x2",
              "M5 6 A1 1 0 0 1 6 5 H9.5 A1 1 0 0 1 10.5 6 V9.5 A1 1 0 0 1 9.5 10.5 H6 A1 1 0 0 1 5 9.5 Z "
              "M13.5 6 A1 1 0 0 1 14.5 5 H18 A1 1 0 0 1 19 6 V9.5 A1 1 0 0 1 18 10.5 H14.5 A1 1 0 0 1 13.5 9.5 Z "
              "M5 14.5 A1 1 0 0 1 6 13.5 H9.5 A1 1 0 0 1 10.5 14.5 V18 A1 1 0 0 1 9.5 19 H6 A1 1 0 0 1 5 18 Z "
              "M13.5 14.5 A1 1 0 0 1 14.5 13.5 H18 A1 1 0 0 1 19 14.5 V18 A1 1 0 0 1 18 19 H14.5 A1 1 0 0 1 13.5 18 Z",
              ""},
    SymbolRow{"gearshape",
              "M8.8 12 A3.2 3.2 0 1 0 15.2 12 A3.2 3.2 0 1 0 8.8 12 Z M12 3.5 V6.1 M12 17.9 V20.5 M3.5 12 H6.1 "
              "M17.9 12 H20.5 M6 6 L7.8 7.8 M16.2 16.2 L18 18 M6 18 L7.8 16.2 M16.2 7.8 L18 6",
              ""},
    SymbolRow{"gear",
              "M8.8 12 A3.2 3.2 0 1 0 15.2 12 A3.2 3.2 0 1 0 8.8 12 Z M12 3.5 V6.1 M12 17.9 V20.5 M3.5 12 H6.1 "
              "M17.9 12 H20.5 M6 6 L7.8 7.8 M16.2 16.2 L18 18 M6 18 L7.8 16.2 M16.2 7.8 L18 6",
              ""},
    SymbolRow{"gearshape.arrow.triangle.2.circlepath",
              "M5 11 A7 7 0 0 1 17.6 7.5 M18.5 3.8 V8 H14.3 M19 13 A7 7 0 0 1 6.4 16.5 M5.5 20.2 V16 H9.7 "
              "M10 12 A2 2 0 1 0 14 12 A2 2 0 1 0 10 12 Z",
              ""},
    SymbolRow{"power", "M12 3.5 V11.5 M7.5 6.5 A7.5 7.5 0 1 0 16.5 6.5", ""},
    SymbolRow{"chart.pie", "M3.5 12 A8.5 8.5 0 1 0 20.5 12 A8.5 8.5 0 1 0 3.5 12 Z M12 3.5 V12 H20.5", ""},
    SymbolRow{"clock", "M3.5 12 A8.5 8.5 0 1 0 20.5 12 A8.5 8.5 0 1 0 3.5 12 Z M12 7 V12 L15.5 14", ""},
    SymbolRow{"plus.square.on.square",
              "M8.5 5.5 A2 2 0 0 1 10.5 3.5 H18.5 A2 2 0 0 1 20.5 5.5 V13.5 A2 2 0 0 1 18.5 15.5 "
              "M5.5 8.5 H13.5 A2 2 0 0 1 15.5 10.5 V18.5 A2 2 0 0 1 13.5 20.5 H5.5 A2 2 0 0 1 3.5 18.5 V10.5 "
              "A2 2 0 0 1 5.5 8.5 Z M9.5 11.5 V17.5 M6.5 14.5 H12.5",
              ""},
    SymbolRow{"photo.on.rectangle",
              "M7 4 H19 A1.5 1.5 0 0 1 20.5 5.5 V15 M3.5 9 A1.5 1.5 0 0 1 5 7.5 H15.5 A1.5 1.5 0 0 1 17 9 V18.5 "
              "A1.5 1.5 0 0 1 15.5 20 H5 A1.5 1.5 0 0 1 3.5 18.5 Z M3.5 17 L7.5 13 L11 16.5 L13 14.5 L17 18.5",
              ""},
    SymbolRow{"viewfinder",
              "M4 8.5 V6 A2 2 0 0 1 6 4 H8.5 M15.5 4 H18 A2 2 0 0 1 20 6 V8.5 M20 15.5 V18 A2 2 0 0 1 18 20 H15.5 "
              "M8.5 20 H6 A2 2 0 0 1 4 18 V15.5",
              ""},
    SymbolRow{"trash",
              "M4.5 6.5 H19.5 M9.5 6.5 V4.5 H14.5 V6.5 M6.5 6.5 L7.5 20 H16.5 L17.5 6.5 M10 10 V16.5 M14 10 V16.5", ""},
    SymbolRow{"shippingbox", "M12 3 L20 7 V17 L12 21 L4 17 V7 Z M4 7 L12 11 L20 7 M12 11 V21 M8 5 L16 9 V12", ""},
    SymbolRow{
        "globe",
        "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M3 12 H21 M12 3 C8.5 6 8.5 18 12 21 M12 3 C15.5 6 15.5 18 12 21 "
        "M5 7.5 H19 M5 16.5 H19",
        ""},
    SymbolRow{"hammer",
              "M5 8.5 L9.5 4 H13.5 L12 5.5 L14.5 8 L12 10.5 L9.5 8 L7.5 10 Z M12 10.5 L19.5 18 A1.5 1.5 0 0 1 17.5 20 "
              "L10 12.5",
              ""},
    SymbolRow{
        "cpu",
        "M7.5 6 H16.5 A1.5 1.5 0 0 1 18 7.5 V16.5 A1.5 1.5 0 0 1 16.5 18 H7.5 A1.5 1.5 0 0 1 6 16.5 V7.5 A1.5 1.5 0 "
        "0 1 7.5 6 Z M9.5 9.5 H14.5 V14.5 H9.5 Z M9.5 3 V6 M14.5 3 V6 M9.5 18 V21 M14.5 18 V21 M3 9.5 H6 M3 14.5 H6 "
        "M18 9.5 H21 M18 14.5 H21",
        ""},
    // The menu-bar popover's tiles and week card.
    SymbolRow{"memorychip",
              "M4.5 7.5 H19.5 A1 1 0 0 1 20.5 8.5 V15.5 A1 1 0 0 1 19.5 16.5 H4.5 A1 1 0 0 1 3.5 15.5 V8.5 A1 1 0 0 1 "
              "4.5 7.5 Z M7 10 H10 V14 H7 Z M14 10 H17 V14 H14 Z M6 16.5 V19 M9.5 16.5 V19 M14.5 16.5 V19 M18 16.5 V19",
              ""},
    SymbolRow{"internaldrive",
              "M5 7 H19 A2 2 0 0 1 21 9 V15 A2 2 0 0 1 19 17 H5 A2 2 0 0 1 3 15 V9 A2 2 0 0 1 5 7 Z M6.5 12 H12 "
              "M16.5 12 A0.5 0.5 0 1 0 17.5 12 A0.5 0.5 0 1 0 16.5 12 Z",
              ""},
    SymbolRow{"wifi",
              "M2.8 9.2 A13 13 0 0 1 21.2 9.2 M5.9 12.4 A8.6 8.6 0 0 1 18.1 12.4 M9 15.6 A4.2 4.2 0 0 1 15 15.6 "
              "M12 19 V19.1",
              ""},
    SymbolRow{"powerplug", "M9 3.5 V7.5 M15 3.5 V7.5 M6.5 7.5 H17.5 V11 A5.5 5.5 0 0 1 6.5 11 Z M12 16.5 V20.5", ""},
    SymbolRow{"display",
              "M4 4.5 H20 A1.5 1.5 0 0 1 21.5 6 V15 A1.5 1.5 0 0 1 20 16.5 H4 A1.5 1.5 0 0 1 2.5 15 V6 "
              "A1.5 1.5 0 0 1 4 4.5 Z M12 16.5 V19.5 M8 19.5 H16",
              ""},
    SymbolRow{"calendar",
              "M5 5.5 H19 A1.5 1.5 0 0 1 20.5 7 V18.5 A1.5 1.5 0 0 1 19 20 H5 A1.5 1.5 0 0 1 3.5 18.5 V7 "
              "A1.5 1.5 0 0 1 5 5.5 Z M3.5 9.5 H20.5 M8 3.5 V7 M16 3.5 V7 M7.5 13 H9 M11.25 13 H12.75 M15 13 H16.5 "
              "M7.5 16.5 H9 M11.25 16.5 H12.75",
              ""},
    SymbolRow{"archivebox", "M3.5 4.5 H20.5 V8.5 H3.5 Z M5 8.5 V19.5 H19 V8.5 M10 12 H14", ""},
    SymbolRow{"waveform.path.ecg", "M2.5 12 H7 L9 7 L12 17 L14.5 9 L16 12 H21.5", ""},
    SymbolRow{"gauge.with.needle", "M4 16.5 A8 8 0 1 1 20 16.5 M12 15 L15.8 10.2 M12 15 V15.1", ""},
    SymbolRow{"gauge.with.dots.needle.67percent",
              "M4.5 16.5 V16.6 M5.2 12.3 V12.4 M7.3 8.8 V8.9 M10.5 6.8 V6.9 M13.5 6.8 V6.9 M16.7 8.8 V8.9 "
              "M18.8 12.3 V12.4 M19.5 16.5 V16.6 M12 15.5 L16 11",
              ""},
    SymbolRow{"slider.horizontal.3",
              "M4 7 H20 M4 12 H20 M4 17 H20 M7.2 7 A1.8 1.8 0 1 0 10.8 7 A1.8 1.8 0 1 0 7.2 7 Z "
              "M13.2 12 A1.8 1.8 0 1 0 16.8 12 A1.8 1.8 0 1 0 13.2 12 Z M9.2 17 A1.8 1.8 0 1 0 12.8 17 A1.8 1.8 0 1 0 "
              "9.2 17 Z",
              ""},
    SymbolRow{"arrow.down", "M12 4 V20 M6 14 L12 20 L18 14", ""},
    SymbolRow{"arrow.down.circle.fill", "",
              CIRCLE " M11 6.5 H13 V13.6 L15.6 11 L17 12.4 L12 17.4 L7 12.4 L8.4 11 L11 13.6 Z"},
    SymbolRow{"arrow.up.right", "M7 17 L17 7 M9 7 H17 V15", ""},
    SymbolRow{"arrow.up.forward.app",
              "M11 4.5 H7 A2.5 2.5 0 0 0 4.5 7 V17 A2.5 2.5 0 0 0 7 19.5 H17 A2.5 2.5 0 0 0 19.5 17 V13 "
              "M13 4.5 H19.5 V11 M19.5 4.5 L11 13",
              ""},
    SymbolRow{"chevron.left", "M14.5 5.5 L8 12 L14.5 18.5", ""},
    SymbolRow{"circle", CIRCLE, ""},
    SymbolRow{"checkmark.circle", CIRCLE " M8 12.3 L10.8 15 L16 9.3", ""},
    SymbolRow{"checkmark.seal", SEAL " M8.6 12.2 L11 14.6 L15.6 9.6", ""},
    SymbolRow{"checkmark.seal.fill", "", SEAL " " CHECK_CUT},
    SymbolRow{"exclamationmark.circle.fill", "",
              CIRCLE " M11 6.8 H13 L12.7 13.6 H11.3 Z M10.8 16.5 A1.2 1.2 0 1 0 13.2 16.5 A1.2 1.2 0 1 0 10.8 16.5 Z"},
    SymbolRow{"exclamationmark.triangle.fill", "",
              "M12 3.2 L21.8 20 H2.2 Z M11.1 9 H12.9 L12.6 14.6 H11.4 Z "
              "M10.9 17.2 A1.1 1.1 0 1 0 13.1 17.2 A1.1 1.1 0 1 0 10.9 17.2 Z"},
    SymbolRow{"minus.circle", CIRCLE " M7.5 12 H16.5", ""},
    SymbolRow{"pause.circle", CIRCLE " M10 8.5 V15.5 M14 8.5 V15.5", ""},
    SymbolRow{"stop.circle", CIRCLE,
              "M10 9 H14 A1 1 0 0 1 15 10 V14 A1 1 0 0 1 14 15 H10 A1 1 0 0 1 9 14 V10 A1 1 0 0 1 10 9 Z"},
    SymbolRow{"pause.fill", "", "M6.5 4.5 H10 V19.5 H6.5 Z M14 4.5 H17.5 V19.5 H14 Z"},
    SymbolRow{"play.fill", "", "M7 4.5 L19.5 12 L7 19.5 Z"},
    SymbolRow{"star.fill", "",
              "M12 3.3 L14.35 9.56 L21.04 9.86 L15.8 14.04 L17.58 20.49 L12 16.8 L6.42 20.49 L8.2 14.04 L2.96 9.86 "
              "L9.65 9.56 Z"},
    SymbolRow{"lock.fill", "M8.5 10.5 V8 A3.5 3.5 0 0 1 15.5 8 V10.5", LOCK_BODY},
    SymbolRow{"lock.shield.fill", "",
              SHIELD " M9.3 11.5 H14.7 V16 H9.3 Z M10.2 11.5 V10 A1.8 1.8 0 0 1 13.8 10 V11.5 H12.9 V10 "
                     "A0.9 0.9 0 0 0 11.1 10 V11.5 Z"},
    SymbolRow{"app.fill", "", "M7 4 H17 A3 3 0 0 1 20 7 V17 A3 3 0 0 1 17 20 H7 A3 3 0 0 1 4 17 V7 A3 3 0 0 1 7 4 Z"},
    SymbolRow{"app.dashed",
              "M3.5 8 V7 A3.5 3.5 0 0 1 7 3.5 H8 M10.5 3.5 H13.5 M16 3.5 H17 A3.5 3.5 0 0 1 20.5 7 V8 M20.5 10.5 V13.5 "
              "M20.5 16 V17 A3.5 3.5 0 0 1 17 20.5 H16 M13.5 20.5 H10.5 M8 20.5 H7 A3.5 3.5 0 0 1 3.5 17 V16 "
              "M3.5 13.5 V10.5",
              ""},
    SymbolRow{"app.badge.checkmark",
              "M13 6 H7 A3 3 0 0 0 4 9 V17 A3 3 0 0 0 7 20 H15 A3 3 0 0 0 18 17 V11 "
              "M15 5.5 A3.5 3.5 0 1 0 22 5.5 A3.5 3.5 0 1 0 15 5.5 Z M17 5.6 L18.1 6.7 L20 4.6",
              ""},
    SymbolRow{"app.badge.fill", "",
              "M7 6 H13.52 A5 5 0 0 0 18 10.47 V17 A3 3 0 0 1 15 20 H7 A3 3 0 0 1 4 17 V9 A3 3 0 0 1 7 6 Z "
              "M15.5 5.5 A3 3 0 1 0 21.5 5.5 A3 3 0 1 0 15.5 5.5 Z"},
    SymbolRow{
        "archivebox.fill", "",
        "M4 4.5 H20 A0.5 0.5 0 0 1 20.5 5 V8.5 A0.5 0.5 0 0 1 20 9 H4 A0.5 0.5 0 0 1 3.5 8.5 V5 A0.5 0.5 0 0 1 4 4.5 Z "
        "M5 10.5 H19 V18.5 A1.5 1.5 0 0 1 17.5 20 H6.5 A1.5 1.5 0 0 1 5 18.5 Z M9.5 13 H14.5 V14.6 H9.5 Z"},
    SymbolRow{"battery.75percent",
              "M3.5 8.5 A1.5 1.5 0 0 1 5 7 H17.5 A1.5 1.5 0 0 1 19 8.5 V15.5 A1.5 1.5 0 0 1 17.5 17 H5 "
              "A1.5 1.5 0 0 1 3.5 15.5 Z M21 10.5 V13.5",
              "M5.5 9 H14.1 V15 H5.5 Z"},
    SymbolRow{"character.bubble",
              "M12 3.5 C17 3.5 20.5 6.6 20.5 10.5 C20.5 14.4 17 17.5 12 17.5 C11 17.5 10.1 17.4 9.3 17.1 L5 19.5 "
              "L6 15.4 C4.4 14.1 3.5 12.4 3.5 10.5 C3.5 6.6 7 3.5 12 3.5 Z M9 13.5 L12 6.8 L15 13.5 M10.1 11.2 H13.9",
              ""},
    SymbolRow{
        "cube.box.fill", "",
        "M12 3.3 L19.3 7.2 L12 11.1 L4.7 7.2 Z M4 8.4 L11.3 12.3 V20.6 L4 16.7 Z M20 8.4 V16.7 L12.7 20.6 V12.3 Z"},
    SymbolRow{"shippingbox.fill", "",
              "M4 8 L6 4 H18 L20 8 V19 A1.5 1.5 0 0 1 18.5 20.5 H5.5 A1.5 1.5 0 0 1 4 19 Z M5 8.2 H19 V9.4 H5 Z "
              "M11 4.5 H13 V8.2 H11 Z"},
    SymbolRow{"doc.fill", "", DOC_FILL},
    SymbolRow{"accessibility",
              CIRCLE " M7.5 9.6 L12 10.6 L16.5 9.6 M12 10.6 V13.8 M12 13.8 L9.9 17.8 M12 13.8 L14.1 17.8",
              "M10.8 7.2 A1.2 1.2 0 1 0 13.2 7.2 A1.2 1.2 0 1 0 10.8 7.2 Z"},
    SymbolRow{"desktopcomputer",
              "M4 4.5 H20 A1.5 1.5 0 0 1 21.5 6 V15 A1.5 1.5 0 0 1 20 16.5 H4 A1.5 1.5 0 0 1 2.5 15 V6 "
              "A1.5 1.5 0 0 1 4 4.5 Z M2.5 13.5 H21.5 M10 16.5 L9.5 20 M14 16.5 L14.5 20 M8 20 H16",
              ""},
    SymbolRow{"envelope",
              "M4.5 5.5 H19.5 A1.5 1.5 0 0 1 21 7 V17 A1.5 1.5 0 0 1 19.5 18.5 H4.5 A1.5 1.5 0 0 1 3 17 V7 "
              "A1.5 1.5 0 0 1 4.5 5.5 Z M3.5 6.5 L12 13 L20.5 6.5",
              ""},
    SymbolRow{"ladybug",
              "M6 13 A6 6.5 0 1 0 18 13 A6 6.5 0 1 0 6 13 Z M12 6.5 V19.5 M8.5 7.5 A3.5 3 0 0 1 15.5 7.5 "
              "M10 5 L8.5 3 M14 5 L15.5 3 M6.2 11 L3.5 9.5 M17.8 11 L20.5 9.5 M6.3 15.5 L3.5 17 M17.7 15.5 L20.5 17",
              "M8.5 11.5 A1 1 0 1 0 10.5 11.5 A1 1 0 1 0 8.5 11.5 Z M13.5 11.5 A1 1 0 1 0 15.5 11.5 A1 1 0 1 0 13.5 "
              "11.5 Z M8.8 15.5 A1 1 0 1 0 10.8 15.5 A1 1 0 1 0 8.8 15.5 Z M13.2 15.5 A1 1 0 1 0 15.2 15.5 A1 1 0 1 0 "
              "13.2 15.5 Z"},
    SymbolRow{"network",
              CIRCLE " M12 3 C8.6 6.5 8.6 17.5 12 21 M12 3 C15.4 6.5 15.4 17.5 12 21 M3 12 H21 "
                     "M5 7.5 C9.5 9 14.5 9 19 7.5 M5 16.5 C9.5 15 14.5 15 19 16.5",
              ""},
    SymbolRow{"doc.text",
              "M7 3.5 H14 L18 7.5 V20.5 H7 Z M14 3.5 V7.5 H18 M9.5 11.5 H15.5 M9.5 14.5 H15.5 M9.5 17.5 H13", ""},
    SymbolRow{"doc.text.fill", "", DOC_FILL " M9 11 H15 V12.4 H9 Z M9 14 H15 V15.4 H9 Z M9 17 H13 V18.4 H9 Z"},
    SymbolRow{"doc.text.magnifyingglass",
              "M12 20.5 H6.5 V3.5 H13.5 L17.5 7.5 V11 M13.5 3.5 V7.5 H17.5 M9 10.5 H14 M9 13.5 H11.5 "
              "M13.2 16 A2.8 2.8 0 1 0 18.8 16 A2.8 2.8 0 1 0 13.2 16 Z M18 18 L20.5 20.5",
              ""},
    SymbolRow{"folder.fill", "",
              "M3.5 7 A1.5 1.5 0 0 1 5 5.5 H9.5 L11.5 7.5 H19 A1.5 1.5 0 0 1 20.5 9 V17.5 A1.5 1.5 0 0 1 19 19 H5 "
              "A1.5 1.5 0 0 1 3.5 17.5 Z"},
    SymbolRow{"externaldrive.badge.timemachine",
              "M3 14 L5.2 8 H12 M3 14 V18 A1 1 0 0 0 4 19 H12 M3 14 H12 M6 16.5 H6.1 "
              "M13.5 12.3 A4.5 4.5 0 1 1 13.1 15.5 M13.3 10.3 V12.5 H15.5 M17.5 12 V14.5 L19 15.5",
              ""},
    SymbolRow{"internaldrive.fill", "",
              "M3 9 A2 2 0 0 1 5 7 H19 A2 2 0 0 1 21 9 V15 A2 2 0 0 1 19 17 H5 A2 2 0 0 1 3 15 Z "
              "M16 12 A1 1 0 1 0 18 12 A1 1 0 1 0 16 12 Z M6 11.3 H12 V12.7 H6 Z"},
    SymbolRow{"server.rack",
              "M5 3.5 H19 A1.5 1.5 0 0 1 20.5 5 V19 A1.5 1.5 0 0 1 19 20.5 H5 A1.5 1.5 0 0 1 3.5 19 V5 "
              "A1.5 1.5 0 0 1 5 3.5 Z M3.5 9.2 H20.5 M3.5 14.8 H20.5 M7 6.35 V6.45 M7 12 V12.1 M7 17.65 V17.75 "
              "M11 6.4 H16.5 M11 12 H16.5 M11 17.7 H16.5",
              ""},
    SymbolRow{
        "gearshape.fill", "",
        "M20.82 10.21 L20.82 13.79 L18.53 14.24 L18.2 15.03 L19.5 16.97 L16.97 19.5 L15.03 18.2 L14.24 18.53 L13.79 "
        "20.82 L10.21 20.82 L9.76 18.53 L8.97 18.2 L7.03 19.5 L4.5 16.97 L5.8 15.03 L5.47 14.24 L3.18 13.79 L3.18 "
        "10.21 L5.47 9.76 L5.8 8.97 L4.5 7.03 L7.03 4.5 L8.97 5.8 L9.76 5.47 L10.21 3.18 L13.79 3.18 L14.24 5.47 "
        "L15.03 5.8 L16.97 4.5 L19.5 7.03 L18.2 8.97 L18.53 9.76 Z M9 12 A3 3 0 1 0 15 12 A3 3 0 1 0 9 12 Z"},
    SymbolRow{"gearshape.2",
              "M7.3 9.5 A2.2 2.2 0 1 0 11.7 9.5 A2.2 2.2 0 1 0 7.3 9.5 Z M9.5 3.5 V5.4 M9.5 13.6 V15.5 M3.5 9.5 H5.4 "
              "M13.6 9.5 H15.5 M5.3 5.3 L6.6 6.6 M12.4 12.4 L13.7 13.7 M5.3 13.7 L6.6 12.4 M12.4 6.6 L13.7 5.3 "
              "M15.6 17 A1.4 1.4 0 1 0 18.4 17 A1.4 1.4 0 1 0 15.6 17 Z M17 13 V14.3 M17 19.7 V21 M13 17 H14.3 "
              "M19.7 17 H21 M14.2 14.2 L15.1 15.1 M18.9 18.9 L19.8 19.8 M14.2 19.8 L15.1 18.9 M18.9 15.1 L19.8 14.2",
              ""},
    SymbolRow{"globe",
              "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 Z M12 3 C9.2 5.8 9.2 18.2 12 21 M12 3 C14.8 5.8 14.8 18.2 12 21 "
              "M3.5 9 H20.5 M3.5 15 H20.5",
              ""},
    SymbolRow{"hammer.fill", "",
              "M3.21 18.81 L12.11 9.91 L14.09 11.89 L5.19 20.79 Z M12.63 2.89 L21.11 11.37 L17.57 14.91 L9.09 6.43 Z"},
    SymbolRow{"hand.raised.fill", "",
              "M8 11 V5.5 A1.25 1.25 0 0 1 10.5 5.5 V10.5 V4 A1.25 1.25 0 0 1 13 4 V10.5 V5 A1.25 1.25 0 0 1 15.5 5 "
              "V11 V7.5 A1.25 1.25 0 0 1 18 7.5 V14.5 C18 18.5 15.5 21 12 21 C9.5 21 8 19.8 6.8 18 L4.3 14 "
              "A1.3 1.3 0 0 1 6.4 12.5 L8 14 Z"},
    SymbolRow{"iphone", PHONE " M10.5 5.5 H13.5 M11 18.2 H13", ""},
    SymbolRow{"iphone.gen3", PHONE " M10.5 5.5 H13.5", ""},
    SymbolRow{"iphone.slash", PHONE " M3.5 3.5 L20.5 20.5", ""},
    SymbolRow{"iphone.gen3.radiowaves.left.and.right", SMALL_PHONE " M11 7 H13 " RADIOWAVES, ""},
    SymbolRow{"iphone.radiowaves.left.and.right", SMALL_PHONE " M11 17 H13 " RADIOWAVES, ""},
    SymbolRow{"iphone.and.arrow.forward",
              "M6.5 3.5 H12.5 A1.5 1.5 0 0 1 14 5 V8.5 M14 15.5 V19 A1.5 1.5 0 0 1 12.5 20.5 H6.5 A1.5 1.5 0 0 1 5 19 "
              "V5 A1.5 1.5 0 0 1 6.5 3.5 M8.5 17.8 H10.5 M11 12 H21 M17.5 8.5 L21 12 L17.5 15.5",
              ""},
    SymbolRow{"mic.fill", "M6 11 A6 6 0 0 0 18 11 M12 17 V20.5 M9 20.5 H15",
              "M9 6 A3 3 0 0 1 15 6 V11.5 A3 3 0 0 1 9 11.5 Z"},
    SymbolRow{"video.fill", "",
              "M3 8 A2 2 0 0 1 5 6 H14 A2 2 0 0 1 16 8 V16 A2 2 0 0 1 14 18 H5 A2 2 0 0 1 3 16 Z M17 10.5 L21 8 V16 "
              "L17 13.5 Z"},
    SymbolRow{"mug.fill", "M16.5 9.5 H18 A2.5 2.5 0 0 1 18 14.5 H16.5",
              "M4.5 7 H16.5 V16 A3.5 3.5 0 0 1 13 19.5 H8 A3.5 3.5 0 0 1 4.5 16 Z"},
    SymbolRow{"person.2",
              PEOPLE_HEADS " M3.5 19.5 C3.5 15.5 6 13.5 9 13.5 C12 13.5 14.5 15.5 14.5 19.5 Z "
                           "M15 12.8 C18.2 12.6 20.5 14.6 20.5 18.5 H16.5",
              ""},
    SymbolRow{"person.2.fill", "",
              PEOPLE_HEADS " M3.5 19.5 C3.5 15.5 6 13.5 9 13.5 C12 13.5 14.5 15.5 14.5 19.5 Z "
                           "M15 12.8 C18.2 12.6 20.5 14.6 20.5 18.5 H15.8 C15.6 16.2 14.8 14.4 13.6 13.2 Z"},
    SymbolRow{"person.crop.circle.badge.xmark",
              "M3 11 A8 8 0 1 0 19 11 A8 8 0 1 0 3 11 Z M8.5 9 A2.5 2.5 0 1 0 13.5 9 A2.5 2.5 0 1 0 8.5 9 Z "
              "M5.6 16.9 C6.8 15 8.7 14 11 14 C13.3 14 15.2 15 16.4 16.9 M18 18 L22 22 M22 18 L18 22",
              ""},
    SymbolRow{"rectangle.inset.filled.and.person.filled",
              "M4 5 H15 A1.5 1.5 0 0 1 16.5 6.5 V13.5 A1.5 1.5 0 0 1 15 15 H4 A1.5 1.5 0 0 1 2.5 13.5 V6.5 "
              "A1.5 1.5 0 0 1 4 5 Z",
              "M4.5 7 H14.5 V13 H4.5 Z M17 13 A2 2 0 1 0 21 13 A2 2 0 1 0 17 13 Z "
              "M15.5 21 C15.5 18 17 16.5 19 16.5 C21 16.5 22.5 18 22.5 21 Z"},
    SymbolRow{"photo",
              "M5 5 H19 A2 2 0 0 1 21 7 V17 A2 2 0 0 1 19 19 H5 A2 2 0 0 1 3 17 V7 A2 2 0 0 1 5 5 Z "
              "M7 9.5 A1.5 1.5 0 1 0 10 9.5 A1.5 1.5 0 1 0 7 9.5 Z M3.5 17.5 L10 12 L13 15 L15.5 12.5 L20.5 17.5",
              ""},
    SymbolRow{"photo.fill", "",
              "M5 5 H19 A2 2 0 0 1 21 7 V17 A2 2 0 0 1 19 19 H5 A2 2 0 0 1 3 17 V7 A2 2 0 0 1 5 5 Z "
              "M7 9.5 A1.5 1.5 0 1 0 10 9.5 A1.5 1.5 0 1 0 7 9.5 Z M5 17 L10 12 L13 15 L15.5 12.5 L19 16 V17 Z"},
    SymbolRow{
        "photo.stack",
        "M7 3.5 H17 M5 6 H19 M5 8.5 H19 A1.5 1.5 0 0 1 20.5 10 V19 A1.5 1.5 0 0 1 19 20.5 H5 A1.5 1.5 0 0 1 3.5 19 "
        "V10 A1.5 1.5 0 0 1 5 8.5 Z M3.5 18 L8 13.5 L11.5 17 L14 14.5 L19.5 20",
        ""},
    SymbolRow{"pin", PIN " M12 14.5 V21", ""},
    SymbolRow{"pin.fill", "M12 14.5 V21", PIN},
    SymbolRow{"pin.slash", PIN " M12 14.5 V21 M3.5 3.5 L20.5 20.5", ""},
    SymbolRow{"sidebar.left", WIDE_RECT " M9.5 4.5 V19.5 M5.8 8 H7.5 M5.8 10.5 H7.5 M5.8 13 H7.5", ""},
    SymbolRow{
        "square.stack.3d.down.right",
        "M3.5 5 A1.5 1.5 0 0 1 5 3.5 H13.5 A1.5 1.5 0 0 1 15 5 V13.5 A1.5 1.5 0 0 1 13.5 15 H5 "
        "A1.5 1.5 0 0 1 3.5 13.5 Z M17.5 6.5 V16 A1.5 1.5 0 0 1 16 17.5 H6.5 M20.5 9.5 V19 A1.5 1.5 0 0 1 19 20.5 H9.5",
        ""},
    SymbolRow{"thermometer.medium", "M10 14.2 V5.5 A2 2 0 0 1 14 5.5 V14.2 A4 4 0 1 1 10 14.2 Z",
              "M11.2 10 H12.8 V15.6 A2.2 2.2 0 1 1 11.2 15.6 Z"},
    SymbolRow{"trash.fill", "",
              "M9.5 3.5 H14.5 V5 H19.5 V7 H4.5 V5 H9.5 Z M6 8.5 H18 L17 20.5 H7 Z M9.6 11 H10.8 V17.5 H9.6 Z "
              "M13.2 11 H14.4 V17.5 H13.2 Z"},
    SymbolRow{"waveform.path.ecg.rectangle", WIDE_RECT " M3.5 12 H8 L9.5 8.5 L12 15.5 L14 10 L15.2 12 H20.5", ""},
    // A four-pointed twinkle, and the same with a small companion.
    SymbolRow{"vivuvar", "",
              "M12 2 C12.6 8.5 15.5 11.4 22 12 C15.5 12.6 12.6 15.5 12 22 C11.4 15.5 8.5 12.6 2 12 C8.5 11.4 11.4 8.5 "
              "12 2 Z"},
    SymbolRow{
        "vivuvars", "",
        "M10 5 C10.5 10.2 12.8 12.5 18 13 C12.8 13.5 10.5 15.8 10 21 C9.5 15.8 7.2 13.5 2 13 C7.2 12.5 9.5 10.2 10 5 Z "
        "M18.5 2 C18.7 4.4 19.6 5.3 22 5.5 C19.6 5.7 18.7 6.6 18.5 9 C18.3 6.6 17.4 5.7 15 5.5 C17.4 5.3 18.3 4.4 18.5 "
        "2 Z"},
};

#undef SHIELD
#undef CIRCLE
#undef CHECK_CUT
#undef SEAL
#undef PHONE
#undef SMALL_PHONE
#undef RADIOWAVES
#undef DOC_FILL
#undef WIDE_RECT
#undef PIN
#undef PEOPLE_HEADS
#undef LOCK_BODY

} // namespace

// Looks the name up by scanning the rows in order, with no index or cache, so a name that is not
// there costs a comparison with every row. The scan stops at the first match: if two rows carry
// the same name, the earlier one is the one returned. Both outlines are copied into new strings on
// each call, so the result does not depend on the table and the caller may change it freely.
SymbolGlyph symbolGlyph(const QString& name)
{
    // By reference, so no row is copied. Table order matters here, because the first row that
    // matches ends the search.
    for (const SymbolRow& row : kSymbols) {
        // Wraps the literal without building a QString for each row. The comparison is exact and
        // heeds case: Globe does not find globe, and arrow.down does not find
        // arrow.down.circle.fill. An empty or null name matches nothing, because every row has a
        // name.
        if (name == QLatin1String(row.name))
            return {QString::fromLatin1(row.stroke), QString::fromLatin1(row.fill), true};
    }
    // Reached only when no row matched. The caller gets a default glyph, without the outlines and
    // the true that a match sets, and no error is raised or logged.
    return {};
}

// Gives the names in table order, one entry per row, neither sorted nor merged, so a name carried
// by two rows is listed twice. The list is built anew on each call and belongs to the caller.
// Every name in it is one that symbolGlyph finds, since both read the same rows.
QStringList knownSymbolNames()
{
    QStringList names;
    // Reads the same table as the lookup, so a symbol added there is listed without a second place
    // to keep up to date.
    for (const SymbolRow& row : kSymbols)
        names << QString::fromLatin1(row.name);
    return names;
}

} // namespace corvane
