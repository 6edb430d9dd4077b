#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace corvane {

// The ring of a folder's slices: one arc per slice, sweeping clockwise from straight up in
// proportion to its bytes. Angles are in degrees, growing clockwise on screen, with 0 pointing
// right and -90 up.
class SpaceMapRing {
public:
    static constexpr double innerRatio = 0.52;

    struct Arc {
        double start = 0;
        double end = 0;
        bool operator==(const Arc&) const = default;
    };

    explicit SpaceMapRing(std::span<const qint64> sliceBytes);

    // What the slices add up to, as the centre shows it.
    qint64 shownTotal() const { return shownTotal_; }
    // The same held at 1 or more: only ever a divisor, so that no sweep or share divides by 0.
    qint64 divisor() const { return shownTotal_ < 2 ? 1 : shownTotal_; }
    const std::vector<Arc>& arcs() const { return arcs_; }

    // The slice under a point of the ring's square of this side (origin top left), on the full
    // ring whatever is drawn; a boundary belongs to the later slice.
    std::optional<qsizetype> sliceAt(QPointF point, double side) const;

    // Rounded half away from zero.
    int sharePercent(qint64 bytes) const;
    QString shareText(qint64 bytes) const; // "50% of this folder"

private:
    qint64 shownTotal_ = 0;
    std::vector<Arc> arcs_;
};

} // namespace corvane
