/*
 * Exercises opening, measuring, decoding and metadata reading of pictures through ImageSource, on
 * files written afresh into a temporary directory. Most tests run a table of cases: write a
 * picture, add tags or a profile or patch its bytes, and only then open it and compare what the
 * source reports. The later tests build PNG and JPEG bytes whose declared sizes disagree with what
 * they hold, and expect the file and the same bytes in memory to be judged alike. One test changes
 * Qt's process-wide allocation limit and has to put it back.
 */
#include "platform/images/ImageSource.h"
#include "platform/images/EmbeddedMetadata.h"
#include "platform/images/ImageDecodeLimits.h"

#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// The path in the file system's own encoding, for the POSIX calls. Callers take c_str() of the
// returned temporary inside the same call, while it still lives.
std::string imageSourceNativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The colour at the centre of each quadrant, as a picture turned upright should show it.
void expectQuadrantColors(const QImage& actual, const QImage& expected)
{
    // Also stops a null or wrongly turned picture here, before its pixels are asked for.
    ASSERT_EQ(actual.size(), expected.size());
    for (const QPointF fraction :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        // For a picture of 64 by 48 the samples are at 16 and 48 across, 12 and 36 down: far from
        // the borders between quadrants, where lossy formats and scaling blend the colours.
        const QPoint at(int(fraction.x() * actual.width()), int(fraction.y() * actual.height()));
        const QColor got = actual.pixelColor(at);
        const QColor want = expected.pixelColor(at);
        SCOPED_TRACE(testing::Message() << "at " << at.x() << "," << at.y());
        // Lossy formats do not give back the exact colour, so each channel may be off by 24 of
        // 255.
        EXPECT_NEAR(got.red(), want.red(), 24);
        EXPECT_NEAR(got.green(), want.green(), 24);
        EXPECT_NEAR(got.blue(), want.blue(), 24);
    }
}

// Qt's allocation limit for a scope; the decoding layer sets its own first, once.
class ScopedAllocationLimit {
public:
    // The order matters: were the layer's limit applied for the first time by a later decode, it
    // would replace the one set here.
    explicit ScopedAllocationLimit(int megabytes)
    {
        applyImageDecodeLimits();
        QImageReader::setAllocationLimit(megabytes);
    }
    // Puts back the layer's constant, not the value found on entry, so these scopes are not meant
    // to be nested.
    ~ScopedAllocationLimit() { QImageReader::setAllocationLimit(imageDecodeAllocationLimitMegabytes); }
    // A copy would restore the limit when it dies, while the first object still counts on its own.
    ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
    ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;
};

