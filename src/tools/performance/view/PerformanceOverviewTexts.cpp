/*
 * Turns the measurements behind the Performance page into the words, symbols and tints it shows.
 * No function keeps state or reads the clock: results follow from the arguments, so a caller hands
 * in `now` itself and decides when an elapsed time is said again. Thresholds and tints are settled
 * here, while the CPU, memory-pressure and byte texts come from other helpers.
 * shortElapsedTimeText does the time arithmetic and performanceUpdatedText only wraps it in a
 * sentence.
 */
#include "tools/performance/view/PerformanceOverviewTexts.h"

#include "tools/performance/PerformanceOpportunity.h"
#include "tools/performance/PerformanceSnapshot.h"
#include "tools/performance/view/PerformanceBoostTexts.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace corvane {

PerformanceHealthLook performanceHealthLook(PerformanceHealth health)
{
    switch (health) {
    case PerformanceHealth::excellent:
        return {PerformanceTint::green, 1.0, QStringLiteral("checkmark"), QStringLiteral("Excellent"),
                QStringLiteral("Your Mac has plenty of performance headroom.")};
    case PerformanceHealth::good:
        return {PerformanceTint::blue, 0.82, QStringLiteral("waveform.path.ecg"), QStringLiteral("Good"),
                QStringLiteral("Your Mac is handling its current workload well.")};
    case PerformanceHealth::limited:
        return {PerformanceTint::orange, 0.61, QStringLiteral("exclamationmark"), QStringLiteral("Limited"),
                QStringLiteral("One or more conditions may be affecting responsiveness.")};
    // The last grade leaves the switch for the return below it, so a value outside the enum reads
    // as stressed instead of running off the end of the function.
    case PerformanceHealth::stressed:
        break;
    }
    return {PerformanceTint::red, 0.42, QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("Stressed"),
            QStringLiteral("Your Mac is under significant resource pressure right now.")};
}

QString performanceThermalWord(PerformanceThermalState state)
{
    switch (state) {
    case PerformanceThermalState::nominal:
        return QStringLiteral("Normal");
    case PerformanceThermalState::fair:
        return QStringLiteral("Warm");
    case PerformanceThermalState::serious:
        return QStringLiteral("Hot");
    // As with the health grades, a value outside the enum is reported as the worst state, not as a
    // calm one.
    case PerformanceThermalState::critical:
        break;
    }
    return QStringLiteral("Critical");
}

// `locale` shapes the CPU text alone. A load of exactly 82 is already orange, 81.9 is still ink.
QList<PerformanceMetricTile> performanceMetricTiles(const PerformanceSnapshot& snapshot, const QLocale& locale)
{
    // A NaN share compares false with everything, so it reads as ink, not as busy.
    const PerformanceTint cpuTint = snapshot.averageCPUPercent >= 82 ? PerformanceTint::orange : PerformanceTint::ink;
    const bool memoryCalm = snapshot.memoryPressure == MemoryPressureLevel::normal;
    // Anything but nominal counts as not calm, so the tile is orange from "Warm" on.
    const bool thermalCalm = snapshot.thermalState == PerformanceThermalState::nominal;
    // Without a share the storage tile stays blue, since nothing shows that space is short. A
    // share of 0.05 gives orange, exactly 0.08 blue.
    const std::optional<double> share = snapshot.diskShare();
    const bool diskShort = share && *share < 0.08; // a negative share is short too
    // Fields are filled by position, and all but the tint are strings, so two swapped texts would
    // still compile.
    return {
        {QStringLiteral("CPU Load"), QStringLiteral("cpu"), cpuPercentText(snapshot.averageCPUPercent, locale), cpuTint,
         QStringLiteral("Average during observation")},
        {QStringLiteral("Memory"), QStringLiteral("memorychip"), performanceMemoryPressureWord(snapshot.memoryPressure),
         memoryCalm ? PerformanceTint::green : PerformanceTint::orange,
         performanceMemoryText(snapshot.availableMemoryBytes) + QStringLiteral(" available")},
        {QStringLiteral("Thermal"), QStringLiteral("thermometer.medium"), performanceThermalWord(snapshot.thermalState),
         thermalCalm ? PerformanceTint::green : PerformanceTint::orange, QStringLiteral("Reported by macOS")},
        {QStringLiteral("Storage"), QStringLiteral("internaldrive"), performanceMemoryText(snapshot.availableDiskBytes),
         diskShort ? PerformanceTint::orange : PerformanceTint::blue, QStringLiteral("Available headroom")},
    };
}

