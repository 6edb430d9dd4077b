/*
 * Lends tiles made from one delegate and takes them back, so that a used tile is given new
 * properties instead of being built. take() looks through the waiting list first and builds a tile
 * when none is left; give() puts a tile on that list or lets it go. The list holds guarded
 * pointers, so a tile destroyed elsewhere reads as null and is passed over.
 */
#include "tools/largefiles/view/LargeOldTilePool.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <utility>

namespace corvane {

namespace {

// More than two screens of tiles are never kept waiting.
constexpr qsizetype largeOldWaitingTileLimit = 64;

} // namespace

LargeOldTilePool::LargeOldTilePool(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Waiting tiles are children of this item, so hiding it hides them while their own visible
    // property stays untouched.
    setVisible(false);
}

LargeOldTilePool::~LargeOldTilePool() = default;

void LargeOldTilePool::setDelegate(QQmlComponent* delegate)
{
    if (delegate == delegate_)
        return;
    delegate_ = delegate;
    // Tiles of another delegate are never handed out.
    for (const QPointer<QQuickItem>& tile : std::as_const(waiting_)) {
        if (tile)
            tile->deleteLater();
    }
    waiting_.clear();
    Q_EMIT delegateChanged();
}

QQuickItem* LargeOldTilePool::waitingTile()
{
    while (!waiting_.isEmpty()) {
        // The tile given back last goes out first; nulls met on the way are dropped.
        if (QQuickItem* tile = waiting_.takeLast())
            return tile;
    }
    return nullptr;
}

QQuickItem* LargeOldTilePool::take(QQuickItem* parent, const QVariantMap& properties)
{
    QQuickItem* tile = waitingTile();
    if (!tile)
        return madeTile(parent, properties);
    // Set before the tile moves under its new parent, so it still hides while it changes.
    // Properties missing from the map keep their last values.
    for (auto property = properties.cbegin(); property != properties.cend(); ++property)
        tile->setProperty(property.key().toUtf8().constData(), property.value());
    tile->setParentItem(parent);
    return tile;
}

QQuickItem* LargeOldTilePool::madeTile(QQuickItem* parent, const QVariantMap& properties)
{
    if (!delegate_ || !delegate_->isReady())
        return nullptr;
    QQmlContext* context = delegate_->creationContext();
    if (!context)
        context = qmlContext(this);
    QObject* made = delegate_->beginCreate(context);
    auto* tile = qobject_cast<QQuickItem*>(made);
    if (!tile) {
        if (made) {
            // A creation that was begun has to be completed, even for an object that is no item
            // and is deleted at once.
            delegate_->completeCreate();
            delete made;
        }
        return nullptr;
    }
    // The pool, not the script engine, decides when a tile goes.
    QQmlEngine::setObjectOwnership(tile, QQmlEngine::CppOwnership);
    tile->setParent(this);
    // Its first bindings read the file it shows.
    delegate_->setInitialProperties(tile, properties);
    tile->setParentItem(parent);
    delegate_->completeCreate();
    return tile;
}

void LargeOldTilePool::give(QQuickItem* tile)
{
    // madeTile() makes the pool the QObject parent of its tiles, and setParentItem() leaves that
    // alone, so this turns away null and foreign items.
    if (!tile || tile->parent() != this)
        return;
    if (!tile->window() || !window() || waiting_.size() >= largeOldWaitingTileLimit) {
        tile->setParentItem(nullptr);
        tile->deleteLater();
        return;
    }
    tile->setParentItem(this);
    waiting_.append(tile);
}

} // namespace corvane
