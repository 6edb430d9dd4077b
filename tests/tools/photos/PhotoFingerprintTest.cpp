/*
 * Checks how a picture becomes a PhotoFingerprint and how that fingerprint later tells whether a
 * file still holds the same pixels. The path runs from a small working image, which gives a 64-bit
 * hash, an average colour and a 192-byte signature, to image files read by
 * computePhotoFingerprint, and on to the PhotoItem that makePhotoItem builds.
 * photoMatchesCurrentFile and checkCurrentFile compare such an item with the file on disk, and
 * visualSignatureDistance compares two items with each other. Tests that need files write them
 * into a TemporaryDirectory of their own, so no test relies on another having run.
 */
#include "tools/photos/PhotoWorkingImage.h"
#include "tools/photos/SimilarPhotosService.h"
#include "tools/photos/VisualSignatureDistance.h"

#include "tools/photos/PhotoThumbnailLoading.h"

#include "support/AllocationWatch.h"
#include "support/HostilePictures.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

QUrl fileUrlOf(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

// Builds the signature of a picture with one flat colour: 64 pixels of three bytes, 192 bytes in
// all, in the order red, green, blue. Values above 127 may turn negative as char, but the stored
// byte is the same, so comparing byte arrays still works.
QByteArray repeatedPixel(int red, int green, int blue)
{
    QByteArray bytes;
    for (int pixel = 0; pixel < 64; ++pixel) {
        bytes.append(char(red));
        bytes.append(char(green));
        bytes.append(char(blue));
    }
    return bytes;
}

// The braces fill the struct by position. Exchanging two fields of the same type in
// PhotoFingerprint, such as width and height, would still compile here and put the numbers in the
// wrong places.
PhotoFingerprint expectedFingerprint(quint64 hash, qint64 width, qint64 height, quint8 red, quint8 green, quint8 blue,
                                     QByteArray signature)
{
    return PhotoFingerprint{hash, width, height, red, green, blue, std::move(signature)};
}

QImage filledWorkingImage(const QColor& color)
{
    QImage image(photoWorkingImageWidth, photoWorkingImageHeight, QImage::Format_RGBA8888_Premultiplied);
    // A new QImage has uninitialised pixels, so the fill is what makes the result predictable.
    // Tests then change single pixels on top of it.
    image.fill(color);
    return image;
}

// Something like a photo: gradients both ways and a few shapes, so neighbouring pixels of the
// working image differ by far more than lossy compression moves them.
QImage photoLikePicture()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 320, 240);
    sky.setColorAt(0, QColor(20, 60, 160));
    sky.setColorAt(1, QColor(250, 220, 120));
    // The gradient covers the whole picture and has to come first: it gives every pixel a defined
    // value, and painted later it would hide the shapes.
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(QPoint(90, 150), 60, 60);
    painter.setBrush(QColor(30, 150, 60));
    painter.drawRect(200, 40, 90, 170);
    return image;
}

// XOR leaves a one wherever the two hashes differ, and popcount counts them, so the result runs
// from 0 (equal) to 64. For example, 1010 and 0110 give 1100, a distance of 2.
int hashDistance(quint64 first, quint64 second)
{
    return std::popcount(first ^ second);
}

