/*
 * Count and icon values each come in through a setter as the latest value and reach the shown
 * value by a tick, so a burst of updates costs one redraw. The count tick copies straight across,
 * while the icon tick goes through an asynchronous preload first.
 */
#include "tools/uninstaller/view/ApplicationDiscoveryLoops.h"

#include "platform/concurrency/WhenFinished.h"
#include "tools/uninstaller/HoppingAppsIconCache.h"

#include <QPointer>

namespace corvane {

ApplicationDiscoveryLoops::ApplicationDiscoveryLoops(QObject* parent)
    : ApplicationDiscoveryLoops(Preload(), parent)
{
}

ApplicationDiscoveryLoops::ApplicationDiscoveryLoops(Preload preload, QObject* parent)
    : QObject(parent)
    , preload_(std::move(preload))
{
}

void ApplicationDiscoveryLoops::setFoundCount(int count)
{
    // The very first count is shown at once even after creation has ended, so the picture doesn't
    // wait a tick to leave 0.
    if (!countGiven_ || creating_) {
        countGiven_ = true;
        latestCount_ = count;
        shownCount_ = count;
        Q_EMIT latestCountChanged();
        Q_EMIT shownCountChanged();
        return;
    }
    if (latestCount_ == count)
        return;
    latestCount_ = count;
    Q_EMIT latestCountChanged();
}

void ApplicationDiscoveryLoops::setIconURLs(const QList<QUrl>& bundles)
{
    if (!urlsGiven_ || creating_) {
        urlsGiven_ = true;
        latestURLs_ = bundles;
        shownURLs_ = bundles;
        Q_EMIT latestURLsChanged();
        Q_EMIT shownURLsChanged();
        return;
    }
    if (latestURLs_ == bundles)
        return;
    latestURLs_ = bundles;
    Q_EMIT latestURLsChanged();
}

void ApplicationDiscoveryLoops::countTick()
{
    if (shownCount_ == latestCount_)
        return;
    // Counts in between are skipped: if 3 is shown and 7 then 12 arrive, one tick goes from 3 to
    // 12 with a single signal.
    shownCount_ = latestCount_;
    Q_EMIT shownCountChanged();
}

void ApplicationDiscoveryLoops::iconTick()
{
    if (loadingIcons_ || shownURLs_ == latestURLs_)
        return;
    loadingIcons_ = true;
    Q_EMIT loadingIconsChanged();
    // The list loaded is the list shown, so no icon appears before it is cached.
    const QList<QUrl> loading = latestURLs_;
    // The callback must run for icons to move on, since ticks return early while loadingIcons_ is
    // set. Bundles that arrive during the load stay in latestURLs_, and a later tick picks them
    // up.
    preload(loading, [self = QPointer(this), loading] {
        if (!self)
            return;
        self->loadingIcons_ = false;
        Q_EMIT self->loadingIconsChanged();
        if (self->shownURLs_ != loading) {
            self->shownURLs_ = loading;
            Q_EMIT self->shownURLsChanged();
        }
    });
}

void ApplicationDiscoveryLoops::preload(const QList<QUrl>& bundles, std::function<void()> done)
{
    if (preload_) {
        preload_(bundles, std::move(done));
        return;
    }
    thenLater(this, HoppingAppsIconCache::shared().preloadIcons(bundles), [done = std::move(done)] { done(); });
}

} // namespace corvane
