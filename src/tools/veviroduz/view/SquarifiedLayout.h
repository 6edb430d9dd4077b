#pragma once

#include <QRectF>

#include <span>
#include <vector>

namespace corvane {

// One rectangle per size, in the same order, tiling `rect` in rows whose tiles stay as close
// to square as the sizes allow; the first sizes take the left or top. Sizes left when the free
// space is 0.5 points thin, and any rectangle that comes out unusable, get the zero rectangle.
std::vector<QRectF> squarifiedRects(std::span<const double> sizes, const QRectF& rect);

} // namespace corvane
