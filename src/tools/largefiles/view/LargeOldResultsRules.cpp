/*
 * Works out the results page's texts, its section rules and the reach of a Shift-click from the
 * records, sections and counts handed in. Ticks are not stored here: they arrive as a callback or
 * as totals, so callers ask again after a change. Sections are expected oldest first, and
 * flattening them in that order gives the positions a Shift range is measured in.
 */
#include "tools/largefiles/view/LargeOldResultsRules.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/largefiles/LargeOldRecordValues.h"
#include "tools/largefiles/LargeOldRemovalMessage.h"

#include <limits>

namespace corvane {

QString largeOldLocationName(const std::optional<InventoryScanSession>& session)
{
    const QString name = session ? session->rootDisplayName : QStringLiteral("Home folder");
    const qsizetype separator = name.indexOf(QStringLiteral(" \u2014 "));
    return separator < 0 ? name : name.left(separator);
}

QString largeOldResultsSubtitle(qint64 allocatedBytes, qsizetype fileCount, const QString& locationName)
{
    return formatByteCount(allocatedBytes) + QStringLiteral(" in ") + largeOldFileCountText(fileCount)
        + QStringLiteral(" over 50 MB \u00b7 ") + locationName;
}

QList<InventoryFileKind> largeOldKindOptions(const std::function<int(InventoryFileKind)>& loadedCount)
{
    QList<InventoryFileKind> options;
    for (const InventoryFileKind kind : allInventoryFileKinds) {
        // The kind for everything is accepted before any count is asked for, so it is offered even
        // when nothing is loaded. Options keep the order of allInventoryFileKinds.
        if (kind == InventoryFileKind::all || loadedCount(kind) >= 1)
            options.append(kind);
    }
    return options;
}

bool largeOldSectionIsFolded(LargeOldAgeGroup group, qsizetype sectionCount, bool showsRecent)
{
    // The count keeps a lone last-month section open, since folding it would leave no tiles on the
    // page.
    return group == LargeOldAgeGroup::lastMonth && sectionCount > 1 && !showsRecent;
}

qint64 largeOldSectionSize(const QList<FileInventoryRecord>& records)
{
    qint64 total = 0;
    for (const FileInventoryRecord& record : records) {
        // On overflow the builtin has already written a wrapped value into `total`, so the limit
        // is returned directly and the remaining records no longer matter.
        if (__builtin_add_overflow(total, largeOldFileSize(record), &total))
            return std::numeric_limits<qint64>::max();
    }
    return total;
}

QList<FileInventoryRecord> largeOldDisplayOrder(const QList<LargeOldAgeSection>& sections)
{
    QList<FileInventoryRecord> order;
    // Folded sections are not left out here; whatever is in the list takes up positions in the
    // order.
    for (const LargeOldAgeSection& section : sections)
        order.append(section.records);
    return order;
}

QString LargeOldSectionButton::title() const
{
    return deselects ? QStringLiteral("Deselect all") : QStringLiteral("Select all");
}

LargeOldSectionButton largeOldSectionButton(const QList<FileInventoryRecord>& records,
                                            const std::function<bool(const QString& id)>& isSelected,
                                            bool isMovingToTrash)
{
    bool anyTickable = false;
    bool allTicked = true;
    for (const FileInventoryRecord& record : records) {
        // Cloud-only files have no say in the button: two ticked local files beside an unticked
        // cloud-only one still give "Deselect all".
        if (isCloudOnlyLargeOldFile(record))
            continue;
        // Must be set before the loop can break, or a section whose first local file is unticked
        // would get a disabled button.
        anyTickable = true;
        // One unticked record settles both answers.
        if (!isSelected(record.id)) {
            allTicked = false;
            break;
        }
    }
    // `allTicked` starts true, so an empty or wholly cloud-only section needs `anyTickable` to
    // read "Select all", disabled. A running removal disables the button but leaves its title
    // alone.
    return {anyTickable && allTicked, anyTickable && !isMovingToTrash};
}

std::optional<QList<FileInventoryRecord>> largeOldShiftRange(const QList<FileInventoryRecord>& displayOrder,
                                                             const std::optional<QString>& anchorID,
                                                             const QString& clickedID)
{
    if (!anchorID)
        return std::nullopt;
    const auto positionOf = [&](const QString& id) -> qsizetype {
        for (qsizetype index = 0; index < displayOrder.size(); ++index) {
            if (displayOrder[index].id == id)
                return index;
        }
        return -1;
    };
    const qsizetype anchor = positionOf(*anchorID);
    const qsizetype clicked = positionOf(clickedID);
    if (anchor < 0 || clicked < 0)
        return std::nullopt;
    // The range is the same in either direction: anchor at 5 and click at 2 give first 2 and
    // length 5 - 2 + 1 = 4, positions 2 to 5. Cloud-only records in between are included.
    const qsizetype first = std::min(anchor, clicked);
    return displayOrder.mid(first, std::max(anchor, clicked) - first + 1);
}

LargeOldTickedHeadline largeOldTickedHeadline(qsizetype tickedCount, qint64 tickedBytes)
{
    // The count decides, not the bytes, so ticked files that add up to 0 bytes still show a size.
    if (tickedCount < 1)
        return {{}, QStringLiteral("Nothing ticked yet")};
    return {formatByteCount(tickedBytes), QStringLiteral(" ticked \u00b7 ") + largeOldFileCountText(tickedCount)};
}

QString largeOldTickedHint(qsizetype tickedCount)
{
    return tickedCount < 1 ? QStringLiteral("Click files to tick them, drag across several, or press Ctrl+A.")
                           : QStringLiteral("Next, choose Move to Trash or Delete permanently.");
}

QString largeOldRemoveTitle(qsizetype tickedCount, qint64 tickedBytes)
{
    return tickedCount < 1 ? QStringLiteral("Remove") : QStringLiteral("Remove ") + formatByteCount(tickedBytes);
}

bool largeOldShowsStickyNote(const QList<LargeOldAgeSection>& sections)
{
    // Only the first section is looked at, which relies on the oldest coming first; the empty
    // check has to precede first().
    return !sections.isEmpty()
        && (sections.first().group == LargeOldAgeGroup::twoYearsPlus
            || sections.first().group == LargeOldAgeGroup::oneToTwoYears);
}

} // namespace corvane
