#pragma once

// Opening what the application only reads (other programs' files and folders) so that reading
// leaves their access time as it was: the access time is how the application tells when an
// application was last used, and its own listings and reads must not count as a use.

namespace corvane {

// open(2) with O_NOATIME added. The kernel allows that flag only to the file's owner or a
// privileged process; refused with EPERM, the same open is made without it. Same result as
// open(2): a descriptor, or -1 with errno set.
int openWithoutAccessTime(const char* path, int flags);

// The same for openat(2): name relative to the open folder.
int openAtWithoutAccessTime(int folder, const char* name, int flags);

} // namespace corvane
