// How long the mascot app icon takes to draw: each of the eight looks once at 1024 by 1024, the
// size the icon is installed at. Prints "look=<name> ms=<n>" per look, then the blur alone over a
// full 1024 by 1024 picture at the fluted background's radius ("blur40_ms=<n>", to set beside
// `convert -gaussian-blur 0x40`), and ends with "looks=8 total_ms=<n> slowest=<look>:<ms>".
// With a folder as its argument it also saves each look there as "<look>.png".

#include "ui/FuzzleAppIcon.h"
#include "ui/FuzzleAppIconRenderer.h"
#include "ui/PremultipliedBlur.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <chrono>
#include <cstdio>

namespace {

double iconBenchMilliseconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

} // namespace

int main(int argc, char** argv)
{
    using corvane::FuzzleAppIconRenderer;
    namespace FuzzleAppIcon = corvane::FuzzleAppIcon;
    const QString saveFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int side = FuzzleAppIcon::renderedSide;

    double total = 0;
    double slowest = -1;
    QString slowestLook;
    for (const FuzzleAppIcon::Look look : FuzzleAppIcon::allLooks()) {
        const auto start = std::chrono::steady_clock::now();
        const QImage art = FuzzleAppIconRenderer::render(corvane::FuzzleStyle::Coral, look, side);
        const double ms = iconBenchMilliseconds(std::chrono::steady_clock::now() - start);
        if (art.isNull()) {
            std::fprintf(stderr, "could not draw %s\n", qPrintable(FuzzleAppIcon::rawValue(look)));
            return 1;
        }
        std::printf("look=%s ms=%.1f\n", qPrintable(FuzzleAppIcon::rawValue(look)), ms);
        total += ms;
        if (ms > slowest) {
            slowest = ms;
            slowestLook = FuzzleAppIcon::rawValue(look);
        }
        if (!saveFolder.isEmpty())
            art.save(QDir(saveFolder).filePath(FuzzleAppIcon::rawValue(look) + QStringLiteral(".png")));
    }

    // A picture with detail everywhere, so no part of it can be skipped as transparent.
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&picture);
        QRadialGradient rings(side / 2.0, side / 2.0, side / 16.0);
        rings.setSpread(QGradient::RepeatSpread);
        rings.setStops({{0, Qt::red}, {0.5, Qt::blue}, {1, Qt::yellow}});
        painter.fillRect(picture.rect(), rings);
    }
    const auto blurStart = std::chrono::steady_clock::now();
    corvane::blurPremultiplied(picture, 40);
    std::printf("blur40_ms=%.1f\n", iconBenchMilliseconds(std::chrono::steady_clock::now() - blurStart));

    std::printf("looks=%d total_ms=%.0f slowest=%s:%.0f\n", int(FuzzleAppIcon::allLooks().size()), total,
                qPrintable(slowestLook), slowest);
    return 0;
}
