/*
 * Carries one URL to the thumbnail store and turns the answer into a status and an image for QML.
 * A new URL, completion and entering a window all lead to ask(), which numbers each question and
 * answers at once from the cache or later through a callback. Both ways end in setAnswer(), where
 * a change is signalled.
 */
#include "DuplicateThumbnailRequest.h"

#include "DuplicateThumbnailLoading.h"

#include <QGuiApplication>

namespace corvane {

DuplicateThumbnailRequest::DuplicateThumbnailRequest(QQuickItem* parent)
    : QQuickItem(parent)
{
}

void DuplicateThumbnailRequest::setUrl(const QUrl& url)
{
    if (url == url_)
        return;
    url_ = url;
    Q_EMIT urlChanged();
    ask();
}

void DuplicateThumbnailRequest::componentComplete()
{
    // The base call comes first: until it has run, isComponentComplete() is false and ask() would
    // stop.
    QQuickItem::componentComplete();
    ask();
}

void DuplicateThumbnailRequest::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window)
        ask();
}

void DuplicateThumbnailRequest::ask()
{
    // An answer still on its way is for an earlier question.
    const quint64 question = ++question_;
    if (!isComponentComplete() || !window())
        return;
    if (url_.isEmpty()) {
        setAnswer(Status::Icon, {});
        return;
    }
    FileThumbnailStore& store = duplicateThumbnailStore();
    if (std::optional<QImage> answer = store.cached(url_)) {
        setAnswer(answer->isNull() ? Status::Icon : Status::Picture, *answer);
        return;
    }
    // Set before asking, so that an answer given during the call isn't overwritten by Waiting.
    setAnswer(Status::Waiting, {});
    store.image(url_, duplicateThumbnailPixelSize(duplicateThumbnailScale(QGuiApplication::primaryScreen())), this,
                [this, question](const QImage& answer) {
                    // If the URL changes while question 3 is open, question_ is 4 and the answer
                    // to 3 is dropped.
                    if (question == question_)
                        setAnswer(answer.isNull() ? Status::Icon : Status::Picture, answer);
                });
}

void DuplicateThumbnailRequest::setAnswer(Status status, const QImage& image)
{
    // cacheKey() tells whether the image data is the same, without comparing pixels; null images
    // share one key.
    if (status == status_ && image.cacheKey() == image_.cacheKey())
        return;
    status_ = status;
    image_ = image;
    Q_EMIT answerChanged();
}

} // namespace corvane
