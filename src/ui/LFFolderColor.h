#pragma once

#include "ui/ColorMath.h"

#include <QString>

#include <optional>
#include <span>

namespace corvane {

class DynamicColor;

// The folder colours of the illustrations, icons and tool pages.
enum class LFFolderColor { orange, blue, teal, purple, coral, green, graphite, amber, pink };

std::span<const LFFolderColor> allFolderColors();
QString toString(LFFolderColor colour);
std::optional<LFFolderColor> folderColorFromString(const QString& text);

// The folder's colour and its deeper companion, as dynamic colours.
DynamicColor folderColor(LFFolderColor colour);
DynamicColor folderDeepColor(LFFolderColor colour);
// The hue the folder's colours are built from, as one sRGB value (orange 0xC2530B).
Rgb folderBaseColor(LFFolderColor colour);

} // namespace corvane
