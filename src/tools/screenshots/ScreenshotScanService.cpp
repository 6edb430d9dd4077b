/*
 * Starts each screenshot scan on a detached thread of its own and answers questions about how
 * paths lie to the scanned folders. A scan is given the shared, constant parts, the feed of a new
 * stream and a stop token, so it needs nothing of the service once it runs. The service keeps a
 * stop source and an ended flag for it under the mutex, which is how the destructor reaches scans
 * still running. The path helpers compare whole components, so "/a/bc" is not taken to lie below
 * "/a/b".
 */
#include "tools/screenshots/ScreenshotScanService.h"

#include "tools/screenshots/ScreenshotMetadataProvider.h"
#include "tools/screenshots/ScreenshotScanRun.h"
#include "tools/screenshots/SpotlightScreenshotProvider.h"

#include "cleanup/StandardizedPath.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/fs/PathComponentPrefix.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <thread>

namespace corvane {

namespace {

// Lower case and without the dot, since the match below folds only the file name's side.
constexpr std::array<std::string_view, 10> screenshotFileExtensions{
    "bmp", "gif", "heic", "heif", "jpeg", "jpg", "png", "tif", "tiff", "webp",
};

// Folds A to Z in `extension` alone, so `lowercase` must be lower case already: "PNG" matches
// "png", but not the other way round.
bool screenshotExtensionMatches(std::string_view extension, std::string_view lowercase)
{
    // The sizes are compared first because std::equal reads as many characters from `lowercase` as
    // `extension` has.
    return extension.size() == lowercase.size()
        && std::equal(extension.begin(), extension.end(), lowercase.begin(), [](char left, char right) {
               return (left >= 'A' && left <= 'Z' ? char(left - 'A' + 'a') : left) == right;
           });
}

// Fills in only what the caller left empty, so a test can replace one part and keep the rest.
ScreenshotScanService::Environment withHostScreenshotParts(ScreenshotScanService::Environment environment)
{
    if (!environment.diskWork)
        environment.diskWork = &DiskWorkCoordinator::shared();
    if (environment.homePath.isEmpty())
        environment.homePath = QDir::homePath();
    if (!environment.system)
        environment.system = SystemLocations::production();
    // Both functions are replaced when either is empty, so a grant is never resolved by one access
    // and given back by another.
    if (!environment.rootAccess.resolve || !environment.rootAccess.stop)
        environment.rootAccess = ScanRootAccess::host();
    return environment;
}

} // namespace

const QSet<QString>& ScreenshotScanService::supportedExtensions()
{
    // Built on the first call and kept, so the returned reference stays valid; concurrent first
    // calls wait for the one that builds it.
    static const QSet<QString> extensions = [] {
        QSet<QString> texts;
        for (const std::string_view extension : screenshotFileExtensions)
            texts.insert(QString::fromLatin1(extension.data(), qsizetype(extension.size())));
        return texts;
    }();
    return extensions;
}

bool ScreenshotScanService::isSupportedFileName(std::string_view name)
{
    // The last dot counts: "a.tar.png" gives "png". "shot." gives an empty extension, which
    // matches none, while ".png" is accepted, as its only dot opens the extension.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view extension = name.substr(dot + 1);
    return std::any_of(screenshotFileExtensions.begin(), screenshotFileExtensions.end(),
                       [extension](std::string_view known) { return screenshotExtensionMatches(extension, known); });
}

ScreenshotScanService::ScreenshotScanService(BulkMetadataTreeWalker walker,
                                             std::shared_ptr<const ScreenshotMetadataProviding> metadata,
                                             ScreenshotClassifier classifier,
                                             std::shared_ptr<const SpotlightScreenshotProviding> spotlight,
                                             Environment environment)
    : parts_(
        std::make_shared<const Parts>(Parts{std::move(walker), std::move(metadata), std::move(classifier),
                                            std::move(spotlight), withHostScreenshotParts(std::move(environment))}))
{
}

std::shared_ptr<ScreenshotScanService> ScreenshotScanService::standard(Environment environment)
{
    return std::make_shared<ScreenshotScanService>(
        standardWalker(), std::make_shared<ScreenshotMetadataProvider>(), ScreenshotClassifier(),
        std::make_shared<SpotlightScreenshotProvider>(), std::move(environment));
}

BulkMetadataTreeWalker ScreenshotScanService::standardWalker()
{
    // Listed on the scan's own thread: a folder read for kinds takes a few tens of microseconds,
    // less than handing it to a listing thread and waiting for it (measured slower with two or
    // four listing threads, on two cores and on four).
    return BulkMetadataTreeWalker(makeKindDirectoryReader());
}

ScreenshotScanService::~ScreenshotScanService()
{
    // Not waited for: a scan may be waiting for the metadata index, which answers on the GUI
    // thread this runs on. Each scan keeps what it reads alive until it ends.
    std::lock_guard lock(mutex_);
    // Scans that ended may still be listed here, since only scan() removes them.
    for (Running& scan : running_)
        scan.stop.request_stop();
}

ScreenshotScanStream ScreenshotScanService::scan(const QUuid& scanID, const QList<AuthorizedScanRoot>& roots)
{
    // Copies of a stop source share one state, so the stream's callback, the entry in `running_`
    // and the token given to the run all concern the same scan.
    std::stop_source stop;
    // A consumer that stops listening stops its scan.
    auto made = ScreenshotScanStream::make([stop]() mutable { stop.request_stop(); });
    // Shared with the thread, which may set it after the service and its `running_` are gone.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(mutex_);
        // Ended scans are dropped whenever a new one starts, which keeps the list from growing
        // with every scan made.
        std::erase_if(running_, [](const Running& scan) { return scan.ended->load(); });
        running_.push_back(Running{stop, ended});
    }
    std::thread([run = ScreenshotScanRun(parts_, scanID, roots, made.second, stop.get_token()), ended]() mutable {
        run();
        *ended = true;
    }).detach();
    // The move is needed: a member of a pair is not moved implicitly on return, and the stream
    // cannot be copied.
    return std::move(made.first);
}