// Feeds hand-made working images straight to the fingerprint function, with no file or decoder
// between, so hash, averages and signature can be worked out exactly. The size passed in is only
// recorded: it is 40 × 30 although the working image itself is far smaller.
TEST(PhotoFingerprintTest, WorkingImageCompositesOnWhiteAndUsesTheNinthColumnOnlyAsNeighbour)
{
    QImage halfBlack = filledWorkingImage(Qt::white);
    halfBlack.setPixelColor(0, 0, QColor(0, 0, 0, 128));
    // Black at alpha 128 over white leaves 255 − 128 = 127 in each channel, so only the first
    // three bytes of an otherwise white signature change.
    QByteArray halfBlackSignature = repeatedPixel(255, 255, 255);
    halfBlackSignature[0] = halfBlackSignature[1] = halfBlackSignature[2] = char(127);

    // White over white must stay 255 whatever the alpha. Premultiplied, the pixel holds about 128,
    // and the white behind it adds the missing 127; a reader that skipped the compositing would
    // see a grey pixel.
    QImage halfWhite = filledWorkingImage(Qt::white);
    halfWhite.setPixelColor(3, 2, QColor(255, 255, 255, 128));

    // Column 8 is compared with column 7 for the hash but has no place in the 8 × 8 signature.
    // White beside black sets one bit in each row, the highest of that row's byte, which gives
    // 0x80 eight times. The average does count the column.
    QImage ninthColumnBlack = filledWorkingImage(Qt::white);
    for (int row = 0; row < photoWorkingImageHeight; ++row)
        ninthColumnBlack.setPixelColor(8, row, Qt::black);

    // With nine columns the steps of 30 run from 240 down to 0, or up from 0 to 240, so no channel
    // leaves the range 0 to 255. Each left pixel is brighter than its right neighbour in the
    // falling image and darker in the rising one.
    QImage falling = filledWorkingImage(Qt::white);
    QImage rising = filledWorkingImage(Qt::white);
    for (int column = 0; column < photoWorkingImageWidth; ++column) {
        for (int row = 0; row < photoWorkingImageHeight; ++row) {
            falling.setPixelColor(column, row, QColor::fromRgb(qRgb(240 - 30 * column, 240 - 30 * column, 240)));
            rising.setPixelColor(column, row, QColor::fromRgb(qRgb(30 * column, 30 * column, 0)));
        }
    }

    struct Case {
        const char* name;
        QImage image;
        PhotoFingerprint expected;
    };
    // The averages drop their fraction instead of rounding: 226.7 is expected as 226. Flat
    // pictures expect hash 0, because a bit is set only when the left pixel is strictly brighter
    // than the right one.
    const Case cases[] = {
        {"one flat colour", filledWorkingImage(QColor(10, 200, 30)),
         expectedFingerprint(0, 40, 30, 10, 200, 30, repeatedPixel(10, 200, 30))},
        {"fully transparent", filledWorkingImage(Qt::transparent),
         expectedFingerprint(0, 40, 30, 255, 255, 255, repeatedPixel(255, 255, 255))},
        // (71 × 255 + 127) ÷ 72 = 253.2
        {"half-transparent black pixel", halfBlack, expectedFingerprint(0, 40, 30, 253, 253, 253, halfBlackSignature)},
        {"half-transparent white stays white", halfWhite,
         expectedFingerprint(0, 40, 30, 255, 255, 255, repeatedPixel(255, 255, 255))},
        // (64 × 255 + 8 × 0) ÷ 72 = 226.7; the last bit of every row; no black in the signature
        {"ninth column black", ninthColumnBlack,
         expectedFingerprint(0x8080808080808080ULL, 40, 30, 226, 226, 226, repeatedPixel(255, 255, 255))},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(photoFingerprintOfWorkingImage(example.image, QSize(40, 30)), example.expected);
    }
    EXPECT_EQ(photoFingerprintOfWorkingImage(falling, QSize(40, 30)).hash, ~quint64(0));
    EXPECT_EQ(photoFingerprintOfWorkingImage(rising, QSize(40, 30)).hash, 0U);
    // A default QSize is −1 × −1. The fingerprint has to record such an unknown size as 0, not as
    // a negative width.
    EXPECT_EQ(photoFingerprintOfWorkingImage(falling, QSize()).width, 0);
}

