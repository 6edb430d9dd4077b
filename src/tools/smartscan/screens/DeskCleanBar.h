#pragma once

#include <QString>

namespace corvane {

// The foot of the results desk: what is ticked, and the one button that cleans it or, with
// nothing but quick fixes ticked, runs the fixes.
struct DeskCleanBar {
    enum class Action { none, clean, runFixes };

    QString tickedBytes; // the ticked total's byte text, set in the monospaced face
    QString summaryRest; // " selected · 2 of 5 places · 1 fix"
    QString buttonTitle;
    Action action = Action::none; // none: the button is disabled

    // `quickFixes` counts only the runnable fixes Smart Scan offers.
    static DeskCleanBar of(qint64 tickedBytes, qsizetype placesTicked, qsizetype places, qsizetype quickFixes);

    bool operator==(const DeskCleanBar&) const = default;
};

} // namespace corvane
