/*
 * Lets QML ask for the checklist's words with plain integers, which are turned back into enums and
 * passed to the free functions of MacHealthTexts. The object keeps no state of its own, so equal
 * arguments give equal words.
 */
#include "tools/health/view/ChecklistTexts.h"

#include "tools/health/view/MacHealthTexts.h"

namespace corvane {

// A number outside the enum, such as 7 or -1, becomes idle.
static ChecklistPhase checklistPhaseFromInt(int phase)
{
    if (phase == int(ChecklistPhase::checking))
        return ChecklistPhase::checking;
    return phase == int(ChecklistPhase::done) ? ChecklistPhase::done : ChecklistPhase::idle;
}

ChecklistTexts::ChecklistTexts(QObject* parent)
    : QObject(parent)
{
}

QString ChecklistTexts::key(int phase, int needsYou) const
{
    return checklistPhaseKey(checklistPhaseFromInt(phase), needsYou);
}

// An unexpected number becomes everything, the same meaning as the default argument 0.
static MacHealthReadingExtent readingExtentFromInt(int extent)
{
    if (extent == int(MacHealthReadingExtent::part))
        return MacHealthReadingExtent::part;
    return extent == int(MacHealthReadingExtent::nothing) ? MacHealthReadingExtent::nothing
                                                          : MacHealthReadingExtent::everything;
}

QString ChecklistTexts::spokenLabel(int phase, int needsYou, int extent) const
{
    return checklistSpokenLabel(checklistPhaseFromInt(phase), needsYou, readingExtentFromInt(extent));
}

QString ChecklistTexts::note(int phase, int needsYou, int extent) const
{
    return checklistNoteText(checklistPhaseFromInt(phase), needsYou, readingExtentFromInt(extent));
}

} // namespace corvane
