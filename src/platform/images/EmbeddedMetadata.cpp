#include "platform/images/EmbeddedMetadata.h"

#include "platform/images/ImageDecodeLimits.h"
#include "platform/images/PngMetadataBounds.h"

#include <exiv2/exiv2.hpp>
#include <exiv2/jpgimage.hpp>
#include <exiv2/pngimage.hpp>
#include <exiv2/tiffimage.hpp>
#include <exiv2/webpimage.hpp>

#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <mutex>
#include <vector>

#include <unistd.h>

namespace corvane {

namespace {

// Exiv2's XMP toolkit is shared by every thread that parses: its own lock is asked for.
void embeddedMetadataXmpLock(void* mutex, bool lock)
{
    if (lock)
        static_cast<std::mutex*>(mutex)->lock();
    else
        static_cast<std::mutex*>(mutex)->unlock();
}

void prepareEmbeddedMetadataReading()
{
    static std::once_flag prepared;
    static std::mutex xmpMutex;
    std::call_once(prepared, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(embeddedMetadataXmpLock, &xmpMutex);
    });
}

// How much reading one file's metadata may take. A well-formed file is read about once; the
// budget ends a reader looping over a crafted structure (counts of billions of entries in a
// file of a few hundred bytes) long before it would hold a scan.
constexpr qint64 metadataReadingSlackBytes = 1024 * 1024;
constexpr std::chrono::seconds metadataReadingTime{5};

// Exiv2's view of a descriptor: reads with pread from its own position, never writes. Formats
// that want the whole file at once (TIFF) get a copy read into memory, within the decoding limit.
// Every read, seek and byte counts against a budget of twice the file plus some slack and
// against a deadline; past either, reading fails, which ends the metadata read.
class DescriptorExivIo final : public Exiv2::BasicIo {
public:
    DescriptorExivIo(int descriptor, qint64 size)
        : descriptor_(descriptor)
        , size_(std::max<qint64>(size, 0))
        , budget_(2 * size_ + metadataReadingSlackBytes)
        , deadline_(std::chrono::steady_clock::now() + metadataReadingTime)
    {
    }

    int open() override
    {
        position_ = 0;
        atEnd_ = false;
        return 0;
    }
    int close() override { return munmap(); }
    long write(const Exiv2::byte*, long) override { return 0; }
    long write(Exiv2::BasicIo&) override { return 0; }
    int putb(Exiv2::byte) override { return EOF; }

    Exiv2::DataBuf read(long count) override
    {
        // A corrupt length must not become a huge allocation: no more than what is left.
        const long wanted = long(std::clamp<qint64>(count, 0, size_ - position_));
        Exiv2::DataBuf buffer(wanted);
        // An empty read at the end counts too, or a loop of them would cost nothing.
        buffer.size_ = read(buffer.pData_, wanted);
        return buffer;
    }

    long read(Exiv2::byte* buffer, long count) override
    {
        spend(std::max<long>(count, 1));
        if (count <= 0)
            return 0;
        long done = 0;
        while (done < count) {
            const ssize_t got = ::pread(descriptor_, buffer + done, size_t(count - done), off_t(position_));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += long(got);
            position_ += got;
        }
        if (done < count)
            atEnd_ = true;
        return done;
    }

    int getb() override
    {
        Exiv2::byte value = 0;
        return read(&value, 1) == 1 ? int(value) : EOF;
    }

    void transfer(Exiv2::BasicIo&) override { throw Exiv2::Error(Exiv2::kerFunctionNotSupported, "transfer"); }

    int seek(long offset, Position from) override
    {
        spend(1);
        qint64 base = 0;
        if (from == cur)
            base = position_;
        else if (from == end)
            base = size_;
        const qint64 target = base + offset;
        if (target < 0)
            return 1;
        if (target > size_) {
            atEnd_ = true;
            return 1;
        }
        position_ = target;
        atEnd_ = false;
        return 0;
    }

    Exiv2::byte* mmap(bool writeable) override
    {
        if (writeable || size_ > qint64(imageDecodeAllocationLimitMegabytes) * 1024 * 1024)
            throw Exiv2::Error(Exiv2::kerFunctionNotSupported, "mmap");
        if (wholeFile_.empty() && size_ > 0) {
            std::vector<Exiv2::byte> bytes(size_t(size_), 0);
            qint64 done = 0;
            while (done < size_) {
                const ssize_t got = ::pread(descriptor_, bytes.data() + done, size_t(size_ - done), off_t(done));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    throw Exiv2::Error(Exiv2::kerFailedToReadImageData);
                done += got;
            }
            wholeFile_ = std::move(bytes);
        }
        return wholeFile_.data();
    }

    int munmap() override
    {
        std::vector<Exiv2::byte>().swap(wholeFile_);
        return 0;
    }

    long tell() const override { return long(position_); }
    size_t size() const override { return size_t(size_); }
    bool isopen() const override { return true; }
    int error() const override { return 0; }
    bool eof() const override { return atEnd_; }
    std::string path() const override { return "descriptor"; }

private:
    void spend(qint64 amount)
    {
        budget_ -= std::min<qint64>(amount, budget_);
        // The clock is asked now and then, not on every byte.
        if (budget_ == 0 || (++operations_ % 4096 == 0 && std::chrono::steady_clock::now() > deadline_))
            throw Exiv2::Error(Exiv2::kerFailedToReadImageData);
    }

