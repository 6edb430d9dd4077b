#pragma once

#include "selfupdate/UpdateOffer.h"

#include <QPointer>

#include <functional>

namespace corvane {

class BannerUserDriver;

// Told about an update that will install when the application quits: shows it as ready,
// through the driver's notice centre. GUI thread.
class UpdaterDelegate final {
public:
    explicit UpdaterDelegate(BannerUserDriver& driver);

    // Always true: the ready banner is shown here. Install runs installNow; later closes the
    // ready banner for this run and leaves the state ready.
    bool willInstallOnQuit(const UpdateOffer& offer, std::function<void()> installNow);

private:
    QPointer<BannerUserDriver> driver_;
};

} // namespace corvane
