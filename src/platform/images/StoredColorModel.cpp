/*
 * Turns a JPEG component count, a TIFF photometric value or a QImage format number into a colour
 * model name. The first two give none for a value they do not list, and
 * QtImageSource::storedColorModel then falls back on the decoded format: a JPEG count of 2 takes
 * that path.
 */
#include "platform/images/StoredColorModel.h"

namespace corvane {

namespace {

QString grayColorModel()
{
    return QStringLiteral("Gray");
}

QString cmykColorModel()
{
    return QStringLiteral("CMYK");
}

} // namespace

QString rgbColorModel()
{
    return QStringLiteral("RGB");
}

std::optional<QString> colorModelOfJpegComponents(int components)
{
    switch (components) {
    case 1:
        return grayColorModel();
    case 3:
        return rgbColorModel();
    case 4:
        return cmykColorModel();
    default:
        return std::nullopt;
    }
}

std::optional<QString> colorModelOfTiffPhotometric(int photometric)
{
    switch (photometric) {
    case 0: // white is zero
    case 1: // black is zero
        return grayColorModel();
    case 2: // RGB
    case 3: // palette
    case 6: // YCbCr
        return rgbColorModel();
    case 5: // separated
        return cmykColorModel();
    case 8: // CIE L*a*b*
    case 9: // ICC L*a*b*
    case 10: // ITU L*a*b*
        return QStringLiteral("Lab");
    default:
        return std::nullopt;
    }
}

std::optional<QString> colorModelOfDecodedFormat(int format)
{
    // Checked on the plain int, before the cast to the enumeration. NImageFormats is the number of
    // formats, not a format, so it is refused as well.
    if (format < QImage::Format_Invalid || format >= QImage::NImageFormats)
        return std::nullopt;
    switch (static_cast<QImage::Format>(format)) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return grayColorModel();
    default:
        return rgbColorModel();
    }
}

} // namespace corvane
