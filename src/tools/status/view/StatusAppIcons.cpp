/*
 * Connects QML images to the icon cache. source() loads the icon first and hands out a URL holding
 * the encoded path only if there is one; the provider later decodes that path and looks it up in
 * its cache.
 */
#include "tools/status/view/StatusAppIcons.h"

#include "tools/status/view/StatusAppIconCache.h"

#include <QQmlEngine>
#include <QQuickImageProvider>

namespace corvane {

namespace {

class StatusAppIconProvider final : public QQuickImageProvider {
public:
    explicit StatusAppIconProvider(StatusAppIconCache& cache)
        : QQuickImageProvider(QQuickImageProvider::Image)
        , cache_(cache)
    {
    }

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override
    {
        QImage image = cache_.icon(QUrl::fromPercentEncoding(id.toUtf8()));
        // Set before scaling, because the engine expects the image's original size here, not the
        // requested one.
        if (size)
            *size = image.size();
        if (!image.isNull() && requestedSize.isValid())
            image = image.scaled(requestedSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    }

private:
    // Held by reference, so the cache must outlive the provider.
    StatusAppIconCache& cache_;
};

} // namespace

StatusAppIcons::StatusAppIcons(StatusAppIconCache& cache, QObject* parent)
    : QObject(parent)
    , cache_(cache)
{
}

StatusAppIcons* StatusAppIcons::create(QQmlEngine* engine, QJSEngine*)
{
    StatusAppIconCache& cache = StatusAppIconCache::shared();
    const QString provider = QLatin1String(kProviderName);
    // The engine takes ownership of the provider, and the check keeps a second one from being
    // added under the same name.
    if (engine->imageProvider(provider) == nullptr)
        engine->addImageProvider(provider, new StatusAppIconProvider(cache));
    return new StatusAppIcons(cache);
}

QUrl StatusAppIcons::source(const QString& path) const
{
    // The suffix is tested first, so other ids never reach the cache.
    if (!path.endsWith(QLatin1String(".app")) || cache_.icon(path).isNull())
        return {};
    // Slashes are encoded too, so "/a/b.app" travels as the single id "%2Fa%2Fb.app".
    return QUrl(QStringLiteral("image://%1/").arg(QLatin1String(kProviderName))
                + QString::fromUtf8(QUrl::toPercentEncoding(path)));
}

} // namespace corvane
