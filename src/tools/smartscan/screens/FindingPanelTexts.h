#pragma once

#include <QList>
#include <QString>

namespace corvane {

struct ScanFinding;

// The sentence under an opened finding's name: a known junk category's own explanation and
// possible effect, whatever the finding says; otherwise the finding's explanation and possible
// effect joined by one full stop. Empty when there is nothing to say.
QString findingPanelExplanation(const ScanFinding& finding);

// The sentence that closes the opened finding's panel: the untick sentence when its parts are
// ticked one by one, the folder's clean note for fewer than two parts, else that one tick
// covers everything.
QString findingPanelClosingText(const ScanFinding& finding, qsizetype partCount, const QString& folderCleanNote);

// The closing sentence's dot is the tick green when the opened finding is ticked and its
// folder holds a finding cleaned here and a low-risk finding (not necessarily the same one);
// otherwise it takes the folder's accent shade.
bool findingPanelNoteIsGreen(const QList<ScanFinding>& folderFindings, bool findingTicked);

} // namespace corvane
