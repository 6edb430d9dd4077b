/*
 * Draws each grain pixel by pixel from a generator with a fixed start, then keeps one image per
 * kind. Both kinds consume the same sequence in the same order, so their noise falls on the same
 * pixels and only the mapping to grey differs. Changing the number or order of draws changes both
 * images.
 */
#include "ui/FilmGrain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane {

namespace {

constexpr int kFilmGrainSide = 256;

} // namespace

std::optional<FilmGrainKind> filmGrainKindFromString(QStringView text)
{
    if (text == u"overlay")
        return FilmGrainKind::overlay;
    if (text == u"specks")
        return FilmGrainKind::specks;
    return std::nullopt;
}

std::uint64_t SplitMix64::next()
{
    state_ += increment;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SplitMix64::nextUnit()
{
    // A double holds 53 bits exactly, so the largest result stays just below 1.
    return double(next() >> 11) / double(1ULL << 53);
}

QImage makeFilmGrainImage(FilmGrainKind kind)
{
    QImage image(kFilmGrainSide, kFilmGrainSide, QImage::Format_Grayscale8);
    if (image.isNull())
        return {};
    SplitMix64 generator;
    for (int y = 0; y < kFilmGrainSide; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < kFilmGrainSide; ++x) {
            const double u1 = generator.nextUnit();
            const double u2 = generator.nextUnit();
            // The Box-Muller transform makes one normally distributed value from two uniform ones.
            // The floor on u1 keeps the logarithm finite at 0.
            const double n = std::cos(2 * std::numbers::pi * u2) * std::sqrt(-2 * std::log(std::max(u1, 1e-12)));
            // For n = 1 the overlay gives 148 and the specks 247; specks can only darken white.
            const double value = kind == FilmGrainKind::overlay ? 128 + 20 * n : 255 - 8 * std::abs(n);
            row[x] = uchar(std::clamp(value, 0.0, 255.0));
        }
    }
    return image;
}

QImage filmGrainImage(FilmGrainKind kind)
{
    // Thread-safe statics: each image is made once, whoever asks first.
    if (kind == FilmGrainKind::overlay) {
        static const QImage overlay = makeFilmGrainImage(FilmGrainKind::overlay);
        return overlay;
    }
    static const QImage specks = makeFilmGrainImage(FilmGrainKind::specks);
    return specks;
}

} // namespace corvane
