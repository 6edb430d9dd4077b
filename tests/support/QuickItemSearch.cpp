/*
 * Walks childItems() recursively from a given item, parent before children, and returns the first
 * match by object name, every match, or the visible texts.
 */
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

QStringList visibleTexts(QQuickItem* from)
{
    QStringList texts;
    // A hidden item cuts off its whole branch. Null is accepted here, while the two finders above
    // need a real item.
    if (!from || !from->isVisible())
        return texts;
    // Asked by property name, so any item type will do; one without a text gives an invalid value.
    const QVariant text = from->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        texts.append(text.toString());
    for (QQuickItem* child : from->childItems())
        texts.append(visibleTexts(child));
    return texts;
}

} // namespace corvane::test
