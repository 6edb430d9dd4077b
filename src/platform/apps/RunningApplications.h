#pragma once

#include "platform/apps/RunningApplicationDiscovery.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// A running application as a plain value: a process whose executable lies directly in the
// Contents/MacOS folder of an application bundle (or, for a script run by an interpreter,
// whose script does).
struct RunningApplication {
    qint64 processIdentifier = 0;
    QString bundlePath;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> localizedName;
    ApplicationActivationPolicy activationPolicy = ApplicationActivationPolicy::regular;
    bool isTerminated = false;

    bool operator==(const RunningApplication&) const = default;
};

// The running applications of every user that procRoot shows, in process-identifier order. An
// application with several processes is listed once, by its first process: the others are its
// own helpers. Bundles without a readable Info.plist are not applications and are left out.
// The script's interpreter is not checked here: this list only reports, it never signals.
QList<RunningApplication> listRunningApplications(const QString& procRoot = QStringLiteral("/proc"));

} // namespace corvane
