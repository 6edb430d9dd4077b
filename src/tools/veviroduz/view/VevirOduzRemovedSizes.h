#pragma once

#include "tools/veviroduz/VevirOduzItem.h"

#include <QHash>
#include <QList>
#include <QString>

namespace corvane {

// The map is never changed after a removal: what went is kept beside it, by relative path with
// the allocated bytes the map gave it, and every size shown from the map loses it here, so a
// folder's header and its row in its parent's list give one figure.

// Notes that the items went, each relative path with the whole size the map gave it: what was
// noted inside one before, or is given inside another, is part of that size and is dropped, so
// nothing counts twice.
void vevirOduzNoteRemoved(QHash<QString, qint64>& removed, const QHash<QString, qint64>& gone);

// The bytes removed at `relativePath` or inside it; everything removed for the root ("").
qint64 vevirOduzRemovedBytes(const QHash<QString, qint64>& removed, const QString& relativePath);

// The bytes removed at or inside each folder on the way to a removed path, the path included,
// by relative path; the root is not among them.
QHash<QString, qint64> vevirOduzRemovedWithin(const QHash<QString, qint64>& removed);

// The items with what was removed at or inside each taken off its sizes (never below 0), then
// largest first again where that changed anything; the items as they are without removals.
QList<VevirOduzItem> vevirOduzItemsLessRemoved(QList<VevirOduzItem> items, const QHash<QString, qint64>& removed);

} // namespace corvane
