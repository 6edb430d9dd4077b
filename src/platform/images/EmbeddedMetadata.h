#pragma once

#include "platform/images/ImageProperties.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace corvane {

// What Exiv2 finds in a picture file's Exif, TIFF and ICC blocks.
struct EmbeddedMetadata {
    std::optional<QString> exifDateTimeOriginal; // only when stored as text
    std::optional<QString> tiffDateTime; // likewise
    std::optional<int> photometricInterpretation; // the TIFF tag: 1 grey, 2 RGB, 5 CMYK, …
    QByteArray iccProfile; // empty when none is embedded
    ImageOriginTags origin;
};

// Reads the metadata of the picture file open at `descriptor`, `size` bytes long, with pread
// only (the descriptor's offset is left alone, so a decoder may share it). Empty when Exiv2
// does not know the format or the file is malformed; Exiv2's messages are kept quiet.
EmbeddedMetadata readEmbeddedMetadata(int descriptor, qint64 size);

// The same from an Exif block that begins with a TIFF header, as HEIF files keep it.
EmbeddedMetadata readEmbeddedExif(QByteArrayView tiffBlock);

} // namespace corvane