// Runs the same rules through real files and decoders. All the formats used here keep the flat
// colours exactly, so the signatures can be compared byte for byte.
TEST(PhotoFingerprintTest, FingerprintsOfGeneratedFiles)
{
    TemporaryDirectory directory;
    QImage transparent(40, 30, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QImage flat(40, 30, QImage::Format_RGB32);
    flat.fill(QColor(10, 200, 30));
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(QColor(10, 200, 30));

    struct Case {
        const char* name;
        QImage image;
        QByteArray format;
        // Each row has to give a hash: an empty optional compares unequal to any number, so
        // leaving it out would fail the check, not skip it.
        std::optional<quint64> hash;
        qint64 width;
        qint64 height;
        // Left empty for the gradients, whose bytes depend on how the picture is scaled down. For
        // those rows only the signature's length is checked.
        std::optional<QByteArray> signature;
    };
    const Case cases[] = {
        {"flat.png", flat, "png", 0, 40, 30, repeatedPixel(10, 200, 30)},
        {"transparent.png", transparent, "png", 0, 40, 30, repeatedPixel(255, 255, 255)},
        {"darker.png", test::horizontalGradient(64, 48, true), "png", ~quint64(0), 64, 48, std::nullopt},
        {"brighter.png", test::horizontalGradient(64, 48, false), "png", 0, 64, 48, std::nullopt},
        // An icon file states no pixel size of its own; it still fingerprints.
        {"icon.icns", icon, "icns", 0, 0, 0, repeatedPixel(10, 200, 30)},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const QString path =
            test::writeImageFile(directory.filePath(QString::fromLatin1(example.name)), example.image, example.format);
        const std::optional<PhotoFingerprint> fingerprint =
            SimilarPhotosService::computePhotoFingerprint(fileUrlOf(path));
        // ASSERT returns from the test at once, which keeps the lines below from dereferencing an
        // empty optional. The rows after a failed one are then not run.
        ASSERT_TRUE(fingerprint.has_value());
        EXPECT_EQ(fingerprint->hash, example.hash);
        EXPECT_EQ(fingerprint->width, example.width);
        EXPECT_EQ(fingerprint->height, example.height);
        EXPECT_EQ(fingerprint->visualSignature.size(), photoVisualSignatureLength);
        if (example.signature) {
            EXPECT_EQ(fingerprint->visualSignature, *example.signature);
        }
    }
}

// The orientation tag has to be applied before the hash and signature are taken, while width and
// height stay those of the stored pixels. A 64 × 48 picture stored sideways therefore reports 48 ×
// 64.
TEST(PhotoFingerprintTest, APhotoStoredTurnedFingerprintsUprightWithItsStoredSize)
{
    TemporaryDirectory directory;
    const QImage upright = test::horizontalGradient(64, 48, true);
    const QString uprightPath =
        test::writeImageFile(directory.filePath(QStringLiteral("upright.jpg")), upright, "jpeg");
    const std::optional<PhotoFingerprint> expected =
        SimilarPhotosService::computePhotoFingerprint(fileUrlOf(uprightPath));
    ASSERT_TRUE(expected.has_value());
    // The cases rely on a picture that looks different when turned. This one darkens from left to
    // right and sets all 64 bits; upside down it would brighten instead and set none, so ignoring
    // the tag can't go unnoticed.
    ASSERT_EQ(expected->hash, ~quint64(0));

    struct Case {
        const char* name;
        int orientation;
        // The inverse of what the tag asks a viewer to do. Orientation 6 means turn 90° clockwise
        // for display, so the pixels are stored turned 90° the other way; orientation 3 is a half
        // turn, which is its own inverse.
        QTransform storedFromUpright;
        qint64 width;
        qint64 height;
    };
    const Case cases[] = {
        {"upside down.jpg", 3, QTransform().rotate(180), 64, 48},
        {"sideways.jpg", 6, QTransform().rotate(-90), 48, 64},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const QString path = test::writeImageFile(directory.filePath(QString::fromLatin1(example.name)),
                                                  upright.transformed(example.storedFromUpright), "jpeg");
        test::writeImageTags(path, {{"Exif.Image.Orientation", QString::number(example.orientation)}});
        const std::optional<PhotoFingerprint> fingerprint =
            SimilarPhotosService::computePhotoFingerprint(fileUrlOf(path));
        ASSERT_TRUE(fingerprint.has_value());
        EXPECT_EQ(fingerprint->hash, expected->hash);
        EXPECT_EQ(fingerprint->width, example.width);
        EXPECT_EQ(fingerprint->height, example.height);
        // visualSignatureDistance takes whole items, so the two signatures are wrapped in
        // otherwise empty ones.
        PhotoItem first;
        first.visualSignature = expected->visualSignature;
        PhotoItem second;
        second.visualSignature = fingerprint->visualSignature;
        const std::optional<VisualSignatureDistance> distance = visualSignatureDistance(first, second);
        ASSERT_TRUE(distance.has_value());
        // Each JPEG is compressed on its own, so the signatures can't be expected to agree byte
        // for byte. A small mean colour difference is allowed, while the hash above has to match
        // exactly.
        EXPECT_LE(distance->color, 2.0);
    }
}

// The WebP is written at quality 75 and loses detail, while the TIFF serves as the reference. The
// hashes may differ in at most 4 of 64 bits.
TEST(PhotoFingerprintTest, TheImagePluginsGiveNearlyTheSameHashForOnePicture)
{
    TemporaryDirectory directory;
    const QImage picture = photoLikePicture();
    const QString webp = test::writeImageFile(directory.filePath(QStringLiteral("photo.webp")), picture, "webp", 75);
    const QString tiff = test::writeImageFile(directory.filePath(QStringLiteral("photo.tiff")), picture, "tiff");
    const std::optional<PhotoFingerprint> fromWebp = SimilarPhotosService::computePhotoFingerprint(fileUrlOf(webp));
    const std::optional<PhotoFingerprint> fromTiff = SimilarPhotosService::computePhotoFingerprint(fileUrlOf(tiff));
    ASSERT_TRUE(fromWebp.has_value());
    ASSERT_TRUE(fromTiff.has_value());
    // Guards the distance check below: if both files decoded to a flat picture, both hashes would
    // be 0 and their distance of 0 would prove nothing.
    EXPECT_NE(fromTiff->hash, 0U);
    EXPECT_LE(hashDistance(fromWebp->hash, fromTiff->hash), 4);
    EXPECT_EQ(fromWebp->width, 320);
    EXPECT_EQ(fromTiff->height, 240);
}

TEST(PhotoFingerprintTest, NoFingerprintForWhatIsNoReadablePicture)
{
    TemporaryDirectory directory;
    const QString picture =
        test::writeImageFile(directory.filePath(QStringLiteral("photo.jpg")), test::colorQuadrants(32, 32), "jpeg");
    // The link points to a picture that can be read, as the check of the target below confirms, so
    // a refusal can only come from the path being a link.
    ASSERT_TRUE(QFile::link(picture, directory.filePath(QStringLiteral("link.jpg"))));
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here. Code that opened the path without looking at its type first could hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo(QFile::encodeName(directory.filePath(QStringLiteral("x.jpg"))).constData(), 0600), 0);
    directory.writeFile(QStringLiteral("notes.jpg"), "plain words");

    EXPECT_TRUE(SimilarPhotosService::computePhotoFingerprint(fileUrlOf(picture)).has_value());
    for (const char* name : {"link.jpg", "x.jpg", "notes.jpg", "missing.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(
            SimilarPhotosService::computePhotoFingerprint(fileUrlOf(directory.filePath(QString::fromLatin1(name)))),
            std::nullopt);
    }
    // This is the kind of URL that photos from the system library carry. It names no local file,
    // so there is nothing to read and no fingerprint.
    EXPECT_EQ(SimilarPhotosService::computePhotoFingerprint(QUrl(QStringLiteral("photos-asset://library/1"))),
              std::nullopt);
}

