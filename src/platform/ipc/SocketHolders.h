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

// Looks through the descriptor tables of `process` and of every other process of `user` (one of
// its real, effective, saved or file-system user ids is that user), task tables of their own
// included, for the socket of that inode, telling `process` apart from the others. Processes of
// other users are passed over without reading their tables, so what they hold costs nothing here:
// a holder among them could not write a request the helper takes (each piece must name the process
// as its sender, which only a process with administrator rights could forge). Gives up, incomplete,
// once the deadline has passed.
SocketHolders findSocketHolders(std::uint64_t socketInode, std::int64_t process, std::uint32_t user,
                                std::chrono::steady_clock::time_point deadline);

} // namespace corvane
