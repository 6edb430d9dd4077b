#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace corvane {

// Keeps the children of one item in the item tree in their order on screen, top to bottom and
// left to right. Tab follows the tree, and a list or grid adds its rows to it in the order they
// scroll into view, so after a scroll and a resize Tab would walk them out of order. Put in
// order at once when the holder is set and again whenever its children come and go or move: a
// list makes a row before it places it, and a resize moves the rows it made before.
class LFScreenOrder : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* holder READ holder WRITE setHolder NOTIFY holderChanged)

public:
    explicit LFScreenOrder(QObject* parent = nullptr);

    QQuickItem* holder() const;
    void setHolder(QQuickItem* holder);

    // Restacks the holder's children where they are out of their order on screen.
    Q_INVOKABLE void keepInOrder();

Q_SIGNALS:
    void holderChanged();

private:
    void followChildren();
    void queueOrder();

    QPointer<QQuickItem> holder_;
    QMetaObject::Connection childrenConnection_;
    // The children whose moves are followed.
    QSet<QQuickItem*> followed_;
    bool orderQueued_ = false;
};

} // namespace corvane
