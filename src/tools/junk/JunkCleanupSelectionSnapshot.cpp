/*
 * Gathers the ticked, cleanable items of a scan result into one flat list, with a section per
 * category that refers to them by index and carries its byte total. rebuild does the work and can
 * run repeatedly on the same object, reusing earlier items and storage; the other methods read
 * what it left.
 */
#include "tools/junk/JunkCleanupSelectionSnapshot.h"

#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkCleanupScanResult.h"

#include <array>
#include <utility>

namespace corvane {

JunkCleanupSelectionSnapshot::JunkCleanupSelectionSnapshot(const JunkCleanupScanResult* result,
                                                           const QSet<QString>& selectedItemIdentifiers)
{
    rebuild(result, selectedItemIdentifiers);
}

void JunkCleanupSelectionSnapshot::rebuild(const JunkCleanupScanResult* result,
                                           const QSet<QString>& selectedItemIdentifiers, Source source)
{
    std::array<JunkCleanupSelectionSection, allJunkCleanupCategories.size()> byCategory;
    for (JunkCleanupSelectionSection& section : sections) {
        section.itemIndexes.clear();
        section.totalBytes = 0;
        // Sections are parked by category so that their index lists can be filled again instead of
        // allocated anew.
        byCategory[static_cast<std::size_t>(section.category)] = std::move(section);
    }
    sections.clear();
    totalBytes = 0;
    spare_.clear();
    if (!result || selectedItemIdentifiers.isEmpty()) {
        items.clear();
        return;
    }

    // The previous items follow the same result's order, so each one still ticked is met again
    // where the walk stands; copied items share their identifier's text with the result's.
    // Items shared with a copy of this snapshot are never moved out of it.
    const bool movesPrevious = source == Source::sameResult && items.isDetached();
    qsizetype previous = 0;
    for (const JunkCleanupCategoryResult& category : result->categories) {
        for (const JunkCleanupItem& item : category.items) {
            // Compares the address of the identifier's text, not its characters. A miss only costs
            // a copy of the item.
            const bool wasSelected =
                movesPrevious && previous < items.size() && items.at(previous).id.constData() == item.id.constData();
            // Steps on even if the item is no longer ticked, or the walk would stick there. With A
            // and C held before and B and C ticked now, A is passed over, B is copied and C is
            // moved.
            if (wasSelected)
                ++previous;
            if (!item.isCleanable() || !selectedItemIdentifiers.contains(item.id))
                continue;
            JunkCleanupSelectionSection& section = byCategory[static_cast<std::size_t>(item.category)];
            const qint64 bytes = item.reclaimableBytes();
            // Taken before the append, so it is the index the item is about to get.
            section.itemIndexes.append(spare_.size());
            section.totalBytes = saturatingAdd(section.totalBytes, bytes);
            totalBytes = saturatingAdd(totalBytes, bytes);
            // previous has already moved on, hence the index one back.
            if (wasSelected)
                spare_.append(std::move(items[previous - 1]));
            else
                spare_.append(item);
        }
    }
    // The swap leaves the old list, with its moved-from items, in spare_, where it is cleared at
    // once.
    std::swap(items, spare_);
    spare_.clear();
    // The result may list its categories in any order; the sections follow the fixed one.
    for (const JunkCleanupCategory category : allJunkCleanupCategories) {
        JunkCleanupSelectionSection& section = byCategory[static_cast<std::size_t>(category)];
        if (section.itemIndexes.isEmpty())
            continue;
        // A section that was not parked above does not have its category set yet.
        section.category = category;
        sections.append(std::move(section));
    }
}

const JunkCleanupSelectionSnapshot& JunkCleanupSelectionSnapshot::empty()
{
    static const JunkCleanupSelectionSnapshot nothing;
    return nothing;
}

// Null when nothing is ticked in the category. The pointer leads into sections, so it must not be
// kept across a rebuild.
const JunkCleanupSelectionSection* JunkCleanupSelectionSnapshot::section(JunkCleanupCategory category) const
{
    for (const JunkCleanupSelectionSection& candidate : sections) {
        if (candidate.category == category)
            return &candidate;
    }
    return nullptr;
}

QList<JunkCleanupItem> JunkCleanupSelectionSnapshot::itemsOf(const JunkCleanupSelectionSection& section) const
{
    // The section must come from this snapshot as it stands now, because its indexes only fit the
    // current items.
    QList<JunkCleanupItem> selected;
    selected.reserve(section.itemIndexes.size());
    for (const qsizetype index : section.itemIndexes)
        selected.append(items.at(index));
    return selected;
}

bool JunkCleanupSelectionSnapshot::operator==(const JunkCleanupSelectionSnapshot& other) const
{
    // spare_ is left out, being mere working storage.
    return items == other.items && sections == other.sections && totalBytes == other.totalBytes;
}

bool isTickedByDefault(const JunkCleanupItem& item)
{
    // An item that cannot be cleaned starts unticked even in a category that is ticked by default.
    return item.isCleanable() && isTickedByDefault(item.category);
}

} // namespace corvane
