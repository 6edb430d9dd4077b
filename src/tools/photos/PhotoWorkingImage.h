#pragma once

#include "storage/fingerprints/PhotoFingerprint.h"

#include <QImage>
#include <QSize>

namespace corvane {

// A photo's fingerprint is made from a thumbnail drawn into a tiny working image: 9 columns
// by 8 rows, 4 bytes a pixel (red, green, blue, premultiplied alpha), row 0 the top.
inline constexpr int photoWorkingImageWidth = 9;
inline constexpr int photoWorkingImageHeight = 8;
inline constexpr int photoThumbnailMaximumPixelSize = 32; // the thumbnail's longer side, at most
inline constexpr qsizetype photoVisualSignatureLength = 8 * 8 * 3;

// The working image: cleared to transparent black, then the thumbnail stretched over all of it,
// whatever its aspect ratio, always with smooth filtering so a file gives the same bytes on
// every run. Null when the image cannot be made.
QImage drawPhotoWorkingImage(const QImage& thumbnail);

// The fingerprint of a working image, every pixel first composited on white:
// - averages: of all 72 pixels, the remainder dropped;
// - hash: bit r × 8 + k set when the pixel in row r, column k is strictly brighter
//   (299 R + 587 G + 114 B) than its right neighbour, so the ninth column only serves as the
//   neighbour of the eighth;
// - signature: red, green, blue of columns 0…7, row by row from the top, 192 bytes.
// Width and height are the stored size's, 0 where it is unknown. An image of another size is
// drawn into a working image first.
PhotoFingerprint photoFingerprintOfWorkingImage(const QImage& workingImage, const QSize& storedPixelSize);

} // namespace corvane
