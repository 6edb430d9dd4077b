#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The geometry and colours of the folder drawings for QML: the living folder canvas's
// scale, the folder palettes and the flat folder view's papers. Pure functions of their
// arguments so bindings follow them.
class LFFolderArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LFFolderArt(QObject* parent = nullptr);

    // {k, x, y, width, height}: the scene's scale and frame in the offered space.
    Q_INVOKABLE QVariantMap canvasFit(qreal width, qreal height, qreal baseWidth, qreal baseHeight) const;

    // Colours resolved for the look given by dark and desk (pass LFTheme.dark and
    // LFTheme.desk, the look of the caller's window). An unknown colour name reads as orange.
    // [back, top, bottom] of a living folder.
    Q_INVOKABLE QVariantList livingPalette(const QString& colour, bool dark, const QString& desk) const;
    // [deep, bright, mid] of the flat folder view.
    Q_INVOKABLE QVariantList folderViewColors(const QString& colour, bool dark, const QString& desk) const;

    Q_INVOKABLE int drawnPapers(int papers) const;
    Q_INVOKABLE bool folderDrawable(qreal width, qreal height) const;
    // {x, y, width, height, rotation} of paper index.
    Q_INVOKABLE QVariantMap folderPaper(int index, qreal width, qreal height, qreal openness, qreal sink) const;
    Q_INVOKABLE qreal folderGlowOpacity(qreal openness, bool dark) const;
    Q_INVOKABLE qreal folderFrontTilt(qreal openness, bool reduceMotion) const;
};

} // namespace corvane
