#pragma once

#include <QImage>
#include <QString>

class QScreen;

namespace corvane {

// Thumbnails are asked for 96 points square.
inline constexpr double duplicateThumbnailPointSize = 96;

// The pixels per point thumbnails are made at: the main screen's, or 2 without a screen.
double duplicateThumbnailScale(const QScreen* mainScreen);

// The picture of the file at `path` for a thumbnail of `pixelSize` pixels square: the one the
// desktop keeps in its thumbnail cache under `cacheHome` while it is the file's current one,
// else, for a file named as a picture, decoded by the image layer, upright, at most `pixelSize`
// on its longer side. Null when there is none (the card then draws the file's icon). The file is
// opened without following a link or moving its access time. Blocks: never on the GUI thread.
QImage loadDuplicateThumbnail(const QString& path, int pixelSize, const QString& cacheHome);

} // namespace corvane
