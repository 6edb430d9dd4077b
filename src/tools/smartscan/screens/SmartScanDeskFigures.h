#pragma once

#include "tools/smartscan/screens/SmartScanDeskTicks.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include <QString>
#include <QStringList>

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

// One row of the desk's folder list, as drawn.
struct FolderRow {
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

    static FolderRow of(const SmartScanResultFolder& folder, const SmartScanDeskTicks& ticks, bool isFocused);
    static QString keyOf(const FolderRow& row) { return row.id; }

    bool operator==(const FolderRow&) const = default;
};

} // namespace corvane::smartscan_desk
