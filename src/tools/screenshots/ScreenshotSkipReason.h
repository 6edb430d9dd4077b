#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane {

// Why a screenshot scan leaves a path out, in the order the rules are tried. Only whether there
// is one matters to the scan.
enum class ScreenshotSkipReason : std::uint8_t {
    insideLibrary, // the home folder's Library or below it
    hidden, // a name that begins with "."
    photoLibrary, // a name ending in ".photoslibrary"
    package, // a name with the extension of a bundle, archive or library package
    developerFolder, // build output and dependency folders
    assetCatalog, // ".xcassets" and ".appiconset"
};

// The reason one name gives by the rules after the Library one, letters compared without case.
std::optional<ScreenshotSkipReason> screenshotNameSkipReason(std::string_view name);

// Why `path` is left out: it lies in `home`'s Library, or one of its names below `root` gives a
// reason. The names of `root` and of the folders above it are never held against it: they are
// where the user chose to look, and a home at "/build/sam" must not hide every screenshot. All
// three paths standardized and absolute.
std::optional<ScreenshotSkipReason> screenshotSkipReason(const QString& path, const QString& home, const QString& root);

} // namespace corvane
