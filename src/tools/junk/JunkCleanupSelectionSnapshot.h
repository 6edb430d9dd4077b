#pragma once

#include "tools/junk/JunkCleanupItem.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

struct JunkCleanupScanResult;

// The ticked, cleanable items of one category: where they stand in the snapshot's items.
struct JunkCleanupSelectionSection {
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches; // also its identity
    QList<qsizetype> itemIndexes; // into the snapshot's items, in result order; never empty
    qint64 totalBytes = 0;

    bool operator==(const JunkCleanupSelectionSection&) const = default;
};

// What a clean would remove right now: the ticked items of a result that may be removed, in
// the result's order, with one section per category in the fixed category order. Items that
// may not be removed never enter it, whatever the ticks say.
struct JunkCleanupSelectionSnapshot {
    // Whether the result is the very one the snapshot was last built from.
    enum class Source { otherResult, sameResult };

    QList<JunkCleanupItem> items;
    QList<JunkCleanupSelectionSection> sections;
    qint64 totalBytes = 0; // the sections' totals added up

    JunkCleanupSelectionSnapshot() = default;
    // One pass over the result's items; ticked identifiers no item has are ignored. No result
    // or no ticks give the empty snapshot.
    JunkCleanupSelectionSnapshot(const JunkCleanupScanResult* result, const QSet<QString>& selectedItemIdentifiers);

    // The same in place, keeping the lists' memory, so a tick on a large result neither
    // allocates nor touches fresh pages. From the same result the items still ticked are moved
    // over rather than copied.
    void rebuild(const JunkCleanupScanResult* result, const QSet<QString>& selectedItemIdentifiers,
                 Source source = Source::otherResult);

    // The one snapshot of nothing.
    static const JunkCleanupSelectionSnapshot& empty();

    // The section of a category; null when none of its items is selected.
    const JunkCleanupSelectionSection* section(JunkCleanupCategory category) const;
    // The items of a section, in result order.
    QList<JunkCleanupItem> itemsOf(const JunkCleanupSelectionSection& section) const;

    // Every field but the spare list.
    bool operator==(const JunkCleanupSelectionSnapshot& other) const;

private:
    QList<JunkCleanupItem> spare_; // the memory of the items before the latest rebuild
};

// An item a fresh scan ticks: it may be removed and its category rebuilds itself.
bool isTickedByDefault(const JunkCleanupItem& item);

} // namespace corvane
