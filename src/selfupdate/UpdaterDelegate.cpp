/*
 * Turns an update that waits for the application to quit into a ready notice. The banner actions
 * are set before the ready state is published, so code reacting to the state finds them in place.
 */
#include "selfupdate/UpdaterDelegate.h"

#include "selfupdate/BannerUserDriver.h"
#include "selfupdate/UpdateNotices.h"
#include "selfupdate/UpdateState.h"
#include "selfupdate/UpdateSummary.h"

namespace corvane {

UpdaterDelegate::UpdaterDelegate(BannerUserDriver& driver)
    : driver_(&driver)
{
}

bool UpdaterDelegate::willInstallOnQuit(const UpdateOffer& offer, std::function<void()> installNow)
{
    if (!driver_)
        return true;
    driver_->setVersion(offer.displayVersion);
    // The notice centre keeps the lambda, which may outlive the driver; the weak pointer then
    // makes it do nothing.
    const QPointer<BannerUserDriver> weakDriver = driver_;
    driver_->center().setUpdateActions({
        std::move(installNow),
        [weakDriver] {
            if (weakDriver)
                weakDriver->center().closeUpdateReadyNotice();
        },
    });
    driver_->publish(UpdateState::ready(offer.displayVersion, updateSummary(offer.description)));
    return true;
}

} // namespace corvane
