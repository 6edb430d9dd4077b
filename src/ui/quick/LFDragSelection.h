#pragma once

#include "ui/DragSelection.h"

#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// Drag selection for QML: tiles publish their frames, the marquee's reports come in, and
// every new selection goes out through apply. The selection itself stays the caller's.
class LFDragSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The caller's current selection, read when a drag begins.
    Q_PROPERTY(QStringList selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool hasMarquee READ hasMarquee NOTIFY marqueeChanged)
    Q_PROPERTY(QRectF marquee READ marquee NOTIFY marqueeChanged)
    Q_PROPERTY(bool unticks READ unticks NOTIFY marqueeChanged)

public:
    explicit LFDragSelection(QObject* parent = nullptr);

    QStringList selection() const { return selection_; }
    void setSelection(const QStringList& selection);
    bool hasMarquee() const { return engine_.marquee().has_value(); }
    QRectF marquee() const { return engine_.marquee().value_or(QRectF()); }
    bool unticks() const { return engine_.unticks(); }

    Q_INVOKABLE void publishTile(const QString& id, const QRectF& frame);
    Q_INVOKABLE void withdrawTile(const QString& id);
    // The grid's tiles are now exactly these, frames by identifier: for a grid that knows where
    // each tile lies without building them all.
    Q_INVOKABLE void replaceTiles(const QVariantMap& frames);
    void replaceTiles(DragSelection::Frames frames);
    Q_INVOKABLE void drag(const QRectF& rect, const QPointF& start, bool isOptionHeld);
    Q_INVOKABLE void end();

Q_SIGNALS:
    void selectionChanged();
    void marqueeChanged();
    // A new selection proposed by the band, sorted.
    void apply(const QStringList& selection);

private:
    DragSelection engine_;
    QStringList selection_;
};

} // namespace corvane
