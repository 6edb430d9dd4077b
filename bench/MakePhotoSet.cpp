// Makes a folder of photo-like pictures to time Similar Photos beside findimagedupes: pictures of
// 1600 × 1200 pixels, random shapes on a gradient with noise, saved as JPEG at quality 90, and
// beside each of them, each with a chance of one in three, a planted variant:
//   - "-half.jpg": the picture at half its size;
//   - "-q55.jpg": the picture saved again at quality 55;
//   - "-bright.png": 8 % brighter, 2.5 % of its width and height cut off around it, as PNG.
// "truth.tsv" lists every planted pair as "<picture>\t<variant>\t<kind>", paths below the
// folder. Pictures come in folders of 100. The generator is seeded, so a count and a seed always
// make the same set.
//   make-photo-set [--count N] [--seed S] <folder>     (500 pictures, seed 20260301)

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

constexpr int pictureWidth = 1600;
constexpr int pictureHeight = 1200;

// Opaque unless an alpha is given, as it is for the shapes, which let what lies under them show
// through.
QColor randomPictureColor(std::mt19937& random, int alpha = 255)
{
    std::uniform_int_distribution<int> channel(0, 255);
    return QColor(channel(random), channel(random), channel(random), alpha);
}

// Draws one picture from the shared generator, taken by reference so that each picture continues
// the sequence. Adding, dropping or moving a draw in here changes this picture and all that follow
// it for the same seed.
QImage drawPicture(std::mt19937& random)
{
    // The new image's pixels are uninitialised; the gradient below fills the whole of it before
    // anything else is drawn. The 32-bit format is also what lets the rows be handled as QRgb
    // later.
    QImage image(pictureWidth, pictureHeight, QImage::Format_RGB32);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    {
        // The block around the painter ends it before the noise loop writes to the pixels
        // directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient background(unit(random) * pictureWidth, unit(random) * pictureHeight,
                                   unit(random) * pictureWidth, unit(random) * pictureHeight);
        background.setColorAt(0, randomPictureColor(random));
        background.setColorAt(1, randomPictureColor(random));
        painter.fillRect(image.rect(), background);
        painter.setPen(Qt::NoPen);
        const int shapes = std::uniform_int_distribution<int>(25, 45)(random);
        for (int shape = 0; shape < shapes; ++shape) {
            painter.setBrush(randomPictureColor(random, std::uniform_int_distribution<int>(120, 255)(random)));
            // The left edge falls between -200 and 1400 and the width between 100 and 800, so
            // shapes may hang over the picture's edges and are cut off there.
            const QRectF box(unit(random) * pictureWidth - 200, unit(random) * pictureHeight - 150,
                             100 + unit(random) * 700, 80 + unit(random) * 500);
            switch (std::uniform_int_distribution<int>(0, 2)(random)) {
            case 0:
                painter.drawEllipse(box);
                break;
            case 1:
                painter.drawRect(box);
                break;
            default: {
                QPolygonF polygon;
                // The five corners are joined in the order they were drawn, so the outline may
                // cross itself.
                for (int corner = 0; corner < 5; ++corner)
                    polygon << QPointF(box.left() + unit(random) * box.width(),
                                       box.top() + unit(random) * box.height());
                painter.drawPolygon(polygon);
                break;
            }
            }
        }
    }
    // Sensor-like noise, a few levels either way on every channel.
    std::uniform_int_distribution<int> noise(-8, 8);
    for (int row = 0; row < image.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            const QRgb pixel = line[column];
            // Clamping is needed because qRgb keeps only the low eight bits of each channel: 250 +
            // 8 = 258 would turn into 2, a dark speck in a bright area.
            line[column] =
                qRgb(std::clamp(qRed(pixel) + noise(random), 0, 255), std::clamp(qGreen(pixel) + noise(random), 0, 255),
                     std::clamp(qBlue(pixel) + noise(random), 0, 255));
        }
    }
    return image;
}

// Expects a picture of the full size, since the cut is worked out from the constants and not from
// the image passed in.
QImage brightenedAndCropped(const QImage& picture)
{
    // 2.5 % of each side, half of it from either edge.
    const int cutX = pictureWidth * 25 / 2000;
    // In whole numbers, 1600 * 25 / 2000 = 20 columns and 1200 * 25 / 2000 = 15 rows go from each
    // edge, leaving 1560 by 1170.
    const int cutY = pictureHeight * 25 / 2000;
    // copy() gives the result pixels of its own, so brightening them leaves the original picture
    // as it was for the other variants.
    QImage result = picture.copy(cutX, cutY, pictureWidth - 2 * cutX, pictureHeight - 2 * cutY);
    for (int row = 0; row < result.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (int column = 0; column < result.width(); ++column) {
            const QRgb pixel = line[column];
            // Multiplying before dividing keeps the 8 % in whole numbers: 200 * 108 / 100 = 216.
            // From 238 up the product passes 255 and is held there, so highlights lose detail.
            line[column] = qRgb(std::min(255, qRed(pixel) * 108 / 100), std::min(255, qGreen(pixel) * 108 / 100),
                                std::min(255, qBlue(pixel) * 108 / 100));
        }
    }
    return result;
}

