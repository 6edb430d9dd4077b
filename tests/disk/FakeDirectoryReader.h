/*
 * Stands in for the real directory reader so that tests can lay out trees, failures and hooks
 * without a disk. A test fills it with add and fail, using entries built by the fake helpers, and
 * the code under test then calls entries, which records the path, runs the hook and looks the path
 * up.
 */
#pragma once

#include "disk/VevirOduzDirectoryReaderError.h"
#include "disk/VevirOduzDirectoryReading.h"

#include <QByteArray>

#include <cerrno>
#include <functional>
#include <map>
#include <mutex>
#include <variant>

namespace corvane::test {

// A directory tree held in memory: each path lists given entries or fails with an
// errno; unknown paths fail with ENOENT. Records which folders were listed. Once filled,
// it may be read from several threads.
class FakeDirectoryReader final : public VevirOduzDirectoryReading {
public:
    void add(const QByteArray& path, std::vector<VevirOduzDirectoryEntry> entries)
    {
        folders_[path] = std::move(entries);
    }
    // A path holds either entries or an errno, so a later add or fail for the same path replaces
    // the earlier one.
    void fail(const QByteArray& path, qint32 code) { folders_[path] = code; }

    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& path) const override
    {
        {
            // The lock covers only the record, so onList below runs unlocked and may take its time
            // or read listed itself.
            std::lock_guard lock(listedMutex_);
            listed.push_back(path);
        }
        if (onList)
            onList(path);
        const auto found = folders_.find(path);
        if (found == folders_.end())
            throw VevirOduzDirectoryReaderError(path, ENOENT);
        if (const auto* code = std::get_if<qint32>(&found->second))
            throw VevirOduzDirectoryReaderError(path, *code);
        return std::get<std::vector<VevirOduzDirectoryEntry>>(found->second);
    }

    // Reading this directly takes no lock, so tests do it once the listing is over.
    mutable std::vector<QByteArray> listed;
    std::function<void(const QByteArray&)> onList;

private:
    mutable std::mutex listedMutex_;
    std::map<QByteArray, std::variant<std::vector<VevirOduzDirectoryEntry>, qint32>> folders_;
};

inline VevirOduzDirectoryEntry fakeEntry(const char* name, VevirOduzEntryType type)
{
    VevirOduzDirectoryEntry entry;
    entry.name = name;
    entry.type = type;
    entry.hasNativeIdentity = true;
    return entry;
}

inline VevirOduzDirectoryEntry fakeFolder(const char* name)
{
    return fakeEntry(name, VevirOduzEntryType::directory);
}
inline VevirOduzDirectoryEntry fakeLink(const char* name)
{
    return fakeEntry(name, VevirOduzEntryType::symbolicLink);
}

inline VevirOduzDirectoryEntry fakeFile(const char* name, qint64 size = 0)
{
    VevirOduzDirectoryEntry entry = fakeEntry(name, VevirOduzEntryType::file);
    entry.logicalSize = size;
    // Both sizes are equal, with no rounding to disk blocks, so a test can expect the same total
    // for each.
    entry.allocatedSize = size;
    return entry;
}

} // namespace corvane::test