TEST(ImageSourceTest, OpensRegularImageFilesOnlyAndNeverBlocks)
{
    TemporaryDirectory directory;
    const QString picture =
        test::writeImageFile(directory.filePath(QStringLiteral("picture.png")), test::colorQuadrants(8, 8), "png");
    // The target is a valid picture, so a null result for the link can only come from its being a
    // link.
    ASSERT_TRUE(QFile::link(picture, directory.filePath(QStringLiteral("link.png"))));
    // Opening a FIFO for reading in the ordinary way waits for a writer, and none ever comes here:
    // a reader that blocks would hang the test rather than fail it.
    ASSERT_EQ(mkfifo(imageSourceNativePath(directory.filePath(QStringLiteral("x.jpg"))).c_str(), 0600), 0);
    directory.makeDirectory(QStringLiteral("folder.jpg"));
    directory.writeFile(QStringLiteral("notes.jpg"), "not a picture at all");
    directory.writeFile(QStringLiteral("empty.png"));

    EXPECT_NE(ImageSource::open(picture), nullptr);
    // The names promise pictures throughout, so each refusal has to come from the kind of file or
    // its content.
    for (const char* name : {"link.png", "x.jpg", "folder.jpg", "notes.jpg", "empty.png", "missing.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ImageSource::open(directory.filePath(QString::fromLatin1(name))), nullptr);
    }
    EXPECT_EQ(ImageSource::open(QString()), nullptr);
}

TEST(ImageSourceTest, KeepsTheStoredSizeAndDecodesUpright)
{
    TemporaryDirectory directory;
    const QImage stored = test::colorQuadrants(64, 48);
    struct Case {
        const char* name;
        QByteArray format;
        int orientation;
        QTransform turn; // what the orientation asks of the stored pixels
    };
    const Case cases[] = {
        {"JPEG as stored", "jpeg", 1, QTransform()},
        {"JPEG upside down", "jpeg", 3, QTransform().rotate(180)},
        {"JPEG a quarter turn", "jpeg", 6, QTransform().rotate(90)},
        {"TIFF a quarter turn", "tiff", 6, QTransform().rotate(90)},
        {"WebP", "webp", 1, QTransform()},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // The case's name serves as the file name and has no extension, so the format has to be
        // found from the content.
        const QString path =
            test::writeImageFile(directory.filePath(QString::fromLatin1(example.name)), stored, example.format);
        // Cases with orientation 1 get no tag at all, which covers files that state no
        // orientation.
        if (example.orientation != 1)
            test::writeImageTags(path, {{"Exif.Image.Orientation", QString::number(example.orientation)}});
        const std::unique_ptr<ImageSource> source = ImageSource::open(path);
        ASSERT_NE(source, nullptr);
        // The stored size ignores the orientation: a quarter turn still reports 64 by 48 here,
        // while the upright size below becomes 48 by 64.
        EXPECT_EQ(source->storedPixelSize(), QSize(64, 48));
        EXPECT_EQ(source->imageCount(), 1);
        const QImage upright = stored.transformed(example.turn);
        EXPECT_EQ(source->uprightPixelSize(), upright.size());
        // A bound above both sides leaves the size alone, so the decoded picture can be compared
        // with the original pixel for pixel position.
        expectQuadrantColors(source->decodeFitting(1000), upright);
        const QImage small = source->decodeFitting(32);
        // Fitted after turning: 48 by 64 upright becomes 24 by 32.
        EXPECT_EQ(small.size(), upright.size().scaled(32, 32, Qt::KeepAspectRatio));
    }
}

TEST(ImageSourceTest, AHeicFileIsReadThroughLibheif)
{
    // Writing the fixture needs an HEVC encoder, which a libheif build may lack; without one there
    // is nothing to read back.
    if (!test::canWriteHeic())
        GTEST_SKIP() << "this host's libheif has no HEVC encoder";
    TemporaryDirectory directory;
    const QImage stored = test::colorQuadrants(48, 64);
    const QString path = test::writeHeicFile(directory.filePath(QStringLiteral("photo.heic")), stored, 1,
                                             {{"Exif.Photo.DateTimeOriginal", QStringLiteral("2024:03:01 10:15:00")}},
                                             test::iccProfileNamed(QStringLiteral("Display P3"), true));
    const std::unique_ptr<ImageSource> source = ImageSource::open(path);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->storedPixelSize(), QSize(48, 64));
    EXPECT_EQ(source->uprightPixelSize(), QSize(48, 64));
    EXPECT_EQ(source->imageCount(), 1);
    expectQuadrantColors(source->decodeFitting(1000), stored);
    EXPECT_EQ(source->decodeFitting(32).size(), QSize(24, 32));
    const ImageProperties properties = source->properties();
    EXPECT_EQ(properties.exifDateTimeOriginal, QStringLiteral("2024:03:01 10:15:00"));
    // Only DateTimeOriginal was written, and it must not stand in for the other date.
    EXPECT_EQ(properties.tiffDateTime, std::nullopt);
    EXPECT_EQ(properties.colorModel, QStringLiteral("RGB"));
    EXPECT_EQ(properties.profileName, QStringLiteral("Display P3"));

    // libheif turns the picture by the file's rotation itself.
    const QString turned = test::writeHeicFile(directory.filePath(QStringLiteral("turned.heic")), stored, 6);
    const std::unique_ptr<ImageSource> turnedSource = ImageSource::open(turned);
    // Were the orientation applied a second time on top of libheif's turn, the size would be 48 by
    // 64 again and the comparison would stop at once.
    ASSERT_NE(turnedSource, nullptr);
    expectQuadrantColors(turnedSource->decodeFitting(1000), stored.transformed(QTransform().rotate(90)));
}

