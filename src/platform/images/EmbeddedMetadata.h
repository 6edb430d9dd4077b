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

// The containers whose metadata is read: those of the pictures the tools look into. A file is
// read only as the container its decoder recognised, so Exiv2's readers of other formats (video
// containers among them) never see a file.
enum class MetadataContainer { jpeg, png, tiff, webp };

// The container of a format as Qt's image plug-ins name it ("jpeg", "png", "tiff", "webp");
// none for the others, whose files hold no metadata read here.
std::optional<MetadataContainer> metadataContainerOfFormat(QByteArrayView format);

// Reads the metadata of the picture file open at `descriptor`, `size` bytes long, with pread
// only (the descriptor's offset is left alone, so a decoder may share it). None when the file is
// not that container, is malformed, would inflate more than a picture's metadata can need (a PNG
// beyond pngMetadataWithinReadingBounds, checked before Exiv2 reads it: of the containers read
// here only PNG keeps its metadata compressed), or takes more reading than such a file can need
// (a budget of bytes and of time, so that no file holds a scan); Exiv2's messages are kept quiet.
std::optional<EmbeddedMetadata> readEmbeddedMetadata(int descriptor, qint64 size, MetadataContainer container);

// The same from an Exif block that begins with a TIFF header, as HEIF files keep it.
EmbeddedMetadata readEmbeddedExif(QByteArrayView tiffBlock);

} // namespace corvane
