#pragma once

#include <QHashFunctions>

namespace corvane {

// What a listed item of the map is. Never stored, so it has no texts.
enum class VevirOduzItemKind { directory, file, symbolicLink, other };

inline size_t qHash(VevirOduzItemKind kind, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(kind), seed);
}

} // namespace corvane
