/*
 * Turns a time on the scene's clock into the poses and opacities to draw; clamped progress holds
 * each part at its end state once its window has passed.
 */
#include "ui/SplashScene.h"

#include <algorithm>

namespace corvane {

namespace {

double splashClamp(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

double splashEase(double x)
{
    double lo = 0;
    double hi = 1;
    double mid = 0.5;
    // Halves the bracket on the curve's parameter; this works because along only grows with mid.
    for (int step = 0; step < 24; ++step) {
        mid = (lo + hi) / 2;
        const double rest = 1 - mid;
        const double along = 1.8 * mid * rest * rest + 0.6 * mid * mid * rest + mid * mid * mid;
        if (along < x)
            lo = mid;
        else
            hi = mid;
    }
    return mid * mid * mid + 3 * mid * mid * (1 - mid);
}

double SplashScene::timeAt(bool reduceMotion, std::optional<double> secondsSinceStart)
{
    if (reduceMotion)
        return length;
    if (!secondsSinceStart)
        return 0;
    return std::max(0.0, *secondsSinceStart);
}

SplashStarPose SplashScene::starAt(double time)
{
    // Runs 0 to 1 between 1.8 and 2.4 seconds; the peak at p = 0.6 falls at 2.16, where both
    // branches give 1.35 and 8 degrees.
    const double p = (time - 1.8) / 0.6;
    if (p <= 0)
        return {0, -40};
    if (p < 0.6)
        return {1.35 * p / 0.6, -40 + 48 * p / 0.6};
    if (p <= 1) {
        const double q = p - 0.6;
        return {1.35 - 0.35 * q / 0.4, 8 - 8 * q / 0.4};
    }
    return {1, 0};
}

SplashFrame SplashScene::frame(QSizeF size) const
{
    SplashFrame frame;
    const double g = splashEase(splashClamp((time - 0.5) / 1.3));
    frame.zoom = g;
    // At g = 1 the tile spans 1.5 times the longer side: a longer side of 820 gives 1230 / 82 =
    // 15.
    frame.tileScale = 1 + g * (1.5 * std::max(size.width(), size.height()) / tileSize - 1);
    frame.tileShadowOpacity = 0.35 * (1 - g);
    frame.cover = splashClamp((time - 0.9) / 0.7);
    frame.folderScale = iconFolder + (1 - iconFolder) * g;
    frame.folderDrop = 37 * (1 - g);
    frame.star = starAt(time);
    frame.wordmark = splashClamp((time - 1.9) / 0.6);
    frame.tagline = splashClamp((time - 2.2) / 0.6);
    frame.wordmarkRise = 10 * (1 - splashEase(frame.wordmark));
    frame.taglineRise = 10 * (1 - splashEase(frame.tagline));
    return frame;
}

} // namespace corvane
