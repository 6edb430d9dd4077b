#pragma once

#include "status/MachineFacts.h"
#include "status/StorageCapacitySnapshot.h"
#include "status/SystemStatsReading.h"
#include "tools/health/MacHealthVerdict.h"
#include "tools/health/SecurityCheck.h"
#include "tools/health/StartupFinding.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The popover's own texts: the headline, the facts line, the Mac Health line, the CPU caption,
// the tiles' tags and the camera row. Pure functions of their arguments.

// "42 min", "3 h", "3 d": whole minutes (at least 1) below an hour, whole hours below 48 hours,
// whole days after that.
QString shortUptimeText(qint64 secondsSinceStart);

// The headline's word and its colour.
struct MenuBarHealthLabel {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(Tone tone MEMBER tone)

public:
    // In the order of the view's colours.
    enum class Tone { good, okay, needsCare, unread };
    Q_ENUM(Tone)

    QString text;
    Tone tone = Tone::good;

    bool operator==(const MenuBarHealthLabel&) const = default;
};
// "Good" from 80, "Okay" from 60, "Needs care" below; without a score (no reading of the system
// yet) it says that nothing was read rather than judging. It never says better than the Mac
// Health page does of the same check: "Needs care" while anything there needs the user, and
// "Couldn’t read" in place of "Good" when the check read nothing.
MenuBarHealthLabel menuBarHealthLabel(std::optional<int> score, const MacHealthVerdict& verdict = {});

// Free ÷ total of the startup volume; 1 without a snapshot or a total below 1 byte.
double popoverFreeFraction(const std::optional<StorageCapacitySnapshot>& snapshot);

// The first problem Mac Health knows of and how many more there are; none without a problem.
struct MacHealthLine {
    QString text;
    QString more; // "+2 more", empty with one problem

    bool operator==(const MacHealthLine&) const = default;
};
std::optional<MacHealthLine> macHealthLine(const QList<SecurityCheck>& checksNeedingFix,
                                           const QList<StartupFinding>& findingsNeedingLook);

// "Measuring…" without a reading, then "Quiet", "Working", "Busy · <app> is working hard".
QString popoverCpuCaption(const std::optional<SystemStatsReading>& reading);

// A tile's pill; no pill while the text is empty.
struct MenuBarTagText {
    Q_GADGET
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(Style style MEMBER style)

public:
    // In the order of the view's colours; lowSpace is the alert tint with the warning ink.
    enum class Style { neutral, good, warning, alert, lowSpace };
    Q_ENUM(Style)

    QString text;
    Style style = Style::neutral;

    bool operator==(const MenuBarTagText&) const = default;
};
using MenuBarTagStyle = MenuBarTagText::Style;
// Each none where the tile has no tag.
std::optional<MenuBarTagText> thermalTag(const std::optional<SystemStatsReading>& reading);
std::optional<MenuBarTagText> pressureTag(const std::optional<SystemStatsReading>& reading);
std::optional<MenuBarTagText> diskTag(const std::optional<StorageCapacitySnapshot>& snapshot);
std::optional<MenuBarTagText> batteryTag(const std::optional<SystemStatsReading>& reading);
std::optional<MenuBarTagText> gpuTag(const MachineFacts& machine);

// The app using the most memory; the earlier one wins a tie.
std::optional<ProcessUsage> memoryLeader(const std::optional<SystemStatsReading>& reading);

// "Camera & mic in use", "Camera in use", "Microphone in use" or "Camera & mic not in use".
QString cameraAndMicrophoneText(bool cameraInUse, bool microphoneInUse);

// The facts line: chip, memory, system and "up …", joined by " · ".
QString machineFactsLine(const MachineFacts& machine, qint64 secondsSinceStart);
// What a screen reader says for the headline.
QString healthHeadlineSpoken(const QString& label, const MachineFacts& machine, qint64 secondsSinceStart);

} // namespace corvane
