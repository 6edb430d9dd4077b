#pragma once

#include <QSizeF>

#include <optional>

namespace corvane {

// The launch splash's easing: the cubic timing curve through (0.6, 0) and (0.2, 1), solved for
// its parameter by 24 halvings. Input and output run over 0...1.
double splashEase(double x);

// The star popping out of the folder's front: it grows to 1.35 while turning from -40 to 8
// degrees, then settles to 1 and 0.
struct SplashStarPose {
    double scale = 0;
    double angle = -40;
    bool operator==(const SplashStarPose&) const = default;
};

// Everything the splash draws at one moment in a space of one size.
struct SplashFrame {
    double zoom = 0;
    double tileScale = 1;
    double tileShadowOpacity = 0;
    double cover = 0;
    double folderScale = 0;
    // Points down.
    double folderDrop = 0;
    SplashStarPose star;
    // Opacities, linear.
    double wordmark = 0;
    double tagline = 0;
    // How far each text still sits below its place, in points, eased.
    double wordmarkRise = 0;
    double taglineRise = 0;
};

// The 3.6-second scene: a kraft tile zooms to fill the window and takes its colour while the
// folder grows, the star pops and the wordmark and tagline rise. A pure function of time and
// size.
struct SplashScene {
    static constexpr double length = 3.6;
    // With motion reduced the last frame shows at once and the splash ends after this long.
    static constexpr double reducedLength = 1.2;

    double time = 0;
    double tileSize = 82;
    double k = 0.531;
    double iconFolder = 0.44;

    // Seconds into the scene: the last frame with motion reduced, 0 before the scene started,
    // never negative when the clock steps back.
    static double timeAt(bool reduceMotion, std::optional<double> secondsSinceStart);
    static SplashStarPose starAt(double time);

    SplashFrame frame(QSizeF size) const;
};

} // namespace corvane
