/*
 * Answers QML's questions about icons by passing each call to shared lookup functions and
 * repacking the result as strings, colours, lists or maps that script can read. File calls turn an
 * extension into a kind first and then ask for that kind's tint or glyph. Folder calls work in two
 * steps: folderKind gives a name, and folderPalette and folderGlyph turn that name back into a
 * kind. The page and fold outlines are built here as SVG text. The one thing remembered between
 * calls is the set of symbol names already logged as missing.
 */
#include "ui/quick/LFIcons.h"

#include "platform/foundation/Logging.h"
#include "ui/FileKindLook.h"
#include "ui/LFFolderKind.h"
#include "ui/SymbolTable.h"

#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QString>

namespace corvane {
namespace {

CORVANE_LOGGING_CATEGORY(lcSymbols, "Symbols")

// As a script writes a number into a string: the shortest form that reads back the same.
QString pathNumber(qreal value)
{
    // QString::number ignores the user's locale, so the decimal mark is a point, as SVG path data
    // needs.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The page's outline, its top right corner folded, and the fold's flap, as SVG paths over a page
// of width by height: worked out once per icon, not in script.
QString filePagePath(qreal width, qreal height)
{
    // A page 100 by 130 has a corner of 14 and a fold of 30: the top edge runs from 14 to 70, the
    // cut goes down to (100, 30), and the other three corners are rounded by curves that start 14
    // from the corner.
    const qreal corner = 0.14 * width;
    const qreal fold = 0.3 * width;
    return QStringLiteral("M %1 0 L %2 0 L %3 %4 L %3 %5 Q %3 %6 %7 %6 L %1 %6 Q 0 %6 0 %5 L 0 %1 Q 0 0 %1 0 Z")
        .arg(pathNumber(corner), pathNumber(width - fold), pathNumber(width), pathNumber(fold),
             pathNumber(height - corner), pathNumber(height), pathNumber(width - corner));
}

QString fileFoldPath(qreal width)
{
    // Must be the same share of the width as in filePagePath, or the flap leaves the cut edge. At
    // width 100 it runs from (70, 0) down to 22.5, curves to (77.5, 30), goes on to (100, 30) and
    // closes along the cut.
    const qreal fold = 0.3 * width;
    return QStringLiteral("M %1 0 L %1 %2 Q %1 %3 %4 %3 L %5 %3 Z")
        .arg(pathNumber(width - fold), pathNumber(0.75 * fold), pathNumber(fold), pathNumber(width - 0.75 * fold),
             pathNumber(width));
}

// Whether this is the first time the name is missed; a view drawn every frame logs it once.
bool firstMiss(const QString& name)
{
    // The set is shared by the whole process and guarded by the lock; it grows by one entry for
    // each distinct missing name.
    static QMutex mutex;
    static QSet<QString> missed;
    const QMutexLocker lock(&mutex);
    if (missed.contains(name))
        return false;
    missed.insert(name);
    return true;
}

QColor colourOf(Rgb rgb)
{
    // Fills the top byte, so 0x336699 becomes the opaque 0xFF336699.
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

LFFolderKind kindNamed(const QString& name)
{
    // The reverse of toString, found by comparing names; a name that matches no kind falls through
    // to plain.
    for (LFFolderKind kind : allFolderKinds()) {
        if (toString(kind) == name)
            return kind;
    }
    return LFFolderKind::plain;
}

} // namespace

LFIcons::LFIcons(QObject* parent)
    : QObject(parent)
{
}

QString LFIcons::fileKind(const QString& fileExtension) const
{
    return toString(fileKindForExtension(fileExtension));
}

QColor LFIcons::fileTint(const QString& fileExtension) const
{
    return colourOf(fileKindTint(fileKindForExtension(fileExtension)));
}

QString LFIcons::fileGlyph(const QString& fileExtension) const
{
    return fileKindGlyphPath(fileKindForExtension(fileExtension));
}

QVariantMap LFIcons::fileIconLayout(const QString& fileExtension, qreal width, qreal height) const
{
    // The namespace is spelled out because the method of the same name would otherwise hide the
    // free function.
    const FileIconLayout layout = corvane::fileIconLayout(fileExtension, width, height);
    return {
        {QStringLiteral("drawable"), layout.drawable},
        {QStringLiteral("large"), layout.large},
        {QStringLiteral("glyphLineWidth"), layout.glyphLineWidth},
        {QStringLiteral("tagText"), layout.tagText},
        {QStringLiteral("tagFontSize"), layout.tagFontSize},
        {QStringLiteral("pagePath"), filePagePath(width, height)},
        {QStringLiteral("foldPath"), fileFoldPath(width)},
    };
}

QString LFIcons::folderKind(const QString& folderName, const QString& path) const
{
    return toString(folderKindFor(folderName, path));
}

QVariantList LFIcons::folderPalette(const QString& kind) const
{
    const LFFolderPalette palette = folderKindPalette(kindNamed(kind));
    return {colourOf(palette.back), colourOf(palette.frontTop), colourOf(palette.frontBottom),
            QColor::fromRgbF(0, 0, 0, 0.32f)};
}

QString LFIcons::folderGlyph(const QString& kind) const
{
    return folderKindGlyphPath(kindNamed(kind));
}

QVariantMap LFIcons::folderIconLayout(qreal width, qreal height) const
{
    const FolderIconLayout layout = corvane::folderIconLayout(width, height);
    return {
        {QStringLiteral("drawable"), layout.drawable},
        {QStringLiteral("small"), layout.small},
        {QStringLiteral("glyphLineWidth"), layout.glyphLineWidth},
        {QStringLiteral("glyphHighlightOpacity"), layout.glyphHighlightOpacity},
    };
}

QVariantMap LFIcons::symbol(const QString& name) const
{
    const SymbolGlyph glyph = symbolGlyph(name);
    // firstMiss comes last because it records the name: an empty or known name must not reach it.
    if (!glyph.known && !name.isEmpty() && firstMiss(name))
        qCWarning(lcSymbols) << "No symbol named" << name << "- drawing nothing in its place";
    return {
        {QStringLiteral("strokePath"), glyph.strokePath},
        {QStringLiteral("fillPath"), glyph.fillPath},
        {QStringLiteral("known"), glyph.known},
    };
}

} // namespace corvane
