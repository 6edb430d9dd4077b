#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

struct ScanFinding;
struct SmartScanResultFolder;

// Where a finding sits in the focused folder's list: with the ordinary findings, under "Open
// now" (an open app holding files of the clean), or under "Chat apps" (chat caches and media,
// and an open app that is itself a chat app).
enum class FolderFindingSection { ordinary, openNow, chatApps };

FolderFindingSection folderFindingSection(const ScanFinding& finding);

// The app whose icon a finding row shows: a held app's owner, else the chat app; none for
// any other finding.
std::optional<QString> findingIconOwner(const ScanFinding& finding);

// One line of the focused folder's list: a section header with its total (every finding of
// the section, ticked or not), or a finding given by its index in the folder.
struct FolderPaneEntry {
    std::optional<FolderFindingSection> header; // none for a finding line
    qint64 headerTotal = 0;
    qsizetype findingIndex = -1;

    bool operator==(const FolderPaneEntry&) const = default;
};

// The ordinary findings, then "Open now" and "Chat apps", each with a header only when it has
// findings; the folder's order is kept inside each.
QList<FolderPaneEntry> folderPaneEntries(const QList<ScanFinding>& findings);

QString folderFindingSectionTitle(FolderFindingSection section);

// The footnote dot of the folder's pane is the tick green when the folder is not chosen in its
// own tool and holds a low-risk finding; otherwise it takes the folder's accent shade.
bool folderFootnoteIsGreen(const SmartScanResultFolder& folder);

} // namespace corvane
