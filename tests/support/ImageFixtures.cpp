/*
 * Draws small pictures and writes them to disk through Qt, libheif or bytes laid out by hand. A
 * typical fixture starts with a drawn picture, goes to one of the file writers, which make the
 * parent folder and return the path, and may then have tags or a profile added. Those last two
 * steps reopen a file that must already exist, whereas a HEIC file takes its tags and profile
 * while it is written.
 */
#include "support/ImageFixtures.h"

#include <exiv2/exiv2.hpp>
#include <libheif/heif.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace corvane::test {

namespace {

// Exiv2 and libheif take narrow strings, so the path is encoded as Qt itself encodes file names.
std::string fixtureNativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void checkHeif(heif_error error, const char* what)
{
    if (error.code != heif_error_Ok)
        throw std::runtime_error(std::string(what) + ": " + error.message);
}

Exiv2::ExifData exifDataOf(const ImageTags& tags)
{
    Exiv2::ExifData exif;
    for (const auto& [key, value] : tags) {
        // The index operator adds the key when it is absent, so a repeated key overwrites its
        // earlier value. setValue parses the text by the tag's type and returns non-zero when it
        // cannot.
        Exiv2::Exifdatum& datum = exif[key.toStdString()];
        if (datum.setValue(value.toStdString()) != 0)
            throw std::runtime_error("unusable value for " + key.toStdString());
    }
    return exif;
}

} // namespace

QImage horizontalGradient(int width, int height, bool darkerToTheRight)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        // Integer steps reach both ends of the range: a width of 5 gives 0, 63, 127, 191, 255. A
        // width of 1 would divide by zero, so it gets step 0.
        const int step = width > 1 ? 255 * x / (width - 1) : 0;
        const int level = darkerToTheRight ? 255 - step : step;
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, qRgb(level, level, level));
    }
    return image;
}

QImage colorQuadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // With odd sizes the right and bottom parts take the extra pixel: a width of 5 splits into 2
    // and 3. The four rectangles must cover everything, as a new QImage starts with undefined
    // pixels.
    const int half = width / 2;
    const int middle = height / 2;
    painter.fillRect(0, 0, half, middle, Qt::red);
    painter.fillRect(half, 0, width - half, middle, Qt::green);
    painter.fillRect(0, middle, half, height - middle, Qt::blue);
    painter.fillRect(half, middle, width - half, height - middle, Qt::white);
    return image;
}

QString writeImageFile(const QString& path, const QImage& image, const QByteArray& format, int quality,
                       const ImageTexts& texts)
{
    // QImageWriter does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    for (const auto& [key, text] : texts)
        writer.setText(key, text);
    if (!writer.write(image))
        throw std::runtime_error("could not write " + path.toStdString() + ": " + writer.errorString().toStdString());
    return path;
}

