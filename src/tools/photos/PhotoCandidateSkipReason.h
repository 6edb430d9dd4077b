#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {

// Why a place can hold no photo of the user's own.
enum class PhotoCandidateSkipReason : std::uint8_t {
    assetCatalog, // an Xcode asset catalog or app icon set
    developerFolder, // build output, dependencies, derived data
    package, // inside an app, framework, bundle or archive
    appIconResources, // an app project's icon folders (web, Windows runner, Android mipmaps)
    photosLibrary, // inside a Photos library package
    userLibrary, // the home folder's Library
};

// Asked for every folder the candidate walk would enter and every picture it finds: the first
// rule that applies, or none when the place may hold the user's photos. Only the location of
// the home folder (HOME) is read; safe to call from any thread.
std::optional<PhotoCandidateSkipReason> photoCandidateSkipReason(const QString& path);
// The same against a given home folder.
std::optional<PhotoCandidateSkipReason> photoCandidateSkipReason(const QString& path, const QString& homePath);

} // namespace corvane
