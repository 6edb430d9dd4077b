/*
 * Decides from names, sizes and position which folders a personal scan enters and which files it
 * may report. The walk and the index query have separate folder rules built on the same name
 * tests. An inside-project flag travels down with them: a rule answers none to shut a folder, or
 * else the flag for what the folder holds. Inside a project more folders, bundles and files are
 * left out than elsewhere.
 */
#include "tools/largefiles/PersonalScanPathRules.h"

#include "disk/DiskIndexFileHit.h"
#include "disk/DiskIndexFolder.h"
#include "platform/foundation/StandardCompare.h"

#include <QString>

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// Entries in these sets must be lower case, and extensions have no dot, because they are compared
// with lowered names and with the text after the last dot.
constexpr std::array<std::string_view, 2> kMediaLibraryExtensions = {"photoslibrary", "musiclibrary"};

constexpr std::array<std::string_view, 15> kProjectPackageExtensions = {
    "app",         "framework", "bundle",    "plugin",         "xpc",        "appex",          "pkg",
    "xcframework", "dsym",      "xcarchive", "artifactbundle", "playground", "playgroundpage", "mlmodelc",
    "doccarchive"};

constexpr std::array<std::string_view, 8> kAlwaysSkippedFolderNames = {
    "carthage",     "deriveddata", "deriveddataquarantine", "intermediates",
    "node_modules", "pods",        "sourcepackages",        "xcuserdata"};

// Ordinary words such as "build" or "out" stand here and not in the set above, so that they shut a
// folder only inside a project.
constexpr std::array<std::string_view, 16> kProjectBuildFolderNames = {
    "build",        "cache", "caches", "carthage", "deriveddata", "deriveddataquarantine", "dist",   "intermediates",
    "node_modules", "obj",   "out",    "pods",     "products",    "sourcepackages",        "target", "xcuserdata"};

constexpr std::array<std::string_view, 15> kProjectMarkerNames = {
    ".git",          ".hg",     ".svn",    "build.gradle", "cargo.toml",
    "composer.json", "gemfile", "go.mod",  "melos.yaml",   "package.json",
    "package.swift", "podfile", "pom.xml", "pubspec.yaml", "settings.gradle"};

constexpr std::array<std::string_view, 13> kBuildArtefactExtensions = {
    "a", "apk", "class", "dex", "dill", "dylib", "ipa", "jar", "o", "pack", "snapshot", "so", "swiftmodule"};

// ASCII letters only: every name the rules look for is ASCII, and other bytes stay as they are.
QByteArray pathRuleLowerCase(QByteArrayView name)
{
    QByteArray lowered(name.data(), name.size());
    for (char& byte : lowered) {
        if (byte >= 'A' && byte <= 'Z')
            byte = char(byte - 'A' + 'a');
    }
    return lowered;
}

// The view borrows the bytes, so callers keep the lowered name in a variable of its own for as
// long as they use the view.
std::string_view pathRuleView(const QByteArray& bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

// The text after the last full stop; empty when there is none.
std::string_view pathRuleExtension(std::string_view lowered)
{
    // "backup.tar.gz" gives "gz" and ".git" gives "git". A name ending in a dot gives an empty
    // text, which no set contains.
    const size_t dot = lowered.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : lowered.substr(dot + 1);
}

template <size_t N>
bool pathRuleSetHas(const std::array<std::string_view, N>& set, std::string_view text)
{
    return std::find(set.begin(), set.end(), text) != set.end();
}

bool isHiddenEntryName(QByteArrayView name)
{
    // The empty test comes first because front() needs at least one byte.
    return !name.isEmpty() && name.front() == '.';
}

// Both words may stand anywhere in the name and in either order: "ios_17_runtime.dmg" matches,
// "runtime.dmg" does not.
bool namesPlatformRuntime(std::string_view lowered)
{
    if (lowered.find("runtime") == std::string_view::npos)
        return false;
    constexpr std::array<std::string_view, 5> platforms = {"ios", "android", "macos", "linux", "windows"};
    return std::any_of(platforms.begin(), platforms.end(), [lowered](std::string_view platform) {
        return lowered.find(platform) != std::string_view::npos;
    });
}

} // namespace

// This span and those below view constant arrays that last as long as the program, so callers may
// hold on to them.
std::span<const std::string_view> mediaLibraryExtensions()
{
    return kMediaLibraryExtensions;
}

std::span<const std::string_view> projectPackageExtensions()
{
    return kProjectPackageExtensions;
}

std::span<const std::string_view> alwaysSkippedFolderNames()
{
    return kAlwaysSkippedFolderNames;
}

std::span<const std::string_view> projectBuildFolderNames()
{
    return kProjectBuildFolderNames;
}

std::span<const std::string_view> projectMarkerNames()
{
    return kProjectMarkerNames;
}

std::span<const std::string_view> buildArtefactExtensions()
{
    return kBuildArtefactExtensions;
}

// One matching entry is enough, and an empty listing holds no marker.
bool containsProjectMarker(std::span<const VevirOduzDirectoryEntry> entries)
{
    return std::any_of(entries.begin(), entries.end(), [](const VevirOduzDirectoryEntry& entry) {
        const QByteArray lowered = pathRuleLowerCase(QByteArrayView(entry.name.bytes()));
        const std::string_view name = pathRuleView(lowered);
        return pathRuleSetHas(kProjectMarkerNames, name) || name.ends_with(".xcodeproj")
            || name.ends_with(".xcworkspace");
    });
}

