/*
 * Answers directory listings from a script: the hook runs first, then a scripted failure throws, a
 * scripted listing is returned, or the standard reader lists the real folder. The free functions
 * below build entries for such listings. Paths are matched byte for byte, so a script covers that
 * one folder and not the folders below it.
 */
#pragma once

#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryEntry.h"
#include "disk/VevirOduzDirectoryReaderError.h"

#include <QByteArray>
#include <QHash>

#include <functional>
#include <memory>
#include <vector>

namespace corvane::test {

// The standard reader, with a hook run before a folder is listed, listings replaced by path and
// folders that fail with an error number.
class ScriptedDirectoryReader final : public VevirOduzDirectoryReading {
public:
    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override
    {
        if (beforeListing)
            beforeListing(directoryPath);
        // Failures are looked up before listings, so a path entered in both throws.
        if (const auto failure = failures.find(directoryPath); failure != failures.end())
            throw VevirOduzDirectoryReaderError(directoryPath, *failure);
        if (const auto found = listings.find(directoryPath); found != listings.end())
            return *found;
        return standard->entries(directoryPath);
    }

    // May stay empty. It also runs for a folder that then fails, and can change the disk just
    // before the standard reader looks.
    std::function<void(const QByteArray&)> beforeListing;
    QHash<QByteArray, std::vector<VevirOduzDirectoryEntry>> listings;
    QHash<QByteArray, qint32> failures;

private:
    std::shared_ptr<const VevirOduzDirectoryReading> standard = makeStandardDirectoryReader();
};

// One size serves as both logical and allocated size. Two entries given the same device and inode
// carry the same identity, as hard links to one file do.
inline VevirOduzDirectoryEntry listedFile(const char* name, quint64 device, quint64 inode, qint64 size = 10)
{
    VevirOduzDirectoryEntry entry;
    entry.name = EntryName(name);
    entry.type = VevirOduzEntryType::file;
    entry.deviceIdentifier = device;
    entry.fileIdentifier = inode;
    entry.hasNativeIdentity = true;
    entry.logicalSize = size;
    entry.allocatedSize = size;
    entry.modificationDate = FileTimestamp{1'700'000'000, 0};
    return entry;
}

// Size, date and identity keep the entry's defaults.
inline VevirOduzDirectoryEntry listedFolder(const char* name)
{
    VevirOduzDirectoryEntry entry;
    entry.name = EntryName(name);
    entry.type = VevirOduzEntryType::directory;
    return entry;
}

} // namespace corvane::test