    int descriptor_;
    qint64 size_;
    qint64 budget_;
    std::chrono::steady_clock::time_point deadline_;
    quint64 operations_ = 0;
    qint64 position_ = 0;
    bool atEnd_ = false;
    std::vector<Exiv2::byte> wholeFile_;
};

std::optional<QString> embeddedAsciiValue(const Exiv2::ExifData& exif, const char* key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end() || found->typeId() != Exiv2::asciiString)
        return std::nullopt;
    return QString::fromStdString(found->toString());
}

// Any stored kind counts as present; only a text tag gives its text.
std::optional<ImageTagValue> embeddedTagValue(const Exiv2::ExifData& exif, const char* key)
{
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found == exif.end())
        return std::nullopt;
    ImageTagValue value;
    if (found->typeId() == Exiv2::asciiString)
        value.text = QString::fromStdString(found->toString());
    return value;
}

ImageOriginTags embeddedOriginTags(const Exiv2::ExifData& exif)
{
    ImageOriginTags origin;
    origin.software = embeddedTagValue(exif, "Exif.Image.Software");
    origin.make = embeddedTagValue(exif, "Exif.Image.Make");
    origin.model = embeddedTagValue(exif, "Exif.Image.Model");
    origin.exposureTime = embeddedTagValue(exif, "Exif.Photo.ExposureTime");
    origin.fNumber = embeddedTagValue(exif, "Exif.Photo.FNumber");
    origin.isoSpeedRatings = embeddedTagValue(exif, "Exif.Photo.ISOSpeedRatings");
    origin.focalLength = embeddedTagValue(exif, "Exif.Photo.FocalLength");
    origin.lensModel = embeddedTagValue(exif, "Exif.Photo.LensModel");
    for (const Exiv2::Exifdatum& datum : exif) {
        if (datum.groupName() == "GPSInfo")
            ++origin.gpsTagCount;
    }
    return origin;
}

void collectEmbeddedExif(const Exiv2::ExifData& exif, EmbeddedMetadata& metadata)
{
    metadata.exifDateTimeOriginal = embeddedAsciiValue(exif, "Exif.Photo.DateTimeOriginal");
    metadata.tiffDateTime = embeddedAsciiValue(exif, "Exif.Image.DateTime");
    const auto photometric = exif.findKey(Exiv2::ExifKey("Exif.Image.PhotometricInterpretation"));
    if (photometric != exif.end() && photometric->count() == 1)
        metadata.photometricInterpretation = int(photometric->toLong());
    metadata.origin = embeddedOriginTags(exif);
}

} // namespace

std::optional<MetadataContainer> metadataContainerOfFormat(QByteArrayView format)
{
    if (format == "jpeg" || format == "jpg")
        return MetadataContainer::jpeg;
    if (format == "png")
        return MetadataContainer::png;
    if (format == "tiff" || format == "tif")
        return MetadataContainer::tiff;
    if (format == "webp")
        return MetadataContainer::webp;
    return std::nullopt;
}

std::optional<EmbeddedMetadata> readEmbeddedMetadata(int descriptor, qint64 size, MetadataContainer container)
{
    if (container == MetadataContainer::png && !pngMetadataWithinReadingBounds(descriptor, size))
        return std::nullopt;
    prepareEmbeddedMetadataReading();
    EmbeddedMetadata metadata;
    try {
        Exiv2::BasicIo::AutoPtr io(new DescriptorExivIo(descriptor, size));
        // Exiv2 is told which reader to use rather than asked to guess among all it has.
        const auto matches = [&](bool (*isType)(Exiv2::BasicIo&, bool)) {
            if (io->open() != 0)
                return false;
            const bool match = isType(*io, false);
            io->close();
            return match;
        };
        Exiv2::Image::AutoPtr image;
        switch (container) {
        case MetadataContainer::jpeg:
            if (matches(Exiv2::isJpegType))
                image = Exiv2::newJpegInstance(io, false);
            break;
        case MetadataContainer::png:
            if (matches(Exiv2::isPngType))
                image = Exiv2::newPngInstance(io, false);
            break;
        case MetadataContainer::tiff:
            if (matches(Exiv2::isTiffType))
                image = Exiv2::newTiffInstance(io, false);
            break;
        case MetadataContainer::webp:
            if (matches(Exiv2::isWebPType))
                image = Exiv2::newWebPInstance(io, false);
            break;
        }
        if (image.get() == nullptr)
            return std::nullopt;
        image->readMetadata();
        collectEmbeddedExif(image->exifData(), metadata);
        if (image->iccProfileDefined()) {
            const Exiv2::DataBuf* profile = image->iccProfile();
            metadata.iccProfile = QByteArray(reinterpret_cast<const char*>(profile->pData_), profile->size_);
        }
    } catch (...) {
        // Exiv2 throws for a file it cannot parse.
        return std::nullopt;
    }
    return metadata;
}

EmbeddedMetadata readEmbeddedExif(QByteArrayView tiffBlock)
{
    prepareEmbeddedMetadataReading();
    EmbeddedMetadata metadata;
    if (tiffBlock.isEmpty() || tiffBlock.size() > std::numeric_limits<uint32_t>::max())
        return metadata;
    try {
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, reinterpret_cast<const Exiv2::byte*>(tiffBlock.data()),
                                  uint32_t(tiffBlock.size()));
        collectEmbeddedExif(exif, metadata);
    } catch (...) {
        // A malformed block reads as no metadata.
    }
    return metadata;
}

} // namespace corvane
