/*
 * Computes the folder drawing's measures as pure functions of size and state, with lengths scaling
 * with the drawing. Openness and sink enter linearly, so values between the states give positions
 * in between. Y grows downward: raising a paper subtracts from it.
 */
#include "ui/FolderViewLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane::FolderViewLayout {
namespace {

constexpr std::array<double, kMostPapers> kTilt = {-4, 3, -1, 5, -6};
constexpr std::array<double, kMostPapers> kRise = {0, 0.06, 0.12, 0.17, 0.22};
constexpr double kPaperHeight = 0.6;
constexpr double kOpenTiltFactor = 1.3;
constexpr double kSinkDepth = 0.25;

} // namespace

int drawnPapers(int papers)
{
    return std::clamp(papers, 0, kMostPapers);
}

bool drawable(double width, double height)
{
    return std::isfinite(width) && std::isfinite(height) && width > 1 && height > 1;
}

double cornerUnit(double width, double height)
{
    return 0.13 * std::min(width, height);
}

Paper paper(int index, double width, double height, double openness, double sink)
{
    // An index out of range takes the nearest paper's values.
    const size_t i = size_t(std::clamp(index, 0, kMostPapers - 1));
    const double lift = (0.1 + 0.04 * double(i)) * openness;
    const double tilt = kTilt[i] * (1 + (kOpenTiltFactor - 1) * openness);
    const double paperHeight = kPaperHeight * height;
    // At height 100 paper 0 lies at y = 17 when closed and 32 when sunk; paper 1 moves from 13.4
    // closed to 5 open.
    return {0.08 * width, 0.17 * height - paperHeight * (kRise[i] + lift - kSinkDepth * sink), 0.84 * width,
            paperHeight, tilt};
}

double glowOpacity(double openness, bool dark)
{
    return dark ? 0 : 0.34 + (0.55 - 0.34) * openness;
}

double frontTilt(double openness, bool reduceMotion)
{
    return reduceMotion ? 0 : -10 * openness;
}

} // namespace corvane::FolderViewLayout
