/*
 * Turns the findings of one folder into the lines its pane draws, and answers which app icon a row
 * takes and whether the footnote dot is green. Sorting a finding into a section is done in one
 * place, and the line builder relies on it, so each finding lands under exactly one section.
 * Finding lines carry indexes into the list passed in, so they hold only while that list is
 * unchanged.
 */
#include "tools/smartscan/screens/FolderPaneRows.h"

#include "tools/scanning/ScanFinding.h"
#include "tools/smartscan/FindingSelectionReading.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include <algorithm>
#include <array>

namespace corvane {

FolderFindingSection folderFindingSection(const ScanFinding& finding)
{
    // Must come before the held test: a finding can match both, and then the chat section wins.
    if (chatAppBundleIdentifier(finding))
        return FolderFindingSection::chatApps;
    if (finding.ruleIdentifier.startsWith(selection_prefix::held))
        return FolderFindingSection::openNow;
    return FolderFindingSection::ordinary;
}

std::optional<QString> findingIconOwner(const ScanFinding& finding)
{
    // The opposite order to the section choice: a held finding names its owner directly, even when
    // that owner is a chat app.
    if (std::optional<QString> owner = selectionIdentifierRest(finding.ruleIdentifier, selection_prefix::held))
        return owner;
    return chatAppBundleIdentifier(finding);
}

QList<FolderPaneEntry> folderPaneEntries(const QList<ScanFinding>& findings)
{
    // Findings of held 5, ordinary 3 and held 2 bytes give index 1, an "Open now" header with
    // total 7, then indexes 0 and 2.
    QList<FolderPaneEntry> entries;
    // This array sets the order on screen; a section left out of it would have its findings
    // dropped from the pane.
    for (const FolderFindingSection section :
         std::array{FolderFindingSection::ordinary, FolderFindingSection::openNow, FolderFindingSection::chatApps}) {
        QList<FolderPaneEntry> lines;
        qint64 total = 0;
        for (qsizetype index = 0; index < findings.size(); ++index) {
            if (folderFindingSection(findings[index]) != section)
                continue;
            lines.append({std::nullopt, 0, index});
            total += findings[index].bytes;
        }
        if (lines.isEmpty())
            continue;
        // Ordinary findings open the list without a header, so their total is not used.
        if (section != FolderFindingSection::ordinary)
            entries.append({section, total, -1});
        entries.append(lines);
    }
    return entries;
}

QString folderFindingSectionTitle(FolderFindingSection section)
{
    switch (section) {
    case FolderFindingSection::ordinary:
        return {};
    case FolderFindingSection::openNow:
        return QStringLiteral("Open now");
    case FolderFindingSection::chatApps:
        return QStringLiteral("Chat apps");
    }
    return {};
}

bool folderFootnoteIsGreen(const SmartScanResultFolder& folder)
{
    return !folder.isChosenInOwnTool()
        && std::any_of(folder.findings.begin(), folder.findings.end(),
                       [](const ScanFinding& finding) { return finding.risk == CleanupRisk::low; });
}

} // namespace corvane
