/*
 * Checks one connection's peer against the application file, by file identity and process start
 * time rather than by path or name. examine runs the checks in a fixed order and returns at the
 * first that fails; clientRequirement and satisfies are the first and third of them. No result is
 * kept between calls, so a change to the file or the process counts at the next request.
 */
#include "helper/MaintenanceClientValidator.h"

#include "platform/ipc/SocketHolders.h"
#include "platform/ipc/SocketPeer.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace corvane {

MaintenanceClientValidator::MaintenanceClientValidator(QString clientExecutable)
    : clientExecutable_(std::move(clientExecutable))
{
}

std::optional<FileIdentity> MaintenanceClientValidator::clientRequirement() const
{
    struct stat status {};
    // lstat looks at a link itself, so a link at this path fails the regular-file test below.
    if (::lstat(QFile::encodeName(clientExecutable_).constData(), &status) < 0)
        return std::nullopt;
    // Anyone who may rewrite the file could make any program pass for the application.
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool MaintenanceClientValidator::satisfies(const SocketPeer& peer, const FileIdentity& requirement)
{
    const std::optional<FileIdentity> executable = peerExecutableIdentity(peer);
    return executable && *executable == requirement;
}

MaintenanceClientVerdict MaintenanceClientValidator::examine(const MaintenanceClientConnection& connection,
                                                             std::chrono::steady_clock::time_point deadline) const
{
    using Verdict = MaintenanceClientVerdict;
    const std::optional<FileIdentity> requirement = clientRequirement();
    if (!requirement)
        return Verdict::noRequirement;
    const SocketPeer& peer = *connection.peer;
    // The peer pointer must be set. A missing start time is refused first, because two empty
    // optionals would compare equal and pass as the same process.
    if (!connection.startTime || peerProcessStartTime(peer) != connection.startTime)
        return Verdict::processChanged;
    if (!satisfies(peer, *requirement))
        return Verdict::notTheApplication;
    const std::optional<std::uint64_t> clientEnd = connectedPeerSocketInode(connection.socket);
    if (!clientEnd)
        return Verdict::clientEndUnknown;
    const SocketHolders holders = findSocketHolders(*clientEnd, peer.processIdentifier, peer.userIdentifier, deadline);
    // An unfinished search cannot show that nobody else holds the socket, so its findings are not
    // looked at.
    if (!holders.complete)
        return Verdict::undecided;
    if (holders.othersHold || !holders.processHolds)
        return Verdict::socketHeldElsewhere;
    if (holders.processHoldsAcrossExec)
        return Verdict::socketFromBeforeExec;
    // Still the same process after all the reading: what was read was its own.
    return peerProcessStartTime(peer) == connection.startTime ? Verdict::serve : Verdict::processChanged;
}

} // namespace corvane
