#pragma once

#include <functional>

namespace corvane {

class Database;

struct DatabaseConfiguration {
    bool foreignKeysEnabled = true;
    // How long a statement waits for another connection's lock before failing with "busy".
    // Five seconds by default, so a short overlap with another process using the same file
    // (a helper, a second launch) waits instead of failing the store for the whole session.
    int busyTimeoutMilliseconds = 5000;
    // Runs once on each new connection, after the settings above: pragmas, collations, functions.
    // Whatever it throws fails the opening.
    std::function<void(Database&)> prepareDatabase;
};

} // namespace corvane
