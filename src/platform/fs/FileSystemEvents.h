#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The kernel's change notices for watched folders. Reports per folder what kind of
// change happened and to which entry name; never which bytes changed. One thread waits
// for events; any thread may add or remove watches or wake the waiting thread.
class FileSystemEvents {
public:
    enum Change : std::uint32_t {
        entryAppeared = 1u << 0, // created in, or moved into, the folder
        entryDisappeared = 1u << 1, // deleted from, or moved out of, the folder
        entryChanged = 1u << 2, // written or given other attributes (the folder itself included)
        folderRemoved = 1u << 3, // the watched folder itself was deleted
        folderMoved = 1u << 4, // the watched folder itself was renamed or moved
        watchEnded = 1u << 5, // the watch is gone (folder deleted, or removed by us)
        eventsLost = 1u << 6, // the kernel's queue overflowed: anything may have changed
    };

    enum class WatchKind {
        // Every change of the folder's entries, their contents and the folder itself.
        contents,
        // Only entries appearing or disappearing, and the folder itself moving or going:
        // for the folders above a watched tree.
        placement,
    };

    struct Event {
        int watch = -1; // -1 for eventsLost
        std::uint32_t changes = 0; // Change bits
        std::string name; // the entry concerned; empty when the folder itself is meant
    };

    FileSystemEvents();
    ~FileSystemEvents();
    FileSystemEvents(const FileSystemEvents&) = delete;
    FileSystemEvents& operator=(const FileSystemEvents&) = delete;

    // 0 when usable, else the errno that kept the kernel from giving us an instance.
    int openError() const { return openError_; }

    // The watch number, or a negative errno: -ENOSPC when the user's watch limit is
    // reached. Links are never followed and only folders can be watched. Watching a folder
    // already watched returns its number and replaces its kind.
    int addWatch(const char* folder, WatchKind kind);
    void removeWatch(int watch);

    // Blocks until events arrive or wake() is called. Returns what could be read at once;
    // empty when woken or when the instance is not usable.
    std::vector<Event> waitForEvents();
    void wake();

    // Turns one buffer of raw kernel records into events (exposed for tests).
    static std::vector<Event> parseRecords(const char* buffer, std::size_t size);

private:
    int descriptor_ = -1;
    int wakeDescriptor_ = -1;
    int openError_ = 0;
};

} // namespace corvane
