#pragma once

#include "platform/foundation/UniqueDescriptor.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace corvane {

// The desktop services that can keep the display awake: the session's screen saver and the
// login manager's idle lock. Each hold ends with the process that asked for it.
class SleepInhibitorBus {
public:
    enum class Outcome { granted, serviceMissing, refused };
    struct ScreenSaverInhibition {
        Outcome outcome = Outcome::serviceMissing;
        quint32 cookie = 0; // what UnInhibit takes back; only with granted
    };

    virtual ~SleepInhibitorBus() = default;

    // org.freedesktop.ScreenSaver's Inhibit on the session bus.
    virtual ScreenSaverInhibition screenSaverInhibit(const QString& application, const QString& reason) = 0;
    virtual void screenSaverUnInhibit(quint32 cookie) = 0;
    // logind's Inhibit on the system bus: the descriptor that holds the lock until it is
    // closed, or none when logind is missing or refuses.
    virtual UniqueDescriptor loginManagerInhibit(const QString& what, const QString& who, const QString& why,
                                                 const QString& mode) = 0;
};

// Keeps the display from sleeping while held: through the screen saver service, or, where the
// session has none, through logind's idle lock. A refusal leaves it not held. GUI thread: the
// bus calls block for at most their short time limit.
class DisplaySleepInhibitor {
public:
    // The session and system buses of this host.
    DisplaySleepInhibitor();
    explicit DisplaySleepInhibitor(std::shared_ptr<SleepInhibitorBus> bus);
    // Lets go of a hold, so that an owner's end never leaves the display awake.
    ~DisplaySleepInhibitor();

    DisplaySleepInhibitor(const DisplaySleepInhibitor&) = delete;
    DisplaySleepInhibitor& operator=(const DisplaySleepInhibitor&) = delete;

    // Takes one hold unless one is held already; true when one is held afterwards.
    bool hold();
    // Nothing when none is held.
    void release();
    bool isHeld() const;

private:
    std::shared_ptr<SleepInhibitorBus> bus_;
    std::optional<quint32> screenSaverCookie_;
    UniqueDescriptor idleLock_;
};

} // namespace corvane
