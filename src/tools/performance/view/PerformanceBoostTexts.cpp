/*
 * Builds the boost views' wording from plain measurements, holding no state. The small formatters
 * for percentages, durations and memory feed the longer sentences, so one quantity reads the same
 * in a row, a tile and a sentence. The result's texts compare the snapshot before the boost with
 * the one after, each by its own measure.
 */
#include "tools/performance/view/PerformanceBoostTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/performance/PerformanceHealth.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

QString cpuPercentText(double percent, const QLocale& locale)
{
    // Rounds to the nearest whole number, so 12.7 gives "13%"; digits and grouping follow the
    // locale, while the percent sign is always last.
    return locale.toString(percent, 'f', 0) + QLatin1Char('%');
}

QString observedDurationText(double seconds)
{
    // Durations are finite and not negative; anything else is held to the nearest that is.
    constexpr double longest = double(std::numeric_limits<qint32>::max());
    // NaN is caught first because std::clamp would pass it through, and converting it to an
    // integer is undefined. Infinity ends at the upper bound.
    const double held = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, longest);
    const qint64 whole = qint64(std::floor(held));
    // 0.4 floors to 0 and is raised to "1s", 59.9 gives "59s", and 125.7 gives "2m 5s". There is
    // no hour step: 3600 gives "60m 0s".
    if (held < 60)
        return QString::number(std::max<qint64>(whole, 1)) + QLatin1Char('s');
    return QStringLiteral("%1m %2s").arg(whole / 60).arg(whole % 60);
}

QString performanceMemoryText(qint64 bytes)
{
    return formatByteCount(bytes, {ByteCountStyle::file});
}

QString performanceReviewDetail(const PerformanceAppObservation& application, const QLocale& locale)
{
    return performanceMemoryText(application.residentBytes) + QStringLiteral(" · ")
        + cpuPercentText(application.averageCPUPercent, locale) + QStringLiteral(" CPU");
}

QString performanceBoostSelectionSummary(qsizetype selectedCount)
{
    if (selectedCount < 1)
        return QStringLiteral("Select any apps you are finished using, then review the boost plan.");
    return QString::number(selectedCount) + QStringLiteral(" selected app")
        + (selectedCount == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" can be asked to quit, followed by a measured recheck.");
}

QString performanceMemoryPressureWord(MemoryPressureLevel level)
{
    switch (level) {
    case MemoryPressureLevel::normal:
        return QStringLiteral("Healthy");
    case MemoryPressureLevel::warning:
        return QStringLiteral("Elevated");
    case MemoryPressureLevel::critical:
        return QStringLiteral("Critical");
    }
    // Reached only by a value outside the named levels, which then reads as healthy.
    return QStringLiteral("Healthy");
}

// Compares whole health grades, while the subtitle looks at CPU and pressure, so "Boost complete"
// can stand above a subtitle that reports improvement.
QString performanceResultTitle(const PerformanceBoostResult& result)
{
    // The grades run from best to worst, so better is a lower raw value.
    if (rawValue(assessPerformanceHealth(result.after)) < rawValue(assessPerformanceHealth(result.before)))
        return QStringLiteral("Your Mac has more breathing room.");
    return QStringLiteral("Boost complete");
}

QString performanceResultSubtitle(const PerformanceBoostResult& result)
{
    // The limit itself counts: from 40 to 35 percent is a fall, from 40 to 35.1 is not.
    const bool cpuFell = result.after.averageCPUPercent - result.before.averageCPUPercent <= -5;
    // The levels are numbered from least to most pressure.
    const bool pressureFell = rawValue(result.after.memoryPressure) < rawValue(result.before.memoryPressure);
    if (cpuFell || pressureFell)
        return QStringLiteral("The measured conditions improved after your approved actions.");
    return QStringLiteral("Your approved actions completed. Performance conditions are currently similar.");
}

QString performanceClosedNames(const QList<PerformanceAppObservation>& applications)
{
    QStringList names;
    names.reserve(applications.size());
    for (const PerformanceAppObservation& application : applications)
        names.append(application.name);
    // value(0) gives the single name, or an empty string for an empty list, where indexing would
    // be out of range.
    if (names.size() < 2)
        return names.value(0);
    // The last name is taken out before joining, so it gets "and" instead of a comma.
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString performanceClosedSentence(const QList<PerformanceAppObservation>& applications)
{
    if (applications.isEmpty())
        return QStringLiteral(
            "The selected applications did not close during the measured recheck. Corvane did not "
            "force them to close.");
    // Saturating addition keeps a very large total at the limit of qint64 instead of overflowing.
    qint64 resident = 0;
    for (const PerformanceAppObservation& application : applications)
        resident = saturatingAdd(resident, application.residentBytes);
    return performanceClosedNames(applications) + QStringLiteral(" closed normally. They were using approximately ")
        + performanceMemoryText(resident) + QStringLiteral(" before closing.");
}

std::optional<QString> performanceMemorySentence(const PerformanceBoostResult& result)
{
    const qint64 gained = saturatingSubtract(result.after.availableMemoryBytes, result.before.availableMemoryBytes);
    // Equal or shrunken memory gives no sentence: 4000 bytes before and 4500 after gain 500, the
    // reverse gives -500 and nothing is said.
    if (gained < 1)
        return std::nullopt;
    return QStringLiteral("Available memory increased by ") + performanceMemoryText(gained)
        + QStringLiteral(" during the measured recheck.");
}

} // namespace corvane
