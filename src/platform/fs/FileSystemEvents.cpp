/*
 * Turns inotify records about watched folders into a small set of change bits. waitForEvents
 * blocks in poll on two descriptors, the inotify queue and an eventfd that wake writes to, so
 * another thread can end the wait. Each event carries the watch number that addWatch returned for
 * its folder, except a queue overflow, which belongs to no watch.
 */
#include "platform/fs/FileSystemEvents.h"

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::uint32_t entryMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t selfMask = IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t contentMask = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
// Entries already unlinked but still open produce nothing; links are not followed.
constexpr std::uint32_t commonFlags = IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// A rename inside one watched folder arrives as two records, IN_MOVED_FROM and IN_MOVED_TO, and so
// shows as a disappearance and an appearance.
std::uint32_t changesOf(std::uint32_t mask)
{
    std::uint32_t changes = 0;
    if ((mask & (IN_CREATE | IN_MOVED_TO)) != 0)
        changes |= FileSystemEvents::entryAppeared;
    if ((mask & (IN_DELETE | IN_MOVED_FROM)) != 0)
        changes |= FileSystemEvents::entryDisappeared;
    if ((mask & contentMask) != 0)
        changes |= FileSystemEvents::entryChanged;
    if ((mask & IN_DELETE_SELF) != 0)
        changes |= FileSystemEvents::folderRemoved;
    if ((mask & IN_MOVE_SELF) != 0)
        changes |= FileSystemEvents::folderMoved;
    if ((mask & IN_IGNORED) != 0)
        changes |= FileSystemEvents::watchEnded;
    if ((mask & IN_Q_OVERFLOW) != 0)
        changes |= FileSystemEvents::eventsLost;
    return changes;
}

} // namespace

FileSystemEvents::FileSystemEvents()
{
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0) {
        openError_ = errno;
        return;
    }
    wakeDescriptor_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeDescriptor_ < 0) {
        openError_ = errno;
        ::close(descriptor_);
        // With -1 here addWatch and waitForEvents return at once, so nobody blocks on a queue that
        // could not be woken.
        descriptor_ = -1;
    }
}

FileSystemEvents::~FileSystemEvents()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (wakeDescriptor_ >= 0)
        ::close(wakeDescriptor_);
}

int FileSystemEvents::addWatch(const char* folder, WatchKind kind)
{
    if (descriptor_ < 0)
        return -(openError_ != 0 ? openError_ : EBADF);
    std::uint32_t mask = entryMask | selfMask | commonFlags;
    if (kind == WatchKind::contents)
        mask |= contentMask;
    // Adding a folder that is already watched returns its existing number and replaces the mask,
    // so the latest kind applies.
    const int watch = ::inotify_add_watch(descriptor_, folder, mask);
    return watch >= 0 ? watch : -errno;
}

void FileSystemEvents::removeWatch(int watch)
{
    // The kernel answers a removal with an IN_IGNORED record, so a watchEnded event still follows
    // for this number.
    if (descriptor_ >= 0 && watch >= 0)
        ::inotify_rm_watch(descriptor_, watch);
}

std::vector<FileSystemEvents::Event> FileSystemEvents::waitForEvents()
{
    if (descriptor_ < 0)
        return {};
    pollfd descriptors[2] = {{descriptor_, POLLIN, 0}, {wakeDescriptor_, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(descriptors, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return {};
        break;
    }
    // A wake goes before pending events, which stay queued in the kernel for the next call.
    // Reading resets the eventfd counter to 0, so several wakes before one wait end only that
    // wait.
    if ((descriptors[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = ::read(wakeDescriptor_, &count, sizeof count);
        return {};
    }
    std::vector<Event> events;
    // Aligned for the kernel's records; large enough for many at once.
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        // The descriptor is non-blocking, so an emptied queue fails with EAGAIN and ends the loop.
        // A blocking one would hang here with events already collected.
        const ssize_t got = ::read(descriptor_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        std::vector<Event> parsed = parseRecords(buffer, static_cast<std::size_t>(got));
        events.insert(events.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    }
    return events;
}

void FileSystemEvents::wake()
{
    if (wakeDescriptor_ < 0)
        return;
    const std::uint64_t one = 1;
    // If the counter is too full to take the write, it is already non-zero and ends the wait
    // anyway.
    [[maybe_unused]] const ssize_t written = ::write(wakeDescriptor_, &one, sizeof one);
}

std::vector<FileSystemEvents::Event> FileSystemEvents::parseRecords(const char* buffer, std::size_t size)
{
    std::vector<Event> events;
    std::size_t offset = 0;
    while (offset + sizeof(inotify_event) <= size) {
        inotify_event record;
        std::memcpy(&record, buffer + offset, sizeof record);
        // A record is 16 header bytes plus its padded name: "a.txt" with a len of 16 ends 32 bytes
        // after offset.
        const std::size_t end = offset + sizeof(inotify_event) + record.len;
        if (end > size)
            break;
        Event event;
        event.watch = record.wd;
        event.changes = changesOf(record.mask);
        if (record.len > 0) {
            // The kernel pads the name with NULs up to an aligned length.
            const char* name = buffer + offset + sizeof(inotify_event);
            event.name.assign(name, ::strnlen(name, record.len));
        }
        if (event.changes != 0)
            events.push_back(std::move(event));
        offset = end;
    }
    return events;
}

} // namespace corvane
