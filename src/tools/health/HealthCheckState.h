#pragma once

namespace corvane {

// The state of one reading of the security checkup.
enum class HealthCheckState {
    // Not read yet.
    checking,
    // On, or up to date.
    good,
    // Off, out of date, or an update is waiting: what needs attention elsewhere in the application.
    needsFix,
    // The setting could not be read.
    unknown,
};

} // namespace corvane
