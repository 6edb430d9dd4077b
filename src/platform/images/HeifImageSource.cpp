/*
 * Reads HEIF pictures through libheif, which calls back into the source for its bytes: the free
 * functions below take the source as a void pointer and forward to its position, read and seek
 * methods. Opening goes in a fixed order of library setup, context, file structure and primary
 * image handle, so a source that open() returned has both pointers set and the const methods use
 * them unchecked. Pixels are decoded anew on each request and leave as a QImage that owns its
 * memory. The context holds a non-const pointer to the source, so even const calls may move the
 * shared read position.
 */
#include "platform/images/HeifImageSource.h"

#include "platform/images/EmbeddedMetadata.h"
#include "platform/images/IccProfileDescription.h"
#include "platform/images/ImageDecodeLimits.h"
#include "platform/images/StoredColorModel.h"

#include <libheif/heif.h>

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace corvane {

namespace {

// More than any camera writes; a larger block is not read.
constexpr size_t heifExifBlockLimit = 16 * 1024 * 1024;

// Called by both static entry points, recognizes() and open(), so neither relies on the other
// having run first. Threads arriving together wait in call_once until heif_init has returned.
void prepareHeifLibrary()
{
    static std::once_flag prepared;
    std::call_once(prepared, [] { heif_init(nullptr); });
}

int64_t heifReaderGetPosition(void* source)
{
    return static_cast<HeifImageSource*>(source)->readerPosition();
}

// libheif expects 0 for success, the reverse of the bool from readAtPosition().
int heifReaderRead(void* data, size_t size, void* source)
{
    return static_cast<HeifImageSource*>(source)->readAtPosition(data, size) ? 0 : 1;
}

// Only records the position: a seek past the end succeeds here, and it is the next read of a byte
// or more that fails.
int heifReaderSeek(int64_t position, void* source)
{
    static_cast<HeifImageSource*>(source)->moveReader(position);
    return 0;
}

// The size is fixed at opening, so there is nothing to wait for. With a size of 1000, a target of
// 1000 is reached and 1001 lies beyond the end.
heif_reader_grow_status heifReaderWaitForFileSize(int64_t targetSize, void* source)
{
    return targetSize > static_cast<HeifImageSource*>(source)->fileSize() ? heif_reader_grow_status_size_beyond_eof
                                                                          : heif_reader_grow_status_size_reached;
}

// Static lifetime keeps this table valid for as long as a context may read through it.
const heif_reader heifDescriptorReader{1, heifReaderGetPosition, heifReaderRead, heifReaderSeek,
                                       heifReaderWaitForFileSize};

struct HeifImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

// The TIFF part of a HEIF Exif block: a 4-byte big-endian offset, then that many bytes ("Exif\0\0")
// before the TIFF header.
QByteArrayView heifExifTiffPart(const QByteArray& block)
{
    // Without this check a shorter block would make size() - 4 negative, which as quint32 is a
    // huge bound that lets bad offsets through.
    if (block.size() < 4)
        return {};
    // With "Exif\0\0" in front the offset is 6, and the TIFF header starts at byte 4 + 6 = 10.
    const quint32 offset = qFromBigEndian<quint32>(block.constData());
    if (offset > quint32(block.size() - 4))
        return {};
    return QByteArrayView(block).sliced(4 + qsizetype(offset));
}

} // namespace

HeifImageSource::HeifImageSource(UniqueDescriptor descriptor, qint64 size)
    : descriptor_(std::move(descriptor))
    , size_(size)
{
}

// The body runs before the members are destroyed, so descriptor_ is still open while libheif lets
// go of the file. Either pointer can be null when open() gave up halfway.
HeifImageSource::~HeifImageSource()
{
    if (primary_ != nullptr)
        heif_image_handle_release(primary_);
    if (context_ != nullptr)
        heif_context_free(context_);
}

bool HeifImageSource::recognizes(QByteArrayView firstBytes)
{
    prepareHeifLibrary();
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(firstBytes.data()), int(firstBytes.size()))
        == heif_filetype_yes_supported;
}

std::unique_ptr<ImageSource> HeifImageSource::open(UniqueDescriptor descriptor, qint64 size)
{
    prepareHeifLibrary();
    // libheif's callbacks keep this object's raw address. Returning the unique_ptr moves only the
    // pointer, so the address stays good; on each early return the destructor frees what was
    // acquired so far.
    std::unique_ptr<HeifImageSource> source(new HeifImageSource(std::move(descriptor), size));
    source->context_ = heif_context_alloc();
    if (source->context_ == nullptr)
        return nullptr;
    if (heif_context_read_from_reader(source->context_, &heifDescriptorReader, source.get(), nullptr).code
        != heif_error_Ok)
        return nullptr;
    if (heif_context_get_primary_image_handle(source->context_, &source->primary_).code != heif_error_Ok)
        return nullptr;
    return source;
}

