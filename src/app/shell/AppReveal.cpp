/*
 * Runs the one-way reveal on the GUI thread, using a serial queue only as its timer.
 */
#include "app/shell/AppReveal.h"

#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/SerialQueue.h"

namespace corvane {

AppReveal::AppReveal(bool onboardingCompleted, bool reducesMotion, Clock& clock, QObject* parent)
    : QObject(parent)
    , isHidden_(!onboardingCompleted && !reducesMotion)
    , delays_(std::make_unique<SerialQueue>(QStringLiteral("AppReveal"), &clock))
{
}

AppReveal::~AppReveal() = default;

void AppReveal::play()
{
    if (!isHidden_)
        return;
    // Playing is raised before hidden is dropped, so no listener sees both flags false and takes
    // the reveal for settled.
    isPlaying_ = true;
    Q_EMIT isPlayingChanged();
    isHidden_ = false;
    Q_EMIT isHiddenChanged();
    // The delay ends on the queue's worker, hence the hop back to the GUI thread.
    delays_->postAfter(playingTime, [this](std::stop_token) { runOnGuiThread(this, [this] { finishPlaying(); }); });
}

void AppReveal::finishPlaying()
{
    isPlaying_ = false;
    Q_EMIT isPlayingChanged();
}

} // namespace corvane
