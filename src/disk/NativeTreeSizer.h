#pragma once

#include "disk/NativeTreeSummary.h"

#include <memory>
#include <stop_token>

class QByteArray;

namespace corvane {

class VevirOduzDirectoryReading;

// Measures a whole folder tree through a directory reader: bytes, files, folders,
// links met, newest change, and whether anything could not be read. Never follows a
// link and never enters another volume mounted inside the tree.
class NativeTreeSizer {
public:
    explicit NativeTreeSizer(std::shared_ptr<const VevirOduzDirectoryReading> directoryReader);

    // Blocks the calling thread. Throws CancellationError once stop is requested
    // (checked per folder and every 256 entries); nothing else is thrown.
    NativeTreeSummary measure(const QByteArray& root, std::stop_token stop = {}) const;

private:
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
};

} // namespace corvane
