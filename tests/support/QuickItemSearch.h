#pragma once

#include <QList>
#include <QString>

class QQuickItem;

namespace corvane::test {

// Searches the visual tree, depth first: what a Repeater makes is not the QObject child of
// anything, so findChild would miss it.
QQuickItem* findVisualItem(QQuickItem* from, const QString& objectName);
QList<QQuickItem*> findVisualItems(QQuickItem* from, const QString& objectName);

} // namespace corvane::test
