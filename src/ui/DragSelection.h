#pragma once

#include <QRectF>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace corvane {

struct MarqueeDrag;

// Ticking or unticking many tiles of a grid with one sweep of a rubber band. Tiles report
// their frames in the grid's own coordinates; every band report proposes a new selection
// built from the selection at the start of the drag, so tiles the band leaves again return
// to how they were. The tile the drag starts on (within 4 points) decides the mode: a
// ticked one unticks, an unticked one ticks; from empty space the first tile the band
// touches decides (the one nearest the start when it touches several); Option (Alt)
// always unticks.
class DragSelection {
public:
    // Ordered by identifier, which fixes the order ties are settled in.
    using Frames = std::map<QString, QRectF>;
    using Selection = QSet<QString>;
    using ApplyHandler = std::function<void(const Selection&)>;

    static constexpr double kAnchorSlop = 4;

    explicit DragSelection(ApplyHandler apply = {});

    void setApplyHandler(ApplyHandler apply) { apply_ = std::move(apply); }

    // A tile laid out (again) at frame; a later report for the same identifier wins.
    void publishTile(const QString& id, const QRectF& frame);
    // A tile no longer laid out; a drag in progress keeps testing its last frame.
    void withdrawTile(const QString& id);
    // The tiles are now exactly these: as withdrawing the others and publishing each.
    void replaceTiles(Frames frames);

    // One band report; selection is the caller's selection, read when a drag begins.
    void drag(const MarqueeDrag& report, const Selection& selection);
    // The band ended: it is no longer shown; the mode is settled again by the next drag.
    void end();

    std::optional<QRectF> marquee() const { return marquee_; }
    bool unticks() const { return unticks_; }
    bool modeDecided() const { return modeDecided_; }
    const Frames& tiles() const { return tiles_; }
    const Frames& dragging() const { return dragging_; }

private:
    std::optional<QString> anchor(const MarqueeDrag& report, const QStringList& hits) const;

    ApplyHandler apply_;
    Frames tiles_;
    Frames dragging_;
    std::optional<QRectF> marquee_;
    Selection base_;
    bool unticks_ = false;
    bool modeDecided_ = false;
};

} // namespace corvane
