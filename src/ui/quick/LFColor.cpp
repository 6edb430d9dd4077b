#include "ui/quick/LFColor.h"

#include "ui/DynamicColor.h"
#include "ui/LFFolderColor.h"
#include "ui/quick/LFTheme.h"

namespace corvane {
namespace {

Rgb rgbOf(const QColor& colour)
{
    return Rgb(colour.rgb() & 0xFFFFFFu);
}

} // namespace

LFColor::LFColor(QObject* parent)
    : QObject(parent)
    , theme_(LFTheme::sharedInstance())
{
    connect(theme_, &LFTheme::lookChanged, this, &LFColor::valueChanged);
}

void LFColor::changed()
{
    emit definitionChanged();
    emit valueChanged();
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
    if (!theme_)
        return QColor(Qt::transparent);
    switch (builder_) {
    case TwinHex:
        return theme_->resolve(DynamicColor::twinHex(rgbOf(light_), rgbOf(dark_), opacity_));
    case Twin:
        return theme_->resolve(DynamicColor::twin(light_, dark_));
    case DeskTinted:
        return theme_->resolve(DynamicColor::deskTinted(rgbOf(light_)));
    case DeskTintedStrong:
        return theme_->resolve(DynamicColor::deskTintedStrong(rgbOf(light_)));
    case DeskCard:
        return theme_->resolve(DynamicColor::deskCard(rgbOf(light_), rgbOf(dark_), rgbOf(hue_)));
    case Folder:
    case FolderDeep: {
        const auto colour = folderColorFromString(folder_);
        if (!colour)
            return QColor(Qt::transparent);
        return theme_->resolve(builder_ == Folder ? folderColor(*colour) : folderDeepColor(*colour));
    }
    }
    return {};
}

} // namespace corvane