// Each page is its directory followed directly by its pixels in one strip, and each directory
// holds the offset of the next. All offsets are worked out before the bytes they point to are
// appended, so the order of the appends has to match the arithmetic.
QString writeMultiPageTiff(const QString& path, const QList<QImage>& pages)
{
    const auto appendLittle16 = [](QByteArray& bytes, quint16 value) {
        char little[2];
        qToLittleEndian(value, little);
        bytes.append(little, 2);
    };
    const auto appendLittle32 = [](QByteArray& bytes, quint32 value) {
        char little[4];
        qToLittleEndian(value, little);
        bytes.append(little, 4);
    };
    constexpr quint16 shortType = 3;
    constexpr quint16 longType = 4;
    // Must equal the number of entry() calls below, which TIFF wants in ascending tag order.
    constexpr quint32 entryCount = 9;
    // A 2-byte count, nine 12-byte entries and a 4-byte link to the next directory: 114 bytes.
    constexpr quint32 directorySize = 2 + entryCount * 12 + 4;

    QByteArray file("II", 2);
    appendLittle16(file, 42);
    appendLittle32(file, 8);
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const QImage grey = pages[index].convertToFormat(QImage::Format_Grayscale8);
        const quint32 width = quint32(grey.width());
        const quint32 height = quint32(grey.height());
        // Taken while the file ends where this directory will start, so before anything of the
        // page is appended. On the first page that is 8 + 114 = 122; with 3 by 3 pixels the next
        // directory then starts at 122 + 9 + 1 = 132. A link of 0 ends the chain.
        const quint32 pixelOffset = quint32(file.size()) + directorySize;
        const quint32 pixelBytes = width * height;
        const quint32 nextDirectory =
            index + 1 < pages.size() ? pixelOffset + pixelBytes + (pixelBytes % 2) : 0; // directories start even
        const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
            appendLittle16(file, tag);
            appendLittle16(file, type);
            appendLittle32(file, 1);
            // A short value fills the first two bytes of the 4-byte value field, and zeros fill
            // the rest.
            if (type == shortType) {
                appendLittle16(file, quint16(value));
                appendLittle16(file, 0);
            } else {
                appendLittle32(file, value);
            }
        };
        appendLittle16(file, quint16(entryCount));
        entry(256, longType, width); // ImageWidth
        entry(257, longType, height); // ImageLength
        entry(258, shortType, 8); // BitsPerSample
        entry(259, shortType, 1); // Compression: none
        entry(262, shortType, 1); // PhotometricInterpretation: black is zero
        entry(273, longType, pixelOffset); // StripOffsets
        entry(277, shortType, 1); // SamplesPerPixel
        entry(278, longType, height); // RowsPerStrip
        entry(279, longType, pixelBytes); // StripByteCounts
        appendLittle32(file, nextDirectory);
        // QImage pads its rows to four bytes, so only the first `width` bytes of each are copied;
        // the strip must have no gaps.
        for (quint32 y = 0; y < height; ++y)
            file.append(reinterpret_cast<const char*>(grey.constScanLine(int(y))), qsizetype(width));
        // The byte that nextDirectory counted on for an odd strip.
        if (pixelBytes % 2 != 0)
            file.append('\0');
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        throw std::runtime_error("could not write " + path.toStdString());
    return path;
}

void writeImageTags(const QString& path, const ImageTags& tags)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(fixtureNativePath(path));
    // Writing replaces the file's metadata with what the image object holds, so what is there
    // already must be read first to survive.
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    for (const auto& [key, value] : tags) {
        if (exif[key.toStdString()].setValue(value.toStdString()) != 0)
            throw std::runtime_error("unusable value for " + key.toStdString());
    }
    image->writeMetadata();
}

void embedIccProfile(const QString& path, const QByteArray& profile)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(fixtureNativePath(path));
    image->readMetadata();
    Exiv2::DataBuf bytes(reinterpret_cast<const Exiv2::byte*>(profile.constData()), long(profile.size()));
    image->setIccProfile(bytes);
    image->writeMetadata();
}