TEST(ImageSourceTest, AskingForAThumbnailNeverAllocatesTheFullJpeg)
{
    TemporaryDirectory directory;
    QImage twelveMegapixels(4000, 3000, QImage::Format_RGB32);
    twelveMegapixels.fill(QColor(90, 140, 200));
    const QString path =
        test::writeImageFile(directory.filePath(QStringLiteral("twelve.jpg")), twelveMegapixels, "jpeg", 90);
    const std::unique_ptr<ImageSource> source = ImageSource::open(path);
    ASSERT_NE(source, nullptr);

    // 4000 × 3000 pixels take 46 MB decoded; with 1 MB allowed only a decode that libjpeg scales
    // down on the way can succeed.
    const ScopedAllocationLimit limit(1);
    // The control: a plain read of the whole picture fails, which proves the limit is in force and
    // gives the thumbnail below its meaning.
    EXPECT_TRUE(QImageReader(path).read().isNull());
    // Scaled by an eighth, which libjpeg can do while decoding, the picture is 500 by 375 pixels,
    // or 750,000 bytes at four bytes each, and stays under the limit.
    const QImage thumbnail = source->decodeFitting(32);
    EXPECT_EQ(thumbnail.size(), QSize(32, 24));
}

TEST(ImageSourceTest, ReadsDatesColourModelsAndProfilesAsStored)
{
    TemporaryDirectory directory;
    const QImage colour = test::colorQuadrants(32, 32);
    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    const QByteArray profile = test::iccProfileNamed(QStringLiteral("Generic Gray Gamma 2.2 Profile"), false);

    // A JPEG whose frame header states four components (CMYK); its pixels are not read.
    const QString cmykPath = test::writeImageFile(directory.filePath(QStringLiteral("cmyk.jpg")), colour, "jpeg");
    {
        QFile file(cmykPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // The baseline frame header. From its marker on: two bytes of marker, two of length, one
        // of precision, two of height, two of width, the component count at 9, then three bytes
        // for each component.
        const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
        ASSERT_GT(frame, 0);
        // Guards the patch: the offsets below hold only for a frame of three components.
        ASSERT_EQ(bytes[frame + 9], 3);
        // A fourth component after the three, the segment's length grown to hold it.
        bytes[frame + 3] = char(bytes[frame + 3] + 3);
        // The length grows from 17 to 20, the count from 3 to 4, and the new entry goes in at 19,
        // right behind the three existing ones.
        bytes[frame + 9] = 4;
        bytes.insert(frame + 10 + 3 * 3, QByteArray("\x04\x11\x00", 3));
        // Emptying the file also takes the position, left at the end by readAll, back to the
        // start, so the write below replaces the content.
        file.resize(0);
        file.write(bytes);
    }

    struct Case {
        const char* name;
        QImage image;
        QByteArray format;
        test::ImageTags tags;
        QByteArray profile;
        // Filled by position: original date, changed date, colour model, profile name. What a case
        // does not list keeps its default, and the properties are compared as a whole, so a value
        // that should not be there fails too.
        ImageProperties expected;
    };
    const QString original = QStringLiteral("2024:03:01 10:15:00");
    const QString changed = QStringLiteral("2025:06:30 08:00:00");
    const Case cases[] = {
        {"jpeg with both dates",
         colour,
         "jpeg",
         {{"Exif.Photo.DateTimeOriginal", original}, {"Exif.Image.DateTime", changed}},
         {},
         {original, changed, QStringLiteral("RGB"), std::nullopt}},
        {"grey jpeg with a profile",
         grey,
         "jpeg",
         {},
         profile,
         {std::nullopt, std::nullopt, QStringLiteral("Gray"), QStringLiteral("Generic Gray Gamma 2.2 Profile")}},
        {"tiff with only DateTime",
         colour,
         "tiff",
         {{"Exif.Image.DateTime", changed}},
         {},
         {std::nullopt, changed, QStringLiteral("RGB"), std::nullopt}},
        {"grey tiff", grey, "tiff", {}, {}, {std::nullopt, std::nullopt, QStringLiteral("Gray"), std::nullopt}},
        {"png",
         colour,
         "png",
         {},
         profile,
         {std::nullopt, std::nullopt, QStringLiteral("RGB"), QStringLiteral("Generic Gray Gamma 2.2 Profile")}},
        {"grey png", grey, "png", {}, {}, {std::nullopt, std::nullopt, QStringLiteral("Gray"), std::nullopt}},
        {"webp", colour, "webp", {}, {}, {std::nullopt, std::nullopt, QStringLiteral("RGB"), std::nullopt}},
        {"bmp", colour, "bmp", {}, {}, {std::nullopt, std::nullopt, QStringLiteral("RGB"), std::nullopt}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const QString path =
            test::writeImageFile(directory.filePath(QString::fromLatin1(example.name)), example.image, example.format);
        // Tags and profile are added to the finished file, so both steps have to come before it is
        // opened.
        if (!example.tags.isEmpty())
            test::writeImageTags(path, example.tags);
        if (!example.profile.isEmpty())
            test::embedIccProfile(path, example.profile);
        const std::unique_ptr<ImageSource> source = ImageSource::open(path);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->properties(), example.expected);
    }
    const std::unique_ptr<ImageSource> cmyk = ImageSource::open(cmykPath);
    ASSERT_NE(cmyk, nullptr);
    // The colour model has to come from the frame header, the one place that was changed to four
    // components.
    EXPECT_EQ(cmyk->properties().colorModel, QStringLiteral("CMYK"));
}

// A QuickTime movie of 108 bytes whose sample table promises four billion entries: Exiv2's
// reader of that container spent minutes on it. Metadata is read only as the container the
// decoder recognised, so no such reader ever runs.
QByteArray endlessQuickTimeMovie()
{
    // An atom is a big-endian length of four bytes that counts its own header, a type of four
    // letters, then the payload: 24 bytes of payload in "hdlr" give a length of 32.
    const auto atom = [](const char* type, const QByteArray& payload) {
        QByteArray bytes(4, '\0');
        qToBigEndian(quint32(8 + payload.size()), bytes.data());
        return bytes + type + payload;
    };
    const QByteArray handler = atom("hdlr", QByteArray(8, '\0') + "vide" + QByteArray(12, '\0'));
    // Four bytes of version and flags, then an entry count of 0xFFFFFFFF, or 4,294,967,295, with
    // no entry behind it.
    const QByteArray sampleTable = atom("stsd", QByteArray(4, '\0') + QByteArray(4, '\xFF'));
    // The lengths of the nested atoms are true, and only the entry count lies: 20 bytes of "ftyp"
    // and 88 of "moov" make the 108.
    return atom("ftyp", "qt  " + QByteArray(4, '\0') + "qt  ")
        + atom("moov", atom("trak", atom("mdia", handler + atom("minf", atom("stbl", sampleTable)))));
}

// Reads the file's metadata as a container of the caller's choosing, whatever the file really is.
// ImageSource is passed by, since it would refuse the movie before any metadata were read.
EmbeddedMetadata metadataAs(const QString& path, MetadataContainer container)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(descriptor, 0);
    struct stat status {};
    ::fstat(descriptor, &status);
    // A reader that gives no value becomes empty metadata here, so the callers cannot tell a
    // refusal from a file without tags. The descriptor stays this helper's to close.
    EmbeddedMetadata metadata =
        readEmbeddedMetadata(descriptor, status.st_size, container).value_or(EmbeddedMetadata{});
    ::close(descriptor);
    return metadata;
}

