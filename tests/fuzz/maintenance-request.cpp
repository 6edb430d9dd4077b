// Requests as the maintenance helper gathers them from a client's connection: the input's bytes
// arrive in pieces as long as its first byte says, each read as it comes, and every whole frame is
// decoded as a request.
#include "helper/MaintenanceRequestReader.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t piece = 1 + size_t(data[0]) * 64;
    ++data;
    --size;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return 0;
    const corvane::UniqueDescriptor server(ends[0]);
    corvane::UniqueDescriptor client(ends[1]);
    const int on = 1;
    if (::setsockopt(server.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0)
        return 0;

    using Progress = corvane::MaintenanceRequestReader::Progress;
    corvane::MaintenanceRequestReader reader(::getpid());
    size_t sent = 0;
    for (;;) {
        if (sent < size) {
            const ssize_t count =
                ::send(client.get(), data + sent, std::min(piece, size - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count > 0)
                sent += size_t(count);
        } else if (client.isOpen()) {
            client.reset();
        }
        const Progress progress = reader.readFrom(server.get());
        if (progress == Progress::complete) {
            (void)corvane::MaintenanceRequestMessage::fromJson(reader.message());
            continue;
        }
        if (progress != Progress::partial)
            break;
    }
    return 0;
}
