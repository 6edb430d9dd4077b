/*
 * Turns one snapshot into a list of worded findings by running threshold checks in a fixed
 * sequence, which is what gives the list its order. Memory, heat, storage and restart add at most
 * one finding each, while the processor check can add one per app it looks at. The apps must
 * already be sorted busiest first, as mergeEvidence leaves them, because just the head of the list
 * is read.
 */
#include "tools/performance/PerformanceOpportunity.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/performance/PerformanceSnapshot.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// Whole units of a non-negative count, written without going through an integer type.
QString opportunityWholeNumberText(double value)
{
    // Rounding would disagree with the singular tests below: 119.9 s is 1.998 minutes, which must
    // read "1 minute" and not "2 minute".
    return QString::number(std::floor(value), 'f', 0);
}

// The apps come busiest first; findings name at most the four at the head of the list.
constexpr qsizetype opportunityAppsLookedAt = 4;

} // namespace

QString PerformanceOpportunity::id() const
{
    // Findings without a process occur at most once per kind in a list, so the shared word still
    // leaves their identities distinct.
    const QString subject = processIdentifier ? QString::number(*processIdentifier) : QStringLiteral("system");
    return toString(kind) + QLatin1Char('-') + subject;
}

QString performanceObservationDurationText(double seconds)
{
    if (seconds >= 60)
        return opportunityWholeNumberText(seconds / 60)
            + (seconds >= 120 ? QStringLiteral(" minutes") : QStringLiteral(" minute"));
    return opportunityWholeNumberText(seconds)
        + (seconds >= 2 ? QStringLiteral(" seconds") : QStringLiteral(" second"));
}

QList<PerformanceOpportunity> PerformanceOpportunity::opportunities(const PerformanceSnapshot& snapshot,
                                                                    const QLocale& locale)
{
    QList<PerformanceOpportunity> found;
    const bool memoryUnderPressure = snapshot.memoryPressure != MemoryPressureLevel::normal;

    if (memoryUnderPressure) {
        const bool critical = snapshot.memoryPressure == MemoryPressureLevel::critical;
        found.append({PerformanceOpportunityKind::memoryPressure,
                      QStringLiteral("Memory pressure is ")
                          + (critical ? QStringLiteral("critical") : QStringLiteral("elevated")),
                      QStringLiteral("macOS is working harder to make memory available. Review the largest open "
                                     "apps before closing anything."),
                      QStringLiteral("memorychip"), std::nullopt});
    }

    // The machine must be busy as a whole before an app is named. Its share covers all cores,
    // while the app's below is of one core, so the two percentages are not comparable.
    if (snapshot.observedDuration >= 5 && snapshot.averageCPUPercent >= 50) {
        for (qsizetype index = 0; index < std::min(opportunityAppsLookedAt, snapshot.applications.size()); ++index) {
            const PerformanceAppObservation& app = snapshot.applications.at(index);
            // Skips rather than stops, since a less busy app further down may have been watched
            // for the required eight seconds; a NaN share is skipped too.
            if (!(app.averageCPUPercent >= 20 && app.observedDuration >= 8))
                continue;
            found.append({PerformanceOpportunityKind::sustainedCPU, app.name + QStringLiteral(" has been working hard"),
                          QStringLiteral("It averaged ") + locale.toString(app.averageCPUPercent, 'f', 0)
                              + QStringLiteral("% of one CPU core during the ")
                              + performanceObservationDurationText(app.observedDuration)
                              + QStringLiteral(" observation."),
                          QStringLiteral("cpu"), app.processIdentifier});
        }
    }

    // Serious and critical heat share the second title.
    if (snapshot.thermalState != PerformanceThermalState::nominal) {
        const bool fair = snapshot.thermalState == PerformanceThermalState::fair;
        found.append(
            {PerformanceOpportunityKind::thermalPressure,
             fair ? QStringLiteral("Your Mac is warmer than usual") : QStringLiteral("Your Mac is running hot"),
             QStringLiteral("Corvane will avoid intensive background work until the thermal state returns "
                            "to normal."),
             QStringLiteral("thermometer.medium"), std::nullopt});
    }

    // A volume without a total has no share and so gives no finding. The limit equals the one that
    // lowers the health grade to good.
    if (const std::optional<double> disk = snapshot.diskShare(); disk && *disk < 0.08) {
        found.append({PerformanceOpportunityKind::storageHeadroom, QStringLiteral("Storage headroom is limited"),
                      QStringLiteral("Only ") + formatByteCount(snapshot.availableDiskBytes)
                          + QStringLiteral(" is currently available. Review verified cleanup candidates to make room."),
                      QStringLiteral("internaldrive"), std::nullopt});
    }

    // An uptime of 1,300,000 s passes the limit and reads "15 days", as 15.05 is cut to whole
    // days.
    constexpr double fourteenDays = 1'209'600;
    if (memoryUnderPressure && snapshot.systemUptime >= fourteenDays) {
        // The same words under warning and critical pressure.
        found.append({PerformanceOpportunityKind::restartContext, QStringLiteral("A restart may help"),
                      QStringLiteral("This Mac has been running for ")
                          + opportunityWholeNumberText(snapshot.systemUptime / 86'400)
                          + QStringLiteral(" days and memory pressure is currently elevated. Save your work before "
                                           "restarting."),
                      QStringLiteral("arrow.clockwise"), std::nullopt});
    }
    return found;
}

} // namespace corvane
