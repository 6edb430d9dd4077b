#pragma once

// Reading files other programs own without side effects: a final link is never followed,
// a FIFO or device is never opened, and the access time stays as it was where this user
// may ask for that (scans must not change the "last used" signal they read).

#include <cstddef>
#include <string>

namespace corvane {

// 0 with *descriptor open for reading (the caller closes it), or the errno: ENOTSUP when
// the entry is no regular file or was swapped for another between the two looks.
int openRegularFileForReading(const char* path, int* descriptor);

// 0 with up to `count` bytes read from the descriptor's position on (fewer at the end of the
// file), or the errno of the read.
int readOpenedFileStart(int descriptor, std::size_t count, std::string* bytes);

// 0 with up to `count` bytes from the start of the regular file at path (fewer when the
// file is shorter), or the errno of openRegularFileForReading or of the read.
int readRegularFileStart(const char* path, std::size_t count, std::string* bytes);

} // namespace corvane
