#include "ui/quick/LFAppIdentity.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "ui/AppIconCache.h"
#include "ui/ApplicationIcon.h"
#include "ui/LocalApplicationIdentityStore.h"

#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickImageProvider>

namespace corvane {
namespace {

// "image://lfappicon/bundle/<percent-encoded path>" or ".../identity/<bundle identifier>".
class AppIconImageProvider final : public QQuickImageProvider {
public:
    AppIconImageProvider(AppIconCache& cache, LocalApplicationIdentityStore& store)
        : QQuickImageProvider(QQuickImageProvider::Image)
        , cache_(cache)
        , store_(store)
    {
    }

    // An id of neither kind, or a key whose icon is not found, leaves the image null, and the null
    // image is what the caller gets.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override
    {
        QImage image;
        // The first slash is the separator, because slashes inside the key arrive as %2F:
        // "bundle/%2FApps%2FA.app" gives the kind "bundle" and the key "/Apps/A.app".
        const qsizetype slash = id.indexOf(QLatin1Char('/'));
        const QString kind = id.left(slash);
        const QString key = QUrl::fromPercentEncoding(id.mid(slash + 1).toUtf8());
        if (kind == QLatin1String("bundle")) {
            image = cache_.icon(key);
        } else if (kind == QLatin1String("identity")) {
            if (const auto identity = store_.identity(key))
                image = identity->icon;
        }
        // This is the size before scaling; requestedSize affects the returned image alone.
        if (size)
            *size = image.size();
        // The requested size is a box to fit, not an exact result: a 64x32 icon asked for at 32x32
        // comes back as 32x16.
        if (!image.isNull() && requestedSize.isValid())
            image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }

private:
    AppIconCache& cache_;
    LocalApplicationIdentityStore& store_;
};

QUrl providerUrl(const QString& kind, const QString& key)
{
    return QUrl(QStringLiteral("image://%1/%2/").arg(QLatin1String(LFAppIdentity::kProviderName), kind)
                + QString::fromUtf8(QUrl::toPercentEncoding(key)));
}

} // namespace

LFAppIdentity::LFAppIdentity(AppIconCache& iconCache, LocalApplicationIdentityStore& store, QObject* parent)
    : QObject(parent)
    , iconCache_(iconCache)
    , store_(store)
{
}

LFAppIdentity* LFAppIdentity::create(QQmlEngine* engine, QJSEngine*)
{
    auto* identity = new LFAppIdentity(AppIconCache::shared(), LocalApplicationIdentityStore::shared());
    const QString provider = QLatin1String(kProviderName);
    // The engine owns the provider once it is added. The provider refers to the shared cache and
    // store, not to the new object, so it does not depend on how long that object lives.
    if (engine->imageProvider(provider) == nullptr)
        engine->addImageProvider(provider, new AppIconImageProvider(identity->iconCache_, identity->store_));
    return identity;
}

bool LFAppIdentity::bundleExists(const QUrl& applicationUrl) const
{
    // By its bytes: a bundle's name need not be UTF-8.
    return applicationUrl.isLocalFile() && somethingExistsAt(pathBytes(applicationUrl.toLocalFile()).constData());
}

QUrl LFAppIdentity::bundleIconSource(const QUrl& applicationUrl) const
{
    if (!bundleExists(applicationUrl))
        return {};
    // A bundle without an icon this host can draw gets no source, so the view draws its own
    // stand-in rather than asking the provider for nothing; the cache keeps the miss too.
    const QString path = QFileInfo(applicationUrl.toLocalFile()).absoluteFilePath();
    if (iconCache_.icon(path).isNull())
        return {};
    return providerUrl(QStringLiteral("bundle"), path);
}

QUrl LFAppIdentity::identityIconSource(const QString& bundleIdentifier) const
{
    if (bundleIdentifier.isEmpty())
        return {};
    const auto identity = store_.identity(bundleIdentifier);
    if (!identity || identity->icon.isNull())
        return {};
    return providerUrl(QStringLiteral("identity"), bundleIdentifier);
}

QString LFAppIdentity::displayName(const QString& bundleIdentifier) const
{
    if (bundleIdentifier.isEmpty())
        return {};
    const auto identity = store_.identity(bundleIdentifier);
    return identity ? identity->displayName : QString();
}

QString LFAppIdentity::nameForDisplay(const QString& name) const
{
    return applicationNameForDisplay(name);
}

} // namespace corvane
