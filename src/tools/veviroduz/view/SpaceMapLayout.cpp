/*
 * Turns a folder's items into slices, and slices into tile maps or ring arcs that QML can read.
 * The three ring methods each build the ring anew from the slices' byte counts, so arcs, hits and
 * shares agree as long as they are given the same list. Nothing is kept between calls: an index or
 * a tile is only meaningful against the slices it was computed from.
 */
#include "tools/veviroduz/view/SpaceMapLayout.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/view/SpaceMapRing.h"
#include "tools/veviroduz/view/SpaceMapSlice.h"
#include "tools/veviroduz/view/SpaceMapTileFace.h"
#include "tools/veviroduz/view/SquarifiedLayout.h"
#include "ui/quick/QmlByteCount.h"

#include <vector>

namespace corvane {
namespace {

// Feeds the byte counts in slice order, so an arc or hit index of the ring is also an index into
// the slices.
SpaceMapRing layoutRingOf(const QList<SpaceMapSliceValue>& slices)
{
    std::vector<qint64> bytes;
    bytes.reserve(size_t(slices.size()));
    for (const SpaceMapSliceValue& slice : slices)
        bytes.push_back(slice.byteCount());
    return SpaceMapRing(bytes);
}

} // namespace

SpaceMapLayout::SpaceMapLayout(QObject* parent)
    : QObject(parent)
{
}

QList<SpaceMapSliceValue> SpaceMapLayout::slices(const QList<SpaceMapItemValue>& items, int limit) const
{
    // SpaceMapSlice works on plain items, so the QML values are unwrapped here and its slices
    // wrapped again below.
    std::vector<VevirOduzItem> converted;
    converted.reserve(size_t(items.size()));
    for (const SpaceMapItemValue& value : items)
        converted.push_back(value.item());
    QList<SpaceMapSliceValue> result;
    for (const SpaceMapSlice& slice : SpaceMapSlice::slices(converted, limit))
        result.append(SpaceMapSliceValue(slice));
    return result;
}

QVariantList SpaceMapLayout::tiles(const QList<SpaceMapSliceValue>& slices, qreal width, qreal height) const
{
    std::vector<double> sizes;
    sizes.reserve(size_t(slices.size()));
    for (const SpaceMapSliceValue& slice : slices)
        sizes.push_back(double(slice.byteCount()));
    // One rectangle is expected for each size, in the same order: the loop below uses one index
    // for both lists.
    const std::vector<QRectF> rects = squarifiedRects(sizes, QRectF(0, 0, width, height));
    QVariantList result;
    for (qsizetype index = 0; index < slices.size(); ++index) {
        const QRectF& rect = rects[size_t(index)];
        // Skipping makes the result shorter than the slices, so a tile's position is no slice
        // index. That is why each map carries its own slice.
        if (!SpaceMapTileFace::isDrawn(rect))
            continue;
        const SpaceMapTileFace face = SpaceMapTileFace::of(rect);
        result.append(QVariantMap{
            {QStringLiteral("slice"), QVariant::fromValue(slices[index])},
            {QStringLiteral("x"), face.inner.x()},
            {QStringLiteral("y"), face.inner.y()},
            {QStringLiteral("width"), face.inner.width()},
            {QStringLiteral("height"), face.inner.height()},
            {QStringLiteral("compact"), face.compact},
            {QStringLiteral("showsTitle"), face.showsTitle},
            {QStringLiteral("showsSize"), face.showsSize},
            {QStringLiteral("titleFontSize"), face.titleFontSize},
            {QStringLiteral("sizeFontSize"), face.sizeFontSize},
            {QStringLiteral("padding"), face.padding},
            {QStringLiteral("cornerRadius"), face.cornerRadius},
        });
    }
    return result;
}

QString SpaceMapLayout::tileCorner(const SpaceMapSliceValue& slice, bool canSelect, bool canHandOff, bool selected,
                                   bool hovered, bool compact, qreal innerWidth, qreal innerHeight) const
{
    // A slice may stand for no single item; the hand-off is then left empty and hasItem tells the
    // corner rule so.
    const std::optional<VevirOduzItem>& item = slice.sourceItem();
    const SpaceMapTileCornerFacts facts{
        .hasItem = item.has_value(),
        .handoff = item ? item->handoff : std::nullopt,
        .canSelect = canSelect,
        .canHandOff = canHandOff,
        .selected = selected,
        .hovered = hovered,
        .compact = compact,
        .inner = QSizeF(innerWidth, innerHeight),
    };
    // There is no default case: the empty corner leaves the switch and ends as the empty string
    // below.
    switch (spaceMapTileCorner(facts)) {
    case SpaceMapTileCorner::tick:
        return QStringLiteral("tick");
    case SpaceMapTileCorner::handOffChip:
        return QStringLiteral("handOffChip");
    case SpaceMapTileCorner::nothing:
        break;
    }
    return {};
}

QVariantMap SpaceMapLayout::ring(const QList<SpaceMapSliceValue>& slices) const
{
    const SpaceMapRing ring = layoutRingOf(slices);
    QVariantList arcs;
    for (const SpaceMapRing::Arc& arc : ring.arcs())
        arcs.append(QVariantMap{{QStringLiteral("start"), arc.start}, {QStringLiteral("end"), arc.end}});
    // The total goes out as a double, which holds whole byte counts exactly up to 2^53, about 9
    // PB.
    return {{QStringLiteral("shownTotal"), double(ring.shownTotal())}, {QStringLiteral("arcs"), arcs}};
}

int SpaceMapLayout::ringSliceAt(const QList<SpaceMapSliceValue>& slices, qreal x, qreal y, qreal side) const
{
    // The ring's optional index keeps a hit on the first slice, 0, apart from no hit, which
    // becomes -1.
    const std::optional<qsizetype> index = layoutRingOf(slices).sliceAt(QPointF(x, y), side);
    return index ? int(*index) : -1;
}

QString SpaceMapLayout::ringShareText(const QList<SpaceMapSliceValue>& slices, double bytes) const
{
    // Sizes come from QML as doubles and are turned back into whole byte counts before the ring
    // compares them with its total.
    return layoutRingOf(slices).shareText(byteCountFromQml(bytes));
}

QString SpaceMapLayout::drawingSizeText(double bytes) const
{
    return formatByteCount(byteCountFromQml(bytes));
}

} // namespace corvane
