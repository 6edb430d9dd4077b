#include "ui/quick/LFShadowPainter.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPath>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace corvane {
namespace {

// One horizontal and one vertical running-sum box blur over an 8-bit alpha image.
void boxBlur(QImage& image, int radius)
{
    if (radius < 1)
        return;
    const int width = image.width();
    const int height = image.height();
    const int window = 2 * radius + 1;
    // Once: every scanLine() of a non-const image checks whether it must detach.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::vector<uchar> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        uchar* row = bits + y * stride;
        std::copy(row, row + width, line.begin());
        int sum = 0;
        for (int x = -radius; x <= radius; ++x)
            sum += (x >= 0 && x < width) ? line[size_t(x)] : 0;
        for (int x = 0; x < width; ++x) {
            row[x] = uchar(sum / window);
            const int out = x - radius;
            const int in = x + radius + 1;
            sum += (in < width ? line[size_t(in)] : 0) - (out >= 0 ? line[size_t(out)] : 0);
        }
    }
    // The vertical pass runs row by row over a copy, every column's sum moving down at once:
    // column by column it would read a byte per row, a stride apart.
    const std::vector<uchar> source = [&] {
        std::vector<uchar> rows(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            std::copy(bits + y * stride, bits + y * stride + width, rows.begin() + qsizetype(y) * width);
        return rows;
    }();
    const auto sourceRow = [&source, width](int y) { return source.data() + qsizetype(y) * width; };
    std::vector<int> sums(size_t(width), 0);
    for (int y = 0; y <= radius && y < height; ++y) {
        const uchar* in = sourceRow(y);
        for (int x = 0; x < width; ++x)
            sums[size_t(x)] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        uchar* row = bits + y * stride;
        for (int x = 0; x < width; ++x)
            row[x] = uchar(sums[size_t(x)] / window);
        const int out = y - radius;
        const int in = y + radius + 1;
        if (in < height) {
            const uchar* entering = sourceRow(in);
            for (int x = 0; x < width; ++x)
                sums[size_t(x)] += entering[x];
        }
        if (out >= 0) {
            const uchar* leaving = sourceRow(out);
            for (int x = 0; x < width; ++x)
                sums[size_t(x)] -= leaving[x];
        }
    }
}

// A list of tiles shows the same shadow dozens of times: each one is blurred and tinted once and
// shared, the least used going first past the cost (bytes) below.
struct ShadowKey {
    QSize size;
    qreal cornerRadius = 0;
    qreal blur = 0;
    QRgb colour = 0;

    friend bool operator==(const ShadowKey& left, const ShadowKey& right)
    {
        return std::tie(left.size, left.cornerRadius, left.blur, left.colour)
            == std::tie(right.size, right.cornerRadius, right.blur, right.colour);
    }
    friend size_t qHash(const ShadowKey& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.size.width(), key.size.height(), key.cornerRadius, key.blur, key.colour);
    }
};

constexpr qsizetype sharedShadowBytes = 24 * 1024 * 1024;

// Painted items paint on the render thread with the threaded render loops.
QMutex& shadowsLock()
{
    static QMutex lock;
    return lock;
}

QCache<ShadowKey, QImage>& sharedShadows()
{
    static QCache<ShadowKey, QImage> shadows(sharedShadowBytes);
    return shadows;
}

QImage tintedShadow(const ShadowKey& key)
{
    QMutexLocker locker(&shadowsLock());
    if (const QImage* shared = sharedShadows().object(key))
        return *shared;
    locker.unlock();
    const QImage mask = LFShadowPainter::shadowMask(key.size, key.cornerRadius, key.blur);
    if (mask.isNull())
        return {};
    QImage tinted(key.size, QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    QPainter tint(&tinted);
    tint.drawImage(0, 0, mask);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(tinted.rect(), QColor::fromRgba(key.colour));
    tint.end();
    locker.relock();
    sharedShadows().insert(key, new QImage(tinted), std::max<qsizetype>(1, tinted.sizeInBytes()));
    return tinted;
}

// How far from each edge the shadow differs along that edge: the inset, the corner's curve
// with a pixel or two of its antialiasing, and the reach of the blur's three box passes.
int shadowReach(qreal cornerRadius, qreal blur)
{
    const int pass = std::max(1, int(std::lround(blur / 3.0)));
    return int(std::ceil(blur)) + int(std::ceil(std::max<qreal>(cornerRadius, 0))) + 2 + 3 * pass;
}

} // namespace

