#pragma once

#include "platform/images/ImageProperties.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace corvane {

// One picture file opened for reading: what everything that shows or reads a picture goes through.
// JPEG, PNG, GIF, BMP, WebP, TIFF and the like through Qt's image plug-ins, HEIF and HEIC
// through libheif, metadata through Exiv2. Not shared between threads; each caller opens its own.
class ImageSource {
public:
    // Opens a regular file without moving its access time. None for a link, FIFO, device or
    // folder (never opened, so never blocks), a file that cannot be read, content no decoder
    // on this host takes, or a file that declares more than a decoder should trust, whatever
    // its name and format: a PNG stream anywhere in it (an icon file's pictures among them)
    // that fails pngStreamsLieWithinFile, a picture declaring more than declaredPixelLimit
    // pixels, a JPEG segment longer than what is left of the file, or a JPEG frame beyond
    // jpegFrameWithinDecodeLimits.
    static std::unique_ptr<ImageSource> open(const QString& path);
    // The same on a descriptor the caller opened (and checked); none unless it is a regular file.
    static std::unique_ptr<ImageSource> open(UniqueDescriptor descriptor);
    // The same for a picture held in memory (an icon file, a cached thumbnail), copied into a
    // memory file first so that it meets the very checks and decoders a file does.
    static std::unique_ptr<ImageSource> openBytes(QByteArrayView bytes);

    virtual ~ImageSource() = default;
    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    // The pixel size of the first image as stored, before any orientation is applied; invalid
    // when the file does not state it. Read from the header, no pixels decoded.
    virtual QSize storedPixelSize() const = 0;
    // The same size as the picture is shown, its orientation applied: width and height swapped
    // for one stored sideways (Exif orientations 5 to 8). No pixels decoded.
    virtual QSize uprightPixelSize() const = 0;
    // How many images the file holds (frames of an animation, pages, top-level HEIF images).
    virtual int imageCount() const = 0;
    // Read anew on each call; fields the file does not hold are absent.
    virtual ImageProperties properties() const = 0;
    // The first image, upright (its orientation applied), no larger than `maximumPixelSize` on its
    // longer side and never enlarged; a decoder that can scale while decoding (JPEG) is asked for
    // that size, so the full image is never allocated. Always decoded from the image itself,
    // never from a thumbnail stored in the file. Null when the pixels cannot be decoded or would
    // exceed the decoding limits.
    virtual QImage decodeFitting(int maximumPixelSize) const = 0;
    // The largest of the images the file holds (an icon file keeps one per size; at most the
    // first imageLargestSearchLimit), fitted as decodeFitting fits the first. Null when none
    // decodes.
    virtual QImage decodeLargestFitting(int maximumPixelSize) const = 0;
    static constexpr int imageLargestSearchLimit = 64;

protected:
    ImageSource() = default;
};

} // namespace corvane
