/*
 * Writes real files into a temporary directory and checks what ScreenshotMetadataProvider::inspect
 * reports about them. File facts are compared with lstat, and picture facts with what the fixtures
 * wrote. To show when a picture stays unopened, the tests supply index sizes that differ from the
 * real one, so the reported width tells which source was used. The cloud state and the index come
 * from functions passed to the provider, and the caller's own question is passed to inspect. The
 * last two tests need no file and check the camera and producer rules on tag values alone.
 */
#include "tools/screenshots/ScreenshotMetadataProvider.h"
#include "tools/screenshots/ScreenshotImageOrigin.h"

#include "platform/images/ImageProperties.h"

#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

struct stat screenshotFileStatus(const QString& path)
{
    // The word struct is needed because stat is also the name of a function. lstat describes a
    // link itself and not its target.
    struct stat status {};
    lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Zeros after a PNG's last chunk, which readers never look at, bring it to an exact size.
QString padScreenshotFile(const QString& path, qint64 size)
{
    QFile file(path);
    // A file already longer than the wanted size is refused, since appending cannot shorten it;
    // one of exactly that size gets an empty write and passes. The size is read after opening, so
    // the zeros make up just the difference. The bytes reach the disk at the latest when the file
    // object is destroyed on return.
    if (!file.open(QIODevice::Append) || file.size() > size || file.write(QByteArray(size - file.size(), '\0')) < 0)
        throw std::runtime_error("could not pad " + path.toStdString() + " of " + std::to_string(file.size()));
    return path;
}

// "Screenshot.png" of 16 × 12 pixels that names Shotwell as its software, 3,000 bytes long.
QString writeShotwellScreenshot(const TemporaryDirectory& directory)
{
    return padScreenshotFile(test::writeImageFile(directory.filePath(QStringLiteral("Screenshot.png")),
                                                  test::colorQuadrants(16, 12), "png", 100,
                                                  {{QStringLiteral("Software"), QStringLiteral("Shotwell")}}),
                             3000);
}

std::optional<ScreenshotInspectedFile> inspectScreenshot(const QString& path,
                                                         const ScreenshotMetadataProvider& provider = {})
{
    // The empty second argument asks no question about whether the picture is needed, and the
    // picture is then read.
    return provider.inspect(QUrl::fromLocalFile(path), {});
}

TEST(ScreenshotMetadataProviderTest, ReadsFileFactsAndImageMetadataWithoutDecoding)
{
    TemporaryDirectory directory;
    const QString png = writeShotwellScreenshot(directory);

    // The test never creates "sub", so the path has to be tidied as text before the file is looked
    // up, and the URL reported is the plain one.
    const std::optional<ScreenshotInspectedFile> inspected =
        inspectScreenshot(directory.filePath(QStringLiteral("./sub/../Screenshot.png")));
    ASSERT_TRUE(inspected.has_value());
    const struct stat status = screenshotFileStatus(png);
    EXPECT_EQ(inspected->url, QUrl::fromLocalFile(png));
    EXPECT_EQ(inspected->logicalSize, 3000);
    // st_blocks counts units of 512 bytes, whatever block size the file system uses.
    EXPECT_EQ(inspected->allocatedSize, qint64(status.st_blocks) * 512);
    EXPECT_EQ(inspected->width, 16);
    EXPECT_EQ(inspected->height, 12);
    EXPECT_EQ(inspected->imageProducer, QStringLiteral("Shotwell"));
    EXPECT_FALSE(inspected->hasCameraMetadata);
    EXPECT_EQ(inspected->imageCount, 1);
    // Nanoseconds are cut down to whole milliseconds, not rounded: 1,999,999 ns becomes 1 ms.
    EXPECT_EQ(
        inspected->modificationDate,
        QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec, Qt::UTC).addMSecs(status.st_mtim.tv_nsec / 1'000'000));
    EXPECT_EQ(inspected->volumeIdentifier, QString::number(status.st_dev));
    EXPECT_EQ(inspected->fileResourceIdentifier, QString::number(status.st_ino));
    EXPECT_EQ(inspected->hardLinkCount, 1);
    EXPECT_FALSE(inspected->isCloudOnly);
    EXPECT_EQ(inspected->spotlightIsScreenCapture, std::nullopt);

