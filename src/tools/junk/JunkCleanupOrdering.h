#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

struct JunkCleanupItem;

// Code-point order of the canonically composed texts: case-sensitive, not locale-aware.
bool plainTextLess(const QString& left, const QString& right);

// Larger reclaimable bytes first, then display names in plain text order; stable.
void sortIntoItemOrder(QList<JunkCleanupItem>& items);
// Larger reclaimable bytes first and nothing else; stable, so ties keep their order.
void sortIntoCategoryItemOrder(QList<JunkCleanupItem>& items);
// Larger reclaimable bytes first, then display paths in plain text order; stable.
void sortIntoScanResultOrder(QList<JunkCleanupItem>& items);

// Items gathered by a key: the keys in the order first met, each key's items in input order.
struct KeyedJunkItems {
    QStringList keys;
    QHash<QString, QList<JunkCleanupItem>> items;
};
KeyedJunkItems partitionByKey(const QList<JunkCleanupItem>& items,
                              const std::function<QString(const JunkCleanupItem&)>& key);

// The key that gathers an item into a group: its group identifier, else its owner, else
// the folder that holds it.
QString junkGroupKey(const JunkCleanupItem& item);

} // namespace corvane
