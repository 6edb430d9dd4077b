#include "platform/images/QtImageSource.h"

#include "platform/images/EmbeddedMetadata.h"
#include "platform/images/IccProfileDescription.h"
#include "platform/images/ImageDecodeLimits.h"
#include "platform/images/MetadataFailureMemory.h"
#include "platform/images/StoredColorModel.h"

#include <QImageReader>

#include <algorithm>

namespace corvane {

QtImageSource::QtImageSource(qint64 size)
    : size_(size)
{
}

std::unique_ptr<ImageSource> QtImageSource::open(UniqueDescriptor descriptor, qint64 size)
{
    std::unique_ptr<QtImageSource> source(new QtImageSource(size));
    if (!source->file_.open(descriptor.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return nullptr;
    descriptor.release(); // the file closes it now
    QImageReader detecting(&source->file_);
    if (!detecting.canRead())
        return nullptr;
    source->format_ = detecting.format();
    // Refused before any decoder allocates for a size that a few bytes declare; a decoder
    // that cannot tell its size from the header is held by Qt's allocation limit alone.
    const QSize declared = detecting.size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > declaredPixelLimit)
        return nullptr;
    if (source->format_ == "jpeg") {
        source->jpegFrame_ = readJpegFrameHeader(source->file_.handle(), size);
        if (!source->jpegFrame_ || !jpegFrameWithinDecodeLimits(*source->jpegFrame_))
            return nullptr;
    }
    return source;
}

namespace {

// A file that does not state its size, or a decoder that gave more than was asked.
QImage imageFittedWithin(QImage image, int maximumPixelSize)
{
    const QSize fitted = sizeFittingWithin(image.size(), maximumPixelSize);
    if (image.isNull() || fitted == image.size())
        return image;
    return image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

std::unique_ptr<QImageReader> QtImageSource::reader() const
{
    file_.seek(0);
    return std::make_unique<QImageReader>(&file_, format_);
}

QSize QtImageSource::storedPixelSize() const
{
    // Qt's handlers report the size as stored; orientation is applied only when reading.
    const QSize size = reader()->size();
    return size.isValid() ? size : QSize();
}

QSize QtImageSource::uprightPixelSize() const
{
    // The transformation decoding applies, as the handler reads it from the header.
    const std::unique_ptr<QImageReader> header = reader();
    const QSize size = header->size();
    if (!size.isValid())
        return {};
    return header->transformation().testFlag(QImageIOHandler::TransformationRotate90) ? size.transposed() : size;
}

int QtImageSource::imageCount() const
{
    return std::max(reader()->imageCount(), 1);
}

ImageProperties QtImageSource::properties() const
{
    const std::optional<MetadataContainer> container = metadataContainerOfFormat(format_);
    const std::optional<EmbeddedMetadata> read =
        container ? MetadataFailureMemory::shared().read(file_.handle(), *container) : EmbeddedMetadata{};
    const EmbeddedMetadata metadata = read.value_or(EmbeddedMetadata{});
    ImageProperties properties;
    properties.exifDateTimeOriginal = metadata.exifDateTimeOriginal;
    properties.tiffDateTime = metadata.tiffDateTime;
    properties.profileName = iccProfileDescription(metadata.iccProfile);
    properties.origin = metadata.origin;
    // Qt reads every chunk before the pixel data for the header, holding each text chunk: a PNG
    // whose metadata is beyond reading is read for none of it.
    if (format_ == "png" && !read)
        return properties;
    properties.colorModel = storedColorModel(metadata.photometricInterpretation);
    if (format_ == "png") {
        // Qt reads the text chunks that come before the pixel data, without decoding it.
        const std::unique_ptr<QImageReader> header = reader();
        const QString softwareKey = QStringLiteral("Software");
        if (header->textKeys().contains(softwareKey))
            properties.pngSoftware = header->text(softwareKey);
    }
    return properties;
}

std::optional<QString> QtImageSource::storedColorModel(std::optional<int> photometricInterpretation) const
{
    // Qt turns CMYK into RGB when it decodes, so those models come from the file's own header.
    if (format_ == "jpeg" && jpegFrame_) {
        if (std::optional<QString> model = colorModelOfJpegComponents(int(jpegFrame_->components.size())))
            return model;
    } else if (format_ == "tiff" && photometricInterpretation) {
        if (std::optional<QString> model = colorModelOfTiffPhotometric(*photometricInterpretation))
            return model;
    }
    // Read as a number: a plug-in may report a value outside the enumeration.
    return colorModelOfDecodedFormat(static_cast<int>(reader()->imageFormat()));
}

QImage QtImageSource::decodeFitting(int maximumPixelSize) const
{
    applyImageDecodeLimits();
    const std::unique_ptr<QImageReader> decoder = reader();
    decoder->setAutoTransform(true);
    const QSize stored = decoder->size();
    const QSize fitted = sizeFittingWithin(stored, maximumPixelSize);
    if (stored.isValid() && fitted != stored)
        decoder->setScaledSize(fitted); // JPEG scales while decoding; the others after
    return imageFittedWithin(decoder->read(), maximumPixelSize);
}

QImage QtImageSource::decodeLargestFitting(int maximumPixelSize) const
{
    applyImageDecodeLimits();
    const std::unique_ptr<QImageReader> decoder = reader();
    QImage largest;
    for (int index = 0; index < imageLargestSearchLimit; ++index) {
        QImage picture = decoder->read();
        if (qint64(picture.width()) * picture.height() > qint64(largest.width()) * largest.height())
            largest = std::move(picture);
        if (!decoder->jumpToNextImage())
            break;
    }
    return imageFittedWithin(std::move(largest), maximumPixelSize);
}

} // namespace corvane
