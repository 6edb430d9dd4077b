/*
 * Makes badges from installed applications' icons by lifting the glyph off its coloured plate as a
 * shape that is all opacity and no colour. makeBadges takes the first installed application of
 * each candidate group and hands its icon to mark, which estimates the plate's colour, turns each
 * pixel's distance from it into opacity and cuts a square around the glyph. tinted gives such a
 * shape its colour. badges() does this once, on first use, and keeps the list.
 */
#include "tools/aiclutter/view/AIToolMarks.h"

#include "platform/apps/ApplicationLocator.h"
#include "ui/AppIconCache.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane {
namespace {

// Spread over the plate, clear of where a glyph usually sits: (column, row).
constexpr std::array<std::array<int, 2>, 8> kBackgroundSamples{{
    {128, 33},
    {33, 128},
    {223, 128},
    {128, 223},
    {41, 41},
    {215, 41},
    {41, 215},
    {215, 215},
}};

// Only the icon's inner disc is searched, which leaves out the plate's rim and its shadow.
constexpr double kSearchRadiusSquared = 102.4 * 102.4;
// A colour distance up to kDistanceFloor is the plate; kDistanceFloor more is fully glyph.
constexpr double kDistanceFloor = 45;
// Room around the glyph's bounds, so that soft edge pixels too weak to count towards the bounds
// are not cut off.
constexpr int kMargin = 4;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Reads four bytes per pixel in the order red, green, blue, alpha, up to row and column 223, so
// the image must have that layout and at least 224 pixels a side. The median of each channel
// ignores strays: if three of the eight samples hit the glyph, the other five still decide.
Rgb backgroundColour(const QImage& render)
{
    std::array<int, 8> reds{};
    std::array<int, 8> greens{};
    std::array<int, 8> blues{};
    for (std::size_t i = 0; i < kBackgroundSamples.size(); ++i) {
        const uchar* pixel = render.constScanLine(kBackgroundSamples[i][1]) + 4 * kBackgroundSamples[i][0];
        reds[i] = pixel[0];
        greens[i] = pixel[1];
        blues[i] = pixel[2];
    }
    const auto median = [](std::array<int, 8>& values) {
        std::sort(values.begin(), values.end());
        // The upper of the two middle values, as eight have no single middle one.
        return values[4];
    };
    return {median(reds), median(greens), median(blues)};
}

QString badgeName(const QString& bundlePath)
{
    return QFileInfo(bundlePath).fileName().remove(QStringLiteral(".app"));
}

} // namespace

// Order is priority: earlier groups win once kBadgeCount is reached, and within a group only the
// first installed application gets a badge.
const QList<QStringList>& AIToolMarks::candidateGroups()
{
    static const QList<QStringList> groups{
        {QStringLiteral("com.anthropic.claudefordesktop")},
        {QStringLiteral("com.openai.chat"), QStringLiteral("com.openai.codex")},
        {QStringLiteral("com.google.antigravity")},
        {QStringLiteral("com.todesktop.230313mzl4w4u92")},
        {QStringLiteral("com.exafunction.windsurf")},
    };
    return groups;
}

const QList<AIToolMarks::Badge>& AIToolMarks::badges()
{
    static const QList<Badge> kept =
        makeBadges([](const QString& identifier) { return ApplicationLocator::standard().bundlePath(identifier); },
                   [](const QString& path) { return AppIconCache::shared().icon(path); });
    return kept;
}

QList<AIToolMarks::Badge> AIToolMarks::makeBadges(const Locate& locate, const IconForPath& iconForPath)
{
    QList<Badge> badges;
    for (const QStringList& group : candidateGroups()) {
        if (badges.size() >= kBadgeCount)
            break;
        for (const QString& identifier : group) {
            if (const std::optional<QString> path = locate(identifier)) {
                // An application whose icon yields no mark still takes its place, with its name
                // and no image.
                badges.append({badgeName(*path), mark(iconForPath(*path))});
                break;
            }
        }
    }
    // Fills up the list so it has kBadgeCount entries whatever is installed.
    while (badges.size() < kBadgeCount)
        badges.append({QStringLiteral("AI"), std::nullopt});
    return badges;
}

