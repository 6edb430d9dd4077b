/*
 * Turns a folder colour into three fixed shades and hands them to QML as colours. Nothing is
 * cached: each colour getter looks the shades up again from the stored name, so a single
 * colorChanged is enough to refresh all three.
 */
#include "tools/leftovers/view/LeftoverFolderGlyphShades.h"

#include "ui/LFFolderColor.h"

namespace corvane {

LeftoverFolderGlyphShadeValues leftoverFolderGlyphShades(LFFolderColor colour)
{
    switch (colour) {
    case LFFolderColor::orange:
        return {0xA9480B, 0xDA6516, 0xC2530B};
    case LFFolderColor::blue:
        return {0x1C47A0, 0x3470E4, 0x2459C8};
    case LFFolderColor::teal:
        return {0x08585A, 0x138C8A, 0x0D7474};
    case LFFolderColor::purple:
        return {0x5527A3, 0x8650DE, 0x6F3BC8};
    case LFFolderColor::coral:
        return {0x9C2F1C, 0xDE513A, 0xC2402B};
    case LFFolderColor::green:
        return {0x0F5A36, 0x1F9257, 0x167A47};
    case LFFolderColor::graphite:
        return {0x3A3A40, 0x6B6B72, 0x4A4A50};
    case LFFolderColor::amber:
        return {0x7A4A06, 0xF0B43A, 0xC9850F};
    case LFFolderColor::pink:
        return {0x7E1F6A, 0xC748A9, 0xA8328F};
    }
    // Reached only by a value that matches no case above. The call goes one level deep because
    // orange has its own returning case; without that case it would never end.
    return leftoverFolderGlyphShades(LFFolderColor::orange);
}

LeftoverFolderGlyphShades::LeftoverFolderGlyphShades(QObject* parent)
    : QObject(parent)
{
}

void LeftoverFolderGlyphShades::setColor(const QString& color)
{
    if (color == color_)
        return;
    color_ = color;
    Q_EMIT colorChanged();
}

LeftoverFolderGlyphShadeValues LeftoverFolderGlyphShades::values() const
{
    // Only the lookup falls back to orange: an unknown name stays in color_, and color() still
    // returns it.
    return leftoverFolderGlyphShades(folderColorFromString(color_).value_or(LFFolderColor::orange));
}

QColor LeftoverFolderGlyphShades::deep() const
{
    return QColor::fromRgb(values().deep);
}

QColor LeftoverFolderGlyphShades::frontTop() const
{
    return QColor::fromRgb(values().frontTop);
}

QColor LeftoverFolderGlyphShades::frontBottom() const
{
    return QColor::fromRgb(values().frontBottom);
}

} // namespace corvane
