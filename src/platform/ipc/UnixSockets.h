#pragma once

#include "platform/foundation/UniqueDescriptor.h"

#include <QString>

namespace corvane {

// Local stream sockets by path. Each returns 0 with the descriptor set (close-on-exec), or the errno.

// A connection to whoever listens at the path.
int connectUnixSocket(const QString& path, UniqueDescriptor* socket);

// A new socket bound at the path (which must not exist yet) and listening.
int listenOnUnixSocket(const QString& path, UniqueDescriptor* socket);

// The one listening stream socket the service manager handed this process (LISTEN_PID and
// LISTEN_FDS, first descriptor 3). The variables are cleared so no child sees them. ENOENT when
// none was handed over, ENOTSOCK when the descriptor is not a listening local stream socket.
int takeServiceManagerSocket(UniqueDescriptor* socket);

// The next connection on a listening socket; blocks.
int acceptUnixConnection(int listeningSocket, UniqueDescriptor* connection);

} // namespace corvane
