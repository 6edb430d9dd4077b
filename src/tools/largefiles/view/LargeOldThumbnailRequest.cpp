/*
 * Holds the picture for one URL and asks for it again when the URL changes, the component
 * completes or the item enters or leaves a window, with at most one question open at a time.
 */
#include "tools/largefiles/view/LargeOldThumbnailRequest.h"

#include "tools/largefiles/view/LargeOldThumbnailLoading.h"

namespace corvane {

LargeOldThumbnailRequest::LargeOldThumbnailRequest(QQuickItem* parent)
    : QQuickItem(parent)
{
}

void LargeOldThumbnailRequest::setUrl(const QUrl& url)
{
    if (url == url_)
        return;
    url_ = url;
    Q_EMIT urlChanged();
    ask();
}

void LargeOldThumbnailRequest::componentComplete()
{
    // The base call comes first: ask() does nothing until isComponentComplete() is true, so a URL
    // set during creation is asked for once, here.
    QQuickItem::componentComplete();
    ask();
}

void LargeOldThumbnailRequest::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        ask();
}

void LargeOldThumbnailRequest::ask()
{
    // Deleting null is harmless, so this also serves when no question is open.
    delete question_;
    setImage({});
    if (!isComponentComplete() || !window() || url_.isEmpty())
        return;
    auto* question = new QObject(this);
    // Set before the store is called, so an answer given during the call still matches.
    question_ = question;
    largeOldThumbnailStore().image(url_, largeOldThumbnailPixelWidth, question,
                                   [this, question](const QImage& picture) {
                                       // The question goes before setImage, as a slot on
                                       // imageChanged may set a new URL and so open another one.
                                       if (question_ == question) {
                                           delete question;
                                           setImage(picture);
                                       }
                                   });
}

void LargeOldThumbnailRequest::setImage(const QImage& image)
{
    // Null images share one key, so clearing an empty picture signals nothing.
    if (image.cacheKey() == image_.cacheKey())
        return;
    image_ = image;
    Q_EMIT imageChanged();
}

} // namespace corvane
