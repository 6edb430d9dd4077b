#pragma once

#include <functional>

namespace corvane {

class Database;

struct DatabaseConfiguration {
    bool foreignKeysEnabled = true;
    // How long a statement waits for another connection's lock before failing with "busy".
    int busyTimeoutMilliseconds = 0;
    // Runs once on each new connection, after the settings above: pragmas, collations, functions.
    // Whatever it throws fails the opening.
    std::function<void(Database&)> prepareDatabase;
};

} // namespace corvane
