#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// The tune-up repairs, in catalogue order; every list of fixes keeps this order.
enum class TuneUpFix {
    dock,
    finder,
    menuBar,
    notificationCenter,
    inputMenu,
    openWithList,
    quickLook,
    spotlight,
    dns,
    snapshots,
    memory,
};

// The groups the fixes are offered in; each fix belongs to exactly one.
enum class TuneUpGroup { glitches, opening, password, memory };

// A sentence about the repaired part in two pieces; the subject ends with a space.
struct TuneUpDonePhrase {
    QString subject; // "The Dock is "
    QString predicate; // "back"

    bool operator==(const TuneUpDonePhrase&) const = default;
};

const std::array<TuneUpFix, 11>& allTuneUpFixes();
const std::array<TuneUpGroup, 4>& allTuneUpGroups();

QString toString(TuneUpFix fix); // the case name
std::optional<TuneUpFix> tuneUpFixFromString(QStringView text); // exact, case-sensitive
QString toString(TuneUpGroup group);
std::optional<TuneUpGroup> tuneUpGroupFromString(QStringView text);

QString title(TuneUpFix fix); // shown while the fix runs
QString symptom(TuneUpFix fix); // what it helps with: "Stuck icons or app switching"
QString durationLabel(TuneUpFix fix); // "~1 s", "~20 s", "~1 min"
TuneUpDonePhrase donePhrase(TuneUpFix fix);
// How long the fixes take together, each counted once: "a few seconds", "under a minute",
// "about a minute", "about 2 minutes".
QString estimatePhrase(const QSet<TuneUpFix>& fixes);
TuneUpGroup group(TuneUpFix fix);
QList<TuneUpFix> fixes(TuneUpGroup group); // in catalogue order
// Runs through the privileged maintenance helper: spotlight, dns, snapshots and memory.
bool needsPassword(TuneUpFix fix);
// dock through quickLook: the ticks a new model starts with.
const QSet<TuneUpFix>& defaultTickedTuneUpFixes();

size_t qHash(TuneUpFix fix, size_t seed = 0) noexcept;

} // namespace corvane
