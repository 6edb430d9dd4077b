#pragma once

#include "platform/images/ImageSource.h"
#include "platform/images/JpegFrameHeader.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <QByteArray>
#include <QFile>

#include <memory>
#include <optional>

class QImageReader;

namespace corvane {

// A picture one of Qt's image plug-ins reads (JPEG, PNG, GIF, BMP, WebP, TIFF, …), on a QFile
// made from the already opened descriptor; metadata through Exiv2 on the same descriptor.
class QtImageSource final : public ImageSource {
public:
    // None when no plug-in recognises the content.
    static std::unique_ptr<ImageSource> open(UniqueDescriptor descriptor, qint64 size);

    QSize storedPixelSize() const override;
    QSize uprightPixelSize() const override;
    int imageCount() const override;
    ImageProperties properties() const override;
    QImage decodeFitting(int maximumPixelSize) const override;
    QImage decodeLargestFitting(int maximumPixelSize) const override;

private:
    QtImageSource(qint64 size);

    // A fresh reader from the start of the file, for the format found at opening.
    std::unique_ptr<QImageReader> reader() const;
    std::optional<QString> storedColorModel(std::optional<int> photometricInterpretation) const;

    mutable QFile file_;
    QByteArray format_;
    std::optional<JpegFrameHeader> jpegFrame_; // for a JPEG
    qint64 size_ = 0;
};

} // namespace corvane
