#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The file tiles of one results page, made from `delegate` and shared by its sections' grids: a
// tile a grid no longer shows waits here, hidden under this item, for the next grid that needs
// one, so a filter that swaps the sections in view shows their files on the tiles there instead
// of making them again. Making a tile costs far more than telling it another file. A tile waits
// only while it stays in the window: drawn shapes brought back into a window after leaving it
// keep what they drew there. Every tile it made goes with it. GUI thread.
class LargeOldTilePool : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)

public:
    explicit LargeOldTilePool(QQuickItem* parent = nullptr);
    ~LargeOldTilePool() override;

    QQmlComponent* delegate() const { return delegate_.data(); }
    void setDelegate(QQmlComponent* delegate);

    // A waiting tile given `properties`, or else one made afresh with them, under `parent`; none
    // without a delegate or when the delegate fails.
    QQuickItem* take(QQuickItem* parent, const QVariantMap& properties);
    // Hides the tile here until a grid takes it again; one out of the window goes.
    void give(QQuickItem* tile);
    // How many tiles wait.
    qsizetype waitingCount() const { return waiting_.size(); }

Q_SIGNALS:
    void delegateChanged();

private:
    QQuickItem* waitingTile();
    QQuickItem* madeTile(QQuickItem* parent, const QVariantMap& properties);

    QPointer<QQmlComponent> delegate_;
    QList<QPointer<QQuickItem>> waiting_;
};

} // namespace corvane
