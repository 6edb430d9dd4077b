#pragma once

#include <QtGlobal>

class QImage;

namespace corvane {

// Blurs a premultiplied ARGB picture, or an alpha-only one, as a Gaussian of standard
// deviation `radius` pixels, treating everything outside it as transparent, so edges fade
// rather than smear. Separable and recursive (a third-order filter run forwards and backwards
// along each row, then each column), so its cost does not grow with the radius. Radii below
// half a pixel leave the picture as it is; a picture of any other format is converted to
// premultiplied ARGB first.
void blurPremultiplied(QImage& image, qreal radius);

} // namespace corvane
