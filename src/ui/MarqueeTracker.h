#pragma once

#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

namespace corvane {

// One report of a rubber band in progress, in the tracker's own coordinates (origin top
// left, y downward).
struct MarqueeDrag {
    QRectF rect; // spanned by start and the pointer, clipped to the tracker
    QPointF start; // where the left button went down
    bool isOptionHeld = false;

    bool operator==(const MarqueeDrag&) const = default;
};

// Follows the left mouse button over a grid and reports the band the user sweeps out.
// A press counts only inside the visible part of the tracker; the band starts once the
// pointer has moved 6 points, and from then on every move reports, even back near the
// start. It only watches: the caller passes every event on unchanged.
class MarqueeTracker {
public:
    using ChangeHandler = std::function<void(const MarqueeDrag&)>;
    using EndHandler = std::function<void()>;

    static constexpr double kDragThreshold = 6;

    void setHandlers(ChangeHandler onChange, EndHandler onEnd);

    bool isEnabled() const { return enabled_; }
    // Disabling drops a press in progress and ends a band that was being reported.
    void setEnabled(bool enabled);

    // The left button went down at point; ignored while disabled.
    void press(QPointF point, const QRectF& visibleRect);
    // The pointer moved with the button down. Before the band is reported, autoscroll runs
    // (an enclosing scroll area may move the tracker) and position is asked afresh.
    void drag(const std::function<QPointF()>& position, const QRectF& bounds, bool optionHeld,
              const std::function<void()>& autoscroll = {});
    // The button came up, handled even while disabled so that a band always ends.
    void release();

    bool isPressed() const { return start_.has_value(); }
    bool isDragging() const { return dragging_; }

private:
    void finish();

    ChangeHandler onChange_;
    EndHandler onEnd_;
    bool enabled_ = true;
    std::optional<QPointF> start_;
    bool dragging_ = false;
};

} // namespace corvane
