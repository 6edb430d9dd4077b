#pragma once

#include "tools/maintenance/MaintenanceHelperStatus.h"
#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpMemoryReading.h"
#include "tools/tuneup/TuneUpModel.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace corvane {

// How a fix row's note is drawn.
enum class TuneUpNoteStyle { plain, greyPill, amberPill };

// One fix of a group's unfolded list.
struct TuneUpStartFixRow {
    TuneUpFix fix = TuneUpFix::dock;
    QString title;
    QString detail; // the symptom, or why the fix is not offered
    QString note;
    TuneUpNoteStyle noteStyle = TuneUpNoteStyle::plain;
    bool isTicked = false;
    bool canRun = false;
    bool hasDivider = false; // every row but the list's first
    QString accessibilityLabel;
    QString accessibilityValue;

    bool operator==(const TuneUpStartFixRow&) const = default;
};

// One group's header row.
struct TuneUpStartGroupRow {
    TuneUpGroup group = TuneUpGroup::glitches;
    QString title;
    // The subtitle in three runs; only the memory group's middle run (its pressure word) is set.
    QString subtitleLead;
    QString subtitleLevel;
    QString subtitleTail;
    TuneUpModel::TickState tickState = TuneUpModel::TickState::off;
    bool isBlocked = false; // some fix of it cannot run now
    QString count; // "2 of 5"
    QString helperButtonTitle; // "Turn on", "Approve", or empty for no button
    QString tickAccessibilityLabel; // "Fix glitches, all 5"

    QString subtitle() const { return subtitleLead + subtitleLevel + subtitleTail; }
    bool operator==(const TuneUpStartGroupRow&) const = default;
};

// The memory group's pressure row.
struct TuneUpMemoryPressureRow {
    QString levelWord; // "Normal", "High", "Very high"
    bool isNormal = true; // picks the level colour
    double barFraction = 0; // 0–1
    QString accessibilityLabel;

    bool operator==(const TuneUpMemoryPressureRow&) const = default;
};

// Every word and figure of the Tune-up start page, as the model stands: the groups with their
// fixes, the memory row, the run bar and the folder's tag. The page only draws them.
struct TuneUpStartTexts {
    QList<TuneUpStartGroupRow> groups; // in the order shown
    QList<TuneUpStartFixRow> fixes; // catalogue order, so each group's rows stand together
    TuneUpMemoryPressureRow memory;
    QString summary; // "2 fixes ticked · about a minute"
    QString summaryDetail;
    QString runTitle; // "Run 2 fixes"
    bool canStartRun = false;
    QString idleTag; // "never tuned", "tuned yesterday"

    bool operator==(const TuneUpStartTexts&) const = default;

    // `now` and `zone` date the last tune-up.
    static TuneUpStartTexts of(const TuneUpModel& model, const QDateTime& now, const QTimeZone& zone);

    // The password group's subtitle: the last registration's failure when there is one.
    static QString passwordSubtitle(MaintenanceHelperStatus status, const std::optional<QString>& helperMessage);
    static QString levelWord(MemoryPressureLevel level);
    // The used fraction clamped to 0–1 (not finite reads 0); without one, 0.85 under pressure
    // and 0.3 without.
    static double memoryBarFraction(const TuneUpMemoryReading& reading);
    static QString idleTagFor(const std::optional<QDateTime>& lastTunedAt, const QDateTime& now, const QTimeZone& zone);
    static QString headerAccessibilityValue(bool isOpen)
    {
        return isOpen ? QStringLiteral("Open") : QStringLiteral("Closed");
    }
};

} // namespace corvane