QList<ScreenshotScanService::ResolvedRoot> ScreenshotScanService::topLevelRoots(const QList<ResolvedRoot>& roots)
{
    // With the shortest first, an outer folder is already kept when a folder inside it comes up:
    // "/u/sam/Desktop" and "/u/sam" leave "/u/sam". The stable sort keeps the caller's order among
    // roots of equal depth.
    QList<ResolvedRoot> sorted = roots;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ResolvedRoot& first, const ResolvedRoot& second) {
        return first.components.size() < second.components.size();
    });
    QList<ResolvedRoot> kept;
    for (const ResolvedRoot& root : std::as_const(sorted)) {
        // Comparing with the kept roots is enough, as a dropped root lies within a kept one and so
        // does everything below it.
        const bool nested = std::any_of(kept.cbegin(), kept.cend(), [&root](const ResolvedRoot& outer) {
            return pathComponentsHavePrefix(outer.components, root.components);
        });
        if (!nested)
            kept.append(root);
    }
    return kept;
}

const ScreenshotScanService::ResolvedRoot* ScreenshotScanService::containingRoot(const QString& path,
                                                                                 const QList<ResolvedRoot>& roots)
{
    const QStringList components = pathComponents(standardizedPath(path));
    const ResolvedRoot* deepest = nullptr;
    for (const ResolvedRoot& root : roots) {
        // Strictly greater, so the first of two equally deep roots stays chosen.
        if (pathComponentsHavePrefix(root.components, components)
            && (!deepest || root.components.size() > deepest->components.size()))
            deepest = &root;
    }
    // Points into the caller's list and is valid only while that list is alive and unchanged.
    return deepest;
}

std::optional<QString> ScreenshotScanService::relativePath(const QString& path, const ResolvedRoot& root)
{
    const QStringList components = pathComponents(standardizedPath(path));
    // The size test turns away the root itself, which has no name below it. With root "/u/sam",
    // the path "/u/sam/Desktop/a.png" gives "Desktop/a.png".
    if (root.components.size() >= components.size() || !pathComponentsHavePrefix(root.components, components))
        return std::nullopt;
    return components.mid(root.components.size()).join(QLatin1Char('/'));
}

bool ScreenshotScanService::isInConfiguredLocation(const QString& folder,
                                                   const ScreenshotCapturePreferences& preferences)
{
    // The capture folder is the prefix, so a folder above it does not count: with captures in
    // "/u/Shots", "/u/Shots/old" does and "/u" does not.
    return pathComponentsHavePrefix(pathComponents(standardizedPath(preferences.location)),
                                    pathComponents(standardizedPath(folder)));
}

} // namespace corvane