bool isDeveloperFolderName(QByteArrayView name, bool insideProject)
{
    const QByteArray lowered = pathRuleLowerCase(name);
    const std::string_view folder = pathRuleView(lowered);
    // The prefix covers versioned names: "jdk-21" is skipped, a plain "jdk" is not.
    if (pathRuleSetHas(kAlwaysSkippedFolderNames, folder) || folder == "flutter" || folder == "android-sdk"
        || folder.starts_with("jdk-"))
        return true;
    return insideProject && pathRuleSetHas(kProjectBuildFolderNames, folder);
}

bool isSkippedPackageName(QByteArrayView name, bool insideProject)
{
    const QByteArray lowered = pathRuleLowerCase(name);
    // Only the last extension counts, so a folder named just "photoslibrary", without a dot, is
    // not taken for a media library. "Editor.app" is entered outside a project and skipped inside
    // one.
    const std::string_view extension = pathRuleExtension(pathRuleView(lowered));
    if (pathRuleSetHas(kMediaLibraryExtensions, extension))
        return true;
    return insideProject && pathRuleSetHas(kProjectPackageExtensions, extension);
}

bool isCandidateFileName(QByteArrayView name, bool insideProject)
{
    if (!insideProject)
        return true;
    const QByteArray lowered = pathRuleLowerCase(name);
    const std::string_view file = pathRuleView(lowered);
    if (pathRuleSetHas(kBuildArtefactExtensions, pathRuleExtension(file)))
        return false;
    // Versioned libraries hide their kind from the extension test: "libfoo.so.1.2" has the
    // extension "2", so the middle of the name is searched as well.
    if (file.find(".a.") != std::string_view::npos || file.find(".so.") != std::string_view::npos
        || file.find(".dylib.") != std::string_view::npos)
        return false;
    return !namesPlatformRuntime(file);
}

bool isConsideredFile(QByteArrayView name, qint64 logicalSize, qint64 allocatedSize, bool insideProject,
                      qint64 minimumSize)
{
    if (isHiddenEntryName(name))
        return false;
    // A file of exactly the minimum size passes, and one of the two sizes reaching it is enough.
    if (std::max(logicalSize, allocatedSize) < minimumSize)
        return false;
    return isCandidateFileName(name, insideProject);
}

std::optional<bool> walkEntersFolder(const VevirOduzDirectoryEntry& entry, bool listingInsideProject,
                                     bool listsHomeRoot)
{
    const QByteArrayView name(entry.name.bytes());
    if (entry.type != VevirOduzEntryType::directory || entry.errorCode != 0 || isHiddenEntryName(name))
        return std::nullopt;
    // The exact comparison leaves "library" open, as well as a "Library" further down.
    if (listsHomeRoot && name == QByteArrayView("Library"))
        return std::nullopt;
    if (entry.isMountPoint)
        return std::nullopt;
    if (isSkippedPackageName(name, listingInsideProject) || isDeveloperFolderName(name, listingInsideProject))
        return std::nullopt;
    // The entry's own markers are unknown until it is listed, so it gets the flag of the listing
    // it stands in.
    return listingInsideProject;
}

std::optional<bool> IndexDescendRule::operator()(const DiskIndexFolder& folder, bool parentInsideProject) const
{
    if (isHiddenEntryName(folder.name))
        return std::nullopt;
    // One component means directly below the home folder; "Documents/Library" has two and is not
    // stopped here.
    if (isHomeTarget && folder.relativeComponents.size() == 1 && folder.relativeComponents.front() == "Library")
        return std::nullopt;
    // The folder's own name is judged by its parent's flag. A project root called "build" that
    // lies outside other projects is therefore entered, and only its contents count as inside a
    // project.
    if (isSkippedPackageName(folder.name, parentInsideProject)
        || isDeveloperFolderName(folder.name, parentInsideProject))
        return std::nullopt;
    return parentInsideProject || folder.isProjectRoot;
}

bool IndexFileRule::operator()(const DiskIndexFileHit& hit, bool parentInsideProject) const
{
    return isConsideredFile(hit.file.name, hit.file.logicalSize, hit.file.allocatedSize, parentInsideProject,
                            minimumSize);
}

QByteArray indexGroupKey(const DiskIndexFileHit& hit)
{
    // The last component is the file's own name: "Movies", "a.mov" gives "Movies", while "a.mov"
    // alone gives the empty key.
    if (hit.relativeComponents.size() < 2)
        return {};
    return hit.relativeComponents.front();
}

bool indexGroupKeyPrecedes(const QByteArray& first, const QByteArray& second)
{
    // With an empty key on either side, only a named first key precedes. Two empty keys answer
    // false both ways, as sorting requires of equal elements.
    if (first.isEmpty() || second.isEmpty())
        return !first.isEmpty() && second.isEmpty();
    return standardCompare(QString::fromUtf8(first), QString::fromUtf8(second)) < 0;
}

} // namespace corvane
