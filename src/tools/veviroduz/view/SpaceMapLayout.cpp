#include "tools/veviroduz/view/SpaceMapLayout.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapRing.h"
#include "tools/veviroduz/view/SpaceMapSlice.h"
#include "tools/veviroduz/view/SpaceMapTileFace.h"
#include "tools/veviroduz/view/SquarifiedLayout.h"
#include "ui/quick/QmlByteCount.h"

#include <QHash>

#include <vector>

namespace corvane {
namespace {

qint64 layoutSliceBytes(const QVariant& slice)
{
    return byteCountFromQml(slice.toMap().value(QStringLiteral("bytes")).toDouble());
}

SpaceMapRing layoutRingOf(const QVariantList& slices)
{
    std::vector<qint64> bytes;
    bytes.reserve(size_t(slices.size()));
    for (const QVariant& slice : slices)
        bytes.push_back(layoutSliceBytes(slice));
    return SpaceMapRing(bytes);
}

} // namespace

SpaceMapLayout::SpaceMapLayout(QObject* parent)
    : QObject(parent)
{
}

QVariantList SpaceMapLayout::slices(const QVariantList& items, int limit) const
{
    std::vector<VevirOduzItem> converted;
    converted.reserve(size_t(items.size()));
    QHash<QString, QVariant> valueByID;
    for (const QVariant& value : items) {
        converted.push_back(spaceMapItemFromValue(value.toMap()));
        valueByID.insert(converted.back().id, value);
    }
    QVariantList result;
    for (const SpaceMapSlice& slice : SpaceMapSlice::slices(converted, limit)) {
        result.append(QVariantMap{
            {QStringLiteral("id"), slice.id},
            {QStringLiteral("title"), slice.title},
            {QStringLiteral("bytes"), double(slice.bytes)},
            {QStringLiteral("top"), slice.color.top},
            {QStringLiteral("bottom"), slice.color.bottom},
            {QStringLiteral("back"), slice.color.back},
            {QStringLiteral("text"), slice.color.text},
            {QStringLiteral("item"), slice.item ? valueByID.value(slice.id) : QVariant::fromValue(nullptr)},
        });
    }
    return result;
}

QVariantList SpaceMapLayout::tiles(const QVariantList& slices, qreal width, qreal height) const
{
    std::vector<double> sizes;
    sizes.reserve(size_t(slices.size()));
    for (const QVariant& slice : slices)
        sizes.push_back(double(layoutSliceBytes(slice)));
    const std::vector<QRectF> rects = squarifiedRects(sizes, QRectF(0, 0, width, height));
    QVariantList result;
    for (qsizetype index = 0; index < slices.size(); ++index) {
        const QRectF& rect = rects[size_t(index)];
        if (!SpaceMapTileFace::isDrawn(rect))
            continue;
        const SpaceMapTileFace face = SpaceMapTileFace::of(rect);
        result.append(QVariantMap{
            {QStringLiteral("slice"), slices[index]},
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

QString SpaceMapLayout::tileCorner(const QVariant& item, bool canSelect, bool canHandOff, bool selected, bool hovered,
                                   bool compact, qreal innerWidth, qreal innerHeight) const
{
    const bool hasItem = item.canConvert<QVariantMap>() && !item.toMap().isEmpty();
    const SpaceMapTileCornerFacts facts{
        .hasItem = hasItem,
        .handoff = hasItem ? spaceMapItemFromValue(item.toMap()).handoff : std::nullopt,
        .canSelect = canSelect,
        .canHandOff = canHandOff,
        .selected = selected,
        .hovered = hovered,
        .compact = compact,
        .inner = QSizeF(innerWidth, innerHeight),
    };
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

QVariantMap SpaceMapLayout::ring(const QVariantList& slices) const
{
    const SpaceMapRing ring = layoutRingOf(slices);
    QVariantList arcs;
    for (const SpaceMapRing::Arc& arc : ring.arcs())
        arcs.append(QVariantMap{{QStringLiteral("start"), arc.start}, {QStringLiteral("end"), arc.end}});
    return {{QStringLiteral("shownTotal"), double(ring.shownTotal())}, {QStringLiteral("arcs"), arcs}};
}

int SpaceMapLayout::ringSliceAt(const QVariantList& slices, qreal x, qreal y, qreal side) const
{
    const std::optional<qsizetype> index = layoutRingOf(slices).sliceAt(QPointF(x, y), side);
    return index ? int(*index) : -1;
}

QString SpaceMapLayout::ringShareText(const QVariantList& slices, double bytes) const
{
    return layoutRingOf(slices).shareText(byteCountFromQml(bytes));
}

QString SpaceMapLayout::drawingSizeText(double bytes) const
{
    return formatByteCount(byteCountFromQml(bytes), {ByteCountStyle::file, false});
}

} // namespace corvane
