#pragma once

#include <QList>
#include <QString>

namespace corvane {

struct JunkCleanupItem;

// Code-point order of the canonically composed texts: case-sensitive, not locale-aware.
bool plainTextLess(const QString& left, const QString& right);

// Larger reclaimable bytes first, then display names in plain text order; stable.
void sortIntoItemOrder(QList<JunkCleanupItem>& items);
// Larger reclaimable bytes first and nothing else; stable, so ties keep their order.
void sortIntoCategoryItemOrder(QList<JunkCleanupItem>& items);

// The key that gathers an item into a group: its group identifier, else its owner, else
// the folder that holds it.
QString junkGroupKey(const JunkCleanupItem& item);

} // namespace corvane
