/*
 * Looks up an application's name, path and icon by bundle identifier and caches what it finds,
 * with the search and the icon loading passed in as functions.
 */
#include "ui/LocalApplicationIdentityStore.h"

#include "platform/apps/ApplicationLocator.h"
#include "ui/ApplicationIcon.h"

#include <QFileInfo>

namespace corvane {

LocalApplicationIdentityStore::LocalApplicationIdentityStore(Locate locate, IconForPath iconForPath)
    : locate_(std::move(locate))
    , iconForPath_(std::move(iconForPath))
{
}

LocalApplicationIdentityStore& LocalApplicationIdentityStore::shared()
{
    static LocalApplicationIdentityStore store(
        [](const QString& identifier) { return ApplicationLocator::standard().bundlePath(identifier); },
        loadApplicationIcon);
    return store;
}

std::optional<LocalApplicationIdentity> LocalApplicationIdentityStore::identity(const QString& bundleIdentifier)
{
    // Held through the search and the icon load, so simultaneous requests for one application load
    // it once. Neither function may call back into identity(), as the mutex is not recursive and
    // would deadlock.
    QMutexLocker lock(&mutex_);
    if (auto it = cache_.constFind(bundleIdentifier); it != cache_.constEnd())
        return *it;
    const std::optional<QString> path = locate_(bundleIdentifier);
    if (!path) {
        cache_.remove(bundleIdentifier);
        return std::nullopt;
    }
    LocalApplicationIdentity identity{QFileInfo(*path).fileName(), *path, iconForPath_(*path)};
    cache_.insert(bundleIdentifier, identity);
    return identity;
}

} // namespace corvane
