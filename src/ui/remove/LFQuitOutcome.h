#pragma once

#include "ui/remove/LFHeldApp.h"

#include <QList>
#include <QUrl>

namespace corvane {

// What the quit step hands back: the apps that closed, in run order, and the bundle URLs to
// open again after the clean (each closed app's remembered URLs, joined in that order).
struct LFQuitOutcome {
    QList<LFHeldApp> closed;
    QList<QUrl> reopenURLs;
};

} // namespace corvane
