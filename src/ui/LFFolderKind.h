#pragma once

#include "ui/ColorMath.h"

#include <QString>

#include <span>

namespace corvane {

// What kind of folder a folder icon shows: the home, system and standard folders,
// developer folders, iCloud Drive, top-level Unix folders, and plain for the rest.
enum class LFFolderKind {
    users,
    applications,
    system,
    library,
    documents,
    downloads,
    desktop,
    movies,
    music,
    pictures,
    developer,
    iCloud,
    unix,
    plain,
};

std::span<const LFFolderKind> allFolderKinds();
QString toString(LFFolderKind kind);

// The kind from a folder's own name (matched whole, case-insensitively) and its path
// relative to the root being shown; Unix names only count for a top-level folder.
LFFolderKind folderKindFor(const QString& folderName, const QString& path);

// Fixed colours, the same in every look; the glyph ink is black at 32 %.
struct LFFolderPalette {
    Rgb back = 0;
    Rgb frontTop = 0;
    Rgb frontBottom = 0;
    bool operator==(const LFFolderPalette&) const = default;
};

LFFolderPalette folderKindPalette(LFFolderKind kind);

// The engraved glyph on the 24-unit grid, stroked; empty for plain.
QString folderKindGlyphPath(LFFolderKind kind);

// How a folder icon of the given drawing size is drawn.
struct FolderIconLayout {
    bool drawable = false;
    bool small = false; // below a width of 60 points
    double glyphLineWidth = 0;
    double glyphHighlightOpacity = 0;

    bool operator==(const FolderIconLayout&) const = default;
};

FolderIconLayout folderIconLayout(double width, double height);

} // namespace corvane
