/*
 * Turns a file kind into a tint and a stroked line glyph through one constant table, and works out
 * the measures of a file icon from its size. The kind's number is the row's index, so a lookup
 * needs no search, and a compile-time check holds the rows to that order. Glyphs are built as path
 * text on each call and nothing is cached. The icon layout depends on the extension and size
 * alone, not on the kind.
 */
#include "ui/FileKindLook.h"

#include "ui/GlyphPath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane {
namespace {

// Kinds may share a symbol: document and text both draw `lines` and differ by tint alone.
enum class FileSymbol { pdf, lines, grid, chart, photo, play, wave, zip, disk, code, braces, pen, font, question };

struct KindLook {
    LFFileKind kind;
    FileSymbol symbol;
    Rgb tint;
};

// One row per kind, in the kinds' order.
constexpr std::array<KindLook, 15> kLooks = {{
    {LFFileKind::pdf, FileSymbol::pdf, 0xC2402B},
    {LFFileKind::document, FileSymbol::lines, 0x2459C8},
    {LFFileKind::spreadsheet, FileSymbol::grid, 0x167A47},
    {LFFileKind::slides, FileSymbol::chart, 0xC2530B},
    {LFFileKind::text, FileSymbol::lines, 0x6F7D92},
    {LFFileKind::image, FileSymbol::photo, 0xD9620A},
    {LFFileKind::video, FileSymbol::play, 0xC2402B},
    {LFFileKind::audio, FileSymbol::wave, 0xC8406F},
    {LFFileKind::archive, FileSymbol::zip, 0xB9801A},
    {LFFileKind::diskImage, FileSymbol::disk, 0x4A4A50},
    {LFFileKind::code, FileSymbol::code, 0x4E4EC8},
    {LFFileKind::data, FileSymbol::braces, 0x0D7474},
    {LFFileKind::design, FileSymbol::pen, 0x6F3BC8},
    {LFFileKind::font, FileSymbol::font, 0x2F8CC8},
    {LFFileKind::unknown, FileSymbol::question, 0x6F7D92},
}};

// A row out of place would silently give a kind another kind's look, so the build stops instead. A
// new kind needs a row at its own position and a larger array size.
static_assert(
    [] {
        for (size_t index = 0; index < kLooks.size(); ++index) {
            if (kLooks[index].kind != LFFileKind(index))
                return false;
        }
        return true;
    }(),
    "one look per kind, in the kinds' order");

QString glyph(FileSymbol symbol)
{
    GlyphPath p;
    switch (symbol) {
    case FileSymbol::pdf:
        // Curves name their end point first, then the control point: this one runs from (7, 16.5)
        // to (12, 7.5), bending at (10.5, 14).
        p.moveTo(7, 16.5).quadTo(12, 7.5, 10.5, 14).quadTo(17, 16.5, 13.5, 14).line(8.5, 13.5, 15.5, 13.5);
        break;
    case FileSymbol::lines:
        p.line(7, 8, 17, 8).line(7, 12, 17, 12).line(7, 16, 13, 16);
        break;
    case FileSymbol::grid:
        p.roundedRect(5, 6, 14, 12).line(5, 10, 19, 10).line(5, 14, 19, 14).line(10, 6, 10, 18);
        break;
    case FileSymbol::chart:
        // Four bars share a foot at y = 18. Since y grows downward, a smaller second y is a taller
        // bar: the heights are 5, 10, 4 and 12.
        p.line(6, 18, 6, 13).line(10, 18, 10, 8).line(14, 18, 14, 14).line(18, 18, 18, 6);
        break;
    case FileSymbol::photo:
        p.roundedRect(4, 6, 16, 12).polyline({{4, 15}, {8.2, 10.8}, {12.5, 15}, {15.5, 12}, {20, 16.5}});
        break;
    case FileSymbol::play:
        // The first point is repeated at the end so that the stroke closes the triangle.
        p.polyline({{9, 7}, {17, 12}, {9, 17}, {9, 7}});
        break;
    case FileSymbol::wave:
        p.line(4, 12, 5, 12)
            .line(7, 8.5, 7, 15.5)
            .line(10, 5.5, 10, 18.5)
            .line(13, 9, 13, 15)
            .line(16, 6.5, 16, 17.5)
            .line(19, 10.5, 19, 13.5);
        break;
    case FileSymbol::zip:
        p.line(12, 3, 12, 5).line(12, 7, 12, 9).line(12, 11, 12, 13).roundedRect(10, 15, 4, 4);
        break;
    case FileSymbol::disk:
        p.ellipse(3.5, 3.5, 17, 17).ellipse(10, 10, 4, 4);
        break;
    case FileSymbol::code:
        p.polyline({{9, 7.5}, {4.5, 12}, {9, 16.5}}).polyline({{15, 7.5}, {19.5, 12}, {15, 16.5}});
        break;
    case FileSymbol::braces:
        p.moveTo(9.5, 5)
            .quadTo(7.3, 8.5, 7.3, 5)
            .quadTo(4.5, 12, 7.3, 12)
            .quadTo(7.3, 15.5, 7.3, 12)
            .quadTo(9.5, 19, 7.3, 19);
        // The left brace mirrored about x = 12: each x becomes 24 - x, such as 7.3 to 16.7. A
        // change to one brace needs the same change here.
        p.moveTo(14.5, 5)
            .quadTo(16.7, 8.5, 16.7, 5)
            .quadTo(19.5, 12, 16.7, 12)
            .quadTo(16.7, 15.5, 16.7, 12)
            .quadTo(14.5, 19, 16.7, 19);
        break;
    case FileSymbol::pen:
        p.polyline({{12, 3.5}, {18.5, 10.5}, {12, 20.5}, {5.5, 10.5}, {12, 3.5}}).line(12, 3.5, 12, 11.5);
        break;
    case FileSymbol::font:
        p.polyline({{6, 19}, {12, 5}, {18, 19}}).line(8.4, 14, 15.6, 14);
        break;
    case FileSymbol::question:
        // The last segment is almost a point; the round cap turns it into a dot.
        p.moveTo(9.5, 9.5).cubicTo(13, 11.8, 9.5, 6.5, 14.5, 6.5).quadTo(12, 14, 12, 12.4).line(12, 17.5, 12, 17.6);
        break;
    }
    return p.svg();
}

const KindLook& look(LFFileKind kind)
{
    // The index is not range-checked, so the kind must be one of the declared values.
    return kLooks[size_t(kind)];
}

} // namespace

Rgb fileKindTint(LFFileKind kind)
{
    return look(kind).tint;
}

QString fileKindGlyphPath(LFFileKind kind)
{
    return glyph(look(kind).symbol);
}

FileIconLayout fileIconLayout(const QString& fileExtension, double width, double height)
{
    FileIconLayout layout;
    // Height counts only in this test; every measure below derives from the width.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 1 || height <= 1)
        return layout;
    layout.drawable = true;
    layout.large = width >= 40;
    // Small icons get a relatively thicker line: a width of 39 gives 3.51, a width of 40 gives
    // 1.8. The floor of 1.3 takes over below a width of about 14.4.
    layout.glyphLineWidth = std::max(width * (layout.large ? 0.045 : 0.09), 1.3);
    if (layout.large && !fileExtension.isEmpty()) {
        // Upper-cased before it is cut: a letter that upper-cases to two counts as two.
        layout.tagText = fileExtension.toUpper().left(5);
        // The floor holds up to a width of 43.75: at 40 the share would be 6.4, so 7 is used; at
        // 100 it is 16.
        layout.tagFontSize = std::max(width * 0.16, 7.0);
    }
    return layout;
}

} // namespace corvane
