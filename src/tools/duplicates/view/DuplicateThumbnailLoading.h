#pragma once

#include "ui/FileThumbnailStore.h"

#include <QImage>
#include <QString>

class QScreen;

namespace corvane {

// Thumbnails are asked for 96 points square.
inline constexpr double duplicateThumbnailPointSize = 96;
// The copy cards keep up to 600 answers, pictures and files shown by their icon alike, so such
// a file is not read again while its answer is kept.
inline constexpr int duplicateThumbnailCountLimit = 600;
inline constexpr FileThumbnailStore::Keeping duplicateThumbnailKeeping = FileThumbnailStore::Keeping::everyAnswer;

// The pixels per point thumbnails are made at: the main screen's, or 2 without a screen.
double duplicateThumbnailScale(const QScreen* mainScreen);
// The pixels on a side of a thumbnail made at `scale` pixels per point.
int duplicateThumbnailPixelSize(double scale);

// The picture of the file at `path` for a thumbnail of `pixelSize` pixels square: the one the
// desktop keeps in its thumbnail cache under `cacheHome` while it is the file's current one,
// else, for a file named as a picture, decoded by the image layer, upright, at most `pixelSize`
// on its longer side. Null when there is none (the card then draws the file's icon). The file is
// opened without following a link or moving its access time. Blocks: never on the GUI thread.
QImage loadDuplicateThumbnail(const QString& path, int pixelSize, const QString& cacheHome);

// The store the copy cards use: the installed one, else one made on first use.
FileThumbnailStore& duplicateThumbnailStore();
void installDuplicateThumbnailStore(FileThumbnailStore* store);

} // namespace corvane