LFShadowPainter::LFShadowPainter(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void LFShadowPainter::setCornerRadius(qreal radius)
{
    if (!qFuzzyCompare(cornerRadius_, radius)) {
        cornerRadius_ = radius;
        update();
        Q_EMIT shadowChanged();
    }
}

void LFShadowPainter::setBlur(qreal blur)
{
    if (!qFuzzyCompare(blur_, blur)) {
        blur_ = blur;
        update();
        Q_EMIT shadowChanged();
    }
}

void LFShadowPainter::setColor(const QColor& colour)
{
    if (color_ != colour) {
        color_ = colour;
        update();
        Q_EMIT shadowChanged();
    }
}

QImage LFShadowPainter::shadowMask(QSize size, qreal cornerRadius, qreal blur)
{
    if (size.isEmpty())
        return {};
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QRectF shape = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(blur, blur, -blur, -blur);
        if (shape.isEmpty())
            return mask;
        const qreal radius = std::min({cornerRadius, shape.width() / 2, shape.height() / 2});
        painter.drawRoundedRect(shape, radius, radius);
    }
    blurAlpha(mask, blur);
    return mask;
}

void LFShadowPainter::blurAlpha(QImage& alpha, qreal blur)
{
    // Three box passes come close to a gaussian whose reach is the blur radius.
    const int pass = std::max(1, int(std::lround(blur / 3.0)));
    for (int i = 0; i < 3; ++i)
        boxBlur(alpha, pass);
}

LFShadowPainter::Pieces LFShadowPainter::shadowPieces(QSize size, qreal cornerRadius, qreal blur, const QColor& colour)
{
    if (size.isEmpty())
        return {};
    const int reach = shadowReach(cornerRadius, blur);
    const int side = 2 * reach + 1;
    // Beyond its reach from the edges a shadow is the same along each row and column: along an
    // axis at least `side` long, the shadow `side` long holds every pixel a longer one has. So a
    // shadow is blurred at that length along each such axis and stretched, and shadows of one
    // look share it whatever their size, a box growing or shrinking frame by frame included.
    // A small shadow is drawn whole: one image draws quicker than nine pieces of it.
    const bool large = qint64(size.width()) * size.height() >= 256 * 256;
    const bool inColumns = large && size.width() >= side;
    const bool inRows = large && size.height() >= side;
    if (!inColumns && !inRows)
        return {tintedShadow({size, cornerRadius, blur, colour.rgba()}),
                {{QRect(QPoint(0, 0), size), QRect(QPoint(0, 0), size)}}};
    const QSize blurred(inColumns ? side : size.width(), inRows ? side : size.height());
    Pieces shadow{tintedShadow({blurred, cornerRadius, blur, colour.rgba()}), {}};
    if (shadow.image.isNull())
        return {};
    // Per axis: the near edge as it is, the one middle line stretched, the far edge as it is; or
    // the whole length as it is.
    using Span = std::pair<QPoint, QPoint>; // (source start, length), (target start, length)
    const auto spans = [reach](int length, bool split) {
        if (!split)
            return std::vector<Span>{{{0, length}, {0, length}}};
        return std::vector<Span>{
            {{0, reach}, {0, reach}},
            {{reach, 1}, {reach, length - 2 * reach}},
            {{reach + 1, reach}, {length - reach, reach}},
        };
    };
    const std::vector<Span> columns = spans(size.width(), inColumns);
    const std::vector<Span> rows = spans(size.height(), inRows);
    for (const auto& [rowSource, rowTarget] : rows) {
        for (const auto& [columnSource, columnTarget] : columns)
            shadow.pieces.append({QRect(columnSource.x(), rowSource.x(), columnSource.y(), rowSource.y()),
                                  QRect(columnTarget.x(), rowTarget.x(), columnTarget.y(), rowTarget.y())});
    }
    return shadow;
}

void LFShadowPainter::paint(QPainter* painter)
{
    const QSize size(int(std::ceil(width())), int(std::ceil(height())));
    const Pieces shadow = shadowPieces(size, cornerRadius_, blur_, color_);
    if (shadow.pieces.isEmpty())
        return;
    // Stretched unsmoothed, an edge's one line stays that line, as the whole shadow has it.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Pieces::Piece& piece : shadow.pieces)
        painter->drawImage(piece.target, shadow.image, piece.source);
    painter->restore();
}

} // namespace corvane
