#pragma once

#include <QImage>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvane {

// The two grains laid over the launch splash: mid-grey noise blended as an overlay, and near
// white with faint grey specks multiplied.
enum class FilmGrainKind { overlay, specks };

std::optional<FilmGrainKind> filmGrainKindFromString(QStringView text);

// The published SplitMix64 generator, starting from its own increment.
class SplitMix64 {
public:
    static constexpr std::uint64_t increment = 0x9E3779B97F4A7C15ULL;

    std::uint64_t next();
    // The top 53 bits of the next value over 2^53: a number in 0...1.
    double nextUnit();

private:
    std::uint64_t state_ = increment;
};

// A fresh 256 x 256 grey image of the kind, the same noise every time; a null image when it
// cannot be allocated.
QImage makeFilmGrainImage(FilmGrainKind kind);

// The image of the kind, made on first use and shared for the life of the process.
QImage filmGrainImage(FilmGrainKind kind);

} // namespace corvane