// Sends each picture through every reader that a scan or a removal uses and limits the memory it
// may take. The limit grows with the bytes and the pixel count given for the picture. What the
// readers return is thrown away, because only the allocations matter here.
TEST(PhotoFingerprintTest, AHostilePictureCostsTheScanNoMoreThanItsBytesHold)
{
    TemporaryDirectory directory;
    struct Reader {
        const char* name;
        // The size is used only by the check before removal, which needs an item with a file size;
        // the other readers ignore it.
        std::function<void(const QUrl& url, qint64 size)> read;
    };
    const Reader readers[] = {
        {"the fingerprint", [](const QUrl& url, qint64) { (void)SimilarPhotosService::computePhotoFingerprint(url); }},
        {"the metadata", [](const QUrl& url, qint64) { (void)SimilarPhotosService::readImageMetadata(url); }},
        {"the thumbnail", [](const QUrl& url, qint64) { (void)imageFileThumbnail(url); }},
        {"the check before removal",
         [](const QUrl& url, qint64 size) {
             PhotoItem photo;
             photo.url = url;
             // The true byte count keeps a difference in size from being the reason for a "no", so
             // the check has cause to go on to the picture itself.
             photo.fileSize = size;
             (void)SimilarPhotosService::photoMatchesCurrentFile(photo);
         }},
    };
    for (const test::HostilePicture& picture : test::hostilePictures()) {
        const QUrl url = fileUrlOf(directory.writeFile(picture.fileName, picture.bytes));
        const qint64 bound = test::pictureAllocationBound(picture.bytes.size(), picture.pixelCount);
        for (const Reader& reader : readers) {
            SCOPED_TRACE(testing::Message() << picture.description << ", read for " << reader.name);
            // Created after the trace message and anew for each reader, so neither the message's
            // own memory nor an earlier reader's counts. The two limits catch different things:
            // one huge request, and many small ones held at the same time.
            const test::AllocationWatch watch;
            reader.read(url, picture.bytes.size());
            EXPECT_LE(watch.largestRequest(), bound);
            EXPECT_LE(watch.peakHeld(), bound);
        }
    }
}

