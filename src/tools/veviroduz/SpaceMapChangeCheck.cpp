/*
 * Decides whether an item still matches the map, leaning towards "changed" whenever a reading
 * fails. changeReason() turns the URL into an absolute path and picks one of two tests. A folder
 * is walked, and its newest modification time is compared with the time of the map. Other items
 * are looked up in a fresh listing of their parent and compared by type, size and date.
 */
#include "tools/veviroduz/SpaceMapChangeCheck.h"

#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/veviroduz/VevirOduzItem.h"

#include <QDir>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace corvane {

namespace {

// The folder's own modification time, never through a link; none for anything but a folder.
std::optional<FileTimestamp> changeCheckFolderTime(const QByteArray& path)
{
    ItemAttributes attributes;
    // A link put in the folder's place has another kind, so it yields no time and the caller
    // reports a change.
    if (readItemAttributes(path.constData(), &attributes) != 0 || attributes.kind != ItemKind::directory)
        return std::nullopt;
    return FileTimestamp{attributes.modificationSeconds, attributes.modificationNanoseconds};
}

// More than a millisecond apart: listings and shown items may have rounded a date that far.
bool changeCheckDatesDiffer(const FileTimestamp& left, const FileTimestamp& right)
{
    // Seconds and nanoseconds are combined before comparing: 10 s + 500,000 ns against 9 s +
    // 999,600,000 ns is 900,000 ns apart, which counts as equal although the seconds differ.
    const long double nanoseconds = static_cast<long double>(left.seconds - right.seconds) * 1e9L
        + static_cast<long double>(left.nanoseconds - right.nanoseconds);
    return std::abs(nanoseconds) > 1e6L;
}

} // namespace

SpaceMapChangeCheck::SpaceMapChangeCheck(std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                                         NativeTreeSizer treeSizer)
    : directoryReader_(std::move(directoryReader))
    , treeSizer_(std::move(treeSizer))
{
}

QString SpaceMapChangeCheck::changedSentence()
{
    return QStringLiteral("changed since the map was made; rescan, or move it to the Trash");
}

std::optional<QString> SpaceMapChangeCheck::changeReason(const QUrl& url, const VevirOduzItem& item,
                                                         const std::optional<QDateTime>& mappedAt,
                                                         std::stop_token stop) const
{
    // Cleaned, so that a trailing "/" cannot make the status call follow a link put in the
    // folder's place.
    const QString path = url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    // A URL that is not local has become an empty path and is caught here as well.
    if (!path.startsWith(QLatin1Char('/')))
        return changedSentence();

    // Stays true for a folder without a valid map time, which is then reported without a walk.
    bool changed = true;
    if (item.kind == VevirOduzItemKind::directory) {
        if (mappedAt && mappedAt->isValid())
            changed = folderChanged(pathBytes(path), *mappedAt, std::move(stop));
    } else {
        changed = entryChanged(path, item);
    }
    return changed ? std::optional<QString>(changedSentence()) : std::nullopt;
}

bool SpaceMapChangeCheck::folderChanged(const QByteArray& path, const QDateTime& mappedAt, std::stop_token stop) const
{
    NativeTreeSummary summary;
    try {
        summary = treeSizer_.measure(path, std::move(stop));
    } catch (...) {
        return true;
    }
    // Read after the walk, so a change to the folder's own entries meanwhile can still show in its
    // time.
    const std::optional<FileTimestamp> ownTime = changeCheckFolderTime(path);
    if (summary.encounteredError || !ownTime)
        return true;
    const FileTimestamp latest = std::max(summary.newestModificationDate.value_or(*ownTime), *ownTime);
    // An equal time counts as changed, since it cannot show which came first.
    return latest >= FileTimestamp::fromDateTime(mappedAt);
}

bool SpaceMapChangeCheck::entryChanged(const QString& path, const VevirOduzItem& item) const
{
    // The path starts with "/", so a slash is found. "/a" gives the name "a" in the parent "/",
    // while "/" alone gives an empty name and counts as changed.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QByteArray name = pathBytes(path.mid(slash + 1));
    if (name.isEmpty())
        return true;
    const QByteArray parent = pathBytes(slash == 0 ? QStringLiteral("/") : path.left(slash));

    std::vector<VevirOduzDirectoryEntry> entries;
    try {
        entries = directoryReader_->entries(parent);
    } catch (...) {
        return true;
    }
    // Names compare as bytes: two names that differ only in bytes that are not UTF-8 would
    // read as the same text.
    const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&name](const VevirOduzDirectoryEntry& listed) {
        return listed.name.bytes() == std::string_view(name.constData(), static_cast<std::size_t>(name.size()));
    });
    if (entry == entries.cend() || entry->errorCode != 0 || entry->type != VevirOduzEntryType::file
        || entry->logicalSize != item.logicalSize)
        return true;
    // With the size already matched, two missing dates count as unchanged; a date on one side
    // alone is a change.
    if (!entry->modificationDate || !item.modificationDate)
        return entry->modificationDate.has_value() != item.modificationDate.has_value();
    return changeCheckDatesDiffer(*entry->modificationDate, *item.modificationDate);
}

} // namespace corvane
