/*
 * Turns press, drag and release calls into reports of a selection band. A press sets start_, the
 * first drag past the threshold sets dragging_, and finish() clears both, for a release as for
 * disabling.
 */
#include "ui/MarqueeTracker.h"

#include <cmath>

namespace corvane {

void MarqueeTracker::setHandlers(ChangeHandler onChange, EndHandler onEnd)
{
    onChange_ = std::move(onChange);
    onEnd_ = std::move(onEnd);
}

void MarqueeTracker::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled)
        finish();
}

void MarqueeTracker::press(QPointF point, const QRectF& visibleRect)
{
    if (!enabled_)
        return;
    // The right and bottom edges are outside, unlike with QRectF::contains, which counts them in.
    const bool inside = point.x() >= visibleRect.left() && point.x() < visibleRect.right()
        && point.y() >= visibleRect.top() && point.y() < visibleRect.bottom();
    start_ = inside ? std::optional<QPointF>(point) : std::nullopt;
    dragging_ = false;
}

void MarqueeTracker::drag(const std::function<QPointF()>& position, const QRectF& bounds, bool optionHeld,
                          const std::function<void()>& autoscroll)
{
    if (!enabled_ || !start_)
        return;
    const QPointF start = *start_;
    const QPointF p = position();
    // A move of (3, 4) is 5 points and reports nothing; (6, 0) starts the band. Once dragging, the
    // distance no longer matters.
    if (!dragging_ && std::hypot(p.x() - start.x(), p.y() - start.y()) < kDragThreshold)
        return;
    dragging_ = true;
    if (autoscroll)
        autoscroll();
    const QPointF now = position();
    const QRectF band(QPointF(std::min(now.x(), start.x()), std::min(now.y(), start.y())),
                      QPointF(std::max(now.x(), start.x()), std::max(now.y(), start.y())));
    // QRectF::intersected drops bands of zero width or height; a straight sideways drag
    // still spans a line worth reporting.
    const QRectF clipped(QPointF(std::max(band.left(), bounds.left()), std::max(band.top(), bounds.top())),
                         QPointF(std::min(band.right(), bounds.right()), std::min(band.bottom(), bounds.bottom())));
    // A band wholly outside the bounds comes out with a negative width or height; it is still
    // reported, as an empty rectangle.
    const QRectF rect = clipped.width() >= 0 && clipped.height() >= 0 ? clipped : QRectF();
    if (onChange_)
        onChange_({rect, start, optionHeld});
}

void MarqueeTracker::release()
{
    finish();
}

void MarqueeTracker::finish()
{
    // The state is cleared before the handler runs, so a handler that disables the tracker does
    // not set off a second end.
    const bool wasDragging = dragging_;
    start_.reset();
    dragging_ = false;
    if (wasDragging && onEnd_)
        onEnd_();
}

} // namespace corvane
