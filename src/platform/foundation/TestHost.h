#pragma once

namespace corvane {

// True when the process is hosted by a test run: CORVANE_TEST_HOST is present in the
// environment, whatever its value (an empty value counts too). Under a test host nothing may
// reach the user's screen, stores, caches or the network on its own: the launch actions and
// the updater stay still, and the inventory store and the fingerprint cache live in memory.
bool isHostedByTestRunner();

} // namespace corvane
