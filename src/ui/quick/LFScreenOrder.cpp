/*
 * Sorts the holder's children by position and restacks those out of place. Setting a holder does
 * this at once; later child changes and moves go through queueOrder(), which folds a burst of them
 * into one pass from the event loop.
 */
#include "ui/quick/LFScreenOrder.h"

#include <QList>
#include <QQuickItem>

#include <algorithm>
#include <utility>

namespace corvane {

LFScreenOrder::LFScreenOrder(QObject* parent)
    : QObject(parent)
{
}

QQuickItem* LFScreenOrder::holder() const
{
    return holder_.data();
}

void LFScreenOrder::setHolder(QQuickItem* holder)
{
    if (holder_ == holder)
        return;
    QObject::disconnect(childrenConnection_);
    // Drops the old children's move and destroyed links alike, so none of them can queue work for
    // the new holder.
    for (QQuickItem* child : std::as_const(followed_))
        QObject::disconnect(child, nullptr, this, nullptr);
    followed_.clear();
    holder_ = holder;
    if (holder) {
        childrenConnection_ = connect(holder, &QQuickItem::childrenChanged, this, [this] {
            followChildren();
            queueOrder();
        });
        followChildren();
    }
    keepInOrder();
    Q_EMIT holderChanged();
}

void LFScreenOrder::followChildren()
{
    for (QQuickItem* child : holder_->childItems()) {
        // This runs again at each change of children; skipping known ones avoids duplicate
        // connections.
        if (followed_.contains(child))
            continue;
        followed_.insert(child);
        connect(child, &QQuickItem::xChanged, this, &LFScreenOrder::queueOrder);
        connect(child, &QQuickItem::yChanged, this, &LFScreenOrder::queueOrder);
        connect(child, &QObject::destroyed, this, [this, child] { followed_.remove(child); });
    }
}

// Once the view has placed the rows it made or moved: they are made before they are placed,
// and a layout moves them one by one.
void LFScreenOrder::queueOrder()
{
    if (orderQueued_)
        return;
    orderQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the pass, so a move during it can queue another.
            orderQueued_ = false;
            keepInOrder();
        },
        Qt::QueuedConnection);
}

void LFScreenOrder::keepInOrder()
{
    if (!holder_)
        return;
    QList<QQuickItem*> inOrder = holder_->childItems();
    std::stable_sort(inOrder.begin(), inOrder.end(), [](const QQuickItem* a, const QQuickItem* b) {
        return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
    });
    for (qsizetype i = 1; i < inOrder.size(); ++i) {
        // Read afresh because each restack shifts indexes. Children at y 40, 0, 20 need one move:
        // the first goes after the last.
        const QList<QQuickItem*> now = holder_->childItems();
        if (now.indexOf(inOrder[i]) != now.indexOf(inOrder[i - 1]) + 1)
            inOrder[i]->stackAfter(inOrder[i - 1]);
    }
}

} // namespace corvane
