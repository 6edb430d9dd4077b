/*
 * Connects grain image URLs in QML to the images themselves. create() installs the provider on the
 * engine, url() builds addresses that carry its id, and the engine passes the part after that id
 * to requestImage().
 */
#include "ui/quick/FilmGrainImages.h"

#include "ui/FilmGrain.h"

#include <QQmlEngine>

namespace corvane {

FilmGrainImageProvider::FilmGrainImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage FilmGrainImageProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
    // Always at its own size: the grain is tiled one image pixel to a device pixel.
    const std::optional<FilmGrainKind> kind = filmGrainKindFromString(id);
    const QImage image = kind ? filmGrainImage(*kind) : QImage();
    // The caller may pass no size pointer; a null image reports 0 by 0.
    if (size)
        *size = image.size();
    return image;
}

FilmGrainImages* FilmGrainImages::create(QQmlEngine* engine, QJSEngine*)
{
    // The engine takes ownership of the provider, so it is not deleted here. The check keeps one
    // that is already installed under this id.
    if (engine && !engine->imageProvider(QLatin1String(providerId)))
        engine->addImageProvider(QLatin1String(providerId), new FilmGrainImageProvider);
    return new FilmGrainImages;
}

QUrl FilmGrainImages::url(const QString& kind) const
{
    return QUrl(QStringLiteral("image://%1/%2").arg(QLatin1String(providerId), kind));
}

} // namespace corvane
