#pragma once

#include "menubar/WeekPlace.h"

#include <QDateTime>
#include <QList>
#include <QtGlobal>

namespace corvane {

// What the past week did to the disk, from the weekly space log.
struct WeeklySpaceChange {
    // A place that grew by at least 100,000,000 bytes since the baseline.
    struct Grower {
        WeekPlace place = WeekPlace::xcodeBuilds;
        qint64 bytes = 0;

        bool operator==(const Grower&) const = default;
    };

    // The free space one day used: negative when space was freed.
    struct Day {
        QDateTime day;
        qint64 usedBytes = 0;

        bool operator==(const Day&) const = default;
    };

    QDateTime since; // the baseline's day
    qint64 freeDelta = 0; // free now minus free at the baseline: positive when space was freed
    QList<Grower> growers; // at most three, largest first
    QList<Day> days; // oldest first

    bool operator==(const WeeklySpaceChange&) const = default;
};

} // namespace corvane
