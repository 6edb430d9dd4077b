#pragma once

#include <QImage>
#include <QString>

namespace corvane {

// The picture of the file at `path` for a thumbnail at most `pixelSize` on its longer side: the
// one the desktop keeps in its thumbnail cache under `cacheHome` while it is the file's current
// one, else, for a file named as a picture, decoded by the image layer, upright. Null when there
// is none (views then draw the file's icon). The file is opened without following a link or
// moving its access time. Blocks: never on the GUI thread.
QImage loadFileThumbnail(const QString& path, int pixelSize, const QString& cacheHome);

} // namespace corvane
