// How long one 360-pixel thumbnail of a 12-megapixel photo takes to decode, as the thumbnail
// views have it done on the pool: JPEG (scaled while decoding; the budget is 15 ms on one core,
// so run it pinned, e.g. under "taskset -c 2") and HEIC beside it. The photos are made once, in
// a temporary folder, before the first run.

#include "tools/photos/PhotoThumbnailLoading.h"

#include "support/ImageFixtures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <optional>
#include <random>

namespace {

constexpr int photoBenchWidth = 4000;
constexpr int photoBenchHeight = 3000;

// Something with a photo's detail: gradients, shapes and fine noise, so the encoder cannot
// squeeze it to nothing and the decoder has real work.
QImage photoBenchPicture()
{
    QImage picture(photoBenchWidth, photoBenchHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, photoBenchHeight);
    sky.setColorAt(0, QColor(70, 130, 200));
    sky.setColorAt(1, QColor(230, 200, 150));
    painter.fillRect(picture.rect(), sky);
    std::mt19937 random(20240301);
    for (int shape = 0; shape < 400; ++shape) {
        painter.setBrush(QColor(int(random() % 256), int(random() % 256), int(random() % 256)));
        painter.drawEllipse(int(random() % photoBenchWidth), int(random() % photoBenchHeight), 40 + int(random() % 300),
                            40 + int(random() % 300));
    }
    painter.end();
    for (int y = 0; y < photoBenchHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < photoBenchWidth; ++x) {
            const int grain = int(random() % 17) - 8;
            const QRgb pixel = line[x];
            line[x] = qRgb(qBound(0, qRed(pixel) + grain, 255), qBound(0, qGreen(pixel) + grain, 255),
                           qBound(0, qBlue(pixel) + grain, 255));
        }
    }
    return picture;
}

// Removed with the folder when the program ends.
struct PhotoBenchFiles {
    PhotoBenchFiles()
    {
        const QImage picture = photoBenchPicture();
        jpeg = QUrl::fromLocalFile(corvane::test::writeImageFile(folder.filePath("photo.jpg"), picture, "jpeg", 90));
        if (corvane::test::canWriteHeic())
            heic = QUrl::fromLocalFile(corvane::test::writeHeicFile(folder.filePath("photo.heic"), picture));
    }

    QTemporaryDir folder;
    QUrl jpeg;
    std::optional<QUrl> heic; // none when this host cannot encode HEVC
};

const PhotoBenchFiles& photoBenchFiles()
{
    static const PhotoBenchFiles files;
    return files;
}

void runPhotoThumbnailBench(benchmark::State& state, const QUrl& url)
{
    for (auto _ : state) {
        const QImage thumbnail = corvane::imageFileThumbnail(url);
        if (thumbnail.width() != 360) {
            state.SkipWithError("no thumbnail of 360 pixels");
            break;
        }
        benchmark::DoNotOptimize(thumbnail.constBits());
    }
    // Decoding at an eighth still reads every coded bit: the time follows the file's size.
    state.counters["file_MB"] = double(QFileInfo(url.toLocalFile()).size()) / 1e6;
}

void JpegThumbnail(benchmark::State& state)
{
    runPhotoThumbnailBench(state, photoBenchFiles().jpeg);
}
BENCHMARK(JpegThumbnail)->Unit(benchmark::kMillisecond);

void HeicThumbnail(benchmark::State& state)
{
    if (!photoBenchFiles().heic) {
        state.SkipWithError("this host's libheif has no HEVC encoder to make the photo");
        return;
    }
    runPhotoThumbnailBench(state, *photoBenchFiles().heic);
}
BENCHMARK(HeicThumbnail)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