// DateTimeOriginal wins over DateTime, which serves only when the first is absent. A date written
// with hyphens instead of colons gives no capture date at all.
TEST(PhotoFingerprintTest, MetadataReadsTheCaptureDateAsLocalWallClockTime)
{
    TemporaryDirectory directory;
    const QImage picture = test::colorQuadrants(32, 32);
    // EXIF dates like these carry no time zone. Building the expected values as local time too
    // keeps the test independent of the zone it runs in.
    const FileTimestamp march = FileTimestamp::fromDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 15), Qt::LocalTime));
    const FileTimestamp june = FileTimestamp::fromDateTime(QDateTime(QDate(2025, 6, 30), QTime(8, 0), Qt::LocalTime));
    const QString original = QStringLiteral("2024:03:01 10:15:00");
    const QString changed = QStringLiteral("2025:06:30 08:00:00");

    struct Case {
        const char* name;
        QByteArray format;
        test::ImageTags tags;
        std::optional<FileTimestamp> captured;
    };
    const Case cases[] = {
        {"original.jpg", "jpeg", {{"Exif.Photo.DateTimeOriginal", original}, {"Exif.Image.DateTime", changed}}, march},
        {"only-datetime.tiff", "tiff", {{"Exif.Image.DateTime", changed}}, june},
        {"hyphens.jpg", "jpeg", {{"Exif.Photo.DateTimeOriginal", QStringLiteral("2024-03-01 10:15:00")}}, std::nullopt},
        {"none.png", "png", {}, std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const QString path =
            test::writeImageFile(directory.filePath(QString::fromLatin1(example.name)), picture, example.format);
        if (!example.tags.isEmpty())
            test::writeImageTags(path, example.tags);
        const SimilarPhotosService::ImageMetadata metadata = SimilarPhotosService::readImageMetadata(fileUrlOf(path));
        EXPECT_EQ(metadata.capturedDate, example.captured);
        EXPECT_EQ(metadata.colorSpace, QStringLiteral("RGB"));
    }
    // A file that can't be read gives metadata with every field at its default, not an error.
    EXPECT_EQ(SimilarPhotosService::readImageMetadata(fileUrlOf(directory.filePath(QStringLiteral("missing.jpg")))),
              SimilarPhotosService::ImageMetadata());
}

