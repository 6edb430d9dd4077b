#pragma once

#include "status/MemoryPressureLevel.h"
#include "tools/health/HealthCheckState.h"
#include "tools/health/MacHealthVerdict.h"
#include "tools/health/SecurityCheckKind.h"
#include "tools/health/StartupFinding.h"
#include "tools/performance/PerformanceHealth.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <optional>

class QTimeZone;

namespace corvane {

struct PerformanceSnapshot;

// One piece of the Mac Health summary sentence and how it is drawn.
struct MacHealthSentencePiece {
    enum class Style {
        plain, // the default text colour
        muted, // muted grey
        attention, // attention brown
        serif, // the display serif, default colour
    };
    QString text;
    Style style = Style::plain;

    bool operator==(const MacHealthSentencePiece&) const = default;
};

// A status pill: its label and whether it is drawn in the good or the attention style.
struct MacHealthPill {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool good MEMBER good)

public:
    QString text;
    bool good = true;

    bool operator==(const MacHealthPill&) const = default;
};

// The button of a security row that opens a pane of the system's settings.
struct MacHealthSettingsLink {
    QString title; // "Turn on" or "Update"
    QUrl url;

    bool operator==(const MacHealthSettingsLink&) const = default;
};

// The detail line of a startup row: the label, the added phrase and " · ", then the folder.
struct MacHealthStartupDetail {
    QString lead;
    QString folder; // drawn monospaced
};

// The sentence under the page title: how many things need the user and whether the rest looks
// good or could not all be read, or that the first check has not finished yet.
QList<MacHealthSentencePiece>
macHealthSummaryPieces(bool hasResults, int needCount,
                       MacHealthReadingExtent extent = MacHealthReadingExtent::everything);
// "All good" in the good style, else the count and the noun ("2 to fix") in the attention style.
MacHealthPill macHealthCountPill(int count, const QString& noun);
// The security checkup's pill: what to fix first, else how many protections could not be read,
// and "All good" only when every one was read.
MacHealthPill macHealthSecurityPill(int fixCount, int unreadCount, int checkCount);
// What needs a look first, else how many signatures could not be read, and "All good" only when
// every one was.
MacHealthPill macHealthStartupPill(int lookCount, int unreadCount, int findingCount);
// "3 helpers start with your Mac": the background helpers the Startup Items page counts, its login
// items not among them; empty without findings. The verb stays plural for one.
QString macHealthStartupCountText(int count);
// "4 signed items", "4 signed items, 3 unread", or "3 items" when no signature was read.
QString macHealthSettledCountText(int signedCount, int unreadCount = 0);
// The distinct signers in order, "Unknown" never among them; after four, " and N more"; that
// the signatures could not be read when none was.
QString macHealthSignerList(const QList<StartupFinding>& settled);
// The label, " · added …" when the item's file has a date, " · ", and the item's folder, a
// folder inside the home folder written from "~".
MacHealthStartupDetail macHealthStartupDetail(const StartupFinding& finding, const QDateTime& now,
                                              const QString& homePath);
// The button of a protection that is off or out of date; none for System Integrity Protection.
std::optional<MacHealthSettingsLink> macHealthSettingsLink(SecurityCheckKind kind);
// What assistive technology says for a state badge.
QString macHealthStateBadgeLabel(HealthCheckState state);

// "Excellent", "Good", "Limited", "Stressed"; the first two in the good style.
MacHealthPill macHealthPerformancePill(PerformanceHealth health);
// The average rounded half away from zero, then "%".
QString macHealthCPUText(double averageCPUPercent);
// "Normal", "Raised" or "High".
QString macHealthMemoryPressureWord(MemoryPressureLevel level);
// The app holding the most memory (the first of equals) and its memory; empty without apps.
QString macHealthTopAppLine(const PerformanceSnapshot& snapshot);

// "never run", or "last run " and the day phrase of the last run.
QString macHealthLastTuneUpText(const std::optional<QDateTime>& lastTunedAt, const QDateTime& now,
                                const QTimeZone& zone);
// What a tune-up would do, or "Running: " and the fix running now.
QString macHealthTuneUpStatusText(const std::optional<QString>& runningFixTitle);

// The checklist picture's phases.
enum class ChecklistPhase { idle, checking, done };
// "idle", "checking" or "done-" and the count: the identity of the picture's scene.
QString checklistPhaseKey(ChecklistPhase phase, int needsYou);
// "1 thing needs you", "2 things need you".
QString checklistCountSentence(int needsYou);
// The one spoken description of the picture.
QString checklistSpokenLabel(ChecklistPhase phase, int needsYou,
                             MacHealthReadingExtent extent = MacHealthReadingExtent::everything);
// "all good" or the count sentence when done, "nothing needs you" when not everything was read;
// empty (no note) otherwise.
QString checklistNoteText(ChecklistPhase phase, int needsYou,
                          MacHealthReadingExtent extent = MacHealthReadingExtent::everything);
// The rows of the checklist picture.
constexpr int checklistRowCount = 4;
// How many rows show a tick once done, top to bottom, the warning's row passed over: every row
// beside the warning when everything was read, none when nothing was, and for a part the share
// of the readings that found things fine (one at least when one did, never every row).
int checklistTickCount(int needsYou, MacHealthReadingExtent extent, int readFine, int readings);

} // namespace corvane
