/*
 * Computes the animation of the four slips as a pure function of one running time value, with no
 * state between frames. poseAt() shifts the shared value to the slip's own phase and passes that
 * to pose() with the slip's start offset and tilt.
 */
#include "tools/uninstaller/view/GatheredSlips.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Four slips times the stagger of 1.2 gives 4.8, so they are spread evenly and the loop closes
// without a jump. Changing the number of slips means changing this and the 4 in phase().
constexpr double kCycle = 4.8;
constexpr double kStagger = 1.2;
// The gathering point just above the folder, and how far a slip falls into it.
constexpr double kGatherY = 150;
constexpr double kDrop = 58;

} // namespace

GatheredSlips::GatheredSlips(QObject* parent)
    : QObject(parent)
{
}

const QList<GatheredSlips::Slip>& GatheredSlips::slips()
{
    static const QList<Slip> all{
        {QStringLiteral("Caches"), QStringLiteral("orange"), QSizeF(-140, -40), -14},
        {QStringLiteral("Preferences"), QStringLiteral("blue"), QSizeF(140, -70), 12},
        {QStringLiteral("Logs"), QStringLiteral("coral"), QSizeF(-130, 60), 9},
        {QStringLiteral("Support"), QStringLiteral("green"), QSizeF(140, 40), -10},
    };
    return all;
}

QString GatheredSlips::dotHex(const QString& color)
{
    static const QHash<QString, QString> hexes{
        {QStringLiteral("orange"), QStringLiteral("C2530B")},   {QStringLiteral("blue"), QStringLiteral("2459C8")},
        {QStringLiteral("teal"), QStringLiteral("0D7474")},     {QStringLiteral("purple"), QStringLiteral("6F3BC8")},
        {QStringLiteral("coral"), QStringLiteral("C2402B")},    {QStringLiteral("green"), QStringLiteral("167A47")},
        {QStringLiteral("graphite"), QStringLiteral("4A4A50")}, {QStringLiteral("amber"), QStringLiteral("C9850F")},
        {QStringLiteral("pink"), QStringLiteral("A8328F")},
    };
    // An unknown name gets the graphite value, so dotColor() yields "#4A4A50" for an index out of
    // range.
    return hexes.value(color, QStringLiteral("4A4A50"));
}

SlipPose GatheredSlips::pose(double phase, QSizeF from, double tilt)
{
    if (phase < 2) {
        // Cubic ease-out: at phase 1, e is 0.125, so a slip from (-140, -40) with tilt -14 stands
        // at x -17.5, y 145, turned by -1.75 degrees. At phase 2 e reaches 0, exactly where the
        // drop begins.
        const double e = std::pow(1 - phase / 2, 3);
        return {.x = from.width() * e,
                .y = kGatherY + from.height() * e,
                .rotation = tilt * e,
                .scale = 1,
                .opacity = std::min(phase / 0.4, 1.0)};
    }
    if (phase < 2.8) {
        // Quadratic ease-in: the fall starts slowly, and the slip stays opaque until u passes 0.5,
        // at about phase 2.57. At u = 1 it has reached y 208, scale 0.82 and opacity 0, the
        // resting pose below.
        const double u = std::pow((phase - 2) / 0.8, 2);
        return {.x = 0,
                .y = kGatherY + kDrop * u,
                .rotation = 0,
                .scale = 1 - 0.18 * u,
                .opacity = 1 - std::max(2 * u - 1, 0.0)};
    }
    return {.x = 0, .y = kGatherY + kDrop, .rotation = 0, .scale = 0.82, .opacity = 0};
}

double GatheredSlips::phase(double value, int index)
{
    // At value 0 slip 0 is at phase 0 and slip 1 at 3.6, which wraps to 0 when the value reaches
    // 1.2. Counting down from 4 keeps the sum from going negative, where fmod would return a
    // negative phase.
    return std::fmod(value + (4 - index) * kStagger, kCycle);
}

double GatheredSlips::cycle() const
{
    return kCycle;
}

QString GatheredSlips::name(int index)
{
    return index >= 0 && index < slips().size() ? slips().at(index).name : QString();
}

QString GatheredSlips::dotColor(int index)
{
    return QLatin1Char('#') + dotHex(index >= 0 && index < slips().size() ? slips().at(index).color : QString());
}

SlipPose GatheredSlips::poseAt(int index, double value)
{
    // The default pose has opacity 0, so an unknown slip is invisible.
    if (index < 0 || index >= slips().size())
        return {};
    const Slip& slip = slips().at(index);
    return pose(phase(value, index), slip.from, slip.tilt);
}

} // namespace corvane
