#pragma once

#include "navigation/AppRoute.h"

#include <QRectF>

#include <optional>

namespace corvane {

// How the tile of one slice is drawn in its laid-out rectangle.
struct SpaceMapTileFace {
    QRectF inner; // the rectangle inset so neighbours stand apart
    bool compact = false;
    bool showsTitle = false;
    bool showsSize = false;
    double titleFontSize = 13;
    double sizeFontSize = 13;
    double padding = 14;
    double cornerRadius = 0;

    bool operator==(const SpaceMapTileFace&) const = default;

    // Whether a rectangle is large and sound enough to get a tile at all.
    static bool isDrawn(const QRectF& rect);
    static SpaceMapTileFace of(const QRectF& rect);
};

// What sits at a tile's top trailing corner.
enum class SpaceMapTileCorner { nothing, tick, handOffChip };

struct SpaceMapTileCornerFacts {
    bool hasItem = false;
    std::optional<AppRoute> handoff;
    bool canSelect = false;
    bool canHandOff = false;
    bool selected = false;
    bool hovered = false;
    bool compact = false;
    QSizeF inner;
};

SpaceMapTileCorner spaceMapTileCorner(const SpaceMapTileCornerFacts& facts);

} // namespace corvane