std::optional<QImage> AIToolMarks::mark(const QImage& icon)
{
    if (icon.isNull())
        return std::nullopt;
    // Every icon is brought to one size and byte order, which the fixed sample points, the search
    // disc and the pixel reads below depend on.
    QImage render(kRenderSide, kRenderSide, QImage::Format_RGBA8888_Premultiplied);
    if (render.isNull())
        return std::nullopt;
    render.fill(Qt::transparent);
    {
        // Scaled on its own first: drawing a large icon scaled samples too few of its pixels.
        const QSize side(kRenderSide, kRenderSide);
        QPainter painter(&render);
        painter.drawImage(
            0, 0, icon.size() == side ? icon : icon.scaled(side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    const Rgb background = backgroundColour(render);
    QImage mask(kRenderSide, kRenderSide, QImage::Format_Alpha8);
    if (mask.isNull())
        return std::nullopt;
    mask.fill(0);
    int minColumn = kRenderSide;
    int maxColumn = 0;
    int minRow = kRenderSide;
    int maxRow = 0;
    for (int row = 0; row < kRenderSide; ++row) {
        const uchar* pixels = render.constScanLine(row);
        uchar* alpha = mask.scanLine(row);
        for (int column = 0; column < kRenderSide; ++column) {
            const double dx = column - 128;
            const double dy = row - 128;
            if (dx * dx + dy * dy >= kSearchRadiusSquared)
                continue;
            const uchar* pixel = pixels + 4 * column;
            const double red = pixel[0] - background.red;
            const double green = pixel[1] - background.green;
            const double blue = pixel[2] - background.blue;
            const double distance = std::sqrt(red * red + green * green + blue * blue);
            // A distance of 45 gives 0, 67.5 gives 0.5 and 90 gives 1, so the alpha values are 0,
            // 127 and 255.
            const double strength = (distance - kDistanceFloor) / kDistanceFloor;
            if (strength > 0)
                alpha[column] = uchar(std::min(strength, 1.0) * 255);
            // Only pixels above half strength widen the bounds, so a slight gradient in the plate
            // does not enlarge the cut.
            if (strength > 0.5) {
                minColumn = std::min(minColumn, column);
                maxColumn = std::max(maxColumn, column);
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
            }
        }
    }
    // If no pixel was strong enough, the minimums are still kRenderSide and the maximums 0, so a
    // plain icon ends here, as does a glyph only one pixel wide or high.
    if (minColumn >= maxColumn || minRow >= maxRow)
        return std::nullopt;

    // Columns 100 to 150 and rows 90 to 170 give a side of 80 + 8 = 88, starting at column 125 -
    // 44 = 81 and row 130 - 44 = 86.
    const int side = std::max(maxColumn - minColumn, maxRow - minRow) + 2 * kMargin;
    QImage cut(side, side, QImage::Format_RGBA8888_Premultiplied);
    if (cut.isNull())
        return std::nullopt;
    cut.fill(Qt::transparent);
    const int originColumn = (minColumn + maxColumn) / 2 - side / 2;
    const int originRow = (minRow + maxRow) / 2 - side / 2;
    for (int y = 0; y < side; ++y) {
        const int row = originRow + y;
        // A wide glyph near the top or bottom can push the square past the render; those rows stay
        // transparent.
        if (row < 0 || row >= kRenderSide)
            continue;
        const uchar* alpha = mask.constScanLine(row);
        uchar* out = cut.scanLine(y);
        for (int x = 0; x < side; ++x) {
            const int column = originColumn + x;
            // Only the alpha byte is written. Colour stays 0, which is valid premultiplied black
            // at any opacity.
            if (column >= 0 && column < kRenderSide)
                out[4 * x + 3] = alpha[column];
        }
    }
    return cut;
}

QImage AIToolMarks::tinted(const QImage& mark, const QColor& colour)
{
    QImage drawn(mark.size(), QImage::Format_ARGB32_Premultiplied);
    if (drawn.isNull())
        return {};
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.drawImage(0, 0, mark);
    // SourceIn keeps the fill only where the mark is already drawn, and only as opaque as the mark
    // is there.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(drawn.rect(), colour);
    return drawn;
}

} // namespace corvane
