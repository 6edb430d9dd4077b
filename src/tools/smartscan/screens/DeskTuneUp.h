#pragma once

#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpModel.h"

#include <QList>
#include <QString>

#include <array>

namespace corvane {

// The desk's "Tune-up" folder row ticks the glitch and opening groups, while its count is the
// quick fixes Smart Scan runs after a clean (Open With list to snapshots): ticking it can leave
// the count as it was.
inline constexpr std::array<TuneUpGroup, 2> deskTuneUpRowGroups{TuneUpGroup::glitches, TuneUpGroup::opening};

// Off with no quick fix to run, on when both row groups are wholly runnable, mixed otherwise.
TuneUpModel::TickState deskTuneUpRowState(const TuneUpModel& tuneUp);
// Unticks both row groups when both are on; otherwise ticks each that is not.
void toggleDeskTuneUpRow(TuneUpModel& tuneUp);

// One group of the tune-up pane's fix list.
struct DeskTuneUpGroupRow {
    TuneUpGroup group;
    QString title;
    QString subtitle;
    bool isAvailable = true; // every fix of the group can run now
    TuneUpModel::TickState state = TuneUpModel::TickState::off;
    QString fixCount; // "2 fixes"

    bool operator==(const DeskTuneUpGroupRow&) const = default;
};

// The pane lists the opening group, then the password group; the latter waits for the helper.
QList<DeskTuneUpGroupRow> deskTuneUpGroupRows(const TuneUpModel& tuneUp);

} // namespace corvane
