// Listing, measuring and dating what an AI clutter scan reads.

#include "tools/aiclutter/AIClutterScanner.h"

#include "disk/DiskPath.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/PathLookup.h"

#include <limits>
#include <string>

namespace corvane {

namespace {

// Adds without overflowing, for a total that is not negative. The room left is compared before
// adding: with 5 left below the maximum, an amount of 10 gives the maximum.
qint64 addClamped(qint64 total, qint64 amount)
{
    return amount > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max() : total + amount;
}

// A time at or before 1970 is how file systems say they do not know.
FileTimestamp dateOrDistantFuture(const std::optional<FileTimestamp>& date)
{
    // An unknown date becomes the far future, so that an age check takes the entry for new, not
    // for old.
    return date && date->seconds > 0 ? *date : AIClutterScanner::distantFuture;
}

// Visits every entry below a folder, depth first, until the visitor answers false. Folders
// that cannot be listed are passed over; links and other volumes are never entered.
template <typename Visit>
void walkBelow(const VevirOduzDirectoryReading& reader, const QByteArray& root, Visit&& visit)
{
    // Folders still to be read. Taking from the back makes the walk depth first without recursion,
    // so deep trees do not use up the call stack.
    std::vector<QByteArray> pending{root};
    while (!pending.empty()) {
        // Moved out before the pop destroys the element; being a local, it also stays valid while
        // children are pushed below.
        const QByteArray folder = std::move(pending.back());
        pending.pop_back();
        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            entries = reader.entries(folder);
        } catch (...) {
            // Only this folder is lost; the walk goes on with the others pending.
            continue;
        }
        for (const VevirOduzDirectoryEntry& entry : entries) {
            // The visitor sees each entry before it is entered, also those with an error code, so
            // it has to check errorCode itself.
            if (!visit(entry))
                return;
            // A link has a type of its own and fails the directory test. A mount point is visited
            // as an entry, but what is below it is not.
            if (entry.errorCode == 0 && entry.type == VevirOduzEntryType::directory && !entry.isMountPoint) {
                QByteArray child = folder;
                appendPathComponent(child, entry.name.bytes());
                pending.push_back(std::move(child));
            }
        }
    }
}

} // namespace

const VevirOduzDirectoryReading& AIClutterScanner::reader() const
{
    // A reader set on the scanner takes the place of the standard one.
    if (directoryReader)
        return *directoryReader;
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::shared_ptr<const VevirOduzDirectoryReading> standard = makeStandardDirectoryReader();
    return *standard;
}

std::vector<AIClutterScanner::Child> AIClutterScanner::children(const QString& folder, bool includingFiles) const
{
    // The readers never follow a link at the folder; the children keep the path as given.
    std::string resolved;
    // Resolving first lets a folder that is itself a link be listed. If /a/link leads to /b, the
    // entries of /b are read but come back as /a/link/name.
    if (!resolveRealPath(pathBytes(folder).constData(), &resolved))
        return {};
    std::vector<VevirOduzDirectoryEntry> entries;
    try {
        entries = reader().entries(QByteArray::fromStdString(resolved));
    } catch (...) {
        // A folder that cannot be read looks the same to the caller as an empty one.
        return {};
    }

    std::vector<Child> listed;
    listed.reserve(entries.size());
    // Avoids a doubled slash when the folder already ends in one, as "/" does.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const VevirOduzDirectoryEntry& entry : entries) {
        // Links are left out even when files are wanted, as are entries that could not be read.
        if (entry.errorCode != 0 || entry.type == VevirOduzEntryType::symbolicLink)
            continue;
        const bool isDirectory = entry.type == VevirOduzEntryType::directory;
        if (!includingFiles && !isDirectory)
            continue;
        const QString name = entry.name.toPathText();
        listed.push_back({prefix + name, name, isDirectory, dateOrDistantFuture(entry.modificationDate)});
    }
    return listed;
}

// Gives the allocated bytes at a path and, when asked, its identity from the same attribute read.
// onBytes hears of sizes as they are met, so a caller can follow a long walk before the total is
// returned.
qint64 AIClutterScanner::measureLocation(const QString& path, FileIdentity* identity, const BytesHandler& onBytes) const
{
    const QByteArray encoded = pathBytes(path);
    ItemAttributes attributes;
    // A path that cannot be read counts as 0 bytes, leaves identity untouched and never calls
    // onBytes.
    if (readItemAttributes(encoded.constData(), &attributes) != 0)
        return 0;
    // Set before the kind is looked at, so a link gets its identity too although it measures 0.
    if (identity != nullptr)
        *identity = attributes.identity;

    switch (attributes.kind) {
    case ItemKind::symbolicLink:
    case ItemKind::other:
        return 0;
    case ItemKind::regularFile: {
        // A negative size is taken as 0.
        const qint64 size = std::max<qint64>(attributes.allocatedSize, 0);
        if (onBytes)
            onBytes(size);
        return size;
    }
    case ItemKind::directory:
        break;
    }

    qint64 total = 0;
    walkBelow(reader(), encoded, [&](const VevirOduzDirectoryEntry& entry) {
        if (entry.errorCode != 0)
            return true;
        // Only files add bytes. Folders, links and other entries still reach onBytes, with 0.
        const qint64 size = entry.type == VevirOduzEntryType::file ? entry.allocatedSize : 0;
        total = addClamped(total, size);
        if (onBytes)
            onBytes(size);
        return true;
    });
    return total;
}

qint64 AIClutterScanner::allocatedSize(const QString& path, const BytesHandler& onBytes) const
{
    return measureLocation(path, nullptr, onBytes);
}

FileTimestamp AIClutterScanner::modificationDate(const QString& path)
{
    ItemAttributes attributes;
    // A path whose attributes cannot be read counts as new, like one without a usable date.
    if (readItemAttributes(pathBytes(path).constData(), &attributes) != 0)
        return distantFuture;
    return dateOrDistantFuture(FileTimestamp{attributes.modificationSeconds, attributes.modificationNanoseconds});
}

bool AIClutterScanner::hasRecentContent(const QString& folder, const QDateTime& since) const
{
    const FileTimestamp threshold = FileTimestamp::fromDateTime(since);
    // The folder's own date is the cheap test and can save the walk. A date equal to the threshold
    // counts as recent.
    if (modificationDate(folder) >= threshold)
        return true;
    bool recent = false;
    walkBelow(reader(), pathBytes(folder), [&](const VevirOduzDirectoryEntry& entry) {
        // An entry whose date cannot be read counts as just changed.
        const FileTimestamp date = entry.errorCode != 0 ? distantFuture : dateOrDistantFuture(entry.modificationDate);
        recent = date >= threshold;
        // Stops the walk at the first recent entry, so recent keeps the value of the last entry
        // visited.
        return !recent;
    });
    return recent;
}

// Counts back from the scanner's own now rather than the clock, so repeated calls agree while now
// is unchanged.
FileTimestamp AIClutterScanner::cutoff() const
{
    return FileTimestamp::fromDateTime(now.addSecs(-secondsPerDay));
}

} // namespace corvane
