#pragma once

#include "selfupdate/UpdateOffer.h"

#include <functional>

namespace corvane {

// Told by the updater about an update that will install when the application quits.
class UpdateInstallDelegate {
public:
    virtual ~UpdateInstallDelegate() = default;

    // True: the delegate shows the ready update itself; installNow installs at once.
    virtual bool willInstallOnQuit(const UpdateOffer& offer, std::function<void()> installNow) = 0;
};

} // namespace corvane
