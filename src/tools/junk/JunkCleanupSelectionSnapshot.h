#pragma once

#include "tools/junk/JunkCleanupItem.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

struct JunkCleanupScanResult;

// The ticked, cleanable items of one category, in result order.
struct JunkCleanupSelectionSection {
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches; // also its identity
    QList<JunkCleanupItem> items; // never empty
    qint64 totalBytes = 0;

    bool operator==(const JunkCleanupSelectionSection&) const = default;
};

// What a clean would remove right now: the ticked items of a result that may be removed, in
// the result's order, with one section per category in the fixed category order. Items that
// may not be removed never enter it, whatever the ticks say.
struct JunkCleanupSelectionSnapshot {
    QList<JunkCleanupItem> items;
    QList<JunkCleanupSelectionSection> sections;
    qint64 totalBytes = 0; // the sections' totals added up

    JunkCleanupSelectionSnapshot() = default;
    // One pass over the result's items; ticked identifiers no item has are ignored. No result
    // or no ticks give the empty snapshot.
    JunkCleanupSelectionSnapshot(const JunkCleanupScanResult* result, const QSet<QString>& selectedItemIdentifiers);

    // The same in place: the lists keep their memory when nothing else shares them, so a tick on
    // a large result neither allocates nor touches fresh pages again.
    void rebuild(const JunkCleanupScanResult* result, const QSet<QString>& selectedItemIdentifiers);

    // The one snapshot of nothing.
    static const JunkCleanupSelectionSnapshot& empty();

    // The section of a category; null when none of its items is selected.
    const JunkCleanupSelectionSection* section(JunkCleanupCategory category) const;

    bool operator==(const JunkCleanupSelectionSnapshot&) const = default;
};

// An item a fresh scan ticks: it may be removed and its category rebuilds itself.
bool isTickedByDefault(const JunkCleanupItem& item);

} // namespace corvane