// The candidate and fingerprint hold numbers that don't fit the real 32 × 32 file, such as 1234
// bytes and 4000 × 3000 pixels. That shows which values are copied from the arguments and which,
// like the capture date and colour profile, are read from the file.
TEST(PhotoFingerprintTest, APhotoItemTakesTheCandidateTheFingerprintAndFreshMetadata)
{
    TemporaryDirectory directory;
    const QString path = test::writeImageFile(directory.filePath(QStringLiteral("trip/beach.jpg")),
                                              test::colorQuadrants(32, 32), "jpeg");
    test::writeImageTags(path, {{"Exif.Photo.DateTimeOriginal", QStringLiteral("2024:03:01 10:15:00")}});
    test::embedIccProfile(path, test::iccProfileNamed(QStringLiteral("sRGB IEC61966-2.1"), false));

    SimilarPhotosService::CandidatePhoto candidate;
    // The detour through "." and ".." has to be gone from the item's URL, so that one file is
    // always named by one path.
    candidate.url = fileUrlOf(directory.path() + QStringLiteral("/./trip/../trip/beach.jpg"));
    candidate.displayName = QStringLiteral("beach.jpg");
    candidate.relativePath = QStringLiteral("trip/beach.jpg");
    candidate.authorizedRootIdentifier = QUuid::createUuid();
    candidate.fileSize = 1234;
    candidate.allocatedSize = 4096;
    candidate.creationDate = FileTimestamp{100, 1};
    candidate.modificationDate = FileTimestamp{200, 2};
    const PhotoFingerprint fingerprint{0xABCDEF, 4000, 3000, 1, 2, 3, repeatedPixel(1, 2, 3)};

    const PhotoItem photo = SimilarPhotosService::makePhotoItem(candidate, fingerprint);
    // A UUID without braces has 32 hex digits and 4 hyphens, 36 characters. It is written in upper
    // case and is new on each call, so two items made from the same file have different ids.
    EXPECT_EQ(photo.id.size(), 36);
    EXPECT_EQ(photo.id, photo.id.toUpper());
    EXPECT_NE(SimilarPhotosService::makePhotoItem(candidate, fingerprint).id, photo.id);
    EXPECT_EQ(photo.url, fileUrlOf(path));
    EXPECT_EQ(photo.displayName, candidate.displayName);
    EXPECT_EQ(photo.relativePath, candidate.relativePath);
    EXPECT_EQ(photo.authorizedRootIdentifier, candidate.authorizedRootIdentifier);
    EXPECT_EQ(photo.fileSize, 1234);
    EXPECT_EQ(photo.allocatedSize, 4096);
    EXPECT_EQ(photo.width, 4000);
    EXPECT_EQ(photo.height, 3000);
    EXPECT_EQ(photo.megapixels, 12.0);
    EXPECT_EQ(photo.creationDate, candidate.creationDate);
    EXPECT_EQ(photo.modificationDate, candidate.modificationDate);
    EXPECT_EQ(photo.capturedDate,
              FileTimestamp::fromDateTime(QDateTime(QDate(2024, 3, 1), QTime(10, 15), Qt::LocalTime)));
    EXPECT_EQ(photo.colorSpace, QStringLiteral("RGB"));
    EXPECT_EQ(photo.colorProfile, QStringLiteral("sRGB IEC61966-2.1"));
    EXPECT_EQ(photo.perceptualHash, 0xABCDEFU);
    EXPECT_EQ(photo.averageRed, 1);
    EXPECT_EQ(photo.averageGreen, 2);
    EXPECT_EQ(photo.averageBlue, 3);
    EXPECT_EQ(photo.visualSignature, fingerprint.visualSignature);
    EXPECT_EQ(photo.assetIdentifier, std::nullopt);
    EXPECT_FALSE(photo.isSelected);
}