// Reads exactly `count` bytes or fails, gathering short reads. pread takes the position
// explicitly, so the descriptor's own offset plays no part, and position_ advances only after a
// complete read.
bool HeifImageSource::readAtPosition(void* buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor_.get(), static_cast<char*>(buffer) + done, count - done,
                                    off_t(position_ + qint64(done)));
        if (got < 0 && errno == EINTR)
            continue;
        // 0 means the file ended before `count` bytes were there, which counts as a failure like
        // any error other than EINTR.
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    position_ += qint64(count);
    return true;
}

QSize HeifImageSource::storedPixelSize() const
{
    // The image's spatial extent, before its rotation or mirroring.
    const int width = heif_image_handle_get_ispe_width(primary_);
    const int height = heif_image_handle_get_ispe_height(primary_);
    return width > 0 && height > 0 ? QSize(width, height) : QSize();
}

QSize HeifImageSource::uprightPixelSize() const
{
    // The size once the image's rotation and mirroring are applied, as it is decoded.
    const int width = heif_image_handle_get_width(primary_);
    const int height = heif_image_handle_get_height(primary_);
    return width > 0 && height > 0 ? QSize(width, height) : QSize();
}

int HeifImageSource::imageCount() const
{
    return std::max(heif_context_get_number_of_top_level_images(context_), 1);
}

ImageProperties HeifImageSource::properties() const
{
    ImageProperties properties;
    properties.colorModel = rgbColorModel();

    // There is room for one ID, so where a file lists several Exif blocks only one is read.
    heif_item_id exifBlock = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(primary_, "Exif", &exifBlock, 1) == 1) {
        const size_t size = heif_image_handle_get_metadata_size(primary_, exifBlock);
        // The size comes from the file, so it is bounded before memory is allocated for it. A
        // block that is empty, too large or unreadable leaves the date and origin fields absent.
        if (size > 0 && size <= heifExifBlockLimit) {
            QByteArray block(qsizetype(size), Qt::Uninitialized);
            if (heif_image_handle_get_metadata(primary_, exifBlock, block.data()).code == heif_error_Ok) {
                const EmbeddedMetadata metadata = readEmbeddedExif(heifExifTiffPart(block));
                properties.exifDateTimeOriginal = metadata.exifDateTimeOriginal;
                properties.tiffDateTime = metadata.tiffDateTime;
                properties.origin = metadata.origin;
            }
        }
    }

    // These two types carry an ICC profile as raw bytes; with the nclx type, which holds numeric
    // colour parameters, profileName stays absent.
    const heif_color_profile_type profileType = heif_image_handle_get_color_profile_type(primary_);
    if (profileType == heif_color_profile_type_prof || profileType == heif_color_profile_type_rICC) {
        const size_t size = heif_image_handle_get_raw_color_profile_size(primary_);
        if (size > 0 && size <= heifExifBlockLimit) {
            QByteArray profile(qsizetype(size), Qt::Uninitialized);
            if (heif_image_handle_get_raw_color_profile(primary_, profile.data()).code == heif_error_Ok)
                properties.profileName = iccProfileDescription(profile);
        }
    }
    return properties;
}

QImage HeifImageSource::decodeFitting(int maximumPixelSize) const
{
    // Must come before heif_decode_image, which allocates for the whole picture. The product is
    // taken in 64 bits: 60,000 by 60,000 is 3.6 billion, more than an int holds.
    const QSize stored = storedPixelSize();
    if (!stored.isValid() || qint64(stored.width()) * stored.height() > declaredPixelLimit)
        return {};
    const bool hasAlpha = heif_image_handle_has_alpha_channel(primary_) != 0;
    heif_image* decoded = nullptr;
    if (heif_decode_image(primary_, &decoded, heif_colorspace_RGB,
                          hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr)
            .code
        != heif_error_Ok)
        return {};
    // Takes ownership at once, so that the early return below releases the image too.
    const std::unique_ptr<heif_image, HeifImageRelease> owned(decoded);
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (pixels == nullptr || width <= 0 || height <= 0)
        return {};
    // Has to match the chroma asked of the decoder above: three bytes a pixel without alpha, four
    // with it.
    QImage::Format format = QImage::Format_RGB888;
    if (hasAlpha)
        format = heif_image_handle_is_premultiplied_alpha(primary_) != 0 ? QImage::Format_RGBA8888_Premultiplied
                                                                         : QImage::Format_RGBA8888;
    // A view of libheif's pixels: copied or scaled into an image of our own before they go.
    const QImage view(pixels, width, height, stride, format);
    // An unchanged size needs copy(), because scaled() to the same size returns an image that
    // still shares the view's pixels, and `owned` frees those on return.
    const QSize fitted = sizeFittingWithin(view.size(), maximumPixelSize);
    return fitted == view.size() ? view.copy() : view.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace corvane
