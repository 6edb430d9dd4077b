/*
 * Gives QML the folder drawings' geometry and colours by forwarding to the layout and palette
 * functions and packing their structs into maps and lists. It keeps no state: dark and desk arrive
 * as arguments and are turned into a look on each call, so a binding that passes them is evaluated
 * again when they change.
 */
#include "ui/quick/LFFolderArt.h"

#include "ui/DynamicColor.h"
#include "ui/FolderArtPalette.h"
#include "ui/FolderViewLayout.h"
#include "ui/LFDesk.h"
#include "ui/LivingFolderCanvasFit.h"

namespace corvane {
namespace {

LFFolderColor folderColourNamed(const QString& name)
{
    return folderColorFromString(name).value_or(LFFolderColor::orange);
}

// An unknown desk name falls back to the plain desk, so a mistyped name still yields colours.
ColorLook lookOf(bool dark, const QString& desk)
{
    return ColorLook{dark, deskPalette(deskFromString(desk).value_or(LFDesk::plain))};
}

} // namespace

LFFolderArt::LFFolderArt(QObject* parent)
    : QObject(parent)
{
}

QVariantMap LFFolderArt::canvasFit(qreal width, qreal height, qreal baseWidth, qreal baseHeight) const
{
    const LivingFolderCanvasFit fit = fitLivingFolderScene({width, height}, {baseWidth, baseHeight});
    // QML reads these by key, so renaming one breaks its callers without a compile error.
    return {{QStringLiteral("k"), fit.k},
            {QStringLiteral("x"), fit.sceneFrame.x()},
            {QStringLiteral("y"), fit.sceneFrame.y()},
            {QStringLiteral("width"), fit.sceneFrame.width()},
            {QStringLiteral("height"), fit.sceneFrame.height()}};
}

QVariantList LFFolderArt::livingPalette(const QString& colour, bool dark, const QString& desk) const
{
    const LivingFolderPalette palette = livingFolderPalette(folderColourNamed(colour), lookOf(dark, desk));
    // Callers pick colours by position, so the order is part of the contract.
    return {palette.back, palette.top, palette.bottom};
}

QVariantList LFFolderArt::folderViewColors(const QString& colour, bool dark, const QString& desk) const
{
    // Qualified because the method of the same name hides the free function here.
    const FolderViewColors colours = corvane::folderViewColors(folderColourNamed(colour), lookOf(dark, desk));
    return {colours.deep, colours.bright, colours.mid};
}

int LFFolderArt::drawnPapers(int papers) const
{
    return FolderViewLayout::drawnPapers(papers);
}

bool LFFolderArt::folderDrawable(qreal width, qreal height) const
{
    return FolderViewLayout::drawable(width, height);
}

QVariantMap LFFolderArt::folderPaper(int index, qreal width, qreal height, qreal openness, qreal sink) const
{
    // The index and sizes go through unchecked; any limits are up to FolderViewLayout.
    const FolderViewLayout::Paper paper = FolderViewLayout::paper(index, width, height, openness, sink);
    return {{QStringLiteral("x"), paper.x},
            {QStringLiteral("y"), paper.y},
            {QStringLiteral("width"), paper.width},
            {QStringLiteral("height"), paper.height},
            {QStringLiteral("rotation"), paper.rotation}};
}

qreal LFFolderArt::folderGlowOpacity(qreal openness, bool dark) const
{
    return FolderViewLayout::glowOpacity(openness, dark);
}

qreal LFFolderArt::folderFrontTilt(qreal openness, bool reduceMotion) const
{
    return FolderViewLayout::frontTilt(openness, reduceMotion);
}

} // namespace corvane
