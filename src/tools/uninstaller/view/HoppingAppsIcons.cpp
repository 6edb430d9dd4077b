/*
 * Gives QML the image URLs of application icons and fills the cache behind them, either at once
 * through icons() or ahead of time through preloadIcons(). The URLs lead back to the provider that
 * create() registers, which reads the same cache.
 */
#include "HoppingAppsIcons.h"

#include "HoppingAppsIconProvider.h"
#include "platform/concurrency/WhenFinished.h"
#include "tools/uninstaller/HoppingAppsIconCache.h"

#include <QFuture>
#include <QQmlEngine>

namespace corvane {

HoppingAppsIcons::HoppingAppsIcons(HoppingAppsIconCache& cache, QObject* parent)
    : QObject(parent)
    , cache_(cache)
{
}

HoppingAppsIcons* HoppingAppsIcons::create(QQmlEngine* engine, QJSEngine*)
{
    HoppingAppsIconCache& cache = HoppingAppsIconCache::shared();
    const QString provider = QLatin1String(kProviderName);
    // An engine that already has the provider keeps it. The engine owns a provider added to it, so
    // nothing here deletes it.
    if (engine->imageProvider(provider) == nullptr)
        engine->addImageProvider(provider, new HoppingAppsIconProvider(cache));
    return new HoppingAppsIcons(cache);
}

QUrl HoppingAppsIcons::source(const QString& path)
{
    // The slashes are encoded too, so "/Applications/A.app" becomes the single id
    // "%2FApplications%2FA.app".
    return QUrl(QStringLiteral("image://%1/").arg(QLatin1String(kProviderName))
                + QString::fromUtf8(QUrl::toPercentEncoding(path)));
}

QList<QUrl> HoppingAppsIcons::icons(const QList<QUrl>& bundles)
{
    // Stored now, so the provider finds them when the views ask.
    cache_.icons(bundles);
    QList<QUrl> sources;
    // A list shorter than the limit is taken whole.
    for (const QUrl& bundle : bundles.mid(0, HoppingAppsIconCache::kShownIcons))
        sources.append(source(HoppingAppsIconCache::key(bundle)));
    return sources;
}

void HoppingAppsIcons::preloadIcons(const QList<QUrl>& bundles, const QJSValue& finished)
{
    // Always queued, so the caller never sees its callback run inside this call.
    thenLater(this, cache_.preloadIcons(bundles), [finished]() mutable {
        // An omitted argument arrives as an undefined value, which is not callable, so the preload
        // then ends silently.
        if (finished.isCallable())
            finished.call();
    });
}

} // namespace corvane
