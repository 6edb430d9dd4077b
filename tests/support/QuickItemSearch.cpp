#include "support/QuickItemSearch.h"

#include <QQuickItem>

namespace corvane::test {

QQuickItem* findVisualItem(QQuickItem* from, const QString& objectName)
{
    if (from->objectName() == objectName)
        return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = findVisualItem(child, objectName))
            return found;
    }
    return nullptr;
}

QList<QQuickItem*> findVisualItems(QQuickItem* from, const QString& objectName)
{
    QList<QQuickItem*> found;
    if (from->objectName() == objectName)
        found.append(from);
    for (QQuickItem* child : from->childItems())
        found += findVisualItems(child, objectName);
    return found;
}

} // namespace corvane::test