// Names the fields one by one: a field added to EmbeddedMetadata goes unchecked until it is listed
// here.
bool holdsNothing(const EmbeddedMetadata& metadata)
{
    return !metadata.exifDateTimeOriginal && !metadata.tiffDateTime && !metadata.photometricInterpretation
        && metadata.iccProfile.isEmpty() && metadata.origin == ImageOriginTags{};
}

TEST(ImageSourceTest, MetadataIsReadOnlyAsTheContainerTheDecoderRecognised)
{
    TemporaryDirectory directory;
    const QString movie = directory.filePath(QStringLiteral("clip.mov"));
    {
        QFile file(movie);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(endlessQuickTimeMovie());
    }
    // The decoder refuses the movie, so in normal use the metadata step is not reached; the loop
    // below forces it with each container all the same.
    EXPECT_EQ(ImageSource::open(movie), nullptr);
    for (const MetadataContainer container :
         {MetadataContainer::jpeg, MetadataContainer::png, MetadataContainer::tiff, MetadataContainer::webp})
        EXPECT_TRUE(holdsNothing(metadataAs(movie, container))) << int(container);

    const QString photo =
        test::writeImageFile(directory.filePath(QStringLiteral("photo.jpg")), test::colorQuadrants(16, 16), "jpeg");
    const QString taken = QStringLiteral("2024:03:01 10:15:00");
    test::writeImageTags(photo, {{"Exif.Photo.DateTimeOriginal", taken}});
    EXPECT_EQ(metadataAs(photo, MetadataContainer::jpeg).exifDateTimeOriginal, taken);
    // The date is in the file, as the line before shows, so nothing found here means the JPEG was
    // not read under another container's name.
    EXPECT_TRUE(holdsNothing(metadataAs(photo, MetadataContainer::png)));
    EXPECT_TRUE(holdsNothing(metadataAs(photo, MetadataContainer::tiff)));

    EXPECT_EQ(metadataContainerOfFormat("jpeg"), MetadataContainer::jpeg);
    EXPECT_EQ(metadataContainerOfFormat("tiff"), MetadataContainer::tiff);
    // Formats without a metadata container give no value, which is how a caller learns not to look
    // for any.
    EXPECT_EQ(metadataContainerOfFormat("tga"), std::nullopt);
    EXPECT_EQ(metadataContainerOfFormat("gif"), std::nullopt);
}

