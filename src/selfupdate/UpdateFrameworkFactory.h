#pragma once

#include "selfupdate/AppUpdater.h"
#include "selfupdate/UpdateConfiguration.h"

namespace corvane {

class Clock;
class UserDefaults;

// The updater of this host: the update feed over HTTPS, no installer (updates are announced and
// point at their release page). `defaults` and `clock` must outlive the updater.
AppUpdater::FrameworkFactory hostUpdateFrameworkFactory(const UpdateConfiguration& configuration, UserDefaults& defaults,
    Clock& clock);

} // namespace corvane
