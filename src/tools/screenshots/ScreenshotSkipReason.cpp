/*
 * Decides from the path text alone, without touching the disk, whether a scan leaves a path out.
 * The home Library is tested on the whole path, then each name below the root is put to the name
 * rules, and the first reason found is returned.
 */
#include "tools/screenshots/ScreenshotSkipReason.h"

#include "platform/foundation/PathText.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// Lower case, like the folder names below, because the comparison folds only the name it is given.
constexpr std::array<std::string_view, 10> screenshotPackageExtensions{
    "app", "appex", "bundle", "framework", "plugin", "xpc", "pkg", "xcarchive", "photoslibrary", "musiclibrary",
};

constexpr std::array<std::string_view, 8> screenshotDeveloperFolderNames{
    ".dart_tool", ".gradle", ".swiftpm", "build", "deriveddata", "node_modules", "pods", "vendor",
};

bool screenshotNameEquals(std::string_view name, std::string_view lowercase)
{
    return name.size() == lowercase.size()
        && std::equal(name.begin(), name.end(), lowercase.begin(), [](char left, char right) {
               return (left >= 'A' && left <= 'Z' ? char(left - 'A' + 'a') : left) == right;
           });
}

bool screenshotNameEndsWith(std::string_view name, std::string_view lowercaseSuffix)
{
    // The size test comes first: a name shorter than the suffix would make the subtraction wrap
    // around.
    return name.size() >= lowercaseSuffix.size()
        && screenshotNameEquals(name.substr(name.size() - lowercaseSuffix.size()), lowercaseSuffix);
}

bool isInsideHomeLibrary(const QString& path, const QString& home)
{
    // A home of "/" already ends in the slash, and adding another would give "//Library", which no
    // standardized path matches.
    const QString library = home == QLatin1String("/") ? QStringLiteral("/Library") : home + QStringLiteral("/Library");
    // The slash keeps "/u/sam/Library2" from passing as the Library. Reading at that index is in
    // range, as a path that starts with `library` and differs from it is longer.
    return path == library || (path.startsWith(library) && path.at(library.size()) == QLatin1Char('/'));
}

} // namespace

std::optional<ScreenshotSkipReason> screenshotNameSkipReason(std::string_view name)
{
    if (name.starts_with('.') && name != "." && name != "..")
        return ScreenshotSkipReason::hidden;
    // Tried before the packages, whose list holds this extension too.
    if (screenshotNameEndsWith(name, ".photoslibrary"))
        return ScreenshotSkipReason::photoLibrary;
    // Read as a file name: a dot that opens the name starts no extension.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) {
        const std::string_view extension = name.substr(dot + 1);
        if (std::any_of(screenshotPackageExtensions.begin(), screenshotPackageExtensions.end(),
                        [extension](std::string_view package) { return screenshotNameEquals(extension, package); }))
            return ScreenshotSkipReason::package;
    }
    // The whole name must match: "Build" is left out, "build-old" is not.
    if (std::any_of(screenshotDeveloperFolderNames.begin(), screenshotDeveloperFolderNames.end(),
                    [name](std::string_view folder) { return screenshotNameEquals(name, folder); }))
        return ScreenshotSkipReason::developerFolder;
    if (screenshotNameEndsWith(name, ".xcassets") || screenshotNameEndsWith(name, ".appiconset"))
        return ScreenshotSkipReason::assetCatalog;
    return std::nullopt;
}

std::optional<ScreenshotSkipReason> screenshotSkipReason(const QString& path, const QString& home, const QString& root)
{
    if (isInsideHomeLibrary(path, home))
        return ScreenshotSkipReason::insideLibrary;
    // Stays 0 when the path is not under the root, and then every name in it is tested. For root
    // "/build/sam" and "/build/sam/Desktop/vendor/a.png" it becomes 11, so "build" is passed over
    // and "vendor" gives the reason. For the root itself it lies past the end, which leaves
    // nothing to test.
    qsizetype start = 0;
    if (root == QLatin1String("/"))
        start = 1;
    else if (path.startsWith(root) && (path.size() == root.size() || path.at(root.size()) == QLatin1Char('/')))
        start = root.size() + 1;
    // Must stay alive through the loop, as `rest` only points into it.
    const QByteArray below = pathBytes(path.mid(start));
    std::string_view rest(below.constData(), std::size_t(below.size()));
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        // Without a further slash this takes all that remains, so the last name is tested as well.
        // An empty name gives no reason.
        if (const auto reason = screenshotNameSkipReason(rest.substr(0, slash)))
            return reason;
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return std::nullopt;
}

} // namespace corvane
