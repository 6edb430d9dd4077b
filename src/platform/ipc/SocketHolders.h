#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace corvane {

// The inode of the socket at the other end of a connected local socket, as the kernel's socket
// diagnostics report it; none when it cannot be asked or the socket has no peer.
std::optional<std::uint64_t> connectedPeerSocketInode(int socket);

// Which processes hold a socket in their descriptor tables.
struct SocketHolders {
    // Every table was read in time; when false the rest says nothing.
    bool complete = false;
    bool processHolds = false;
    // A descriptor of it in the process lacks close-on-exec: it may have come through a program
    // start, from whatever the process ran before.
    bool processHoldsAcrossExec = false;
    bool othersHold = false;
};

// Looks through the descriptor tables of every process this one may read (all of them as root),
// task tables of their own included, for the socket of that inode, telling `process` apart from the
// others. Gives up, incomplete, once the deadline has passed.
SocketHolders findSocketHolders(std::uint64_t socketInode, std::int64_t process,
                                std::chrono::steady_clock::time_point deadline);

} // namespace corvane
