#pragma once

#include "ui/MarqueeTracker.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QMouseEvent;

namespace corvane {

// An invisible item laid behind a grid that follows the left mouse button anywhere over
// it and reports the rubber band swept out, in its own coordinates. It watches its
// window's events through an event filter and never accepts one, so tiles, buttons and
// scroll areas above it keep working. Alt is the key that makes a band untick.
class LFMarqueeSelection : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)

public:
    explicit LFMarqueeSelection(QQuickItem* parent = nullptr);
    ~LFMarqueeSelection() override;

    bool isEnabled() const { return tracker_.isEnabled(); }
    void setIsEnabled(bool enabled);

    // The part of the item not clipped away by its ancestors or the window.
    QRectF visibleRect() const;

Q_SIGNALS:
    void isEnabledChanged();
    // Every report of a band in progress.
    void change(QRectF rect, QPointF start, bool isOptionHeld);
    // Once when a band that was reported ends.
    void end();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow(QQuickWindow* window);
    void handle(QMouseEvent* event);
    void autoscroll(QPointF scenePosition);

    MarqueeTracker tracker_;
    QPointer<QQuickWindow> watched_;
};

} // namespace corvane
