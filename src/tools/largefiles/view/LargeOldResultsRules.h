#pragma once

#include "storage/FileInventoryRecord.h"
#include "storage/InventoryScanSession.h"
#include "tools/largefiles/InventoryFileKind.h"
#include "tools/largefiles/LargeOldAgeGroup.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// What the results page of Large & Old Files shows, worked out from the view model's values:
// pure functions, so the page's QML only lays them out.

// Whose files are listed: the session's root name, "Home folder" without a session, cut at
// its first " — ".
QString largeOldLocationName(const std::optional<InventoryScanSession>& session);
// "12 GB in 3 files over 50 MB · Home".
QString largeOldResultsSubtitle(qint64 allocatedBytes, qsizetype fileCount, const QString& locationName);

// Every kind but all has an option only while at least one loaded record is of that kind.
QList<InventoryFileKind> largeOldKindOptions(const std::function<int(InventoryFileKind)>& loadedCount);

// The last month's files hide behind one row unless they are all there is or were asked for.
bool largeOldSectionIsFolded(LargeOldAgeGroup group, qsizetype sectionCount, bool showsRecent);
// Cloud-only files count too; the sum holds at the largest signed 64-bit count.
qint64 largeOldSectionSize(const QList<FileInventoryRecord>& records);
// The records of every section, one after another: the tiles' order on screen.
QList<FileInventoryRecord> largeOldDisplayOrder(const QList<LargeOldAgeSection>& sections);

struct LargeOldSectionButton {
    bool deselects = false; // "Deselect all" rather than "Select all"
    bool isEnabled = false;

    QString title() const;
    bool operator==(const LargeOldSectionButton&) const = default;
};

LargeOldSectionButton largeOldSectionButton(const QList<FileInventoryRecord>& records,
                                            const std::function<bool(const QString& id)>& isSelected,
                                            bool isMovingToTrash);

// The records a Shift-click ticks: from the anchor to the clicked record in display order,
// both included; none when it is a plain toggle (no anchor, or either one not listed).
std::optional<QList<FileInventoryRecord>> largeOldShiftRange(const QList<FileInventoryRecord>& displayOrder,
                                                             const std::optional<QString>& anchorID,
                                                             const QString& clickedID);

// The bottom bar's headline: "Nothing ticked yet", or the size, then " ticked · " and the count.
struct LargeOldTickedHeadline {
    QString sizeText; // empty while nothing is ticked
    QString rest;

    QString text() const { return sizeText + rest; }
    bool operator==(const LargeOldTickedHeadline&) const = default;
};

LargeOldTickedHeadline largeOldTickedHeadline(qsizetype tickedCount, qint64 tickedBytes);
QString largeOldTickedHint(qsizetype tickedCount);
// "Remove", or "Remove " and the size once something is ticked.
QString largeOldRemoveTitle(qsizetype tickedCount, qint64 tickedBytes);
// The note shows when the oldest section is one of a year or more.
bool largeOldShowsStickyNote(const QList<LargeOldAgeSection>& sections);

} // namespace corvane
