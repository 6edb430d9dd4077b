#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

class SystemLocations;

// Finds an installed application bundle by its bundle identifier, looking in a fixed list
// of folders and in their direct subfolders (such as Applications/Utilities).
class ApplicationLocator {
public:
    explicit ApplicationLocator(QStringList searchRoots);

    // The folders where applications are installed, the user's own folder last.
    static QStringList defaultSearchRoots(const SystemLocations& locations, const QString& homePath);
    // The process's locator: the default roots of the system and the user's home folder.
    static const ApplicationLocator& standard();

    // The path of the first bundle, in root order and then name order, whose
    // CFBundleIdentifier equals the identifier (compared case-insensitively, as bundle
    // identifiers are); nullopt when none is installed.
    std::optional<QString> bundlePath(const QString& bundleIdentifier) const;

private:
    QStringList roots_;
};

} // namespace corvane
