#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The icon vocabulary for QML: file and folder kinds with their colours, glyphs and
// layouts, and the table from system symbol names to our own glyphs. Pure functions of
// their arguments, so bindings that call them follow their inputs.
class LFIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LFIcons(QObject* parent = nullptr);

    Q_INVOKABLE QString fileKind(const QString& fileExtension) const;
    Q_INVOKABLE QColor fileTint(const QString& fileExtension) const;
    Q_INVOKABLE QString fileGlyph(const QString& fileExtension) const;
    // {drawable, large, glyphLineWidth, tagText, tagFontSize, pagePath, foldPath}: the paths are
    // the page's outline and its fold's flap, in SVG, for a page of width by height.
    Q_INVOKABLE QVariantMap fileIconLayout(const QString& fileExtension, qreal width, qreal height) const;

    Q_INVOKABLE QString folderKind(const QString& folderName, const QString& path) const;
    // [back, front top, front bottom, glyph ink] of a kind named by folderKind.
    Q_INVOKABLE QVariantList folderPalette(const QString& kind) const;
    Q_INVOKABLE QString folderGlyph(const QString& kind) const;
    // {drawable, small, glyphLineWidth, glyphHighlightOpacity}
    Q_INVOKABLE QVariantMap folderIconLayout(qreal width, qreal height) const;

    // {strokePath, fillPath, known} on the 24-unit grid. An unknown name draws nothing and is
    // logged, once per name.
    Q_INVOKABLE QVariantMap symbol(const QString& name) const;
};

} // namespace corvane
