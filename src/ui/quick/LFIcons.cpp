#include "ui/quick/LFIcons.h"

#include "platform/foundation/Logging.h"
#include "ui/FileKindLook.h"
#include "ui/LFFolderKind.h"
#include "ui/SymbolTable.h"

#include <QMutex>
#include <QSet>

namespace corvane {
namespace {

CORVANE_LOGGING_CATEGORY(lcSymbols, "Symbols")

// Whether this is the first time the name is missed; a view drawn every frame logs it once.
bool firstMiss(const QString& name)
{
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
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

LFFolderKind kindNamed(const QString& name)
{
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
    const FileIconLayout layout = corvane::fileIconLayout(fileExtension, width, height);
    return {
        {QStringLiteral("drawable"), layout.drawable},
        {QStringLiteral("large"), layout.large},
        {QStringLiteral("glyphLineWidth"), layout.glyphLineWidth},
        {QStringLiteral("tagText"), layout.tagText},
        {QStringLiteral("tagFontSize"), layout.tagFontSize},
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
    if (!glyph.known && !name.isEmpty() && firstMiss(name))
        qCWarning(lcSymbols) << "No symbol named" << name << "- drawing nothing in its place";
    return {
        {QStringLiteral("strokePath"), glyph.strokePath},
        {QStringLiteral("fillPath"), glyph.fillPath},
        {QStringLiteral("known"), glyph.known},
    };
}

} // namespace corvane
