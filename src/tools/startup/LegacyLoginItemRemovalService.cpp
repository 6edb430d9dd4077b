/*
 * Takes applications off the autostart list by comparing standardized paths. The public call
 * passes its request to the function chosen at construction, which by default opens the host's
 * list anew and runs the static removal on it. That takes one snapshot, groups its entries by path
 * and removes them application by application. Nothing is rolled back: an error leaves earlier
 * removals in place and reports them.
 */
#include "tools/startup/LegacyLoginItemRemovalService.h"

#include "cleanup/StandardizedPath.h"
#include "platform/apps/AutostartLoginItemList.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/startup/LoginItemError.h"

#include <QByteArray>
#include <QFileInfo>
#include <QHash>

#include <map>
#include <utility>

namespace corvane {

LegacyLoginItemRemovalService::LegacyLoginItemRemovalService(UnregisterApplicationURLs unregisterApplicationURLs)
    : unregisterApplicationURLs_(
        unregisterApplicationURLs
            ? std::move(unregisterApplicationURLs)
            : UnregisterApplicationURLs([](const QList<QUrl>& urls, std::stop_token stop) {
                  return removeFrom(
                      AutostartLoginItemList::host(AppPaths::fromEnvironment().home(), SystemLocations::production()),
                      urls, std::move(stop));
              }))
{
}

QList<QUrl> LegacyLoginItemRemovalService::removeFrom(const AutostartLoginItemList& list,
                                                      const QList<QUrl>& applicationURLs, std::stop_token stop)
{
    // Keyed by UTF-8, whose byte order is the order of code points.
    std::map<QByteArray, QString> requested;
    for (const QUrl& url : applicationURLs) {
        const QString path = standardizedPath(url);
        // URLs that standardize to the same path share one key, so a duplicate is not looked for
        // again after its entries are gone.
        requested[path.toUtf8()] = path;
    }
    // Returns before the snapshot, so an empty request succeeds even when the list is unavailable.
    if (requested.empty())
        return {};

    const auto items = list.snapshot();
    if (!items)
        throw LoginItemError::storeUnavailable();
    // Every entry of an application, so none is left to open it.
    QHash<QString, QList<AutostartLoginItemList::Item>> itemsByPath;
    for (const AutostartLoginItemList::Item& item : *items)
        itemsByPath[standardizedPath(item.resolvedPath)].append(item);

    QList<QUrl> removed;
    for (const auto& [key, path] : requested) {
        // Stops fall between applications, never between two entries of one.
        throwIfStopped(stop);
        const QString name = shownPathText(QFileInfo(path).completeBaseName());
        const QList<AutostartLoginItemList::Item> entries = itemsByPath.value(path);
        if (entries.isEmpty())
            throw LoginItemError::itemNoLongerRegistered(name, removed);
        for (const AutostartLoginItemList::Item& entry : entries) {
            if (const int status = list.remove(entry); status != 0)
                throw LoginItemError::removalFailed(name, status, removed);
        }
        // Reached only once every entry is gone: if the second of three fails, the application is
        // not among those reported as removed.
        removed.append(QUrl::fromLocalFile(path));
    }
    return removed;
}

QList<QUrl> LegacyLoginItemRemovalService::remove(const QList<QUrl>& applicationURLs, std::stop_token stop) const
{
    return unregisterApplicationURLs_(applicationURLs, std::move(stop));
}

} // namespace corvane
