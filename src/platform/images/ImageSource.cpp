#include "platform/images/ImageSource.h"

#include "platform/images/HeifImageSource.h"
#include "platform/images/PngChunkLayout.h"
#include "platform/images/QtImageSource.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/RegularFileReading.h"

#include <cerrno>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// Enough for every signature a decoder here looks for first (HEIF's "ftyp" box and brands).
constexpr size_t imageSignatureLength = 64;

QByteArray imageSignatureBytes(int descriptor)
{
    QByteArray bytes(qsizetype(imageSignatureLength), Qt::Uninitialized);
    ssize_t got = -1;
    do {
        got = ::pread(descriptor, bytes.data(), imageSignatureLength, 0);
    } while (got < 0 && errno == EINTR);
    bytes.truncate(got > 0 ? qsizetype(got) : 0);
    return bytes;
}

} // namespace

std::unique_ptr<ImageSource> ImageSource::open(const QString& path)
{
    int opened = -1;
    if (path.isEmpty() || openRegularFileForReading(pathBytes(path).constData(), &opened) != 0)
        return nullptr;
    return open(UniqueDescriptor(opened));
}

std::unique_ptr<ImageSource> ImageSource::open(UniqueDescriptor descriptor)
{
    struct stat status {};
    if (!descriptor.isOpen() || ::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    // Before any decoder, whichever recognises the file: a plug-in may hand a PNG from inside
    // its own format to the PNG decoder.
    if (!pngStreamsLieWithinFile(descriptor.get(), status.st_size))
        return nullptr;
    if (HeifImageSource::recognizes(imageSignatureBytes(descriptor.get())))
        return HeifImageSource::open(std::move(descriptor), status.st_size);
    return QtImageSource::open(std::move(descriptor), status.st_size);
}

std::unique_ptr<ImageSource> ImageSource::openBytes(QByteArrayView bytes)
{
    UniqueDescriptor file(::memfd_create("corvane-picture", MFD_CLOEXEC));
    if (!file.isOpen())
        return nullptr;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t wrote = ::write(file.get(), bytes.data() + written, size_t(bytes.size() - written));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return nullptr;
        written += qsizetype(wrote);
    }
    // The decoders read from the descriptor's offset, as from a file freshly opened.
    if (::lseek(file.get(), 0, SEEK_SET) != 0)
        return nullptr;
    return open(std::move(file));
}

} // namespace corvane
