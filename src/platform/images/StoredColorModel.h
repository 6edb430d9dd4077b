#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace corvane {

// The names of colour models as image properties give them: "RGB", "Gray", "CMYK", "Lab".
QString rgbColorModel();
// From a JPEG frame's component count: 1 grey, 3 RGB (YCbCr), 4 CMYK (or YCCK).
std::optional<QString> colorModelOfJpegComponents(int components);
// From the TIFF PhotometricInterpretation tag.
std::optional<QString> colorModelOfTiffPhotometric(int photometric);
// From the pixel format a Qt decoder would produce, as the number it reports: grey and one-bit
// formats are "Gray", every other format (palettes included) "RGB". None for a number outside
// Qt's formats, which a plug-in can report: it is never taken for a QImage::Format.
std::optional<QString> colorModelOfDecodedFormat(int format);

} // namespace corvane
