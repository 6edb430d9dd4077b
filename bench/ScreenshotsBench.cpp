// Times a screenshot scan of a home folder taken as its one authorized folder, with the host's
// parts: the standard reader, metadata read through the image layer, a metadata index that has
// nothing, a classifier that recognises no producer. Ends with "entries=<n> inspected=<n> found=<n>
// seconds=<s>": the entries the walks visited, the files whose metadata was read, the screenshots
// found.
//   corvane-bench-screenshots [--list] <home>
//   corvane-bench-screenshots --plant-pictures <home>
// With --list, every event the scan sent is printed first, one line each, every field of every
// item included, so that the output of two builds can be compared line by line.
// The second only writes the 2,000 pictures that make-screenshot-home.sh plants: PNG and JPEG
// files in Desktop, Downloads and Pictures, half of them named as macOS names screenshots.

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "tools/screenshots/ScreenshotMetadataProvider.h"
#include "tools/screenshots/ScreenshotScanEvent.h"
#include "tools/screenshots/ScreenshotScanService.h"
#include "tools/screenshots/SpotlightScreenshotProvider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QObject>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

// Runs one of two jobs chosen in main: it either writes a fixed set of pictures into a home
// folder, or scans that folder once and reports the counts and the time. For a scan, main starts
// the service, listens to its stream and stays in the event loop until the stream's ending
// arrives. The handlers leave the summary, the ending and the stop time in locals of main, which
// main reads once the loop has returned. The metadata reader is wrapped so that reads are counted
// apart from the scan's own totals.
constexpr int plantedScreenshotPictureCount = 2000;

// Counts the files whose metadata is read.
class CountingScreenshotMetadata final : public corvane::ScreenshotMetadataProviding {
public:
    // Counts the call before passing it on, so a file for which the reader returns nothing is
    // counted too. The reader's answer goes back unchanged.
    std::optional<corvane::ScreenshotInspectedFile> inspect(const QUrl& url,
                                                            const PictureNeed& needsPicture) const override
    {
        ++count;
        return reader.inspect(url, needsPicture);
    }

    corvane::ScreenshotMetadataProvider reader;
    // Mutable because inspect is const, and atomic so that calls from several threads lose no
    // count.
    mutable std::atomic<long long> count = 0;
};

// Encodes in memory, so the planting can write the same bytes to many files without encoding
// again.
QByteArray encodedScreenshotPicture(const QImage& image, const QByteArray& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // For JPEG this sets how much detail is lost. PNG stays lossless, and the value only affects
    // its compression.
    writer.setQuality(85);
    writer.write(image);
    return bytes;
}

// Window-like rectangles on a flat background, as a screen looks.
QImage screenLikePicture(std::mt19937& random)
{
    // Only rectangles are drawn: drawing text would need a QGuiApplication, and main creates just
    // a QCoreApplication.
    QImage image(1440, 900, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    QPainter painter(&image);
    std::uniform_int_distribution<int> position(0, 1200);
    std::uniform_int_distribution<int> channel(40, 250);
    for (int window = 0; window < 6; ++window) {
        // Frames are 240 to 540 wide and 160 to 360 high, with the top left corner anywhere from
        // 0,0 to 1200,900. One that crosses the picture's edge is clipped by the painter.
        const QRect frame(position(random), position(random) * 3 / 4, 240 + position(random) / 4,
                          160 + position(random) / 6);
        painter.fillRect(frame, QColor(channel(random), channel(random), channel(random)));
        // Cuts the frame down to a strip 22 pixels high along its top, like a title bar: a height
        // of 300 moves the bottom edge by -278 and leaves 22.
        painter.fillRect(frame.adjusted(0, 0, 0, -frame.height() + 22), QColor(200, 200, 200));
    }
    return image;
}

// A noisy gradient, as a photo compresses.
QImage photoLikePicture(std::mt19937& random)
{
    QImage image(1024, 768, QImage::Format_RGB32);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 holds one 32-bit value per pixel, which is what lets the line be written as
        // QRgb. Another format would need a different cast. The clamps matter at the dark edges:
        // at x = 0 a noise of -12 would give red -12, and it becomes 0.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(std::clamp(x / 5 + noise(random), 0, 255), std::clamp(y / 4 + noise(random), 0, 255),
                           std::clamp(128 + noise(random), 0, 255));
    }
    return image;
}