bool savePicture(const QImage& image, const QString& path, const char* format, int quality)
{
    QImageWriter writer(path, format);
    // A quality of -1, as the PNG variant passes, leaves the choice to the format's default.
    writer.setQuality(quality);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

int makePhotoSetUsage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--count N] [--seed S] <folder>\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    long count = 500;
    unsigned long seed = 20260301;
    const char* folder = nullptr;
    for (int index = 1; index < argc; ++index) {
        char* end = nullptr;
        if (std::strcmp(argv[index], "--count") == 0 && index + 1 < argc) {
            // Taking the value moves index past it. An option with no value after it fails the
            // test above and ends in the usage message, as does a number with trailing characters
            // such as "12x".
            count = std::strtol(argv[++index], &end, 10);
            if (*end != '\0' || count < 1)
                return makePhotoSetUsage(argv[0]);
        } else if (std::strcmp(argv[index], "--seed") == 0 && index + 1 < argc) {
            seed = std::strtoul(argv[++index], &end, 10);
            if (*end != '\0')
                return makePhotoSetUsage(argv[0]);
        } else if (folder == nullptr && argv[index][0] != '-') {
            // Only the first plain argument is taken as the folder; a second one, or a name
            // starting with a dash, gives the usage message.
            folder = argv[index];
        } else {
            return makePhotoSetUsage(argv[0]);
        }
    }
    if (folder == nullptr)
        return makePhotoSetUsage(argv[0]);

    const QDir root(QFile::decodeName(folder));
    // An existing folder is refused, even an empty one, so that pictures of an earlier set never
    // mix with those that truth.tsv lists. A run that fails halfway leaves its folder behind, and
    // it must be removed before the next try.
    if (root.exists()) {
        std::fprintf(stderr, "%s already exists; remove it or name another folder\n", folder);
        return 1;
    }
    if (!root.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "%s cannot be made\n", folder);
        return 1;
    }
    QFile truth(root.filePath(QStringLiteral("truth.tsv")));
    if (!truth.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "truth.tsv cannot be written\n");
        return 1;
    }

    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::bernoulli_distribution planted(1.0 / 3.0);
    long variants = 0;
    for (long number = 0; number < count; ++number) {
        // Number 250 becomes part-02/photo-0250. The widths are minimums, so larger sets simply
        // get longer names, such as part-100 for number 10000.
        const QString part = QStringLiteral("part-%1").arg(number / 100, 2, 10, QLatin1Char('0'));
        if (!root.mkpath(part))
            return 1;
        const QString stem = QStringLiteral("%1/photo-%2").arg(part).arg(number, 4, 10, QLatin1Char('0'));
        const QImage picture = drawPicture(random);
        const QString original = stem + QStringLiteral(".jpg");
        if (!savePicture(picture, root.filePath(original), "jpeg", 90))
            return 1;
        // Saves one variant and notes it. The line in truth.tsv and the count follow only a
        // successful save, so no pair is listed without its file.
        const auto plant = [&](const QString& name, const QImage& image, const char* format, int quality,
                               const char* kind) {
            if (!savePicture(image, root.filePath(name), format, quality))
                return false;
            truth.write(QStringLiteral("%1\t%2\t%3\n").arg(original, name, QLatin1String(kind)).toUtf8());
            ++variants;
            return true;
        };
        // Decided apart from the drawing, so one variant's chance never moves another picture.
        const bool half = planted(random);
        // The three draws are independent, so a picture may get no variant or all three. On
        // average that is one variant for each picture, or about 500 for the default count.
        const bool reencoded = planted(random);
        const bool bright = planted(random);
        if (half
            && !plant(
                stem + QStringLiteral("-half.jpg"),
                picture.scaled(pictureWidth / 2, pictureHeight / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                "jpeg", 90, "half"))
            return 1;
        // This is encoded from the picture in memory, not from the JPEG saved above, so it has
        // been through compression once, at 55, and not twice.
        if (reencoded && !plant(stem + QStringLiteral("-q55.jpg"), picture, "jpeg", 55, "q55"))
            return 1;
        if (bright && !plant(stem + QStringLiteral("-bright.png"), brightenedAndCropped(picture), "png", -1, "bright"))
            return 1;
    }
    std::printf("pictures=%ld variants=%ld\n", count, variants);
    return 0;
}
