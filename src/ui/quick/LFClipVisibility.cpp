#include "ui/quick/LFClipVisibility.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace corvane {

LFClipVisibility::LFClipVisibility(QObject* parent)
    : QObject(parent)
{
}

QQuickItem* LFClipVisibility::item() const
{
    return item_;
}

void LFClipVisibility::setItem(QQuickItem* item)
{
    if (item_ == item)
        return;
    disconnect(windowConnection_);
    item_ = item;
    if (item_)
        windowConnection_ = connect(item_, &QQuickItem::windowChanged, this, &LFClipVisibility::watchWindow);
    watchWindow();
    Q_EMIT itemChanged();
}

bool LFClipVisibility::liesInsideItsClips(const QQuickItem& item)
{
    QRectF area = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    for (const QQuickItem* around = item.parentItem(); around; around = around->parentItem()) {
        if (!around->clip())
            continue;
        area &= around->mapRectToScene(around->clipRect());
        if (area.isEmpty())
            return false;
    }
    return true;
}

void LFClipVisibility::watchWindow()
{
    QQuickWindow* window = item_ ? item_->window() : nullptr;
    if (window == window_)
        return;
    disconnect(frameConnection_);
    window_ = window;
    // Once the frame's items are laid out and polished, before the scene takes them: hiding then
    // leaves the item out of this frame, and an item shown again was drawn before, so it needs no
    // new polish. The first look comes with the first frame, so a new item is polished shown.
    if (window_)
        frameConnection_ = connect(window_, &QQuickWindow::afterAnimating, this, &LFClipVisibility::check);
    else
        setShown(true);
}

void LFClipVisibility::check()
{
    const QSGRendererInterface* renderer = window_ ? window_->rendererInterface() : nullptr;
    const bool software = renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
    setShown(!software || !item_ || liesInsideItsClips(*item_));
}

void LFClipVisibility::setShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    Q_EMIT shownChanged();
}

} // namespace corvane
