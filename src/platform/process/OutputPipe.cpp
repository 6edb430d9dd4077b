/*
 * Builds a close-on-exec pipe whose two ends are moved out of the range 0 to 2 before they are
 * owned, then makes the read end alone non-blocking. From the moment both ends sit in the
 * OutputPipe, a throw closes them through its members.
 */
#include "platform/process/OutputPipe.h"

#include "platform/process/ProcessPosixError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace corvane::process_internal {

namespace {

// A pipe end below 3 could collide with the child's standard descriptors.
int movedAboveStandardDescriptors(int descriptor)
{
    if (descriptor > STDERR_FILENO)
        return descriptor;
    // Takes the lowest free number from 3 up, so an end that came as 1 may become 5.
    const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    // close may overwrite errno, which the caller reads for its exception when the duplication
    // failed.
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return moved;
}

} // namespace

OutputPipe makeOutputPipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) < 0)
        throw ProcessPosixError(errno, QStringLiteral("Creating the command's output pipe"));
    OutputPipe pipe{UniqueDescriptor(movedAboveStandardDescriptors(ends[0])),
                    UniqueDescriptor(movedAboveStandardDescriptors(ends[1]))};
    if (!pipe.readEnd.isOpen() || !pipe.writeEnd.isOpen())
        throw ProcessPosixError(errno, QStringLiteral("Creating the command's output pipe"));
    const int flags = ::fcntl(pipe.readEnd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(pipe.readEnd.get(), F_SETFL, flags | O_NONBLOCK) < 0)
        throw ProcessPosixError(EIO, QStringLiteral("Preparing the command's output pipe"));
    return pipe;
}

} // namespace corvane::process_internal