    const QString lens = test::writeImageFile(directory.filePath(QStringLiteral("lens.jpg")),
                                              test::horizontalGradient(300, 200, true), "jpeg");
    test::writeImageTags(lens, {{"Exif.Photo.LensModel", QStringLiteral("XF 23mm")}});
    const QString pages =
        test::writeMultiPageTiff(directory.filePath(QStringLiteral("pages.tiff")),
                                 {test::horizontalGradient(40, 40, true), test::horizontalGradient(40, 40, false)});
    // Long enough to be a candidate, so its contents decide the outcome: a file that cannot be
    // read as an image still gives a result, with one image, no producer and a width of 0.
    const QString notAnImage = directory.writeFile(QStringLiteral("fake.png"), QByteArray(4096, 'x'));

    const std::optional<ScreenshotInspectedFile> camera = inspectScreenshot(lens);
    ASSERT_TRUE(camera.has_value());
    EXPECT_TRUE(camera->hasCameraMetadata);
    EXPECT_EQ(camera->imageProducer, std::nullopt);
    const std::optional<ScreenshotInspectedFile> paged = inspectScreenshot(pages);
    ASSERT_TRUE(paged.has_value());
    EXPECT_EQ(paged->imageCount, 2);
    const std::optional<ScreenshotInspectedFile> unreadable = inspectScreenshot(notAnImage);
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(unreadable->imageCount, 1);
    EXPECT_EQ(unreadable->imageProducer, std::nullopt);
    EXPECT_FALSE(unreadable->hasCameraMetadata);
    EXPECT_EQ(unreadable->width, 0);
}

