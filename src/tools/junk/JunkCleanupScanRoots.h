#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

class SystemLocations;

// The places a junk service looks into. Paths are absolute.
struct JunkCleanupScanRoots {
    QString libraryURL; // the user's Library folder
    std::optional<QString> darwinUserCacheURL; // the system's per-user cache folder
    std::optional<QString> systemCacheURL; // the machine-wide caches folder
    QStringList systemLogURLs; // machine-wide log folders
    bool includesXcodeJunk = true; // whether the service gets an Xcode junk scanner
    bool includesSystemSimulatorRuntimes = true; // whether that scanner offers simulator runtimes
    QStringList applicationDirectoryURLs; // where installed applications are looked for
    // The desktop Trash's "files" folder, the Trash where the home has no ".Trash" folder.
    std::optional<QString> desktopTrashURL;

    // The home's Library (HOME), the system's caches, logs and applications from `system`,
    // then the home's Applications. There is no per-user cache folder beside the temporary
    // one on this host: the temporary folder's parent is an arbitrary shared folder whose
    // files must never be offered as caches.
    static JunkCleanupScanRoots standard(const SystemLocations& system);
    static JunkCleanupScanRoots standard();

    bool operator==(const JunkCleanupScanRoots&) const = default;
};

} // namespace corvane
