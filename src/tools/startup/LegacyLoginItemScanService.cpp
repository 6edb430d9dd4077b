/*
 * Turns the session's autostart list into display records. A scan calls the stored function for
 * the URLs, reduces each to a standardized path, keeps existing .app and .desktop paths once each,
 * and sorts the records by name. An application is described from its bundle, a desktop entry from
 * its own file. The function is the one thing kept between scans, so each scan works from a newly
 * fetched list.
 */
#include "tools/startup/LegacyLoginItemScanService.h"

#include "cleanup/StandardizedPath.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/AutostartLoginItemList.h"
#include "platform/apps/DesktopEntry.h"
#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/PathLookup.h"
#include "tools/startup/LoginItemError.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

// An application's display name, else its bundle name, else its file name without extension.
LoginItemRecord applicationLoginItem(const QString& path)
{
    LoginItemRecord record;
    record.applicationURL = QUrl::fromLocalFile(path);
    // A bundle that cannot be opened still gives a record, named after its file and without an
    // identifier.
    if (const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(path)) {
        record.displayName = bundle->info.displayName();
        if (record.displayName.isEmpty())
            record.displayName = bundle->info.bundleName();
        // An empty identifier stays unset, so a set optional always holds text.
        if (const QString identifier = bundle->info.bundleIdentifier(); !identifier.isEmpty())
            record.bundleIdentifier = identifier;
    }
    // Only the last suffix is cut off: "My.Tool.app" becomes "My.Tool".
    if (record.displayName.isEmpty())
        record.displayName = shownPathText(QFileInfo(path).completeBaseName());
    return record;
}

// An entry that stands for itself: its "Name", else its file name without extension; no
// identifier.
LoginItemRecord entryLoginItem(const QString& path)
{
    LoginItemRecord record;
    record.applicationURL = QUrl::fromLocalFile(path);
    // Contents that cannot be had or parsed leave the name empty, so the file name below steps in
    // and the entry is still listed.
    if (const auto contents = readFileWithoutAccessTime(path, AutostartLoginItemList::entrySizeLimit)) {
        if (const std::optional<DesktopEntry> entry = DesktopEntry::parse(*contents))
            record.displayName = entry->name;
    }
    if (record.displayName.isEmpty())
        record.displayName = shownPathText(QFileInfo(path).completeBaseName());
    return record;
}

} // namespace

// An empty function is replaced here, as calling one would throw std::bad_function_call in scan().
// The default looks up the home folder and builds the list at each call, not once at construction.
LegacyLoginItemScanService::LegacyLoginItemScanService(RegisteredApplicationURLs registeredApplicationURLs)
    : registeredApplicationURLs_(
        registeredApplicationURLs ? std::move(registeredApplicationURLs) : RegisteredApplicationURLs([] {
            return registeredApplicationURLsOf(
                AutostartLoginItemList::host(AppPaths::fromEnvironment().home(), SystemLocations::production()));
        }))
{
}

QList<QUrl> LegacyLoginItemScanService::registeredApplicationURLsOf(const AutostartLoginItemList& list)
{
    const auto items = list.snapshot();
    // A missing snapshot throws, while an empty one gives an empty list, so an unreadable list is
    // not taken for one without entries.
    if (!items)
        throw LoginItemError::storeUnavailable();
    QList<QUrl> urls;
    for (const AutostartLoginItemList::Item& item : *items)
        urls.append(QUrl::fromLocalFile(item.resolvedPath));
    return urls;
}

QList<LoginItemRecord> LegacyLoginItemScanService::scan(std::stop_token stop) const
{
    const QList<QUrl> urls = registeredApplicationURLs_();
    QSet<QString> seenPaths;
    QList<LoginItemRecord> records;
    for (const QUrl& url : urls) {
        // Asked before each entry, since describing one may read files.
        throwIfStopped(stop);
        const QString path = standardizedPath(url);
        // Lowercased for the comparison only: "Tool.APP" counts as an application, and its path
        // keeps its spelling.
        const QString extension = QFileInfo(path).suffix().toLower();
        const bool isApplication = extension == QLatin1String("app");
        if (!isApplication && extension != QLatin1String("desktop"))
            continue;
        // Looked up by the bytes the path stands for, as a name need not be UTF-8.
        if (!somethingExistsAt(pathBytes(path).constData()) || seenPaths.contains(path))
            continue;
        // Entries that resolve to the same path give one record, at the place of the first.
        seenPaths.insert(path);
        records.append(isApplication ? applicationLoginItem(path) : entryLoginItem(path));
    }
    // Stable, so equal names keep their order in the list.
    std::stable_sort(records.begin(), records.end(), [](const LoginItemRecord& a, const LoginItemRecord& b) {
        return standardCompare(a.displayName, b.displayName) < 0;
    });
    return records;
}

} // namespace corvane
