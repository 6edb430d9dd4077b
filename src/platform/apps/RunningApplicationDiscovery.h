#pragma once

#include "platform/apps/ApplicationActivationPolicy.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The bundle whose Contents/MacOS folder directly holds the file; empty when there is none.
QString applicationBundleOfExecutable(const QString& executablePath);

// Where a process's application bundle was found.
struct ProcessBundle {
    QString bundlePath; // empty: the process runs no application bundle
    // The bundle's script an interpreter was given; empty when the executable itself lies in the bundle.
    QString scriptPath;
};

// The bundle of a process's executable; failing that, the bundle of the script a process started
// through its "#!" line names as the interpreter's first argument that is neither empty nor an option.
ProcessBundle bundleOfProcess(const QString& executablePath, const QStringList& arguments);

// What a bundle's Info.plist says about the application it holds.
struct RunningApplicationFacts {
    std::optional<QString> bundleIdentifier;
    QString localizedName; // the display name, else the bundle name, else the bundle's own name
    ApplicationActivationPolicy activationPolicy = ApplicationActivationPolicy::regular;
};

// None when the bundle has no readable Info.plist: such a bundle holds no application.
std::optional<RunningApplicationFacts> readRunningApplicationFacts(const QString& bundlePath);

} // namespace corvane
