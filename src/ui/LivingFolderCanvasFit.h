#pragma once

#include <QRectF>
#include <QSizeF>

namespace corvane {

// Where a folder scene laid out at base size goes in the space a page offers: scaled by k
// (the smaller of the two ratios, the width's on a tie) so that it keeps its proportions
// and touches the space on one axis, and centred on the other.
struct LivingFolderCanvasFit {
    double k = 0;
    QRectF sceneFrame; // in the offered space's coordinates
};

// A base or offered size that is empty, negative or not finite gives k = 0 and an empty
// frame: nothing is drawn rather than something stretched.
LivingFolderCanvasFit fitLivingFolderScene(QSizeF offered, QSizeF base);

} // namespace corvane
