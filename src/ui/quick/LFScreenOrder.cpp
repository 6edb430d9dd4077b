#include "ui/quick/LFScreenOrder.h"

#include <QList>
#include <QQuickItem>

#include <algorithm>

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
    holder_ = holder;
    if (holder) {
        // Once the view has placed the rows it made: they are made before they are placed.
        childrenConnection_ = connect(holder, &QQuickItem::childrenChanged, this, [this] {
            if (orderQueued_)
                return;
            orderQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    orderQueued_ = false;
                    keepInOrder();
                },
                Qt::QueuedConnection);
        });
    }
    keepInOrder();
    Q_EMIT holderChanged();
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
        const QList<QQuickItem*> now = holder_->childItems();
        if (now.indexOf(inOrder[i]) != now.indexOf(inOrder[i - 1]) + 1)
            inOrder[i]->stackAfter(inOrder[i - 1]);
    }
}

} // namespace corvane
