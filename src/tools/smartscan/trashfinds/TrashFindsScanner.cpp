// The scan's order and what its finders share: listing, identity, relative paths, a folder
// made a find and the one finding of a finder.

#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include "disk/DiskPath.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/ListingConversion.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/PathComponentPrefix.h"

#include <QDir>
#include <QStringList>

namespace corvane {

namespace {

// Links and children that could not be read are left out.
std::vector<TrashFindsScanner::DirectoryEntry> directoryEntries(std::vector<VevirOduzDirectoryEntry> listed)
{
    std::vector<TrashFindsScanner::DirectoryEntry> entries;
    entries.reserve(listed.size());
    for (VevirOduzDirectoryEntry& entry : listed) {
        if (entry.errorCode != 0 || entry.type == VevirOduzEntryType::symbolicLink)
            continue;
        entries.push_back({std::move(entry.name), entry.type == VevirOduzEntryType::directory, entry.modificationDate,
                           entry.allocatedSize, entry.logicalSize});
    }
    return entries;
}

// Keeps the order of both lists, so the results stay in the order the finders ran.
void append(TrashFindsScanner::Output& output, TrashFindsScanner::Output part)
{
    output.finds.append(std::move(part.finds));
    output.findings.append(std::move(part.findings));
}

// Cleaning first folds doubled slashes, "." and "..", so two spellings of one path give the same
// components.
QStringList components(const QString& path)
{
    return QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

TrashFindsScanner::Output TrashFindsScanner::scan() const
{
    Output output;
    // Each finder fills an output of its own before it is joined here, which lets addGroupFinding
    // total a finder's finds without counting those of another.
    append(output, projectBuildFinds());
    append(output, installerFinds());
    append(output, editorExtensionFinds());
    append(output, deviceSupportFinds());
    append(output, androidNDKFinds());
    append(output, toolLeftoverFinds());
    return output;
}

const VevirOduzDirectoryReading& TrashFindsScanner::reader() const
{
    if (directoryReader)
        return *directoryReader;
    // Created on first use and then shared by all scanners for the rest of the run; C++ makes this
    // initialization safe across threads.
    static const std::shared_ptr<const VevirOduzDirectoryReading> standard = makeStandardDirectoryReader();
    return *standard;
}

// A measure function that has been set replaces the standard measurement entirely and is not given
// the stop token.
std::optional<FastAllocatedSize::Result> TrashFindsScanner::measured(const QByteArray& path) const
{
    return measure ? measure(path) : FastAllocatedSize::measure(path, stop);
}

QByteArray TrashFindsScanner::homeBytes() const
{
    return pathBytes(QDir::cleanPath(home));
}

QByteArray TrashFindsScanner::homePlace(const char* relative) const
{
    return childPath(homeBytes(), relative);
}

std::optional<std::vector<TrashFindsScanner::DirectoryEntry>>
TrashFindsScanner::listDirectory(const QByteArray& folder) const
{
    try {
        return directoryEntries(reader().entries(folder));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::vector<TrashFindsScanner::DirectoryEntry>>
TrashFindsScanner::listWalkedFolder(const QByteArray& folder) const
{
    // The bulk listing is tried only with the standard reader, so a reader that was supplied sees
    // every folder of the walk.
    if (!directoryReader) {
        OwnedBulkListing owned;
        std::int32_t error = 0;
        if (listDirectoryKinds(folder.constData(), &owned.listing, &error) == 0)
            return directoryEntries(entriesFromBulkListing(owned.listing));
        // Only errors the fallback reader counts as worth a retry go on to listDirectory; for the
        // others the folder is given up at once.
        if (!FallbackDirectoryReader::isRetriedWithFallback(error))
            return std::nullopt;
    }
    return listDirectory(folder);
}

std::optional<TrashFindsScanner::Identity> TrashFindsScanner::identity(const QByteArray& path)
{
    ItemAttributes attributes;
    // The order matters: the path is passed as a C string, which would end at an embedded null and
    // name another item, and the kind may be looked at only after the read has succeeded.
    if (path.isEmpty() || path.contains('\0') || readItemAttributes(path.constData(), &attributes) != 0
        || attributes.kind == ItemKind::symbolicLink)
        return std::nullopt;
    return Identity{QString::fromStdString(attributes.identity.deviceText()),
                    QString::fromStdString(attributes.identity.inodeText()),
                    FileTimestamp{attributes.modificationSeconds, attributes.modificationNanoseconds}.toDateTime(),
                    attributes.kind == ItemKind::directory};
}

std::optional<QString> TrashFindsScanner::relativePath(const QString& path) const
{
    return relativePath(path, home);
}

// Compares whole components, so "/Users/ann2/x" is not inside "/Users/ann". Both paths must be
// absolute, or the answer is none.
std::optional<QString> TrashFindsScanner::relativePath(const QString& path, const QString& folder)
{
    if (!path.startsWith(QLatin1Char('/')) || !folder.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QStringList inside = components(folder);
    const QStringList whole = components(path);
    if (!pathComponentsHavePrefix(inside, whole))
        return std::nullopt;
    // "/Users/ann/dev/app" relative to "/Users/ann" gives "dev/app". The folder itself gives an
    // empty string, which is a result and not the same as none.
    return whole.mid(inside.size()).join(QLatin1Char('/'));
}

// Measures first and reads the identity only for folders that reach the floor; a size equal to the
// floor is enough. None covers a failed measurement, a small folder and an item that itemFind
// turns down.
std::optional<TrashFind> TrashFindsScanner::folderFind(const QByteArray& path, TrashFindGroup group,
                                                       const QString& ruleIdentifier, qint64 floor) const
{
    const std::optional<FastAllocatedSize::Result> size = measured(path);
    if (!size || size->bytes < floor)
        return std::nullopt;
    std::optional<TrashFind> find = itemFind(path, group, size->bytes, true);
    if (find)
        find->ruleIdentifier = ruleIdentifier;
    return find;
}

// Records the identity and date at scan time, which the removal later passes on as its
// expectations. The rule identifier is left for the caller to set.
std::optional<TrashFind> TrashFindsScanner::itemFind(const QByteArray& path, TrashFindGroup group, qint64 bytes,
                                                     bool isFolder) const
{
    // Only a folder is offered as one; the removal treats the find as a folder.
    const std::optional<Identity> read = identity(path);
    if (!read || (isFolder && !read->isDirectory))
        return std::nullopt;
    const QString url = pathText(path);
    const std::optional<QString> id = relativePath(url);
    // An item outside home has no relative path, and so no id to be known by.
    if (!id)
        return std::nullopt;

    TrashFind find;
    find.id = *id;
    find.url = QDir::cleanPath(url);
    find.group = group;
    find.bytes = bytes;
    find.logicalSize = 0;
    find.modified = read->modified;
    find.isFolder = isFolder;
    find.volumeIdentifier = read->volumeIdentifier;
    find.fileIdentifier = read->fileIdentifier;
    return find;
}

// Sums and counts whatever output.finds holds at the moment of the call, so it belongs after the
// finder has added its last find.
void TrashFindsScanner::addGroupFinding(Output& output, const GroupTexts& texts, QString explanation)
{
    ScanFinding finding;
    finding.name = QString::fromUtf16(texts.name);
    finding.category = QString::fromUtf16(texts.category);
    finding.explanation = std::move(explanation);
    finding.possibleEffect = QString::fromUtf16(texts.possibleEffect);
    // Saturating, so a very large total stops at the limit of the type instead of wrapping round.
    for (const TrashFind& find : std::as_const(output.finds))
        finding.bytes = saturatingAdd(finding.bytes, find.bytes);
    finding.itemCount = output.finds.size();
    finding.risk = texts.risk;
    finding.isRecoverable = true;
    finding.ruleIdentifier = QString::fromUtf16(texts.ruleIdentifier);
    output.findings.append(std::move(finding));
}

// An unknown date never counts as old, so an item without one is not taken for stale.
bool TrashFindsScanner::isOlderThan(const std::optional<FileTimestamp>& modified, qint64 seconds) const
{
    if (!modified)
        return false;
    const qint64 milliseconds = now.toMSecsSinceEpoch() - modified->toDateTime().toMSecsSinceEpoch();
    // Strictly greater: with a limit of 60 seconds an item is old from 60,001 milliseconds on, not
    // at 60,000. A date later than now gives a negative age.
    return milliseconds > seconds * 1000;
}

} // namespace corvane
