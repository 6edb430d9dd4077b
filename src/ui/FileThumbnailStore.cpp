#include "ui/FileThumbnailStore.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/BackgroundWork.h"

#include <QPointer>

namespace corvane {

FileThumbnailStore::FileThumbnailStore(Loader loader, int countLimit, Keeping keeping, QObject* parent)
    : QObject(parent)
    , loader_(std::move(loader))
    , keeping_(keeping)
    , cache_(countLimit)
{
}

QString FileThumbnailStore::key(const QUrl& url)
{
    // A file keeps its URL form, so it never shares a key with a URL without a scheme.
    if (url.isLocalFile())
        return QUrl::fromLocalFile(standardizedPath(url)).toString();
    return url.adjusted(QUrl::NormalizePathSegments).toString();
}

std::optional<QImage> FileThumbnailStore::cached(const QUrl& url)
{
    if (const QImage* answer = cache_.object(key(url)))
        return *answer;
    return std::nullopt;
}

void FileThumbnailStore::keep(const QString& key, const QImage& answer)
{
    if (keeping_ == Keeping::everyAnswer || !answer.isNull())
        cache_.insert(key, new QImage(answer));
}

void FileThumbnailStore::image(const QUrl& url, int pixelSize, QObject* asker, std::function<void(const QImage&)> done)
{
    if (std::optional<QImage> answer = cached(url)) {
        done(*answer);
        return;
    }
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    // Every answer is kept while the store lasts; a delivered picture only while its asker does.
    QObject* context = keeping_ == Keeping::everyAnswer ? static_cast<QObject*>(this) : asker;
    runInBackground<QImage>(
        context, WorkPriority::userInitiated,
        [loader = loader_, path, pixelSize] { return path.isEmpty() ? QImage() : loader(path, pixelSize); },
        [store = QPointer<FileThumbnailStore>(this), key = key(url), asker = QPointer<QObject>(asker),
         done = std::move(done)](QImage answer) {
            if (store)
                store->keep(key, answer);
            if (asker)
                done(answer);
        });
}

} // namespace corvane
