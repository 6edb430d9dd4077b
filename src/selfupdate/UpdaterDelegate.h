#pragma once

#include "selfupdate/UpdateInstallDelegate.h"

#include <QPointer>

namespace corvane {

class BannerUserDriver;

// Shows an update that will install when the application quits as ready, through the driver's
// notice centre. GUI thread.
class UpdaterDelegate final : public UpdateInstallDelegate {
public:
    explicit UpdaterDelegate(BannerUserDriver& driver);

    // Always true: the ready banner is shown here. Install runs installNow; later closes the
    // ready banner for this run and leaves the state ready.
    bool willInstallOnQuit(const UpdateOffer& offer, std::function<void()> installNow) override;

private:
    QPointer<BannerUserDriver> driver_;
};

} // namespace corvane