// The layout is a 128-byte header, a tag count, one 12-byte tag entry and the tag's data at byte
// 144. Of the header only the size and the "acsp" signature are filled in; the rest stays zero.
QByteArray iccProfileNamed(const QString& description, bool unicodeTag)
{
    QByteArray tag;
    const auto appendBig32 = [](QByteArray& bytes, quint32 value) {
        char big[4];
        qToBigEndian(value, big);
        bytes.append(big, 4);
    };
    if (unicodeTag) {
        const auto utf16Big = [](const QString& text) {
            QByteArray bytes;
            for (const QChar character : text) {
                bytes.append(char(character.unicode() >> 8));
                bytes.append(char(character.unicode() & 0xFF));
            }
            return bytes;
        };
        // This record comes first, so a reader that takes the first one instead of looking for
        // English gets "Andere" and not the description.
        const QByteArray german = utf16Big(QStringLiteral("Andere"));
        const QByteArray english = utf16Big(description);
        tag.append("mluc", 4);
        appendBig32(tag, 0);
        appendBig32(tag, 2); // records
        appendBig32(tag, 12); // record size
        // Offsets count from the start of the tag: 16 bytes of head and two 12-byte records put
        // the German text at 40, and its 12 bytes put the English at 52.
        const quint32 firstText = 16 + 2 * 12;
        tag.append("deDE", 4);
        appendBig32(tag, quint32(german.size()));
        appendBig32(tag, firstText);
        tag.append("enUS", 4);
        appendBig32(tag, quint32(english.size()));
        appendBig32(tag, firstText + quint32(german.size()));
        tag.append(german);
        tag.append(english);
    } else {
        // The length stored below includes this closing zero. Characters outside Latin-1 are lost
        // here.
        const QByteArray text = description.toLatin1() + '\0';
        tag.append("desc", 4);
        appendBig32(tag, 0);
        appendBig32(tag, quint32(text.size()));
        tag.append(text);
    }
    QByteArray profile(128, '\0');
    appendBig32(profile, 1); // tag count
    profile.append("desc", 4);
    appendBig32(profile, 128 + 4 + 12);
    appendBig32(profile, quint32(tag.size()));
    profile.append(tag);
    // Possible only now that the whole length is known. This and the signature overwrite bytes in
    // place, so the tag's offset stays right.
    qToBigEndian(quint32(profile.size()), profile.data()); // the header's size field
    profile.replace(36, 4, "acsp", 4);
    return profile;
}

bool canWriteHeic()
{
    return heif_have_encoder_for_format(heif_compression_HEVC) != 0;
}

QString writeHeicFile(const QString& path, const QImage& image, int orientation, const ImageTags& exifTags,
                      const QByteArray& iccProfile)
{
    // Each libheif object gets an owner right after the call that makes it, so a later throw still
    // frees it. The owners are destroyed in reverse order, the context last.
    const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
    heif_encoder* encoderPointer = nullptr;
    checkHeif(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoderPointer),
              "no HEVC encoder");
    const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(encoderPointer, heif_encoder_release);
    checkHeif(heif_encoder_set_lossy_quality(encoder.get(), 95), "quality");

    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    heif_image* picturePointer = nullptr;
    checkHeif(
        heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &picturePointer),
        "image");
    const std::unique_ptr<heif_image, void (*)(const heif_image*)> picture(picturePointer, heif_image_release);
    checkHeif(heif_image_add_plane(picture.get(), heif_channel_interleaved, rgb.width(), rgb.height(), 8), "plane");
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(picture.get(), heif_channel_interleaved, &stride);
    // Copied by row because the two strides can differ: 5 pixels are 15 bytes, which QImage pads
    // to 16, while libheif picks its own stride.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    if (!iccProfile.isEmpty())
        checkHeif(
            heif_image_set_raw_color_profile(picture.get(), "prof", iccProfile.constData(), size_t(iccProfile.size())),
            "profile");

    const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(
        heif_encoding_options_alloc(), heif_encoding_options_free);
    // heif_orientation uses the EXIF numbers 1 to 8, so the cast needs no table. The pixels
    // themselves are not turned.
    options->image_orientation = heif_orientation(orientation);
    heif_image_handle* handlePointer = nullptr;
    checkHeif(heif_context_encode_image(context.get(), picture.get(), encoder.get(), options.get(), &handlePointer),
              "encode");
    const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> handle(handlePointer,
                                                                                        heif_image_handle_release);
    // Exif is attached to an encoded picture, so this has to follow the encoding that yields the
    // handle.
    if (!exifTags.isEmpty()) {
        Exiv2::Blob tiff;
        Exiv2::ExifParser::encode(tiff, Exiv2::littleEndian, exifDataOf(exifTags));
        checkHeif(heif_context_add_exif_metadata(context.get(), handle.get(), tiff.data(), int(tiff.size())), "Exif");
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Nothing reaches the disk before this call, so an earlier failure leaves no new file.
    checkHeif(heif_context_write_to_file(context.get(), fixtureNativePath(path).c_str()), "write");
    return path;
}

} // namespace corvane::test
