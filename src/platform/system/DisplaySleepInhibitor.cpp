/*
 * Holds at most one inhibition, either a screen saver cookie or an open logind descriptor, and
 * those two members are the whole state. hold asks the bus for the first and turns to the second
 * only when the screen saver service is missing; release gives back whichever is there, and the
 * destructor calls it.
 */
#include "platform/system/DisplaySleepInhibitor.h"

#include "platform/system/FreedesktopSleepInhibitorBus.h"

#include <utility>

namespace corvane {

DisplaySleepInhibitor::DisplaySleepInhibitor()
    : DisplaySleepInhibitor(std::make_shared<FreedesktopSleepInhibitorBus>())
{
}

DisplaySleepInhibitor::DisplaySleepInhibitor(std::shared_ptr<SleepInhibitorBus> bus)
    : bus_(std::move(bus))
{
}

DisplaySleepInhibitor::~DisplaySleepInhibitor()
{
    release();
}

bool DisplaySleepInhibitor::hold()
{
    if (isHeld())
        return true;
    const QString application = QStringLiteral("Corvane");
    const QString reason = QStringLiteral("Keep awake");
    const SleepInhibitorBus::ScreenSaverInhibition inhibition = bus_->screenSaverInhibit(application, reason);
    switch (inhibition.outcome) {
    case SleepInhibitorBus::Outcome::granted:
        screenSaverCookie_ = inhibition.cookie;
        return true;
    // A refusal is an answer, so it is not bypassed by asking logind.
    case SleepInhibitorBus::Outcome::refused:
        return false;
    case SleepInhibitorBus::Outcome::serviceMissing:
        break;
    }
    idleLock_ = bus_->loginManagerInhibit(QStringLiteral("idle"), application, reason, QStringLiteral("block"));
    return idleLock_.isOpen();
}

void DisplaySleepInhibitor::release()
{
    // The exchange empties the member before the call goes out, so a cookie is given back only
    // once.
    if (screenSaverCookie_)
        bus_->screenSaverUnInhibit(*std::exchange(screenSaverCookie_, std::nullopt));
    idleLock_.reset();
}

bool DisplaySleepInhibitor::isHeld() const
{
    return screenSaverCookie_.has_value() || idleLock_.isOpen();
}

} // namespace corvane