// Returns the process exit code: 0 when every file was written, 1 at the first that could not be.
// Files written before a failure stay in place.
int plantScreenshotPictures(const QString& home)
{
    // The fixed seed makes runs of the same build draw the same pictures. All of them take from
    // this one generator in turn, so changing a count or the order of the loops below changes the
    // pictures drawn afterwards.
    std::mt19937 random(20260301);
    QList<QByteArray> screens;
    QList<QByteArray> photos;
    for (int index = 0; index < 8; ++index)
        screens.append(encodedScreenshotPicture(screenLikePicture(random), "png"));
    for (int index = 0; index < 4; ++index)
        photos.append(encodedScreenshotPicture(photoLikePicture(random), "jpeg"));
    const QStringList folders{QStringLiteral("Desktop"), QStringLiteral("Downloads"), QStringLiteral("Pictures")};
    const QDateTime first(QDate(2024, 1, 2), QTime(9, 0), Qt::UTC);
    for (int index = 0; index < plantedScreenshotPictureCount; ++index) {
        // The folders take turns: index 0 goes to Desktop, 1 to Downloads, 2 to Pictures, 3 to
        // Desktop again.
        const QString folder = home + QLatin1Char('/') + folders.at(index % folders.size());
        QDir().mkpath(folder);
        QString name;
        const QByteArray* bytes = nullptr;
        if (index % 2 == 0) {
            // Each step moves the time on, so no two screenshot names are equal. Index 2 is 8222
            // seconds after 09:00, giving "Screenshot 2024-01-02 at 11.17.02.png".
            const QDateTime taken = first.addSecs(qint64(index) * 4111);
            name = QStringLiteral("Screenshot %1 at %2.png")
                       .arg(taken.toString(QStringLiteral("yyyy-MM-dd")), taken.toString(QStringLiteral("HH.mm.ss")));
            bytes = &screens.at(index % screens.size());
        } else if (index % 4 == 1) {
            name = QStringLiteral("diagram %1.png").arg(index);
            bytes = &screens.at(index % screens.size());
        } else {
            // Pads the index to four digits, so index 3 becomes IMG_0003.jpg.
            name = QStringLiteral("IMG_%1.jpg").arg(index, 4, 10, QLatin1Char('0'));
            bytes = &photos.at(index % photos.size());
        }
        QFile file(folder + QLatin1Char('/') + name);
        // NewOnly refuses a file that already exists, so nothing in the home is overwritten, and
        // planting a second time in the same home stops at the first picture.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(*bytes) != bytes->size()) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    std::printf("pictures=%d\n", plantedScreenshotPictureCount);
    return 0;
}

int screenshotsBenchUsage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--list] <home>\n       %s --plant-pictures <home>\n", program, program);
    return 2;
}

// Writes dates in UTC, so listings made under different time zones still compare equal.
QString optionalDateText(const std::optional<QDateTime>& date)
{
    return date ? date->toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("-");
}

// Joins the fields with tabs, and a missing value becomes "-", so the number of columns stays the
// same for every item.
QString screenshotItemLine(const corvane::ScreenshotItem& item)
{
    QStringList evidence;
    for (const corvane::ScreenshotEvidence& reason : item.evidence)
        evidence.append(reason.label());
    // Sorted so that the order in which the evidence was gathered does not show up as a difference
    // between two listings.
    evidence.sort();
    return QStringList{
        item.id,
        item.url.toString(),
        item.displayName,
        corvane::toString(item.confidence),
        evidence.join(QLatin1Char('|')),
        QString::number(item.logicalSize),
        QString::number(item.allocatedSize),
        QStringLiteral("%1x%2").arg(item.width).arg(item.height),
        optionalDateText(item.date),
        item.dateSource ? corvane::toString(*item.dateSource) : QStringLiteral("-"),
        optionalDateText(item.modificationDate),
        item.captureType.value_or(QStringLiteral("-")),
        item.volumeIdentifier.value_or(QStringLiteral("-")),
        item.fileResourceIdentifier.value_or(QStringLiteral("-")),
        QString::number(item.hardLinkCount),
        item.isCloudOnly ? QStringLiteral("cloud") : QStringLiteral("local"),
    }
        .join(QLatin1Char('\t'));
}

