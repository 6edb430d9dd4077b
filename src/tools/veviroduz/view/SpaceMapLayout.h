#pragma once

#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapSliceValue.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The Space Map drawings' arithmetic for QML: a folder's slices, the tiles' layout and the
// ring's arcs, hits and shares, from the items and slices as the views hold them. Pure
// functions of their arguments.
class SpaceMapLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SpaceMapLayout(QObject* parent = nullptr);

    Q_INVOKABLE QList<corvane::SpaceMapSliceValue> slices(const QList<corvane::SpaceMapItemValue>& items,
                                                          int limit) const;

    // The tiles of the slices in an area of this size, only those drawn: {slice, x, y, width,
    // height (the inset tile), compact, showsTitle, showsSize, titleFontSize, sizeFontSize,
    // padding, cornerRadius}.
    Q_INVOKABLE QVariantList tiles(const QList<corvane::SpaceMapSliceValue>& slices, qreal width, qreal height) const;
    // "tick", "handOffChip" or "".
    Q_INVOKABLE QString tileCorner(const corvane::SpaceMapSliceValue& slice, bool canSelect, bool canHandOff,
                                   bool selected, bool hovered, bool compact, qreal innerWidth,
                                   qreal innerHeight) const;

    // {shownTotal, arcs: [{start, end}]}, angles in degrees.
    Q_INVOKABLE QVariantMap ring(const QList<corvane::SpaceMapSliceValue>& slices) const;
    // The index of the slice under a point of the ring's square, -1 for none.
    Q_INVOKABLE int ringSliceAt(const QList<corvane::SpaceMapSliceValue>& slices, qreal x, qreal y, qreal side) const;
    Q_INVOKABLE QString ringShareText(const QList<corvane::SpaceMapSliceValue>& slices, double bytes) const;

    // A size as the drawings write it: the file style, zero as a number.
    Q_INVOKABLE QString drawingSizeText(double bytes) const;
};

} // namespace corvane
