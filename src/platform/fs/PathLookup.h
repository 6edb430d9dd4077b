#pragma once

// What the file system says about one path, and where its links lead.

#include <cstdint>
#include <string>

namespace corvane {

// From lstat: a final symbolic link is described, never followed.
struct PathStatus {
    bool isDirectory = false;
    bool isRegularFile = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // Status change time in nanoseconds since 1970. Unlike the modification time it
    // cannot be set back by a program, so it tells reliably whether something changed.
    std::int64_t changeNanoseconds = 0;
};

// 0 with the status filled, or the errno that kept the path from being read.
int lookUpPath(const char* path, PathStatus* status);
// The same of what a final symbolic link names: the link is followed.
int lookUpPathFollowingLinks(const char* path, PathStatus* status);

// Whether anything is there, links followed: a link whose target is gone counts as nothing there.
bool somethingExistsAt(const char* path);

// True for a directory that is no symbolic link; false when the path cannot be read.
bool isDirectoryNotSymbolicLink(const char* path);

// True for a directory, no symbolic link, that holds no entry; false when it cannot be read.
bool isEmptyDirectory(const char* path);

// Where the symbolic link at path points, as it is written; false when path is no link or cannot
// be read.
bool readSymbolicLink(const char* path, std::string* target);

// The absolute path with every symbolic link resolved; false when some component is
// missing or cannot be searched.
bool resolveRealPath(const char* path, std::string* resolved);

// The path the open file or folder has now, wherever it was moved since it was opened, as the
// kernel names it (no link in it at that moment); false when it has none, being deleted.
bool currentPathOfOpenFile(int descriptor, std::string* path);

} // namespace corvane
