#pragma once

#include "tools/smartscan/screens/SmartScanDeskTicks.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::smartscan_desk {

// Every byte count of the desk but the large total, through the one formatter.
QString byteText(qint64 bytes);

// "Finished · 3 places on your Mac".
QString subtitle(qsizetype placeCount);
// The summary sentence's quick fixes, "3 quick fixes"; empty for none.
QString quickFixPhrase(qsizetype count);
// The sticky note, "1.2 GB in one click".
QString stickyNoteText(qint64 tickedBytes);
// "Not inspected: A, B"; empty when every place was read.
QString notInspectedText(const QStringList& locations);
// The green capsule of the ticked-share bar in a bar `barWidth` wide: its share of the total
// (a total of 0 counts as 1), at least 4 points once a byte is ticked, none before.
double tickedCapsuleWidth(double barWidth, qint64 tickedBytes, qint64 totalBytes);

// One row of the desk's folder list, as drawn: a folder of "Rebuilds itself" or of "Your
// things", the tune-up folder's row at the end of "Rebuilds itself", or the caption of a
// "Rebuilds itself" with nothing under it. A section's caption tops its first row.
struct FolderRow {
    enum class Kind { folder, tuneUp, emptySection };

    Kind kind = Kind::folder;
    QString id;
    QString title;
    LFFolderColor color = LFFolderColor::graphite;
    QString summary;
    DeskTickState tickState = DeskTickState::off;
    bool isChosenInOwnTool = false; // an arrow instead of the tick box
    bool isFocused = false;
    bool isTicked = false; // its size is green and bold: on or mixed
    QString sizeText; // the ticked bytes while mixed, else the total
    QString ofTotalText; // "of 2 GB" while mixed, else empty
    QString accessibleName; // "System Junk, 2 GB"
    QString checkboxLabel; // "Untick System Junk" while on, else "Tick System Junk"
    bool isYourThing = false;
    QString caption; // "Rebuilds itself" or "Your things" on a section's first row, else empty

    static FolderRow of(const SmartScanResultFolder& folder, const SmartScanDeskTicks& ticks, bool isFocused);
    static QString keyOf(const FolderRow& row) { return QString::number(int(row.kind)) + row.id; }

    bool operator==(const FolderRow&) const = default;
};

// The desk's folder list top to bottom: "Rebuilds itself", always captioned, the tune-up row
// when it shows, then "Your things" when it has folders; `focusedId` names the focused folder,
// if one is.
QList<FolderRow> folderListRows(const SmartScanFolderSections& sections, const SmartScanDeskTicks& ticks,
                                const std::optional<QString>& focusedId, bool showsTuneUpRow);

} // namespace corvane::smartscan_desk
