/*
 * Turns a reading and the list's settings into strings, meter fractions and load classes, in
 * functions that keep no state. statusAppMemoryScale supplies the divisor that statusAppMeter
 * takes for the memory sort. StatusModel sorts by the text of statusAppCpuText, so a change to its
 * rounding also changes the row order.
 */
#include "tools/status/view/StatusAppListTexts.h"

#include "tools/status/view/StatusModel.h"

#include <algorithm>
#include <cmath>

namespace corvane {

QString statusAppListTitle(const std::optional<SystemStatsReading>& reading)
{
    if (reading && !reading->processes.isEmpty())
        return QStringLiteral("Running now (%1)").arg(reading->processes.size());
    return QStringLiteral("Running now");
}

QString statusAppListPlaceholder(bool hasReading)
{
    return hasReading ? QStringLiteral("Nothing to show.") : QStringLiteral("Reading…");
}

std::optional<QString> statusShowAllTitle(const std::optional<SystemStatsReading>& reading, bool showsAllApps)
{
    // Eight apps give no button; nine give "Show all 9", or "Show only the top 8" once expanded.
    if (!reading || reading->processes.size() <= StatusModel::shortAppListLength)
        return std::nullopt;
    if (showsAllApps)
        return QStringLiteral("Show only the top %1").arg(StatusModel::shortAppListLength);
    return QStringLiteral("Show all %1").arg(reading->processes.size());
}

qint64 statusAppMemoryScale(const QList<ProcessUsage>& shown)
{
    qint64 scale = 1;
    for (const ProcessUsage& app : shown)
        scale = std::max(scale, app.memoryBytes);
    return scale;
}

double statusAppMeter(const ProcessUsage& app, StatusSort sort, qint64 memoryScale)
{
    double meter = 0;
    if (sort == StatusSort::memory)
        meter = double(app.memoryBytes) / double(std::max<qint64>(memoryScale, 1));
    else
        meter = std::min(app.cpuPercent / 100, 1.0);
    // std::clamp would pass NaN through, so it is caught first.
    return std::isfinite(meter) ? std::clamp(meter, 0.0, 1.0) : 0;
}

StatusAppLoad statusAppLoad(double cpuPercent)
{
    // Both bounds are exclusive: 80 is still busy and 40 still calm, as is NaN, which fails both
    // comparisons.
    if (cpuPercent > 80)
        return StatusAppLoad::heavy;
    if (cpuPercent > 40)
        return StatusAppLoad::busy;
    return StatusAppLoad::calm;
}

QString statusAppCpuText(double cpuPercent)
{
    return QString::asprintf("%.1f", std::isfinite(cpuPercent) ? cpuPercent : 0.0);
}

} // namespace corvane
