#include "platform/images/FileThumbnail.h"
#include "platform/images/FreedesktopThumbnails.h"
#include "platform/images/ImageSource.h"

#include "support/AllocationWatch.h"
#include "support/HostilePictures.h"
#include "support/IcnsFixture.h"
#include "support/TemporaryDirectory.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// Everything the layer offers on the picture: what a tool, a thumbnail or a preview asks.
void readWholly(const ImageSource* source)
{
    if (source == nullptr)
        return;
    (void)source->storedPixelSize();
    (void)source->uprightPixelSize();
    (void)source->imageCount();
    (void)source->properties();
    (void)source->decodeFitting(256);
    (void)source->decodeLargestFitting(256);
}

TEST(HostilePicturesTest, NoReaderOfTheImageLayerAllocatesBeyondWhatTheFileHolds)
{
    TemporaryDirectory directory;
    const QString cacheHome = directory.makeDirectory(QStringLiteral("cache"));
    directory.makeDirectory(QStringLiteral("cache/thumbnails"));
    directory.makeDirectory(QStringLiteral("cache/thumbnails/large"));
    struct Reader {
        const char* name;
        std::function<void(const QString& path, const QByteArray& bytes)> read;
    };
    const Reader readers[] = {
        {"a file", [](const QString& path, const QByteArray&) { readWholly(ImageSource::open(path).get()); }},
        {"bytes in memory",
         [](const QString&, const QByteArray& bytes) { readWholly(ImageSource::openBytes(bytes).get()); }},
        {"a file thumbnail",
         [&](const QString& path, const QByteArray&) { (void)loadFileThumbnail(path, 256, cacheHome); }},
        // The desktop's cache is the user's to write: the picture as another file's thumbnail.
        {"the desktop's thumbnail cache",
         [&](const QString&, const QByteArray& bytes) {
             const QByteArray photo = QFile::encodeName(directory.filePath(QStringLiteral("photo.jpg")));
             const QString name = QString::fromLatin1(
                 QCryptographicHash::hash(freedesktopThumbnailUri(photo), QCryptographicHash::Md5).toHex());
             directory.writeFile(QStringLiteral("cache/thumbnails/large/") + name + QStringLiteral(".png"), bytes);
             (void)freedesktopCachedThumbnail(cacheHome, photo, 1'700'000'000);
         }},
    };
    for (const test::HostilePicture& picture : test::hostilePictures()) {
        const QString path = directory.writeFile(picture.fileName, picture.bytes);
        const qint64 bound = test::pictureAllocationBound(picture.bytes.size(), picture.pixelCount);
        for (const Reader& reader : readers) {
            SCOPED_TRACE(testing::Message() << picture.description << ", read as " << reader.name);
            const test::AllocationWatch watch;
            reader.read(path, picture.bytes);
            EXPECT_LE(watch.largestRequest(), bound);
            EXPECT_LE(watch.peakHeld(), bound);
        }
    }
}

// A plug-in installed later reads a container the table does not hold: the table grows with it.
// (Some plug-ins refuse their hostile file before reading it, so the table names the format each
// is made as rather than what is detected.)
TEST(HostilePicturesTest, TheTableHoldsEveryFormatTheInstalledPlugInsRead)
{
    // One plug-in reads each group under all its names.
    const QList<QByteArrayList> sameReader = {{"jpeg", "jpg"}, {"tiff", "tif"}, {"ico", "cur"}, {"pbm", "pgm", "ppm"}};
    const auto group = [&](const QByteArray& format) {
        for (const QByteArrayList& names : sameReader) {
            if (names.contains(format))
                return names.first();
        }
        return format;
    };
    QSet<QByteArray> held;
    for (const test::HostilePicture& picture : test::hostilePictures())
        held.insert(group(picture.format));
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        EXPECT_TRUE(held.contains(group(format))) << format.constData();
}

TEST(HostilePicturesTest, IconFilesOfSoundPicturesStillRead)
{
    const QByteArray small = test::pngOfWidth(16, Qt::blue);
    const QByteArray large = test::pngOfWidth(64, Qt::green);
    const QByteArray icns = test::icnsOf({small, large});
    // An ICO of two PNG entries, as icon editors write them.
    const auto entry = [](int side, qsizetype length, qsizetype offset) {
        QByteArray bytes(16, '\0');
        bytes[0] = char(side);
        bytes[1] = char(side);
        bytes[4] = 1;
        bytes[6] = 32;
        qToLittleEndian(quint32(length), bytes.data() + 8);
        qToLittleEndian(quint32(offset), bytes.data() + 12);
        return bytes;
    };
    const QByteArray ico = QByteArray("\0\0\1\0\2\0", 6) + entry(16, small.size(), 6 + 32)
        + entry(64, large.size(), 6 + 32 + small.size()) + small + large;
    for (const auto& [name, bytes] : {std::pair{"icns", icns}, std::pair{"ico", ico}}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<ImageSource> source = ImageSource::openBytes(bytes);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->decodeLargestFitting(1024).size(), QSize(64, 64));
        EXPECT_EQ(source->decodeLargestFitting(32).size(), QSize(32, 32));
        EXPECT_FALSE(source->decodeFitting(1024).isNull());
    }
}

// An ICO of one PNG entry at `offset`, the bytes between the directory and it left as padding.
QByteArray icoWithPictureAt(const QByteArray& png, qsizetype offset)
{
    QByteArray bytes("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14);
    bytes += QByteArray(8, '\0');
    qToLittleEndian(quint32(png.size()), bytes.data() + 14);
    qToLittleEndian(quint32(offset), bytes.data() + 18);
    return bytes + QByteArray(offset - bytes.size(), '\0') + png;
}

TEST(HostilePicturesTest, APngIsCheckedWhereverInTheFileItBegins)
{
    const QByteArray sound = test::pngOfWidth(16, Qt::blue);
    // The text chunk declares far more than is left of the file.
    const QByteArray hostile = sound.first(8 + 25)
        + test::pngOfChunks({{"tEXt", "Comment"}}).sliced(8).replace(0, 4, QByteArray("\x40\0\0\0", 4));
    // Around the edges of the blocks the file is searched in.
    for (const qsizetype offset : {qsizetype(22), qsizetype(256 * 1024 - 5), qsizetype(256 * 1024),
                                   qsizetype(256 * 1024 + 1), qsizetype(512 * 1024 - 7)}) {
        SCOPED_TRACE(offset);
        const std::unique_ptr<ImageSource> source = ImageSource::openBytes(icoWithPictureAt(sound, offset));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->decodeFitting(64).size(), QSize(16, 16));
        EXPECT_EQ(ImageSource::openBytes(icoWithPictureAt(hostile, offset)), nullptr);
    }
}

} // namespace
} // namespace corvane
