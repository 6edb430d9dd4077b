/*
 * Folds the groups of deskTuneUpRowGroups into one row with a single tick state, toggles them
 * together, and describes the separate group rows. No ticks are kept here: they are read from the
 * TuneUpModel on each call and changed through its toggleGroup().
 */
#include "tools/smartscan/screens/DeskTuneUp.h"

#include "tools/smartscan/screens/SmartScanScreenFigures.h"

namespace corvane {

TuneUpModel::TickState deskTuneUpRowState(const TuneUpModel& tuneUp)
{
    // Off is settled before the groups are looked at. After that, one group that is not fully on
    // is enough for mixed.
    if (tuneUp.smartScanFixes().isEmpty())
        return TuneUpModel::TickState::off;
    for (const TuneUpGroup group : deskTuneUpRowGroups) {
        if (tuneUp.tickState(group) != TuneUpModel::TickState::on)
            return TuneUpModel::TickState::mixed;
    }
    return TuneUpModel::TickState::on;
}

void toggleDeskTuneUpRow(TuneUpModel& tuneUp)
{
    // Settled for all groups before the first toggle, since toggling changes the states read here.
    // With one group on and another off, allOn is false and only the second is toggled; with all
    // on, each one is toggled.
    bool allOn = true;
    for (const TuneUpGroup group : deskTuneUpRowGroups)
        allOn = allOn && tuneUp.tickState(group) == TuneUpModel::TickState::on;
    for (const TuneUpGroup group : deskTuneUpRowGroups) {
        if (allOn || tuneUp.tickState(group) != TuneUpModel::TickState::on)
            tuneUp.toggleGroup(group);
    }
}

QList<DeskTuneUpGroupRow> deskTuneUpGroupRows(const TuneUpModel& tuneUp)
{
    // Decides both the password row's hint and its flag, so the two agree.
    const bool helperEnabled = tuneUp.helperStatus() == MaintenanceHelperStatus::enabled;
    QList<DeskTuneUpGroupRow> rows;
    rows.append({TuneUpGroup::opening, QStringLiteral("Opening things"),
                 QStringLiteral("\u201COpen With\u201D list, Quick Look previews"), true,
                 tuneUp.tickState(TuneUpGroup::opening),
                 smartscan_screens::fixCountPhrase(fixes(TuneUpGroup::opening).size())});
    // The count covers the group's whole list of fixes, whatever is ticked and whether or not the
    // helper is enabled.
    rows.append({TuneUpGroup::password, QStringLiteral("Needs your password"),
                 helperEnabled ? QStringLiteral("Spotlight index, DNS cache, Time Machine snapshots")
                               : QStringLiteral("Turn on Corvane\u2019s helper on the Tune-up page to use these"),
                 helperEnabled, tuneUp.tickState(TuneUpGroup::password),
                 smartscan_screens::fixCountPhrase(fixes(TuneUpGroup::password).size())});
    return rows;
}

} // namespace corvane
