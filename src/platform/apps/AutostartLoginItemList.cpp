#include "platform/apps/AutostartLoginItemList.h"

#include "platform/apps/DesktopEntry.h"
#include "platform/apps/EnclosingApplication.h"
#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/BulkDirectoryListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cerrno>
#include <utility>

namespace corvane {

namespace {

// The entry names of a folder and whether each can be read as a file (a link is followed when
// read). False when something is at the folder's path but cannot be listed; a missing folder,
// or a link to none, lists as empty.
bool listAutostartFolder(const QString& folder, QMap<QString, bool>* names)
{
    names->clear();
    // A linked folder is read where it points.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return true;
    BulkDirectoryListing listing{};
    std::int32_t error = 0;
    if (listDirectoryKinds(QFile::encodeName(canonical).constData(), &listing, &error) != 0)
        return error == ENOENT;
    for (std::int64_t index = 0; index < listing.count; ++index) {
        const BulkDirectoryEntry& entry = listing.entries[index];
        const QString name = pathText(QByteArrayView(entry.name, entry.nameLength));
        if (name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".desktop")))
            continue;
        const bool readable = entry.kind == BulkEntryKindRegularFile || entry.kind == BulkEntryKindSymbolicLink;
        names->insert(name, readable);
    }
    freeDirectoryListing(&listing);
    return true;
}

int writeAutostartEntry(const QString& path, const QByteArray& contents)
{
    // The entry is the user's own file, read by the session too: it keeps the bits it had.
    const auto failure = writeOwnFileReportingError(path, contents, WrittenFileMode::keepsTheEarlierFiles);
    return failure ? failure->error : 0;
}

} // namespace

AutostartLoginItemList::AutostartLoginItemList(QString userFolder, QString systemFolder, WriteEntry write)
    : userFolder_(QDir::cleanPath(userFolder))
    , systemFolder_(QDir::cleanPath(systemFolder))
    , write_(write ? std::move(write) : WriteEntry(&writeAutostartEntry))
{
}

AutostartLoginItemList AutostartLoginItemList::host(const QString& home, const SystemLocations& system)
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The desktop's base-folder rules ignore a relative one.
    if (!QDir::isAbsolutePath(configHome))
        configHome = home + QStringLiteral("/.config");
    return AutostartLoginItemList(configHome + QStringLiteral("/autostart"), system.path(u"/etc/xdg/autostart"));
}

std::optional<QList<AutostartLoginItemList::Item>> AutostartLoginItemList::snapshot() const
{
    QMap<QString, bool> userNames;
    QMap<QString, bool> systemNames;
    if (!listAutostartFolder(userFolder_, &userNames) || !listAutostartFolder(systemFolder_, &systemNames))
        return std::nullopt;

    // A user entry of a name hides the system's, even when it cannot be read itself.
    QMap<QString, QString> effective;
    for (auto it = systemNames.cbegin(); it != systemNames.cend(); ++it) {
        if (it.value())
            effective.insert(it.key(), systemFolder_ + QLatin1Char('/') + it.key());
    }
    for (auto it = userNames.cbegin(); it != userNames.cend(); ++it) {
        if (it.value())
            effective.insert(it.key(), userFolder_ + QLatin1Char('/') + it.key());
        else
            effective.remove(it.key());
    }

    QList<Item> items;
    for (auto it = effective.cbegin(); it != effective.cend(); ++it) {
        const std::optional<QByteArray> contents = readFileWithoutAccessTime(it.value(), entrySizeLimit);
        if (!contents || contents->size() > entrySizeLimit)
            continue;
        const std::optional<DesktopEntry> entry = DesktopEntry::parse(*contents);
        if (!entry || entry->hidden)
            continue;
        Item item;
        item.fileName = it.key();
        item.entryPath = it.value();
        item.resolvedPath = enclosingApplicationPath(entry->program()).value_or(it.value());
        item.contents = *contents;
        items.append(std::move(item));
    }
    return items;
}

int AutostartLoginItemList::remove(const Item& item) const
{
    const std::optional<QByteArray> hidden = hiddenDesktopEntry(item.contents);
    if (!hidden)
        return EINVAL;
    return write_(userFolder_ + QLatin1Char('/') + item.fileName, *hidden);
}

} // namespace corvane
