#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The rules of the tool pages' start card, scanning page and progress bar for QML. Absent
// values come as undefined or null. Pure functions of their arguments, so bindings that
// call them follow their inputs.
class LFToolPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LFToolPage(QObject* parent = nullptr);

    // {accented, before, after}: accented is false when the headline shows whole.
    Q_INVOKABLE QVariantMap headline(const QString& headline, const QString& accentWord) const;
    Q_INVOKABLE qreal idleFolderDrop(qreal arrival, qreal departure) const;
    Q_INVOKABLE int scanningPapers(const QVariant& fraction) const;
    // In the default locale.
    Q_INVOKABLE QString scanningFolderValue(const QVariant& foundBytes, const QVariant& foundCount) const;
    // {compact, scale, columnWidth, gap, frameWidth, frameHeight, padding}
    Q_INVOKABLE QVariantMap idleLayout(qreal availableWidth) const;
    Q_INVOKABLE bool scanningStacked(qreal availableHeight, qreal stackedHeight, qreal sideBySideHeight) const;

    // {changes, reached, animation ("none", "linear" or "easeInOut"), duration (ms)}
    Q_INVOKABLE QVariantMap progressUpdate(const QVariant& reached, const QVariant& fraction, bool reduceMotion) const;
    Q_INVOKABLE QString progressAccessibilityValue(const QVariant& reached) const;
    // {x, width} in points.
    Q_INVOKABLE QVariantMap progressFill(const QVariant& reached, qreal barWidth, bool reduceMotion, bool slides) const;

    // A byte count in the file style with zero written as a number, as the done page's freed
    // line shows it while it counts up; a fraction is taken to the nearest byte.
    Q_INVOKABLE QString byteCount(double bytes) const;
    // A size as the pages write it beside a file or a group: the file style, zero as "Zero KB";
    // a fraction is taken to the nearest byte.
    Q_INVOKABLE QString sizeText(double bytes) const;
    // The large size figure: {number, unit, split}; the unit keeps its leading space.
    Q_INVOKABLE QVariantMap sizeFigure(double bytes) const;

    // The font.pointSize that sets text `size` points high, points being logical pixels
    // here as everywhere in these views; for the half-point sizes a pixelSize cannot hold.
    Q_INVOKABLE qreal pointSize(qreal size) const;

    // The width at most `widest` that wraps a headline into even lines, none a word alone
    // (balancedLineWidth).
    Q_INVOKABLE qreal balancedWidth(const QFont& font, const QString& text, qreal widest) const;
};

} // namespace corvane
