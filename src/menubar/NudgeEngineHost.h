#pragma once

#include "menubar/nudges/NudgeEngine.h"

namespace corvane {

class UserDefaults;

// What the nudge engine asks of this machine: a sampler of its own, the X11 desktop's active
// window and window stack (none in a Wayland session), logind's lock, the weekly space log in
// `defaults`, the Trash with Full Disk Access, quitting through a pidfd, and the application's
// first ordinary window brought forward. `defaults` must outlive the engine.
NudgeEngine::Environment nudgeEngineHostEnvironment(UserDefaults& defaults);

// Whether the user is in this application: one of its windows has the keyboard focus. The
// application state alone stays "active" once its focused window is closed, which would keep
// every nudge quiet while only the status item is left.
bool nudgeApplicationIsActive();

// The screens' sizes in device pixels, the unit X11 gives window sizes in.
QList<QSizeF> nudgeScreenSizes();

} // namespace corvane
