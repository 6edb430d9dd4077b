#pragma once

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/FileIdentity.h"

#include <cstdint>
#include <optional>

namespace corvane {

// The process at the other end of a local stream socket, as the kernel recorded it when it
// connected, held by a process descriptor opened as soon as the connection was taken.
//
// Between the peer's connect and the opening of that descriptor the process may end and its
// number be given to another; only a kernel that hands out the peer's descriptor itself closes
// that gap. The window is the moment between accept and this call.
struct SocketPeer {
    std::int64_t processIdentifier = 0;
    std::uint32_t userIdentifier = 0;
    UniqueDescriptor processDescriptor;
};

// 0 with the peer filled, or the errno (ESRCH: the peer process is gone or outside this namespace).
int readSocketPeer(int socket, SocketPeer* peer);

// Which file the peer process runs, read while the process descriptor proves the number still
// names that process, from the kernel's own record of the file: its file system is never asked, so
// one that stalls cannot hold the reader. None when it cannot be read or the process has ended.
std::optional<FileIdentity> peerExecutableIdentity(const SocketPeer& peer);

// When the peer process started, in clock ticks since boot (the kernel's "starttime"), read
// while the process descriptor proves the number still names that process. With the process
// number it names the process for good, as the system's authorization service wants it; none
// when it cannot be read or the process has ended.
std::optional<std::uint64_t> peerProcessStartTime(const SocketPeer& peer);

} // namespace corvane