TEST(ScreenshotMetadataProviderTest, OnlyRegularFilesOfAtLeast2048BytesAreCandidates)
{
    TemporaryDirectory directory;
    // Padded past the minimum so that the link made next points to a file that would be accepted
    // itself; it is refused for being a link.
    const QString png = padScreenshotFile(
        test::writeImageFile(directory.filePath(QStringLiteral("Screenshot.png")), test::colorQuadrants(8, 8), "png"),
        3000);
    ASSERT_TRUE(QFile::link(png, directory.filePath(QStringLiteral("link.png"))));
    directory.makeDirectory(QStringLiteral("folder.png"));
    // The two sizes on either side of the limit. Neither file is an image, which shows that
    // candidates are not chosen by content.
    directory.writeFile(QStringLiteral("small.png"), QByteArray(2047, 'x'));
    directory.writeFile(QStringLiteral("enough.png"), QByteArray(2048, 'x'));

    for (const char* name : {"link.png", "folder.png", "small.png", "missing.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(inspectScreenshot(directory.filePath(QString::fromLatin1(name))), std::nullopt);
    }
    EXPECT_TRUE(inspectScreenshot(directory.filePath(QStringLiteral("enough.png"))).has_value());
    EXPECT_EQ(ScreenshotMetadataProvider().inspect(QUrl(QStringLiteral("https://example.com/a.png")), {}),
              std::nullopt);

    // Three names of one file.
    ASSERT_EQ(link(QFile::encodeName(png).constData(),
                   QFile::encodeName(directory.filePath(QStringLiteral("second.png"))).constData()),
              0);
    ASSERT_EQ(link(QFile::encodeName(png).constData(),
                   QFile::encodeName(directory.filePath(QStringLiteral("third.png"))).constData()),
              0);
    // The original name and two hard links make three; the symbolic link made earlier does not
    // count.
    const std::optional<ScreenshotInspectedFile> linked = inspectScreenshot(png);
    ASSERT_TRUE(linked.has_value());
    EXPECT_EQ(linked->hardLinkCount, 3);
}

TEST(ScreenshotMetadataProviderTest, CloudOnlyFilesAreNeverOpenedAndTheIndexFillsInTheSize)
{
    TemporaryDirectory directory;
    const QString png = writeShotwellScreenshot(directory);
    // The index claims 1440 × 900 for a picture of 16 × 12, so a width of 1440 can only come from
    // the index.
    SpotlightFileAttributes index;
    index.isScreenCapture = true;
    index.screenCaptureType = QStringLiteral("window");
    index.contentCreationDate = QDateTime(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);
    index.pixelWidth = 1440;
    index.pixelHeight = 900;
    using Status = CloudItemState::DownloadingStatus;

    struct Case {
        const char* name;
        CloudItemState cloud;
        std::optional<SpotlightFileAttributes> index;
        bool cloudOnly;
        int width;
    };
    // Any status other than current makes a file in the cloud count as cloud-only, including a
    // missing one and an older copy on disk. For a readable picture its own width of 16 wins over
    // the index's 1440. For a cloud-only file the index supplies the width, and without an index
    // entry it stays 0.
    const Case cases[] = {
        {"not in the cloud", {}, index, false, 16},
        {"in the cloud without a status", {true, std::nullopt}, index, true, 1440},
        {"in the cloud, not downloaded", {true, Status::notDownloaded}, index, true, 1440},
        {"in the cloud, an older copy here", {true, Status::downloaded}, std::nullopt, true, 0},
        {"in the cloud and current", {true, Status::current}, index, false, 16},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // The picture is complete on disk in every case and only the reported cloud state changes,
        // so a missing producer shows that the file was left unopened.
        const ScreenshotMetadataProvider provider([&](const QString&) { return example.cloud; },
                                                  [&](const QString&) { return example.index; });
        const std::optional<ScreenshotInspectedFile> inspected = inspectScreenshot(png, provider);
        ASSERT_TRUE(inspected.has_value());
        EXPECT_EQ(inspected->isCloudOnly, example.cloudOnly);
        EXPECT_EQ(inspected->width, example.width);
        EXPECT_EQ(inspected->imageCount, 1);
        EXPECT_EQ(inspected->imageProducer,
                  example.cloudOnly ? std::nullopt : std::optional<QString>(QStringLiteral("Shotwell")));
        EXPECT_EQ(inspected->spotlightIsScreenCapture, example.index ? std::optional(true) : std::nullopt);
        EXPECT_EQ(inspected->spotlightCaptureType,
                  example.index ? std::optional<QString>(QStringLiteral("window")) : std::nullopt);
        EXPECT_EQ(inspected->spotlightContentCreationDate, example.index ? index.contentCreationDate : std::nullopt);
    }
}

TEST(ScreenshotMetadataProviderTest, APictureTheCallerDoesNotNeedIsNeverOpened)
{
    TemporaryDirectory directory;
    const QString png = writeShotwellScreenshot(directory);
    SpotlightFileAttributes index;
    // Set to false and not left unset, so that the checks can tell an index answer from none.
    index.isScreenCapture = false;
    index.pixelWidth = 1440;
    index.pixelHeight = 900;
    const ScreenshotMetadataProvider provider([](const QString&) { return CloudItemState{}; },
                                              [&](const QString&) { return std::optional(index); });
    // Inspected without a question, this is the full result that the run answering yes has to
    // equal.
    const std::optional<ScreenshotInspectedFile> whole = inspectScreenshot(png, provider);
    ASSERT_TRUE(whole.has_value());

    for (const bool needed : {true, false}) {
        SCOPED_TRACE(needed);
        std::optional<ScreenshotInspectedFile> told;
        const std::optional<ScreenshotInspectedFile> inspected =
            provider.inspect(QUrl::fromLocalFile(png), [&](const ScreenshotInspectedFile& known) {
                // Copied so that it can be compared after the call; that it holds a value also
                // proves the question was asked.
                told = known;
                return needed;
            });
        ASSERT_TRUE(inspected.has_value());
        ASSERT_TRUE(told.has_value());
        // Asked with the file's own facts and the index's, before any picture fact is known.
        EXPECT_EQ(told->logicalSize, 3000);
        EXPECT_EQ(told->spotlightIsScreenCapture, std::optional(false));
        EXPECT_EQ(told->width, 1440);
        EXPECT_EQ(told->imageProducer, std::nullopt);
        if (needed) {
            // The width told was the index's 1440, and reading the picture has since replaced it
            // with 16, as in the full result.
            EXPECT_EQ(*inspected, *whole);
        } else {
            // After a no, the result is exactly what the caller was told, with the index's width
            // and the default of one image.
            EXPECT_EQ(*inspected, *told);
            EXPECT_EQ(inspected->imageCount, 1);
        }
    }
    EXPECT_EQ(whole->imageProducer, QStringLiteral("Shotwell"));
    EXPECT_EQ(whole->width, 16);
}

TEST(ScreenshotMetadataProviderTest, CameraMetadataNeedsAMeaningfulMakeOrModelGpsOrAnExposureField)
{
    const auto text = [](const char* value) { return std::optional(ImageTagValue{QString::fromUtf8(value)}); };
    // A value without text stands for a tag that is present but holds something other than text,
    // which differs from nullopt, where the tag is absent.
    const std::optional<ImageTagValue> number = ImageTagValue{};
    struct Case {
        const char* name;
        ImageOriginTags origin;
        bool camera;
    };
    // Takes a pointer to a member, so each case sets one tag and leaves all the others absent.
    const auto with = [](auto field, std::optional<ImageTagValue> value) {
        ImageOriginTags origin;
        origin.*field = std::move(value);
        return origin;
    };
    ImageOriginTags gps;
    gps.gpsTagCount = 1;
    // Make and model count when they hold visible text or a value that is not text, so only a
    // blank one is ignored. The exposure fields and the lens model count by being present, even
    // with empty text. The software tag never counts, although its text here names a camera maker.
    const Case cases[] = {
        {"nothing", {}, false},
        {"make of spaces", with(&ImageOriginTags::make, text(" \n ")), false},
        {"make stored as a number", with(&ImageOriginTags::make, number), true},
        {"make", with(&ImageOriginTags::make, text("Canon")), true},
        {"model", with(&ImageOriginTags::model, text("EOS R6")), true},
        {"software only", with(&ImageOriginTags::software, text("Canon Firmware")), false},
        {"one GPS tag", gps, true},
        {"exposure time", with(&ImageOriginTags::exposureTime, number), true},
        {"f-number", with(&ImageOriginTags::fNumber, number), true},
        {"ISO speed", with(&ImageOriginTags::isoSpeedRatings, number), true},
        {"focal length", with(&ImageOriginTags::focalLength, number), true},
        {"lens model, even blank", with(&ImageOriginTags::lensModel, text("")), true},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(screenshotHasCameraMetadata(example.origin), example.camera);
    }
}

TEST(ScreenshotMetadataProviderTest, TheProducerIsThePngSoftwareElseTheTiffSoftwareText)
{
    ImageProperties both;
    both.pngSoftware = QStringLiteral("Shotwell");
    both.origin.software = ImageTagValue{QStringLiteral("GIMP")};
    ImageProperties tiffOnly;
    tiffOnly.origin.software = ImageTagValue{QStringLiteral("GIMP")};
    // The tag is present but has no text to report, so the result is the same as with no software
    // tag.
    ImageProperties tiffNumber;
    tiffNumber.origin.software = ImageTagValue{};
    EXPECT_EQ(screenshotImageProducer(both), QStringLiteral("Shotwell"));
    EXPECT_EQ(screenshotImageProducer(tiffOnly), QStringLiteral("GIMP"));
    EXPECT_EQ(screenshotImageProducer(tiffNumber), std::nullopt);
    EXPECT_EQ(screenshotImageProducer({}), std::nullopt);
}

} // namespace
} // namespace corvane
