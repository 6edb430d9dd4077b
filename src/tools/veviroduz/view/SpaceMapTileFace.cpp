/*
 * Works out from a tile's size alone how its face is laid out, and from that face and the item's
 * state what its corner holds. Compactness is judged on the whole tile, but text and corner must
 * fit the inset inner rectangle.
 */
#include "tools/veviroduz/view/SpaceMapTileFace.h"

#include <algorithm>
#include <cmath>

namespace corvane {

bool SpaceMapTileFace::isDrawn(const QRectF& rect)
{
    // An infinite width would pass the size test below, so finiteness is checked apart.
    const bool finite = std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
    return finite && rect.width() >= 10 && rect.height() >= 10;
}

SpaceMapTileFace SpaceMapTileFace::of(const QRectF& rect)
{
    // A tile 10 wide loses 2.5 on each side and keeps 5; from 12 up the inset stays at 3.
    const double dx = std::min(rect.width() * 0.25, 3.0);
    const double dy = std::min(rect.height() * 0.25, 3.0);
    SpaceMapTileFace face;
    face.inner = rect.adjusted(dx, dy, -dx, -dy);
    face.compact = rect.width() < 110 || rect.height() < 70;
    face.showsTitle = face.inner.width() >= 64 && face.inner.height() >= 32;
    face.showsSize = face.inner.width() >= 84 && face.inner.height() >= 56;
    face.titleFontSize = face.compact ? 11.5 : 13;
    face.sizeFontSize = face.compact ? 11 : (rect.width() > 260 && rect.height() > 180 ? 26 : 13);
    face.padding = face.compact ? 9 : 14;
    face.cornerRadius = std::min(std::min(face.inner.width(), face.inner.height()) / 3, 16.0);
    return face;
}

SpaceMapTileCorner spaceMapTileCorner(const SpaceMapTileCornerFacts& facts)
{
    if (!facts.hasItem)
        return SpaceMapTileCorner::nothing;
    // The tick needs canSelect and the chip needs its absence, so the two never compete.
    if (facts.handoff == AppRoute::appUninstaller && facts.canSelect && (facts.selected || facts.hovered)
        && facts.inner.width() >= 34 && facts.inner.height() >= 34)
        return SpaceMapTileCorner::tick;
    // A compact tile shows its chip only while hovered; a larger one shows it all the time.
    if (facts.handoff && facts.canHandOff && !facts.canSelect && (facts.hovered || !facts.compact)
        && facts.inner.width() >= 140 && facts.inner.height() >= 56)
        return SpaceMapTileCorner::handOffChip;
    return SpaceMapTileCorner::nothing;
}

} // namespace corvane
