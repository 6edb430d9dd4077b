/*
 * Caches drawn pictures by their look for use from several threads, and puts a picture into a
 * scene graph node. A lock guards the cache, while each node's texture follows the picture's cache
 * key.
 */
#include "ui/quick/SharedPicture.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QQuickWindow>
#include <QRectF>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>

namespace corvane {
namespace {

constexpr qsizetype sharedPictureBytes = 8 * 1024 * 1024;

QMutex& picturesLock()
{
    static QMutex lock;
    return lock;
}

QCache<QString, QImage>& sharedPictures()
{
    static QCache<QString, QImage> pictures(sharedPictureBytes);
    return pictures;
}

} // namespace

QImage sharedPicture(const QString& look, const std::function<QImage()>& draw)
{
    {
        const QMutexLocker locker(&picturesLock());
        if (const QImage* shared = sharedPictures().object(look))
            return *shared;
    }
    // Drawn without the lock, so a slow drawing holds up no other thread; two threads may draw the
    // same look, and the later insert replaces the earlier.
    const QImage drawn = draw();
    const QMutexLocker locker(&picturesLock());
    // A null picture has zero bytes but still costs 1. QCache deletes an object costing more than
    // its limit at once, so the local copy is returned.
    sharedPictures().insert(look, new QImage(drawn), std::max<qsizetype>(1, drawn.sizeInBytes()));
    return drawn;
}

QSGNode* pictureNode(QSGNode* oldNode, QQuickWindow* window, const QImage& picture, const QRectF& rect,
                     qint64& shownKey)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    if (window == nullptr || picture.isNull()) {
        delete node;
        shownKey = 0;
        return nullptr;
    }
    if (node == nullptr) {
        node = window->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture yet; clearing the key forces one to be made below.
        shownKey = 0;
    }
    // Each node owns a texture of its own, so none outlives the window it was made for.
    if (shownKey != picture.cacheKey()) {
        node->setTexture(window->createTextureFromImage(picture));
        shownKey = picture.cacheKey();
    }
    node->setRect(rect);
    node->setSourceRect(QRectF(0, 0, picture.width(), picture.height()));
    return node;
}

} // namespace corvane
