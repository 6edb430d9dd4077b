#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QQuickWindow;
class QSGImageNode;
class QSGNode;
class QRectF;

namespace corvane {

// A picture many items show alike (a symbol, a file's page), drawn once for every one of them
// and kept while it is among the recently shown; `look` says everything it is drawn from.
// Items paint on the render thread with the threaded render loops, so this may be called there.
QImage sharedPicture(const QString& look, const std::function<QImage()>& draw);

// The image node showing `picture` over `rect` in the item's points: `oldNode` kept while the
// picture stays the one `shownKey` was made from, a texture of the new one otherwise. None (and
// the old node deleted) when the picture is null.
QSGNode* pictureNode(QSGNode* oldNode, QQuickWindow* window, const QImage& picture, const QRectF& rect,
                     qint64& shownKey);

} // namespace corvane
