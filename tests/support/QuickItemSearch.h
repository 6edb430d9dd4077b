#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QQuickItem;

namespace corvane::test {

// Searches the visual tree, depth first: what a Repeater makes is not the QObject child of
// anything, so findChild would miss it.
QQuickItem* findVisualItem(QQuickItem* from, const QString& objectName);
QList<QQuickItem*> findVisualItems(QQuickItem* from, const QString& objectName);
// The texts of a visible item and of the visible items inside it, depth first.
QStringList visibleTexts(QQuickItem* from);

} // namespace corvane::test
