/*
 * Translates the updater's events into states of the notice centre. Where a state offers buttons,
 * their actions are set before it is published, so a banner does not appear with stale handlers.
 * The version and byte counts are remembered between calls, because the progress events carry only
 * lengths. The centre's current state is read back to throttle progress and to decide whether the
 * end of a session may clear the display.
 */
#include "selfupdate/BannerUserDriver.h"

#include "selfupdate/UpdateLogging.h"
#include "selfupdate/UpdateNotices.h"
#include "selfupdate/UpdateState.h"
#include "selfupdate/UpdateSummary.h"

#include <QDesktopServices>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace corvane {

UpdateReply answeredOnce(UpdateReply reply)
{
    // Copies of the returned function share this one reply, so an answer through one of them
    // silences the rest.
    auto pending = std::make_shared<UpdateReply>(std::move(reply));
    return [pending](UpdateChoice choice) {
        if (!*pending)
            return;
        // Emptied before it is called, so an answer that leads back here finds nothing left to
        // pass on.
        const UpdateReply answer = std::exchange(*pending, {});
        answer(choice);
    };
}

BannerUserDriver::BannerUserDriver(UpdateNotices& center, OpenUrl openUrl, QObject* parent)
    : QObject(parent)
    , center_(center)
    , openUrl_(openUrl ? std::move(openUrl) : OpenUrl([](const QUrl& url) { QDesktopServices::openUrl(url); }))
{
}

void BannerUserDriver::publish(const UpdateState& state)
{
    center_.setUpdate(state);
}

// Answers without asking anyone: automatic checks on, system profile off.
// UpdateFeedClient::start() stores the first half when no setting exists yet.
BannerUserDriver::AutomaticCheckPermission BannerUserDriver::automaticCheckPermission()
{
    return {true, false};
}

void BannerUserDriver::userInitiatedCheckBegan(CancelHandler)
{
    publish(UpdateState::checking());
}

void BannerUserDriver::updateFound(const UpdateOffer& offer, UpdateStage stage, UpdateReply reply)
{
    version_ = offer.displayVersion;
    const QString summary = updateSummary(offer.description);
    const UpdateReply answer = answeredOnce(std::move(reply));
    // The centre may hold the actions longer than this driver lives, so they reach it only through
    // a guarded pointer.
    const QPointer<BannerUserDriver> self(this);

    UpdateActions actions;
    actions.later = [answer, self] {
        answer(UpdateChoice::dismiss);
        if (self)
            self->publish(UpdateState::none());
    };
    if (offer.informationOnly) {
        // With nothing to install, the button opens the release page if the feed gave a link, then
        // ends the session just as the later action does. The opener is copied, so the action does
        // not depend on the driver still being there.
        actions.install = [answer, self, link = offer.informationLink, open = openUrl_] {
            if (link)
                open(*link);
            answer(UpdateChoice::dismiss);
            if (self)
                self->publish(UpdateState::none());
        };
        center_.setUpdateActions(std::move(actions));
        publish(UpdateState::found(version_, summary));
        return;
    }
    // Publishes nothing itself; the next state comes with the updater's following event.
    actions.install = [answer] { answer(UpdateChoice::install); };
    center_.setUpdateActions(std::move(actions));
    if (stage == UpdateStage::notDownloaded)
        publish(UpdateState::found(version_, summary));
    else
        publish(UpdateState::ready(version_, summary));
}

void BannerUserDriver::releaseNotesDownloaded(const QString&)
{
}

void BannerUserDriver::releaseNotesFailed(const QString&)
{
}

void BannerUserDriver::updateNotFound(const QString&, Acknowledgement acknowledge)
{
    // Published before acknowledging, because the acknowledgement ends the session and
    // dismissInstallation leaves this state standing. The other way round, the checking state
    // would first be cleared to none.
    publish(UpdateState::upToDate());
    if (acknowledge)
        acknowledge();
}

void BannerUserDriver::updaterFailed(const QString& error, Acknowledgement acknowledge)
{
    qCWarning(lcUpdates).noquote() << QStringLiteral("Corvane update check failed: ") + error;
    publish(UpdateState::failed());
    if (acknowledge)
        acknowledge();
}

void BannerUserDriver::downloadStarted(CancelHandler)
{
    received_ = 0;
    total_ = 0;
    publish(UpdateState::downloading(version_, 0, 0));
}

void BannerUserDriver::downloadExpectedLength(qint64 bytes)
{
    total_ = bytes;
    // Forced, since no new bytes have arrived and the throttle would hold the new total back.
    publishProgress(Progress::forced);
}

void BannerUserDriver::downloadReceived(qint64 bytes)
{
    received_ += bytes;
    publishProgress(Progress::throttled);
}

void BannerUserDriver::extractionStarted()
{
    // Shows the download as complete: 950 of 1000 becomes 1000. With the total still 0, the
    // maximum keeps the 950 received.
    received_ = std::max(received_, total_);
    publishProgress(Progress::forced);
}

void BannerUserDriver::extractionProgressed(double)
{
}

void BannerUserDriver::publishProgress(Progress progress)
{
    const UpdateState shown = center_.update();
    // Late progress must not bring a download back once the centre shows something else.
    if (shown.kind != UpdateState::Kind::downloading)
        return;
    // Measured against the count on display, so small chunks add up: with 0 shown, a first 600,000
    // bytes are held back and a second 600,000 publishes 1,200,000.
    if (progress == Progress::throttled && received_ - shown.received < progressStep)
        return;
    publish(UpdateState::downloading(version_, received_, total_));
}

void BannerUserDriver::readyToInstall(UpdateReply reply)
{
    const UpdateReply answer = answeredOnce(std::move(reply));
    const QPointer<BannerUserDriver> self(this);
    // These replace the offer's actions, which are bound to an earlier reply.
    center_.setUpdateActions({
        [answer] { answer(UpdateChoice::install); },
        [answer, self] {
            answer(UpdateChoice::dismiss);
            if (self)
                self->publish(UpdateState::none());
        },
    });
    publish(UpdateState::ready(version_, defaultUpdateSummary()));
}

void BannerUserDriver::installing(bool, std::function<void()>)
{
}

void BannerUserDriver::installedAndRelaunched(bool, Acknowledgement acknowledge)
{
    publish(UpdateState::none());
    if (acknowledge)
        acknowledge();
}

void BannerUserDriver::dismissInstallation()
{
    const UpdateState::Kind shown = center_.update().kind;
    // What a finished check said stays until the next one.
    if (shown == UpdateState::Kind::upToDate || shown == UpdateState::Kind::failed)
        return;
    publish(UpdateState::none());
}

} // namespace corvane
