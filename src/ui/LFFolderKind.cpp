/*
 * Sorts folders into kinds by name and gives a kind its colours and line glyph, and an icon its
 * drawing measures. One table holds the text, matching names and palette of each kind; the lookup
 * by name walks it, while the lookups by kind index it directly. Glyphs are built by chained
 * GlyphPath calls and returned as a string. The icon layout depends on size alone, not on the
 * kind.
 */
#include "ui/LFFolderKind.h"

#include "ui/GlyphPath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace corvane {
namespace {

struct FolderKindRow {
    LFFolderKind kind;
    const char* name;
    // Folder names that lead to this kind. They must be lower case, because the searched name is
    // lowered first.
    std::initializer_list<const char*> names;
    LFFolderPalette palette;
};

// Row order must match the enum's values, since row() uses the kind as the index.
const std::array<FolderKindRow, 14> kFolderKindRows = {{
    {LFFolderKind::users, "users", {"users", "home"}, {0x08585A, 0x169B98, 0x0D7474}},
    {LFFolderKind::applications, "applications", {"applications"}, {0x5527A3, 0x9160E6, 0x6F3BC8}},
    {LFFolderKind::system, "system", {"system"}, {0x3A3A40, 0x77777F, 0x4A4A50}},
    {LFFolderKind::library, "library", {"library"}, {0x8F5E10, 0xDDA43A, 0xB9801A}},
    {LFFolderKind::documents, "documents", {"documents"}, {0x1C47A0, 0x4580EA, 0x2459C8}},
    {LFFolderKind::downloads, "downloads", {"downloads"}, {0x0F5A36, 0x27A062, 0x167A47}},
    {LFFolderKind::desktop, "desktop", {"desktop"}, {0x1C6B9C, 0x5AB4E8, 0x2F8CC8}},
    {LFFolderKind::movies, "movies", {"movies", "videos"}, {0x9C2F1C, 0xE56450, 0xC2402B}},
    {LFFolderKind::music, "music", {"music"}, {0x9A2752, 0xE86C9B, 0xC8406F}},
    {LFFolderKind::pictures, "pictures", {"pictures", "photos"}, {0xA9480B, 0xE27628, 0xC2530B}},
    {LFFolderKind::developer, "developer", {"developer", "projects", "code"}, {0x34349A, 0x7A7AE6, 0x4E4EC8}},
    {LFFolderKind::iCloud, "iCloud", {"icloud drive", "mobile documents"}, {0x1C6B9C, 0x5AB4E8, 0x2F8CC8}},
    {LFFolderKind::unix,
     "unix",
     {"opt", "usr", "bin", "sbin", "private", "etc", "var", "tmp", "cores", "dev", "volumes"},
     {0x4E5A6B, 0x97A4B8, 0x6F7D92}},
    {LFFolderKind::plain, "plain", {}, {0x4E5A6B, 0x97A4B8, 0x6F7D92}},
}};

constexpr std::array kFolderKinds = {LFFolderKind::users,    LFFolderKind::applications, LFFolderKind::system,
                                     LFFolderKind::library,  LFFolderKind::documents,    LFFolderKind::downloads,
                                     LFFolderKind::desktop,  LFFolderKind::movies,       LFFolderKind::music,
                                     LFFolderKind::pictures, LFFolderKind::developer,    LFFolderKind::iCloud,
                                     LFFolderKind::unix,     LFFolderKind::plain};

const FolderKindRow& row(LFFolderKind kind)
{
    return kFolderKindRows[size_t(kind)];
}

} // namespace

std::span<const LFFolderKind> allFolderKinds()
{
    return kFolderKinds;
}

QString toString(LFFolderKind kind)
{
    return QString::fromLatin1(row(kind).name);
}

LFFolderKind folderKindFor(const QString& folderName, const QString& path)
{
    const QString name = folderName.toLower();
    for (const FolderKindRow& r : kFolderKindRows) {
        for (const char* candidate : r.names) {
            // The whole name must match: "Videos" gives movies, while "My Videos" stays plain.
            if (name != QLatin1String(candidate))
                continue;
            // A folder called usr deep inside a project is no system folder.
            if (r.kind == LFFolderKind::unix && path.toLower().contains(QLatin1Char('/')))
                return LFFolderKind::plain;
            return r.kind;
        }
    }
    // An empty name ends up here too, since no row lists an empty candidate.
    return LFFolderKind::plain;
}

LFFolderPalette folderKindPalette(LFFolderKind kind)
{
    return row(kind).palette;
}

