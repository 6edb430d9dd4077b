/*
 * Lays out rectangles row by row as a squarified treemap. The sizes are scaled to areas that fill
 * the rectangle; a row then grows along the shorter side of the free space for as long as
 * squarifyWorstRatio does not rise, is placed, and is cut off the free space for the next one.
 * Nothing is sorted here, so a result's index is its size's index.
 */
#include "tools/veviroduz/view/SquarifiedLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace corvane {
namespace {

constexpr double kSquarifyUnusable = std::numeric_limits<double>::infinity();

// How far the worst tile of a row of these areas along a side `side` is from square.
double squarifyWorstRatio(std::span<const double> row, double side)
{
    const double sum = std::accumulate(row.begin(), row.end(), 0.0);
    const auto [smallest, largest] = std::minmax_element(row.begin(), row.end());
    // Written as negated comparisons so that NaN is caught as well.
    if (!(sum > 0) || !(*smallest > 0))
        return kSquarifyUnusable;
    const double sideSquared = side * side;
    // Areas 6 and 6 along a side of 4 give max(16*6/144, 144/(16*6)) = 1.5. A third area of 4
    // raises it to 256/(16*4) = 4, so the row stops at two.
    return std::max(sideSquared * *largest / (sum * sum), sum * sum / (sideSquared * *smallest));
}

// A row of zero areas divides 0 by 0 when it is placed; the NaN side ends here as the zero
// rectangle.
QRectF squarifyUsable(const QRectF& rect)
{
    const bool finite = std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
    if (!finite || rect.width() < 0 || rect.height() < 0)
        return QRectF(0, 0, 0, 0);
    return rect;
}

} // namespace

std::vector<QRectF> squarifiedRects(std::span<const double> sizes, const QRectF& rect)
{
    const size_t count = sizes.size();
    std::vector<QRectF> rects(count, QRectF(0, 0, 0, 0));
    if (count == 0)
        return rects;
    const double total = std::accumulate(sizes.begin(), sizes.end(), 0.0);
    if (!(total > 0) || !(rect.width() > 0) || !(rect.height() > 0))
        return rects;

    std::vector<double> areas(count);
    const double scale = rect.width() * rect.height() / total;
    std::transform(sizes.begin(), sizes.end(), areas.begin(), [scale](double size) { return scale * size; });

    QRectF free = rect;
    size_t start = 0;
    while (free.width() > 0.5 && free.height() > 0.5 && start < count) {
        const double side = std::min(free.width(), free.height());
        size_t end = start + 1; // the row is [start, end)
        double ratio = squarifyWorstRatio(std::span(areas).subspan(start, 1), side);
        while (end < count) {
            const double longer = squarifyWorstRatio(std::span(areas).subspan(start, end + 1 - start), side);
            // A row that cannot be judged yet keeps taking areas; a judged row never takes one
            // that makes it unjudgeable or worse.
            if (std::isfinite(ratio) && !(longer <= ratio))
                break;
            ratio = longer;
            ++end;
        }

        const auto row = std::span(areas).subspan(start, end - start);
        const double sum = std::accumulate(row.begin(), row.end(), 0.0);
        // Wide space gets a column at its left: in 6 by 4, the areas 6 and 6 make it 12/4 = 3 wide
        // with tiles 6/3 = 2 high.
        if (free.width() >= free.height()) {
            const double columnWidth = sum / free.height();
            double y = free.top();
            for (size_t index = start; index < end; ++index) {
                const double height = areas[index] / columnWidth;
                rects[index] = squarifyUsable(QRectF(free.left(), y, columnWidth, height));
                y += height;
            }
            // setLeft moves the left edge and keeps the right one, so the free width shrinks by
            // the column.
            free.setLeft(free.left() + columnWidth);
        } else {
            const double rowHeight = sum / free.width();
            double x = free.left();
            for (size_t index = start; index < end; ++index) {
                const double width = areas[index] / rowHeight;
                rects[index] = squarifyUsable(QRectF(x, free.top(), width, rowHeight));
                x += width;
            }
            free.setTop(free.top() + rowHeight);
        }
        start = end;
    }
    return rects;
}

} // namespace corvane
