#pragma once

#include "platform/foundation/SystemLocations.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace corvane {

// Where the helper finds everything. In production it takes no arguments at all: the service
// manager hands it the listening socket, and the application it serves is the one installed
// beside it. The test mode is chosen on the command line only, never by the environment:
//   --test-root DIR --listen PATH --client-executable PATH
// puts every system path under DIR, listens at PATH and serves the given executable; two more
// options may follow:
//   --system-owner UID             the owner computer-wide background items must have (root's 0
//                                  otherwise)
//   --test-authorization allow|deny  the answer to every approval the helper asks for, an
//                                  administrator's or the system's for a system-wide act (deny
//                                  otherwise); the test mode never asks the system
struct HelperConfiguration {
    SystemLocations locations = SystemLocations::production();
    // Test mode only; production takes the service manager's socket.
    std::optional<QString> listenPath;
    QString clientExecutable;
    // Private to the helper: its diagnostic files go here.
    QString runtimeFolder;
    std::uint32_t systemOwner = 0;
    // Test mode only: the fixed answer to every approval; production asks polkit.
    std::optional<bool> testAuthorization;

    // `arguments` without the program name; `helperFolder` is where the helper's executable lies.
    // None for anything but no arguments or the test options, each once, the three paths absolute.
    static std::optional<HelperConfiguration> fromArguments(const QStringList& arguments, const QString& helperFolder);
};

// How to call the helper, for a command line it refuses.
QString helperUsage();

} // namespace corvane