TEST(ImageSourceTest, TellsWhichProgramOrCameraMadeAPicture)
{
    TemporaryDirectory directory;
    const QImage picture = test::colorQuadrants(32, 32);
    const auto text = [](const char* value) { return ImageTagValue{QString::fromUtf8(value)}; };

    struct Case {
        const char* name;
        QByteArray format;
        test::ImageTexts texts;
        test::ImageTags tags;
        // Kept apart from `origin`: a PNG's Software chunk shows up here and leaves the Exif-style
        // fields empty.
        std::optional<QString> pngSoftware;
        ImageOriginTags origin;
    };
    ImageOriginTags camera;
    camera.software = text("Camera Firmware 1.2");
    camera.make = text("Canon");
    camera.model = text("EOS R6");
    camera.exposureTime = ImageTagValue{}; // fractions and numbers are there, without text
    camera.isoSpeedRatings = ImageTagValue{};
    camera.lensModel = text("RF 35mm");
    // The latitude and its reference letter, the two GPS tags the camera case writes.
    camera.gpsTagCount = 2;
    ImageOriginTags tiffMaker;
    tiffMaker.software = text("Preview");
    // Two blanks are expected back as stored, neither trimmed nor taken for a missing tag.
    tiffMaker.model = text("  ");
    ImageOriginTags lensOnly;
    lensOnly.lensModel = text("XF 23mm");
    const Case cases[] = {
        {"png with a Software chunk",
         "png",
         {{QStringLiteral("Software"), QStringLiteral("Shotwell")}},
         {},
         QStringLiteral("Shotwell"),
         {}},
        {"png with another chunk",
         "png",
         {{QStringLiteral("Comment"), QStringLiteral("Shotwell")}},
         {},
         std::nullopt,
         {}},
        {"camera jpeg",
         "jpeg",
         {},
         {{"Exif.Image.Software", QStringLiteral("Camera Firmware 1.2")},
          {"Exif.Image.Make", QStringLiteral("Canon")},
          {"Exif.Image.Model", QStringLiteral("EOS R6")},
          {"Exif.Photo.ExposureTime", QStringLiteral("1/250")},
          {"Exif.Photo.ISOSpeedRatings", QStringLiteral("400")},
          {"Exif.Photo.LensModel", QStringLiteral("RF 35mm")},
          {"Exif.GPSInfo.GPSLatitudeRef", QStringLiteral("N")},
          {"Exif.GPSInfo.GPSLatitude", QStringLiteral("48/1 51/1 24/1")}},
         std::nullopt,
         camera},
        {"tiff",
         "tiff",
         {},
         {{"Exif.Image.Software", QStringLiteral("Preview")}, {"Exif.Image.Model", QStringLiteral("  ")}},
         std::nullopt,
         tiffMaker},
        {"jpeg with a lens only",
         "jpeg",
         {},
         {{"Exif.Photo.LensModel", QStringLiteral("XF 23mm")}},
         std::nullopt,
         lensOnly},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const QString path = test::writeImageFile(directory.filePath(QString::fromLatin1(example.name)), picture,
                                                  example.format, 100, example.texts);
        if (!example.tags.isEmpty())
            test::writeImageTags(path, example.tags);
        const std::unique_ptr<ImageSource> source = ImageSource::open(path);
        ASSERT_NE(source, nullptr);
        const ImageProperties properties = source->properties();
        EXPECT_EQ(properties.pngSoftware, example.pngSoftware);
        EXPECT_EQ(properties.origin, example.origin);
    }

    // The pages differ in size, 40 by 40 and 32 by 32, so the stored size below shows that the
    // first page is the one described.
    const QString pages = test::writeMultiPageTiff(directory.filePath(QStringLiteral("pages.tiff")),
                                                   {test::horizontalGradient(40, 40, true), picture});
    const std::unique_ptr<ImageSource> paged = ImageSource::open(pages);
    ASSERT_NE(paged, nullptr);
    EXPECT_EQ(paged->imageCount(), 2);
    EXPECT_EQ(paged->storedPixelSize(), QSize(40, 40));

    // A condition rather than GTEST_SKIP, which would report the whole test as skipped although
    // everything above has run.
    if (test::canWriteHeic()) {
        const QString heic = test::writeHeicFile(directory.filePath(QStringLiteral("photo.heic")), picture, 1,
                                                 {{"Exif.Image.Make", QStringLiteral("Apple")}});
        const std::unique_ptr<ImageSource> heicSource = ImageSource::open(heic);
        ASSERT_NE(heicSource, nullptr);
        EXPECT_EQ(heicSource->properties().origin.make, text("Apple"));
    }
}

