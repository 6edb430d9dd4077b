#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <utility>

namespace corvane::test {

// Pictures made for tests. Every writer throws std::runtime_error when it cannot write.

// A picture whose brightness falls (or rises) from the left edge to the right in every row.
QImage horizontalGradient(int width, int height, bool darkerToTheRight);
// Four flat quadrants of different colours: top left red, top right green, bottom left blue,
// bottom right white. Turned half a turn it looks nothing like itself.
QImage colorQuadrants(int width, int height);

// Key and text pairs, in writing order.
using ImageTexts = QList<std::pair<QString, QString>>;

// Writes with Qt's plug-in for `format` ("jpeg", "png", "tiff", "webp", "bmp", "icns", …), with
// text chunks where the format keeps them (PNG's come before the pixel data).
QString writeImageFile(const QString& path, const QImage& image, const QByteArray& format, int quality = 100,
                       const ImageTexts& texts = {});
// An uncompressed grey TIFF of one page per picture (Qt's writer makes one page only).
QString writeMultiPageTiff(const QString& path, const QList<QImage>& pages);

// Exif and TIFF tags written with Exiv2, each value as text in the tag's own type
// ({"Exif.Image.Orientation", "3"}, {"Exif.Photo.DateTimeOriginal", "2024:03:01 10:15:00"}).
using ImageTags = QList<std::pair<QByteArray, QString>>;
void writeImageTags(const QString& path, const ImageTags& tags);
// Embeds an ICC profile with Exiv2 (JPEG, PNG, TIFF, WebP).
void embedIccProfile(const QString& path, const QByteArray& profile);

// A minimal ICC profile that holds only a description tag: ASCII 'desc' (version 2) or
// multi-localized 'mluc' (version 4) with an en-US entry after a de-DE one.
QByteArray iccProfileNamed(const QString& description, bool unicodeTag);

// Whether this host's libheif can encode HEVC (to make HEIC fixtures).
bool canWriteHeic();
// A HEIC file of `image`, stored as given and displayed turned by `orientation` (EXIF numbering,
// 1 upright); with an Exif block of these tags and an ICC profile when given.
QString writeHeicFile(const QString& path, const QImage& image, int orientation = 1, const ImageTags& exifTags = {},
                      const QByteArray& iccProfile = {});

} // namespace corvane::test
