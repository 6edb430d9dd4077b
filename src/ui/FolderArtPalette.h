#pragma once

#include "ui/LFFolderColor.h"

#include <QColor>

namespace corvane {

struct ColorLook;

// The three colours of a folder colour as the folder drawings use them: deep (back panel
// and tab), bright (top of the front, glow) and mid (bottom of the front).
struct FolderArtHexes {
    Rgb deep = 0;
    Rgb bright = 0;
    Rgb mid = 0;
};
FolderArtHexes folderArtHexes(LFFolderColor colour);

// A living folder's back and front gradient. In the light look the colour's own values
// (desk-tinted); in the dark every colour shows the same greys, leaned toward the desk.
struct LivingFolderPalette {
    QColor back;
    QColor top;
    QColor bottom;
};
LivingFolderPalette livingFolderPalette(LFFolderColor colour, const ColorLook& look);

// The flat folder view's colours: each value desk-tinted in both looks.
struct FolderViewColors {
    QColor deep;
    QColor bright;
    QColor mid;
};
FolderViewColors folderViewColors(LFFolderColor colour, const ColorLook& look);

} // namespace corvane
