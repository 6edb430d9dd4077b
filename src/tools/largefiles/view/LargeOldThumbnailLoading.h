#pragma once

#include "ui/FileThumbnailStore.h"

#include <QImage>
#include <QString>

namespace corvane {

// Only pictures that reached their tile are kept, 300 at most; a file without one is asked
// again next time.
inline constexpr int largeOldThumbnailCountLimit = 300;
inline constexpr FileThumbnailStore::Keeping largeOldThumbnailKeeping = FileThumbnailStore::Keeping::deliveredPictures;
// 220 by 130 points at scale 2.
inline constexpr int largeOldThumbnailPixelWidth = 440;
inline constexpr int largeOldThumbnailPixelHeight = 260;

// The desktop's cached thumbnail or the decoded picture, fitted into 440 by 260 pixels.
QImage loadLargeOldThumbnail(const QString& path, const QString& cacheHome);

// The store the tiles use: the installed one, else one made on first use.
FileThumbnailStore& largeOldThumbnailStore();
void installLargeOldThumbnailStore(FileThumbnailStore* store);

} // namespace corvane
