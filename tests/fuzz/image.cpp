// Picture files through the one image layer: header, properties with their metadata, a small
// decode of the first picture and of the largest (as icon files are read). The input lies in a
// memory file, opened as a picture on disk would be; the signature search over bytes in memory
// and the measure of a PNG's metadata read it too.
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/images/EmbeddedMetadata.h"
#include "platform/images/ImageSource.h"
#include "platform/images/PngChunkLayout.h"
#include "platform/images/PngMetadataBounds.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt's image plug-ins are found through the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)corvane::readEmbeddedExif(bytes);
    (void)corvane::pngStreamsLieWithinBytes(bytes);
    corvane::UniqueDescriptor file(memfd_create("fuzz-image", MFD_CLOEXEC));
    if (!file.isOpen())
        return 0;
    size_t written = 0;
    while (written < size) {
        const ssize_t wrote = ::write(file.get(), data + written, size - written);
        if (wrote <= 0)
            return 0;
        written += static_cast<size_t>(wrote);
    }
    (void)corvane::pngMetadataWithinReadingBounds(file.get(), static_cast<qint64>(size));
    // As a file freshly opened: the decoders read from the start.
    if (::lseek(file.get(), 0, SEEK_SET) != 0)
        return 0;
    const std::unique_ptr<corvane::ImageSource> source = corvane::ImageSource::open(std::move(file));
    if (!source)
        return 0;
    (void)source->storedPixelSize();
    (void)source->imageCount();
    (void)source->properties();
    (void)source->decodeFitting(64);
    (void)source->decodeLargestFitting(64);
    return 0;
}
