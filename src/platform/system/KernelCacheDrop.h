#pragma once

#include <QString>

namespace corvane {

// Writes every dirty page back, then asks the kernel to drop its clean page cache, dentries
// and inodes by writing "3" to its control file (production: "/proc/sys/vm/drop_caches").
// The file is opened without following a link, and only an existing regular file is written.
// Returns 0, or the errno of the open or the write.
int dropKernelCaches(const QString& controlFile);

} // namespace corvane