QString performanceOpportunityHint(PerformanceOpportunityKind kind)
{
    switch (kind) {
    case PerformanceOpportunityKind::memoryPressure:
        return QStringLiteral("Review large applications");
    case PerformanceOpportunityKind::sustainedCPU:
        return QStringLiteral("Quit only if you are finished using it");
    case PerformanceOpportunityKind::thermalPressure:
        return QStringLiteral("Let the Mac cool before intensive work");
    case PerformanceOpportunityKind::storageHeadroom:
        return QStringLiteral("Review verified cleanup candidates");
    case PerformanceOpportunityKind::restartContext:
        break;
    }
    return QStringLiteral("Save your work before restarting");
}

QString performanceOpportunityCountText(qsizetype count)
{
    // Zero and negative counts both read as no findings; from here on the count is at least 1, and
    // only 1 goes without the plural "s".
    if (count < 1)
        return QStringLiteral("Nothing needs your attention");
    return QString::number(count) + QStringLiteral(" evidence-backed suggestion")
        + (count == 1 ? QString() : QStringLiteral("s"));
}

PerformanceOpportunityAction performanceOpportunityAction(const PerformanceOpportunity& opportunity)
{
    // The process is asked about before the kind: a finding that names one gets the select action
    // even if its kind is storageHeadroom.
    if (opportunity.processIdentifier)
        return PerformanceOpportunityAction::select;
    if (opportunity.kind == PerformanceOpportunityKind::storageHeadroom)
        return PerformanceOpportunityAction::reviewCleanup;
    return PerformanceOpportunityAction::none;
}

QString shortElapsedTimeText(const QDateTime& since, const QDateTime& now)
{
    struct Unit {
        qint64 seconds;
        const char* one;
        const char* many;
    };
    // Must run from largest to smallest, because the loop stops at the first unit that fits and
    // takes the next entry for the remainder. The final unit of one second makes every positive
    // time fit somewhere.
    static constexpr std::array units{
        Unit{86'400, "day", "days"},
        Unit{3'600, "hr", "hr"},
        Unit{60, "min", "min"},
        Unit{1, "sec", "sec"},
    };
    // An invalid time or a `since` in the future becomes 0. Unclamped, five seconds ahead would
    // come out as "-5 sec".
    const qint64 elapsed = since.isValid() && now.isValid() ? std::max<qint64>(0, since.secsTo(now)) : 0;
    const auto part = [](qint64 count, const Unit& unit) {
        return QString::number(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? unit.one : unit.many);
    };
    // 90,000 seconds hold 1 day with 3,600 left, giving "1 day, 1 hr". 3,605 seconds hold 1 hr,
    // and the 5 left make no full minute, giving "1 hr": a zero neighbour ends the text, and
    // smaller units are dropped, never rounded up.
    for (std::size_t index = 0; index < units.size(); ++index) {
        const qint64 count = elapsed / units[index].seconds;
        if (count == 0)
            continue;
        QString text = part(count, units[index]);
        // The largest unit, then the next one unless it is zero.
        if (index + 1 < units.size()) {
            const qint64 next = (elapsed % units[index].seconds) / units[index + 1].seconds;
            if (next > 0)
                text += QStringLiteral(", ") + part(next, units[index + 1]);
        }
        return text;
    }
    // Reached only when the elapsed time is 0.
    return QStringLiteral("0 sec");
}

// A capture time that is invalid or ahead of `now` reads "Updated 0 sec ago".
QString performanceUpdatedText(const QDateTime& capturedAt, const QDateTime& now)
{
    return QStringLiteral("Updated ") + shortElapsedTimeText(capturedAt, now) + QStringLiteral(" ago");
}

} // namespace corvane
