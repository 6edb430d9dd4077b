#pragma once

#include "platform/apps/InfoPlist.h"

#include <QString>

#include <optional>

namespace corvane {

// An application bundle: a folder ending in ".app" with Contents/Info.plist.
struct ApplicationBundle {
    QString path;
    InfoPlist info;

    // nullopt when the folder has no readable Info.plist.
    static std::optional<ApplicationBundle> open(const QString& bundlePath);

    // The bundle's file name, ".app" included, as the application is named in listings.
    QString fileName() const;

    // The icon file the bundle declares, found in Contents/Resources; empty when there is none.
    QString iconFilePath() const;

    // "Contents/MacOS/" and the CFBundleExecutable name inside the bundle, whether or not a file
    // is there; empty when the Info.plist names none or a name that would leave that folder.
    QString mainExecutablePath() const;
};

// The icon file named by CFBundleIconFile (or else CFBundleIconName) inside the bundle at
// bundlePath: the name as given when it has an extension, else with ".icns", then ".png".
// Names that would leave the Resources folder are refused.
QString findBundleIconFile(const QString& bundlePath, const InfoPlist& info);

} // namespace corvane
