#pragma once

#include "menubar/WeekPlace.h"

#include <QDateTime>
#include <QMap>
#include <QtGlobal>

namespace corvane {

// One recorded day of the weekly space log.
struct WeeklySpaceEntry {
    QDateTime day; // the start of the local day it was recorded on
    qint64 freeBytes = 0; // the startup volume's available bytes then
    // Allocated bytes of the places measured that day; a place left out was not measured
    // (no Full Disk Access, or missing or unreadable), which is never the same as 0.
    QMap<WeekPlace, qint64> places;

    bool operator==(const WeeklySpaceEntry&) const = default;
};

} // namespace corvane