TEST(ImageSourceTest, ReadingLeavesTheAccessTimeAlone)
{
    TemporaryDirectory directory;
    const QString path =
        test::writeImageFile(directory.filePath(QStringLiteral("photo.jpg")), test::colorQuadrants(64, 64), "jpeg");
    test::writeImageTags(path, {{"Exif.Photo.DateTimeOriginal", QStringLiteral("2024:03:01 10:15:00")}});
    // Older than the modification time, so a plain read would move it even under relatime.
    const struct timespec times[2] = {{1'000'000, 0}, {2'000'000, 0}};
    // Set once the last write is done, access time first and modification time second; writing
    // tags afterwards would move them again.
    ASSERT_EQ(utimensat(AT_FDCWD, imageSourceNativePath(path).c_str(), times, 0), 0);

    // Opening, measuring, reading metadata and decoding are each tried, since any one of them
    // could open or read the file in its own way and move the time.
    const std::unique_ptr<ImageSource> source = ImageSource::open(path);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->storedPixelSize().isValid());
    EXPECT_TRUE(source->properties().exifDateTimeOriginal.has_value());
    EXPECT_FALSE(source->decodeFitting(32).isNull());

    struct stat status {};
    ASSERT_EQ(stat(imageSourceNativePath(path).c_str(), &status), 0);
    // Asking with stat does not count as an access, so the value is still the one set above unless
    // a read changed it.
    EXPECT_EQ(status.st_atim.tv_sec, 1'000'000);
}

