/*
 * Chooses the closing dot's colour and the wording of an opened finding's panel. The functions
 * keep no state: each answers from its arguments alone, so they can be called in any order. The
 * part count and rule identifier decide the closing sentence by the same test that governs ticking
 * single parts, which keeps the sentence in step with what the list allows.
 */
#include "tools/smartscan/screens/FindingPanelTexts.h"

#include "tools/junk/JunkCleanupCategory.h"
#include "tools/scanning/ScanFinding.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/screens/InsideList.h"

#include <QStringList>

#include <algorithm>

namespace corvane {

QString findingPanelExplanation(const ScanFinding& finding)
{
    if (const std::optional<JunkCleanupCategory> category = junkCategoryOfSelectionIdentifier(finding.ruleIdentifier))
        return explanation(*category) + u' ' + possibleEffect(*category);
    QStringList pieces;
    // Empty pieces are dropped before the join, so a lone sentence gets no separator. "Old files."
    // and "Apps slow down." join as "Old files.. Apps slow down.", which the replacement turns
    // into "Old files. Apps slow down."
    for (const QString& piece : {finding.explanation, finding.possibleEffect}) {
        if (!piece.isEmpty())
            pieces.append(piece);
    }
    // A sentence that already ends in a full stop gets no second one.
    return pieces.join(QStringLiteral(". ")).replace(QStringLiteral(".. "), QStringLiteral(". "));
}

QString findingPanelClosingText(const ScanFinding& finding, qsizetype partCount, const QString& folderCleanNote)
{
    if (insidePartTicksApply(finding.ruleIdentifier, partCount))
        return QStringLiteral("Untick anything you want to keep; the rest is cleaned.");
    if (partCount < 2)
        return folderCleanNote;
    return QStringLiteral("One tick covers everything listed here.");
}

bool findingPanelNoteIsGreen(const QList<ScanFinding>& folderFindings, bool findingTicked)
{
    const auto cleanedHere = [](const ScanFinding& finding) { return !finding.opens.has_value(); };
    const auto lowRisk = [](const ScanFinding& finding) { return finding.risk == CleanupRisk::low; };
    return findingTicked && std::any_of(folderFindings.begin(), folderFindings.end(), cleanedHere)
        && std::any_of(folderFindings.begin(), folderFindings.end(), lowRisk);
}

} // namespace corvane
