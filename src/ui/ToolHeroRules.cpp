/*
 * Pure functions that turn progress, sizes and scan totals into display choices, keeping no state
 * between calls. Both layout choosers go through firstThatFits, so their candidates stand in order
 * of preference.
 */
#include "ui/ToolHeroRules.h"

#include "ui/RollingNumberText.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane::ToolHero {
namespace {

constexpr IdleLayout kWide{false, 1, 500, 56, 916, 40};
constexpr IdleLayout kCompact{true, 0.78, 420, 40, 740.8, 24};

double neededWidth(const IdleLayout& layout)
{
    return layout.frameWidth + 2 * layout.padding;
}

} // namespace

std::optional<HeadlineSplit> splitHeadline(const QString& headline, const QString& accentWord)
{
    if (accentWord.isEmpty())
        return std::nullopt;
    const qsizetype at = headline.indexOf(accentWord);
    // The second search starts after the first match, so overlapping repeats go unnoticed: "ana"
    // splits "banana" into "b" and "na".
    if (at < 0 || headline.indexOf(accentWord, at + accentWord.size()) >= 0)
        return std::nullopt;
    return HeadlineSplit{headline.left(at), headline.mid(at + accentWord.size())};
}

double idleFolderDrop(double arrival, double departure)
{
    const double a = (arrival - 0.35) / 0.65;
    // A NaN arrival fails the comparison and counts as not yet arriving.
    const double arriving = !(a >= 0) ? 1 : std::pow(1 - std::min(a, 1.0), 3);
    // A departure below 0 (or not a number) has not begun: squaring it would sink the folder.
    const double d = departure > 0 ? std::min(2 * departure, 1.0) : 0;
    const double leaving = d * d;
    // The larger drop wins: arrival 0.675 gives 0.125, departure 0.25 gives 0.25, so together
    // 0.25.
    return std::max(arriving, leaving);
}

int scanningPapers(std::optional<double> fraction)
{
    double value = fraction.value_or(0.5);
    // Infinity also becomes 0, giving one paper; converting a non-finite value to int would be
    // undefined.
    if (!std::isfinite(value) || value < 0)
        value = 0;
    value = std::min(value, 1.0);
    // 0.5 gives floor(2.25) + 1 = 3, and 1 gives floor(4.5) + 1 = 5.
    return std::min(int(std::floor(value * 4.5)) + 1, 5);
}

QString scanningFolderValue(std::optional<qint64> foundBytes, std::optional<qint64> foundCount, const QLocale& locale)
{
    if (foundBytes)
        return rollingNumberText(double(*foundBytes), RollingNumberFormat::bytes, locale);
    if (foundCount)
        return rollingNumberText(double(*foundCount), RollingNumberFormat::count, locale);
    return QStringLiteral("Comparing\u2026");
}

std::size_t firstThatFits(std::span<const double> needed, double available)
{
    // Without this, size() - 1 would wrap around; the 0 returned is then no valid index.
    if (needed.empty())
        return 0;
    for (std::size_t i = 0; i < needed.size(); ++i) {
        if (needed[i] <= available)
            return i;
    }
    return needed.size() - 1;
}

IdleLayout idleLayout(double availableWidth)
{
    // Wide needs 996 and compact 788.8; compact is still used below that.
    const std::array needed{neededWidth(kWide), neededWidth(kCompact)};
    return firstThatFits(needed, availableWidth) == 0 ? kWide : kCompact;
}

ScanningLayout scanningLayout(double availableHeight, double stackedHeight, double sideBySideHeight)
{
    const std::array needed{stackedHeight, sideBySideHeight};
    return firstThatFits(needed, availableHeight) == 0 ? ScanningLayout::stacked : ScanningLayout::sideBySide;
}

} // namespace corvane::ToolHero
