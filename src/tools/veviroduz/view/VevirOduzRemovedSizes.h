#pragma once

#include "tools/veviroduz/VevirOduzItem.h"

#include <QHash>
#include <QList>
#include <QString>

namespace corvane {

// The map is never changed after a removal: what went is kept beside it, by relative path with
// the allocated bytes the map gave it, and every size shown from the map loses it here, so a
// folder's header and its row in its parent's list give one figure.

// Notes that the item at `relativePath` went, with the whole size the map gave it: what was
// noted inside it before is part of that size and is dropped, so nothing counts twice.
void vevirOduzNoteRemoved(QHash<QString, qint64>& removed, const QString& relativePath, qint64 mappedBytes);

// The bytes removed at `relativePath` or inside it; everything removed for the root ("").
qint64 vevirOduzRemovedBytes(const QHash<QString, qint64>& removed, const QString& relativePath);

// The items with what was removed at or inside each taken off its sizes (never below 0), then
// largest first again where that changed anything; the items as they are without removals.
QList<VevirOduzItem> vevirOduzItemsLessRemoved(QList<VevirOduzItem> items, const QHash<QString, qint64>& removed);

} // namespace corvane
