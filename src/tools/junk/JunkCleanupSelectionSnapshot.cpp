#include "tools/junk/JunkCleanupSelectionSnapshot.h"

#include "storage/SaturatingSum.h"
#include "tools/junk/JunkCleanupScanResult.h"

#include <array>

namespace corvane {

JunkCleanupSelectionSnapshot::JunkCleanupSelectionSnapshot(const JunkCleanupScanResult* result,
                                                           const QSet<QString>& selectedItemIdentifiers)
{
    rebuild(result, selectedItemIdentifiers);
}

void JunkCleanupSelectionSnapshot::rebuild(const JunkCleanupScanResult* result,
                                           const QSet<QString>& selectedItemIdentifiers)
{
    std::array<JunkCleanupSelectionSection, allJunkCleanupCategories.size()> byCategory;
    for (JunkCleanupSelectionSection& section : sections) {
        section.items.clear();
        section.totalBytes = 0;
        byCategory[static_cast<std::size_t>(section.category)] = std::move(section);
    }
    sections.clear();
    items.clear();
    totalBytes = 0;
    if (!result || selectedItemIdentifiers.isEmpty())
        return;
    for (const JunkCleanupCategoryResult& category : result->categories) {
        for (const JunkCleanupItem& item : category.items) {
            if (!item.isCleanable() || !selectedItemIdentifiers.contains(item.id))
                continue;
            JunkCleanupSelectionSection& section = byCategory[static_cast<std::size_t>(item.category)];
            const qint64 bytes = item.reclaimableBytes();
            section.items.append(item);
            section.totalBytes = saturatingAdd(section.totalBytes, bytes);
            items.append(item);
            totalBytes = saturatingAdd(totalBytes, bytes);
        }
    }
    // The result may list its categories in any order; the sections follow the fixed one.
    for (const JunkCleanupCategory category : allJunkCleanupCategories) {
        JunkCleanupSelectionSection& section = byCategory[static_cast<std::size_t>(category)];
        if (section.items.isEmpty())
            continue;
        section.category = category;
        sections.append(std::move(section));
    }
}

const JunkCleanupSelectionSnapshot& JunkCleanupSelectionSnapshot::empty()
{
    static const JunkCleanupSelectionSnapshot nothing;
    return nothing;
}

const JunkCleanupSelectionSection* JunkCleanupSelectionSnapshot::section(JunkCleanupCategory category) const
{
    for (const JunkCleanupSelectionSection& candidate : sections) {
        if (candidate.category == category)
            return &candidate;
    }
    return nullptr;
}

bool isTickedByDefault(const JunkCleanupItem& item)
{
    return item.isCleanable() && isTickedByDefault(item.category);
}

} // namespace corvane
