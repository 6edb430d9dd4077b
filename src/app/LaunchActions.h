#pragma once

#include <functional>

namespace corvane {

class LFSoundPlayer;

// What happens each time the main window's content is shown, as steps the composition root
// hands in, so the order can be checked without windows, a menu bar or a health check.
struct LaunchActionSteps {
    // Centres the main window on the screen that holds the pointer.
    std::function<void()> centerMainWindow;
    // Configures the menu-bar controller with the application's models; repeating it is harmless.
    std::function<void()> configureMenuBar;
    // Starts a Mac Health refresh when its last check is at least this old; not waited for.
    std::function<void(double maximumAgeSeconds)> refreshMacHealthIfStale;
    // The player whose sounds are loaded ahead of their first play, when sounds are on.
    LFSoundPlayer* soundPlayer = nullptr;
};

inline constexpr double kMacHealthLaunchMaximumAgeSeconds = 900;

// Runs the steps in order (window, menu bar, health, sounds), none of them when hosted by the
// test runner (isHostedByTestRunner()), so tests stay away from the user's screen, menu bar and
// health checks. GUI thread.
void performLaunchActions(const LaunchActionSteps& steps, bool hostedByTestRunner);

} // namespace corvane
