#pragma once

#include <QtGlobal>

#include <optional>
#include <stop_token>

class QByteArray;

namespace corvane {

// The disk space of everything under a path, measured in one physical walk: links are not
// followed, other volumes are not entered, a file with several hard links counts once and
// folders' own blocks are left out. Keeps its state on the stack of one call, so any number
// may run at once.
namespace FastAllocatedSize {

struct Result {
    qint64 bytes = 0; // allocated blocks of regular files at 512 bytes a block
    bool containsSymbolicLink = false; // a symbolic link was met, the path itself included

    bool operator==(const Result&) const = default;
};

// Nothing for an empty path or one holding a NUL, or when stop was requested during the walk (looked at every
// 4,096 entries): never a smaller number. A path that does not exist measures 0 bytes.
std::optional<Result> measure(const QByteArray& path, const std::stop_token& stop = {});

} // namespace FastAllocatedSize

} // namespace corvane