TEST(PhotoFingerprintTest, AScannedFileMatchesOnlyWhileItsSizeAndPixelsStay)
{
    TemporaryDirectory directory;
    // Goes through the same steps as a scan: write the file, take its fingerprint, build the item.
    // The tests then change the file behind the item's back.
    const auto scannedPhoto = [&](const QString& name, const QImage& image) {
        const QString path = test::writeImageFile(directory.filePath(name), image, "bmp");
        const std::optional<PhotoFingerprint> fingerprint =
            SimilarPhotosService::computePhotoFingerprint(fileUrlOf(path));
        // EXPECT instead of ASSERT, because ASSERT returns without a value and this lambda has to
        // return an item. A missing fingerprint is replaced by an empty one below.
        EXPECT_TRUE(fingerprint.has_value());
        SimilarPhotosService::CandidatePhoto candidate;
        candidate.url = fileUrlOf(path);
        candidate.fileSize = QFile(path).size();
        return SimilarPhotosService::makePhotoItem(candidate, fingerprint.value_or(PhotoFingerprint()));
    };
    const QImage picture = test::horizontalGradient(40, 30, true);

    const PhotoItem unchanged = scannedPhoto(QStringLiteral("unchanged.bmp"), picture);
    const PhotoItem touched = scannedPhoto(QStringLiteral("touched.bmp"), picture);
    // utimensat takes the access time first and the modification time second, so the file's new
    // modification date is 2,000,000 seconds after the epoch.
    const struct timespec times[2] = {{1'000'000, 0}, {2'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(touched.url.toLocalFile()).constData(), times, 0), 0);
    // A BMP's size follows its pixel size only, so other pixels keep the size.
    const PhotoItem repainted = scannedPhoto(QStringLiteral("repainted.bmp"), picture);
    // The reversed gradient turns every hash bit from one to zero while the size stays equal. Only
    // a check that reads the pixels can notice it.
    test::writeImageFile(repainted.url.toLocalFile(), test::horizontalGradient(40, 30, false), "bmp");
    ASSERT_EQ(QFile(repainted.url.toLocalFile()).size(), repainted.fileSize);
    const PhotoItem grown = scannedPhoto(QStringLiteral("grown.bmp"), picture);
    // One more column makes each row longer. At 24 bits a pixel, 40 pixels take 120 bytes, while
    // 41 take 123, padded to 124.
    test::writeImageFile(grown.url.toLocalFile(), test::horizontalGradient(41, 30, true), "bmp");
    const PhotoItem deleted = scannedPhoto(QStringLiteral("deleted.bmp"), picture);
    ASSERT_TRUE(QFile::remove(deleted.url.toLocalFile()));
    // The pixels and size reached through the link are still the same, so the mismatch comes from
    // the link alone.
    const PhotoItem linked = scannedPhoto(QStringLiteral("linked.bmp"), picture);
    ASSERT_TRUE(QFile::rename(linked.url.toLocalFile(), directory.filePath(QStringLiteral("moved.bmp"))));
    ASSERT_TRUE(QFile::link(directory.filePath(QStringLiteral("moved.bmp")), linked.url.toLocalFile()));

    struct Case {
        const char* name;
        const PhotoItem& photo;
        bool matches;
    };
    const Case cases[] = {
        {"unchanged", unchanged, true},
        {"modification date changed only", touched, true},
        {"same size, other pixels", repainted, false},
        {"other size", grown, false},
        {"deleted", deleted, false},
        {"replaced by a link to it", linked, false},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(SimilarPhotosService::photoMatchesCurrentFile(example.photo), example.matches);
        EXPECT_EQ(SimilarPhotosService::checkCurrentFile(example.photo).has_value(), example.matches);
    }
    // A match describes the file whose pixels were compared.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(touched.url.toLocalFile()).constData(), &status), 0);
    // The result carries the device, inode and modification date of the file as it is now, with
    // the new date and not the one from the scan. A caller can use them to tell whether the path
    // still leads to the file that was compared.
    EXPECT_EQ(SimilarPhotosService::checkCurrentFile(touched),
              (SimilarPhotosService::CheckedFile{quint64(status.st_dev), quint64(status.st_ino), touched.fileSize,
                                                 FileTimestamp{2'000'000, 0}}));
}

TEST(PhotoFingerprintTest, SignatureDistances)
{
    const auto withSignature = [](QByteArray signature) {
        PhotoItem photo;
        photo.visualSignature = std::move(signature);
        return photo;
    };
    QByteArray varied;
    // The values stay between 0 and 235, so adding 20 below reaches 255 at most and no byte wraps
    // round.
    for (int index = 0; index < 192; ++index)
        varied.append(char((index * 37) % 236));
    QByteArray brighter = varied;
    for (char& byte : brighter)
        byte = char(uchar(byte) + 20);
    QByteArray swapped = varied;
    // Bytes 0 and 3 are the reds of the first two pixels, here 0 and 111.
    std::swap(swapped[0], swapped[3]);

    struct Case {
        const char* name;
        QByteArray first;
        QByteArray second;
        std::optional<VisualSignatureDistance> distance;
    };
    // Colour is the mean difference of the bytes: (254 + 253 + 252) ÷ 3 = 253 for the one pixel.
    // Structure compares each pixel's luminance with its own picture's mean, so an even
    // brightening leaves it at 0. A length that isn't a multiple of three gives no distance, even
    // for two equal signatures.
    const Case cases[] = {
        {"identical", varied, varied, VisualSignatureDistance{0, 0}},
        {"every byte 20 higher", varied, brighter, VisualSignatureDistance{20, 0}},
        {"against an empty signature", varied, QByteArray(), std::nullopt},
        {"191 bytes", varied.first(191), varied.first(191), std::nullopt},
        {"two bytes", QByteArray(2, 'a'), QByteArray(2, 'a'), std::nullopt},
        // One pixel (1, 2, 3) against (255, 255, 255): luminances 1 and 255, each its own mean.
        {"one pixel", QByteArray("\x01\x02\x03", 3), QByteArray(3, char(255)), VisualSignatureDistance{253, 0}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(visualSignatureDistance(withSignature(example.first), withSignature(example.second)),
                  example.distance);
    }
    // Moving red from one pixel to another changes the structure, not only the colour.
    const std::optional<VisualSignatureDistance> moved =
        visualSignatureDistance(withSignature(varied), withSignature(swapped));
    ASSERT_TRUE(moved.has_value());
    EXPECT_GT(moved->structure, 0);
}

} // namespace
} // namespace corvane