QString folderKindGlyphPath(LFFolderKind kind)
{
    GlyphPath p;
    switch (kind) {
    case LFFolderKind::users:
        // cubicTo takes the end point first: the shoulders run from (5, 20) to (19, 20).
        p.ellipse(8.4, 4.3, 7.2, 7.2).moveTo(5, 20).cubicTo(19, 20, 5.6, 15.4, 18.4, 15.4);
        break;
    case LFFolderKind::applications:
        // Four squares of 5.5 with a gap of 3: the first ends at 10.5, the next starts at 13.5.
        p.roundedRect(5, 5, 5.5, 5.5)
            .roundedRect(13.5, 5, 5.5, 5.5)
            .roundedRect(5, 13.5, 5.5, 5.5)
            .roundedRect(13.5, 13.5, 5.5, 5.5);
        break;
    case LFFolderKind::system:
        // Eight spokes around a ring centred on (12, 12); straight and slanted ones start about
        // 5.9 from the centre, so they look even.
        p.ellipse(8.8, 8.8, 6.4, 6.4)
            .line(12, 3.5, 12, 6.1)
            .line(12, 17.9, 12, 20.5)
            .line(3.5, 12, 6.1, 12)
            .line(17.9, 12, 20.5, 12)
            .line(6, 6, 7.8, 7.8)
            .line(16.2, 16.2, 18, 18)
            .line(6, 18, 7.8, 16.2)
            .line(16.2, 7.8, 18, 6);
        break;
    case LFFolderKind::library:
        p.line(4, 19.5, 20, 19.5)
            .line(5.5, 9.5, 18.5, 9.5)
            .polyline({{4.5, 8.5}, {12, 4}, {19.5, 8.5}})
            .line(7.5, 9.5, 7.5, 17.5)
            .line(12, 9.5, 12, 17.5)
            .line(16.5, 9.5, 16.5, 17.5);
        break;
    case LFFolderKind::documents:
        // The first point is repeated at the end because polyline does not close the path; the
        // second polyline is the folded corner.
        p.polyline({{7, 3.5}, {14, 3.5}, {18, 7.5}, {18, 20.5}, {7, 20.5}, {7, 3.5}})
            .polyline({{14, 3.5}, {14, 7.5}, {18, 7.5}})
            .line(9.6, 12, 14.4, 12)
            .line(9.6, 15.5, 14.4, 15.5);
        break;
    case LFFolderKind::downloads:
        p.line(12, 4, 12, 14.5).polyline({{7.5, 10.5}, {12, 15}, {16.5, 10.5}}).line(5.5, 19.5, 18.5, 19.5);
        break;
    case LFFolderKind::desktop:
        p.roundedRect(3.5, 5, 17, 10.5).line(9, 19.5, 15, 19.5).line(12, 15.5, 12, 19.5);
        break;
    case LFFolderKind::movies:
        p.roundedRect(4, 6, 16, 12)
            .line(4, 10, 20, 10)
            .line(8.5, 6, 6.5, 10)
            .line(13.5, 6, 11.5, 10)
            .line(18.5, 6, 16.5, 10);
        break;
    case LFFolderKind::music:
        // Each note head is 5.2 wide and ends on its stem: 4.3 + 5.2 = 9.5 and 13.3 + 5.2 = 18.5.
        p.polyline({{9.5, 17.5}, {9.5, 6.5}, {18.5, 4.5}, {18.5, 15.5}})
            .ellipse(4.3, 14.9, 5.2, 5.2)
            .ellipse(13.3, 12.9, 5.2, 5.2);
        break;
    case LFFolderKind::pictures:
        p.roundedRect(4, 6, 16, 12)
            .polyline({{4, 15}, {8.2, 10.8}, {12.5, 15}, {15.5, 12}, {20, 16.5}})
            .ellipse(14.9, 8.9, 1.2, 1.2);
        break;
    case LFFolderKind::developer:
        p.polyline({{9, 7.5}, {4.5, 12}, {9, 16.5}}).polyline({{15, 7.5}, {19.5, 12}, {15, 16.5}});
        break;
    case LFFolderKind::iCloud:
        // Each curve starts where the one before ended, and the last ends on the starting point
        // (7.5, 18), which completes the outline without close().
        p.moveTo(7.5, 18)
            .lineTo(17, 18)
            .cubicTo(17.4, 10.4, 21.8, 18, 21.8, 10.4)
            .cubicTo(6.3, 11.9, 16, 5.6, 8, 5.6)
            .cubicTo(7.5, 18, 3.2, 12.4, 3.6, 18);
        break;
    case LFFolderKind::unix:
        p.polyline({{5, 7}, {10, 12}, {5, 17}}).line(12.5, 17, 19, 17);
        break;
    // Has no glyph, so the returned string is empty.
    case LFFolderKind::plain:
        break;
    }
    return p.svg();
}

FolderIconLayout folderIconLayout(double width, double height)
{
    FolderIconLayout layout;
    // NaN makes both size comparisons false, so they alone would let it through.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 1 || height <= 1)
        return layout;
    layout.drawable = true;
    layout.small = width < 60;
    // Small icons get a thicker line for their width: 48 gives 2.88, while 100 gives 3.5. The
    // floor of 1.2 matters below a width of 20, where 16 would give 0.96.
    layout.glyphLineWidth = std::max(width * (layout.small ? 0.06 : 0.035), 1.2);
    layout.glyphHighlightOpacity = layout.small ? 0.25 : 0.5;
    return layout;
}

} // namespace corvane