// A chunk of the given type and declared length holding `data`, its checksum left as zeros: what
// matters here is the length the decoder would trust.
QByteArray pngChunkDeclaring(quint32 declaredLength, const char* type, const QByteArray& data)
{
    // The declared length is written big-endian as PNG has it and need not match `data`. Length,
    // type and checksum add 12 bytes around the data.
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian(declaredLength, chunk.data());
    return chunk + QByteArray(type, 4) + data + QByteArray(4, '\0');
}

TEST(ImageSourceTest, APngChunkLongerThanWhatIsLeftOfTheFileIsRefusedBeforeDecoding)
{
    TemporaryDirectory directory;
    QImage commented = test::colorQuadrants(4, 4);
    commented.setText(QStringLiteral("Comment"), QStringLiteral("a text chunk that fits"));
    const QString written = test::writeImageFile(directory.filePath(QStringLiteral("commented.png")), commented, "png");
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray valid = file.readAll();
    // The signature and the header chunk, after which the picture's own chunks follow.
    const qsizetype afterHeader = 8 + 25;
    // The signature takes 8 bytes and the header chunk 25: 13 of data and the usual 12 around
    // them.
    const QByteArray start = valid.first(afterHeader);
    // A text chunk's payload: the keyword, a zero byte, then the text. It is 204,808 bytes long, a
    // small part of what the first refused case declares for it.
    const QByteArray text = "Comment" + QByteArray(1, '\0') + QByteArray(200 * 1024, 'A');
    // In the last case, the final 12 bytes are the end chunk, which has no data. A chunk declaring
    // 1 GiB is put in front of it, so the whole chain has to be walked, not just the part before
    // the pixels.
    const struct {
        const char* name;
        QByteArray bytes;
        bool opens;
    } cases[] = {
        {"as written, with its text chunk", valid, true},
        {"bytes after the end chunk", valid + QByteArray(100, 'x'), true},
        {"a text chunk declaring 1,694,498,853 bytes in 200 KB", start + pngChunkDeclaring(1'694'498'853, "tEXt", text),
         false},
        {"a chunk one byte longer than the file", start + pngChunkDeclaring(9, "tEXt", "Comment\0x").chopped(1), false},
        {"a pixel chunk running past the end", start + pngChunkDeclaring(1 << 20, "IDAT", QByteArray(64, 'x')), false},
        {"a chunk declared after the picture's own",
         valid.first(valid.size() - 12) + pngChunkDeclaring(1 << 30, "zTXt", "x") + valid.last(12), false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const QString path = directory.writeFile(QStringLiteral("picture.png"), example.bytes);
        const std::unique_ptr<ImageSource> source = ImageSource::open(path);
        EXPECT_EQ(source != nullptr, example.opens);
        // The same judgement on the bytes in memory, as icons and cached thumbnails are read.
        EXPECT_EQ(ImageSource::openBytes(example.bytes) != nullptr, example.opens);
        // EXPECT lets the test go on after a mismatch, so a source that is missing must not be
        // used here.
        if (source) {
            EXPECT_EQ(source->decodeFitting(32).size(), QSize(4, 4));
        }
    }
}

QByteArray jpegBytes(const QImage& image, bool progressive)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Decides the frame marker jpegDeclaring looks for: 0xC0 for baseline, 0xC2 for progressive.
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

// The offset of the first segment with this marker, walked from segment to segment.
qsizetype jpegSegmentOffset(const QByteArray& bytes, unsigned char wanted)
{
    // Past the two-byte start marker, which has no length. Walking is surer than searching for the
    // two marker bytes, which may also turn up inside a segment's payload.
    qsizetype offset = 2;
    // Four bytes are needed for a marker and its length. The walk ends with -1 where no marker
    // follows, as within the compressed data.
    while (offset + 4 <= bytes.size() && uchar(bytes[offset]) == 0xFF) {
        if (uchar(bytes[offset + 1]) == wanted)
            return offset;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20.
        offset += 2 + qFromBigEndian<quint16>(bytes.constData() + offset + 2);
    }
    return -1;
}

// Works on its own copy, so one picture serves several cases. Only the stated size changes; the
// compressed data is still that of the small picture.
QByteArray jpegDeclaring(QByteArray bytes, quint16 width, quint16 height)
{
    qsizetype frame = jpegSegmentOffset(bytes, 0xC0);
    if (frame < 0)
        frame = jpegSegmentOffset(bytes, 0xC2);
    EXPECT_GE(frame, 0);
    // The height comes before the width in the frame header, at 5 and 7 from the marker.
    qToBigEndian(height, bytes.data() + frame + 5);
    qToBigEndian(width, bytes.data() + frame + 7);
    return bytes;
}

TEST(ImageSourceTest, AJpegDeclaringMoreThanItsDecoderShouldAllocateIsRefused)
{
    TemporaryDirectory directory;
    const QImage picture = test::colorQuadrants(64, 64);
    const QByteArray baseline = jpegBytes(picture, false);
    const QByteArray progressive = jpegBytes(picture, true);
    // Start marker and first segment marker take 4 bytes, and the length at offset 4 covers the
    // rest: a length of 16 gives 20.
    const qsizetype afterFirstSegment = 4 + qFromBigEndian<quint16>(baseline.constData() + 4);
    // `opens` is checked both ways, while `decodes` only switches on the checks of the decoded
    // picture; false claims nothing about decoding. Baseline with 100 megapixels opens and
    // progressive does not, because the limit concerns what the decoder must hold at once. At 1.5
    // coefficients a pixel, the least with chroma halved both ways, and two bytes each, 36
    // megapixels need 108 MB and 100 need 300 MB. The cut segment keeps its marker, its length and
    // four bytes of payload.
    const struct {
        const char* name;
        QByteArray bytes;
        bool opens;
        bool decodes;
    } cases[] = {
        {"baseline, as written", baseline, true, true},
        {"progressive, as written", progressive, true, true},
        {"bytes between two segments, which the decoder passes over",
         baseline.first(afterFirstSegment) + "\0\0stray" + baseline.sliced(afterFirstSegment), true, true},
        {"baseline declaring 100 megapixels", jpegDeclaring(baseline, 10000, 10000), true, false},
        {"baseline declaring 60,000 by 60,000 pixels", jpegDeclaring(baseline, 60000, 60000), false, false},
        {"progressive declaring 36 megapixels", jpegDeclaring(progressive, 6000, 6000), true, false},
        // Every coefficient is kept until the last scan: 300 MB and more for 100 megapixels.
        {"progressive declaring 100 megapixels", jpegDeclaring(progressive, 10000, 10000), false, false},
        {"a segment longer than what is left", baseline.first(afterFirstSegment + 8), false, false},
        {"a frame declaring no width", jpegDeclaring(baseline, 0, 64), false, false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const QString path = directory.writeFile(QStringLiteral("picture.jpg"), example.bytes);
        const std::unique_ptr<ImageSource> source = ImageSource::open(path);
        EXPECT_EQ(source != nullptr, example.opens);
        // Opened from memory, the same bytes have to get the same verdict as from the file.
        EXPECT_EQ(ImageSource::openBytes(example.bytes) != nullptr, example.opens);
        if (example.decodes && source) {
            EXPECT_EQ(source->decodeFitting(32).size(), QSize(32, 32));
            EXPECT_EQ(source->properties().colorModel, QStringLiteral("RGB"));
        }
    }
}

TEST(ImageSourceTest, FitsWithinTheLongerSideWithoutEnlarging)
{
    struct Case {
        QSize size;
        int bound;
        QSize fitted;
    };
    // For 10000 by 10 the exact height would be 0.032, which is raised to 1. A side equal to the
    // bound already fits, and a default QSize, which is invalid, comes back as it is.
    const Case cases[] = {
        {{4000, 3000}, 32, {32, 24}}, {{3000, 4000}, 32, {24, 32}},
        {{10000, 10}, 32, {32, 1}}, // never a side of 0
        {{20, 10}, 32, {20, 10}}, // small pictures stay as they are
        {{32, 32}, 32, {32, 32}},     {{}, 32, {}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(testing::Message() << example.size.width() << "x" << example.size.height());
        EXPECT_EQ(sizeFittingWithin(example.size, example.bound), example.fitted);
    }
}

} // namespace
} // namespace corvane
