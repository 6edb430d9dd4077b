/*
 * Computes one colour from a chosen builder and its inputs, for the look of the theme attached to
 * this object. The setters announce both a new definition and a new value, while a change of the
 * theme's look announces the value alone. The colour is not cached, so value() resolves it on each
 * read.
 */
#include "ui/quick/LFColor.h"

#include "ui/DynamicColor.h"
#include "ui/LFFolderColor.h"
#include "ui/quick/LFTheme.h"

#include <QtQml/qqml.h>

namespace corvane {
namespace {

Rgb rgbOf(const QColor& colour)
{
    // Drops the alpha, so a half-transparent red becomes plain 0xFF0000.
    return Rgb(colour.rgb() & 0xFFFFFFu);
}

} // namespace

LFColor::LFColor(QObject* parent)
    : QObject(parent)
{
}

LFThemeAttached* LFColor::look() const
{
    // The attached theme is fetched on first use, and the connection is made just that once. If
    // none is obtained, the next call tries again.
    if (!look_) {
        look_ = qobject_cast<LFThemeAttached*>(qmlAttachedPropertiesObject<LFTheme>(this, true));
        if (look_)
            connect(look_, &LFThemeAttached::lookChanged, this, &LFColor::valueChanged);
    }
    return look_;
}

void LFColor::changed()
{
    Q_EMIT definitionChanged();
    Q_EMIT valueChanged();
}

void LFColor::setBuilder(Builder builder)
{
    if (builder_ != builder) {
        builder_ = builder;
        changed();
    }
}

void LFColor::setLight(const QColor& colour)
{
    if (light_ != colour) {
        light_ = colour;
        changed();
    }
}

void LFColor::setDark(const QColor& colour)
{
    if (dark_ != colour) {
        dark_ = colour;
        changed();
    }
}

void LFColor::setHue(const QColor& colour)
{
    if (hue_ != colour) {
        hue_ = colour;
        changed();
    }
}

void LFColor::setOpacity(qreal opacity)
{
    // The comparison is relative, so rounding noise in a binding does not count as a change.
    if (!qFuzzyCompare(opacity_, opacity)) {
        opacity_ = opacity;
        changed();
    }
}

void LFColor::setFolder(const QString& folder)
{
    if (folder_ != folder) {
        folder_ = folder;
        changed();
    }
}

QColor LFColor::value() const
{
    const LFThemeAttached* theme = look();
    if (theme == nullptr)
        return QColor(Qt::transparent);
    const ColorLook colourLook = theme->look();
    // Each builder reads only some inputs: opacity matters to TwinHex alone and hue to DeskCard
    // alone, and Twin is the one that keeps the alpha of light and dark.
    switch (builder_) {
    case TwinHex:
        return DynamicColor::twinHex(rgbOf(light_), rgbOf(dark_), opacity_).resolve(colourLook);
    case Twin:
        return DynamicColor::twin(light_, dark_).resolve(colourLook);
    case DeskTinted:
        return DynamicColor::deskTinted(rgbOf(light_)).resolve(colourLook);
    case DeskTintedStrong:
        return DynamicColor::deskTintedStrong(rgbOf(light_)).resolve(colourLook);
    case DeskCard:
        return DynamicColor::deskCard(rgbOf(light_), rgbOf(dark_), rgbOf(hue_)).resolve(colourLook);
    case Folder:
    case FolderDeep: {
        // A folder name that is not recognised draws nothing instead of falling back to some other
        // colour.
        const auto colour = folderColorFromString(folder_);
        if (!colour)
            return QColor(Qt::transparent);
        return (builder_ == Folder ? folderColor(*colour) : folderDeepColor(*colour)).resolve(colourLook);
    }
    }
    return {};
}

} // namespace corvane
