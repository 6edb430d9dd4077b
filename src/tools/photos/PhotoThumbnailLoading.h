#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

namespace corvane {

class PhotoLibrary;

// Thumbnails are never larger than this on their longer side.
inline constexpr int photoThumbnailPixelSize = 360;

// The picture of a "photos-asset" URL, from the library (about 360 × 360, filling the square,
// fetched over the network when the photo is kept only there); null when the library has none.
QImage photoAssetThumbnail(const QUrl& url, const PhotoLibrary& library);

// The picture of a file, upright, at most 360 pixels on its longer side, decoded from the image
// itself; null when the file is no picture that can be read.
QImage imageFileThumbnail(const QUrl& url);

// The thumbnail of any URL: a library photo or a file. Blocks while decoding: never call it on
// the GUI thread.
QImage loadThumbnailImage(const QUrl& url, const PhotoLibrary& library);

} // namespace corvane
