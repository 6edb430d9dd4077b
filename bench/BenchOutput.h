#pragma once

#include <chrono>
#include <cstdio>

namespace corvane::bench {

// The closing line every benchmark program prints, so scripts can read it alike.
inline void printResult(long long entries, long long bytes, std::chrono::steady_clock::duration elapsed)
{
    const double seconds = std::chrono::duration<double>(elapsed).count();
    std::printf("entries=%lld bytes=%lld seconds=%.6f\n", entries, bytes, seconds);
}

inline int usage(const char* program)
{
    std::fprintf(stderr, "usage: %s <folder>\n", program);
    return 2;
}

} // namespace corvane::bench
