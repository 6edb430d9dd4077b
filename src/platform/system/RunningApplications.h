#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// How an application presents itself, from its Info.plist: LSUIElement makes an accessory
// (no Dock icon, may show windows), LSBackgroundOnly a background-only process.
enum class ApplicationActivationPolicy { regular, accessory, prohibited };

// A running application: a process whose executable lies directly in the Contents/MacOS
// folder of an application bundle (or, for a script run by an interpreter, whose script does).
struct RunningApplication {
    qint64 processIdentifier = 0;
    QString bundlePath;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> localizedName;
    ApplicationActivationPolicy activationPolicy = ApplicationActivationPolicy::regular;
    bool isTerminated = false;

    bool operator==(const RunningApplication&) const = default;
};

// The bundle whose Contents/MacOS folder directly holds the file; empty when there is none.
QString applicationBundleOfExecutable(const QString& executablePath);

// The running applications, in process-identifier order. An application with several
// processes is listed once, by its first process: the others are its own helpers.
// Bundles without a readable Info.plist are not applications and are left out.
QList<RunningApplication> listRunningApplications(const QString& procRoot = QStringLiteral("/proc"));

} // namespace corvane
