/*
 * Turns the window's mouse events into rubber band reports. An event filter on the current window
 * passes left button presses, moves and releases to handle, which maps them into item coordinates
 * and feeds the tracker; the tracker's handlers come back as the change and end signals. While
 * dragging, the tracker is also given a way to scroll the nearest scrolling ancestor. The filter
 * has to follow the item from window to window, which itemChange and watchWindow see to.
 */
#include "ui/quick/LFMarqueeSelection.h"

#include <QMouseEvent>
#include <QQuickWindow>

#include <algorithm>

namespace corvane {
namespace {

// A Flickable or a view built on one: it shows a viewport onto its content.
bool scrolls(const QQuickItem* item)
{
    // Goes by properties rather than by type, so whatever item has both counts as scrolling.
    return item->property("contentY").isValid() && item->property("contentHeight").isValid();
}

QQuickItem* scrollingAncestor(QQuickItem* item)
{
    for (QQuickItem* ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (scrolls(ancestor))
            return ancestor;
    }
    return nullptr;
}

// How far position lies outside 0…extent: negative before, positive after.
qreal overshoot(qreal position, qreal extent)
{
    // With an extent of 400, position -12 gives -12, 430 gives 30, and anything from 0 to 400
    // gives 0.
    if (position < 0)
        return position;
    if (position > extent)
        return position - extent;
    return 0;
}

} // namespace

LFMarqueeSelection::LFMarqueeSelection(QQuickItem* parent)
    : QQuickItem(parent)
{
    // The handlers capture this, which is sound because the tracker is a member and goes with the
    // item.
    tracker_.setHandlers([this](const MarqueeDrag& drag) { Q_EMIT change(drag.rect, drag.start, drag.isOptionHeld); },
                         [this] { Q_EMIT end(); });
    // Made with a parent already in a window, the scene change came before this class's
    // own itemChange could see it.
    if (window())
        watchWindow(window());
}

LFMarqueeSelection::~LFMarqueeSelection()
{
    watchWindow(nullptr);
}

void LFMarqueeSelection::setIsEnabled(bool enabled)
{
    if (enabled == tracker_.isEnabled())
        return;
    tracker_.setEnabled(enabled);
    Q_EMIT isEnabledChanged();
}

QRectF LFMarqueeSelection::visibleRect() const
{
    // Starts from the whole item and cuts it down by each clipping or scrolling ancestor, every
    // rectangle first mapped into this item's coordinates. It may end up empty.
    QRectF visible = boundingRect();
    for (QQuickItem* ancestor = parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        // A scroll area shows only its viewport even when it does not clip its drawing.
        if (ancestor->clip() || scrolls(ancestor))
            visible &= mapRectFromItem(ancestor, ancestor->boundingRect());
    }
    if (window())
        visible &= mapRectFromScene(QRectF(QPointF(0, 0), window()->size()));
    return visible;
}

void LFMarqueeSelection::itemChange(ItemChange change, const ItemChangeData& data)
{
    // The new window is null when the item leaves its scene; watchWindow then just takes the
    // filter off the old one.
    if (change == ItemSceneChange)
        watchWindow(data.window);
    QQuickItem::itemChange(change, data);
}

void LFMarqueeSelection::watchWindow(QQuickWindow* window)
{
    // The old filter goes first, or a window the item has left would still feed the tracker. The
    // pointer clears itself when a window is destroyed, so a dead window is not touched.
    if (watched_)
        watched_->removeEventFilter(this);
    watched_ = window;
    if (watched_)
        watched_->installEventFilter(this);
}

bool LFMarqueeSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            handle(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    // Only watching: every event goes on to its receiver.
    return false;
}

void LFMarqueeSelection::handle(QMouseEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A hidden item still sees the window's events, so it hands the tracker an empty area in
        // place of its visible part.
        if (event->button() == Qt::LeftButton)
            tracker_.press(mapFromScene(event->scenePosition()), isVisible() ? visibleRect() : QRectF());
        break;
    case QEvent::MouseMove:
        // A move event names no single button as its cause, so the held buttons are tested
        // instead.
        if (event->buttons() & Qt::LeftButton) {
            const QPointF scenePosition = event->scenePosition();
            // The position goes in as a function because autoscroll shifts this item under a still
            // pointer: the same scene point maps to a different item point after scrolling.
            tracker_.drag([this, scenePosition] { return mapFromScene(scenePosition); }, boundingRect(),
                          event->modifiers().testFlag(Qt::AltModifier),
                          [this, scenePosition] { autoscroll(scenePosition); });
        }
        break;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton)
            tracker_.release();
        break;
    default:
        break;
    }
}

void LFMarqueeSelection::autoscroll(QPointF scenePosition)
{
    QQuickItem* scroller = scrollingAncestor(this);
    if (!scroller)
        return;
    const QPointF p = scroller->mapFromScene(scenePosition);
    struct Axis {
        const char* content;
        const char* contentExtent;
        qreal pointer;
        qreal extent;
    };
    const Axis axes[] = {{"contentX", "contentWidth", p.x(), scroller->width()},
                         {"contentY", "contentHeight", p.y(), scroller->height()}};
    for (const Axis& axis : axes) {
        const qreal by = overshoot(axis.pointer, axis.extent);
        if (by == 0)
            continue;
        // The furthest the content can scroll. Content shorter than the viewport gives 0, which
        // also keeps the lower bound of the clamp from exceeding the upper.
        const qreal limit = std::max<qreal>(0, scroller->property(axis.contentExtent).toReal() - axis.extent);
        const qreal now = scroller->property(axis.content).toReal();
        // The step equals the overshoot, so a pointer further out scrolls faster. With content
        // 1000 and viewport 400 the limit is 600: at 580, a pointer 30 past the edge would lead to
        // 610 and stops at 600.
        const qreal next = std::clamp(now + by, qreal(0), limit);
        if (next != now)
            scroller->setProperty(axis.content, next);
    }
}

} // namespace corvane