// Tries each event kind in turn, and an event of any other kind prints nothing. An upsert prints
// its item count and then one line per item, in the order received.
void printScreenshotEvent(const corvane::ScreenshotScanEvent& event)
{
    if (const auto* phase = event.as<corvane::ScreenshotScanEvent::Phase>()) {
        std::printf("phase %s\n", qPrintable(corvane::toString(phase->phase)));
    } else if (const auto* progress = event.as<corvane::ScreenshotScanEvent::Progress>()) {
        std::printf("progress %s %d %d %s\n", qPrintable(corvane::toString(progress->progress.phase)),
                    progress->progress.inspectedItemCount, progress->progress.foundItemCount,
                    qPrintable(progress->progress.currentLocation));
    } else if (const auto* upsert = event.as<corvane::ScreenshotScanEvent::Upsert>()) {
        std::printf("upsert %lld\n", static_cast<long long>(upsert->items.size()));
        for (const corvane::ScreenshotItem& item : upsert->items)
            std::printf("item %s\n", qPrintable(screenshotItemLine(item)));
    } else if (const auto* completed = event.as<corvane::ScreenshotScanEvent::Completed>()) {
        const corvane::ScreenshotScanSummary& summary = completed->summary;
        // The inspected value here is the number that main's last line prints as entries, not the
        // count of metadata reads.
        std::printf("completed inspected=%d confirmed=%d likely=%d inaccessible=%d protected=%d cloud=%d\n",
                    summary.inspectedItemCount, summary.confirmedItemCount, summary.likelyItemCount,
                    summary.inaccessibleLocationCount, summary.protectedLocationCount, summary.cloudOnlyItemCount);
    }
}

} // namespace

// Exits with 2 for wrong arguments or a path that is not a folder, and 1 when the planting or the
// scan fails.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const bool planting = argc == 3 && QByteArray(argv[1]) == "--plant-pictures";
    const bool listing = argc == 3 && QByteArray(argv[1]) == "--list";
    if (argc != 2 && !planting && !listing)
        return screenshotsBenchUsage(argv[0]);
    // The folder is the last argument in every form. The canonical path has its symbolic links
    // resolved and is empty when nothing exists there, which the next check relies on.
    const QString home = QFileInfo(QFile::decodeName(argv[argc - 1])).canonicalFilePath();
    if (home.isEmpty() || !QFileInfo(home).isDir()) {
        std::fprintf(stderr, "not a folder: %s\n", argv[argc - 1]);
        return 2;
    }
    if (planting)
        return plantScreenshotPictures(home);

    // Declared before the service, which is given its address through the environment, so it is
    // destroyed after it.
    corvane::DiskWorkCoordinator diskWork;
    corvane::ScreenshotScanService::Environment environment;
    environment.diskWork = &diskWork;
    environment.homePath = home;
    // Kept here as well as in the service, because the count is read after the scan.
    auto metadata = std::make_shared<CountingScreenshotMetadata>();
    corvane::ScreenshotScanService service(corvane::ScreenshotScanService::standardWalker(), metadata,
                                           corvane::ScreenshotClassifier(),
                                           std::make_shared<corvane::SpotlightScreenshotProvider>(), environment);
    const corvane::AuthorizedScanRoot root = corvane::makeBuiltInScanRoot(
        corvane::homeRootID, corvane::homeRootDisplayName(), home, QDateTime::currentDateTimeUtc());

    std::optional<corvane::ScreenshotScanSummary> summary;
    std::optional<corvane::ScreenshotScanEnding> ending;
    const auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point end;
    QObject consumer;
    corvane::ScreenshotScanStream stream = service.scan(QUuid::createUuid(), {root});
    // Both handlers capture main's locals by reference, which stay alive because main waits in
    // exec() below.
    stream.listen(
        &consumer,
        [&](const corvane::ScreenshotScanEvent& event) {
            // Printing comes before the stop time is taken, so with --list the seconds include it.
            if (listing)
                printScreenshotEvent(event);
            if (const auto* completed = event.as<corvane::ScreenshotScanEvent::Completed>()) {
                end = std::chrono::steady_clock::now();
                summary = completed->summary;
            }
        },
        [&](const corvane::ScreenshotScanEnding& last) {
            ending = last;
            // Lets exec() return. The ending does this rather than the completed event, so a scan
            // that ends without completing does not leave the program waiting.
            QCoreApplication::quit();
        });
    QCoreApplication::exec();
    // The stop time is set only together with the summary, so the seconds below have a meaning
    // only past this check.
    if (!summary || !ending || ending->kind != corvane::ScreenshotScanEnding::Kind::finished) {
        std::fprintf(stderr, "the scan did not complete: %s\n", ending ? qPrintable(ending->message) : "");
        return 1;
    }
    // Found adds both confidence levels: 900 confirmed and 100 likely print found=1000.
    std::printf("entries=%d inspected=%lld found=%d seconds=%.6f\n", summary->inspectedItemCount,
                metadata->count.load(), summary->confirmedItemCount + summary->likelyItemCount,
                std::chrono::duration<double>(end - start).count());
    return 0;
}
