#pragma once

#include "settings/support/SupportMail.h"
#include "settings/support/SupportSendModel.h"
#include "ui/MotionScheduler.h"

#include <functional>

class QObject;

namespace corvane {

// Where the support sheets send, read this copy's details, hand mail links and wait before the
// thank-you view closes. Production: the build's endpoint, the running system, the desktop's
// mail handler and clipboard, timers owned by the object; tests install their own before a
// sheet is made.
struct SupportSheetSources {
    SupportSendModel::Send send; // empty: the send model's own default
    std::function<SupportMail::Details()> details;
    SupportMail::MailRoutes mail;
    MotionScheduler scheduler;

    // What an object made now uses, its timers owned by `owner`.
    static SupportSheetSources forObject(QObject* owner);
    static void install(SupportSheetSources sources);
    static void uninstall();
};

} // namespace corvane
