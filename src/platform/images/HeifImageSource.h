#pragma once

#include "platform/images/ImageSource.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <QByteArrayView>

#include <memory>

struct heif_context;
struct heif_image_handle;

namespace corvane {

// A HEIF or HEIC picture read with libheif, through a reader over the opened descriptor (libheif
// reads lazily, so the descriptor stays open with the source). libheif applies the file's
// rotation and mirroring itself.
class HeifImageSource final : public ImageSource {
public:
    // Whether the first bytes of a file name a HEIF brand libheif can read.
    static bool recognizes(QByteArrayView firstBytes);
    // None when libheif cannot read the file's structure or it has no primary image.
    static std::unique_ptr<ImageSource> open(UniqueDescriptor descriptor, qint64 size);

    ~HeifImageSource() override;

    QSize storedPixelSize() const override;
    QSize uprightPixelSize() const override;
    int imageCount() const override;
    ImageProperties properties() const override;
    QImage decodeFitting(int maximumPixelSize) const override;
    // The primary image: the others of a HEIF file are not other sizes of it.
    QImage decodeLargestFitting(int maximumPixelSize) const override { return decodeFitting(maximumPixelSize); }

    // libheif's reader calls, on this source's descriptor.
    qint64 readerPosition() const { return position_; }
    bool readAtPosition(void* buffer, size_t count);
    void moveReader(qint64 position) { position_ = position; }
    qint64 fileSize() const { return size_; }

private:
    HeifImageSource(UniqueDescriptor descriptor, qint64 size);

    UniqueDescriptor descriptor_;
    qint64 size_ = 0;
    qint64 position_ = 0;
    heif_context* context_ = nullptr;
    heif_image_handle* primary_ = nullptr;
};

} // namespace corvane
