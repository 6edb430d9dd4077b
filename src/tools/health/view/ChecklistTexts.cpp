#include "tools/health/view/ChecklistTexts.h"

#include "tools/health/view/MacHealthTexts.h"

namespace corvane {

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

QString ChecklistTexts::spokenLabel(int phase, int needsYou) const
{
    return checklistSpokenLabel(checklistPhaseFromInt(phase), needsYou);
}

QString ChecklistTexts::note(int phase, int needsYou) const
{
    return checklistNoteText(checklistPhaseFromInt(phase), needsYou);
}

} // namespace corvane
