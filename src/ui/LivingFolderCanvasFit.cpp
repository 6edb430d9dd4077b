/*
 * Scales a scene evenly to fit the offered space and centres it there, refusing sizes that would
 * make the ratios meaningless.
 */
#include "ui/LivingFolderCanvasFit.h"

#include <cmath>

namespace corvane {
namespace {

bool usable(QSizeF size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height()) && size.width() > 0 && size.height() > 0;
}

} // namespace

LivingFolderCanvasFit fitLivingFolderScene(QSizeF offered, QSizeF base)
{
    if (!usable(offered) || !usable(base))
        return {};
    const double byHeight = offered.height() / base.height();
    const double byWidth = offered.width() / base.width();
    // A 100 by 100 base in 300 by 200 gives ratios 3 and 2, so k is 2 and the origin (50, 0).
    const double k = byHeight < byWidth ? byHeight : byWidth;
    const QSizeF scene(base.width() * k, base.height() * k);
    const QPointF origin((offered.width() - scene.width()) / 2, (offered.height() - scene.height()) / 2);
    return {k, QRectF(origin, scene)};
}

} // namespace corvane
