/*
 * Turns band reports into proposed selections. The first report of a drag copies the caller's
 * selection and the tile frames; every report tests the copied frames against the band and, once
 * the mode is settled, proposes the starting selection with the hits added or removed. An engaged
 * marquee_ marks a drag in progress, so end() has to come between two drags, or the second goes on
 * from the first one's copies.
 */
#include "ui/DragSelection.h"

#include "ui/MarqueeTracker.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace corvane {
namespace {

// Open intervals on both axes: tiles that only touch the band's edge are not hit, while a
// band of zero height (a straight sideways drag) still hits the tiles it crosses.
bool overlaps(const QRectF& a, const QRectF& b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

bool containsPoint(const QRectF& r, QPointF p)
{
    // Left and top edges count, right and bottom do not, so a point on an edge two tiles share
    // lies in one of them.
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

} // namespace

DragSelection::DragSelection(ApplyHandler apply)
    : apply_(std::move(apply))
{
}

void DragSelection::publishTile(const QString& id, const QRectF& frame)
{
    tiles_[id] = frame;
    // A tile laid out in mid-drag joins the copy too, so the band can hit it.
    if (marquee_)
        dragging_[id] = frame;
}

void DragSelection::withdrawTile(const QString& id)
{
    tiles_.erase(id);
}

void DragSelection::replaceTiles(Frames frames)
{
    tiles_ = std::move(frames);
    if (marquee_) {
        for (const auto& [id, frame] : tiles_)
            dragging_[id] = frame;
    }
}

void DragSelection::drag(const MarqueeDrag& report, const Selection& selection)
{
    if (!marquee_) {
        base_ = selection;
        dragging_ = tiles_;
        modeDecided_ = false;
        unticks_ = report.isOptionHeld;
    }
    marquee_ = report.rect;

    QStringList hits;
    for (const auto& [id, frame] : dragging_) {
        if (overlaps(frame, report.rect))
            hits << id;
    }

    if (!modeDecided_) {
        const std::optional<QString> decider = anchor(report, hits);
        // No tile near the start and none hit yet: nothing is proposed, and the next report tries
        // again.
        if (!decider)
            return;
        unticks_ = report.isOptionHeld || base_.contains(*decider);
        modeDecided_ = true;
    }

    // Starts from base_ each time: when ticking from {A}, a band over B proposes {A, B}, and {A}
    // again once it leaves B.
    Selection next = base_;
    for (const QString& id : hits) {
        if (unticks_)
            next.remove(id);
        else
            next.insert(id);
    }
    if (apply_)
        apply_(next);
}

void DragSelection::end()
{
    marquee_.reset();
}

std::optional<QString> DragSelection::anchor(const MarqueeDrag& report, const QStringList& hits) const
{
    // Widened frames of close tiles can overlap; the first identifier in map order then wins.
    for (const auto& [id, frame] : dragging_) {
        if (containsPoint(frame.adjusted(-kAnchorSlop, -kAnchorSlop, kAnchorSlop, kAnchorSlop), report.start))
            return id;
    }
    if (hits.isEmpty())
        return std::nullopt;
    std::optional<QString> nearest;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const QString& id : hits) {
        const QPointF centre = dragging_.at(id).center();
        const double distance = std::hypot(centre.x() - report.start.x(), centre.y() - report.start.y());
        // Strictly less, so of two equally near tiles the earlier identifier stays.
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = id;
        }
    }
    return nearest;
}

} // namespace corvane
