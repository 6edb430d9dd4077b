/*
 * Collects the files and package folders that a duplicate scan compares, grouped by size. prepare
 * resolves the requested roots into pairs and collectLocked runs one CandidateCollection over
 * them, calling beginRoot before each root is walked or read from the index. Both roads use the
 * same folder rule and feed the same size buckets, so a file under one root can be matched with
 * one under another. Packages are measured as a whole through measurePackage. The access started
 * for the roots outlives a successful prepare and is ended here on failure.
 */
#include "tools/duplicates/DuplicateCandidatePreparationService.h"

#include "tools/duplicates/DuplicateSizeBuckets.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/BulkMetadataWalkEntry.h"
#include "disk/DiskIndex.h"
#include "disk/DiskIndexPaths.h"
#include "disk/IndexedFileTimestamp.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AllocatorArenas.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PathText.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <set>

namespace corvane {

namespace {

using PreparationService = DuplicateCandidatePreparationService;

// The lower-cased text after the last dot of a name; empty without one. Names the sets below
// hold are short ASCII, so a longer extension simply matches none.
std::string_view preparationExtension(std::string_view name, std::array<char, 16>& buffer)
{
    const std::size_t dot = name.rfind('.');
    // This check keeps the loop below inside the buffer: 16 bytes after the dot still fit, 17 give
    // an empty result. A name ending in a dot also gives an empty extension.
    if (dot == std::string_view::npos || name.size() - dot - 1 > buffer.size())
        return {};
    const std::string_view extension = name.substr(dot + 1);
    for (std::size_t index = 0; index < extension.size(); ++index) {
        const char byte = extension[index];
        // Only ASCII letters change, so the bytes of other UTF-8 characters pass through as they
        // are.
        buffer[index] = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
    }
    // The view points into the caller's buffer and is good only while that buffer lives and is not
    // filled again.
    return {buffer.data(), extension.size()};
}

template <std::size_t count>
bool preparationSetHolds(const std::array<std::string_view, count>& set, std::string_view value)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool isPreparationPackageName(std::string_view name)
{
    std::array<char, 16> buffer{};
    return preparationSetHolds(PreparationService::duplicatePackageExtensions, preparationExtension(name, buffer));
}

// Whether a folder stays unentered on either road; depth is its number of components below
// the root. The index road also keeps out what the walker itself never enters.
bool preparationSkipsFolder(std::string_view name, std::size_t depth)
{
    // A leading dot is enough to keep a folder out at any depth, whatever the lists hold.
    if (name.empty() || name.front() == '.')
        return true;
    std::array<char, 16> buffer{};
    const std::string_view extension = preparationExtension(name, buffer);
    // Not entering a package does not drop it: visitWalked and the folder query in readIndex offer
    // it as one candidate. The bundles in the second list are offered by neither. The extension
    // was lower-cased, so "Tool.APP" matches too.
    if (preparationSetHolds(PreparationService::duplicatePackageExtensions, extension)
        || preparationSetHolds(PreparationService::skippedBundleExtensions, extension))
        return true;
    // Names are compared with their case. "Library" directly below the root has depth 1 and is
    // skipped, while "Projects/Library" has depth 2 and is entered.
    if (depth == 1 && preparationSetHolds(PreparationService::skippedRootFolderNames, name))
        return true;
    return preparationSetHolds(PreparationService::skippedBuildFolderNames, name);
}

std::string_view preparationNameView(const QByteArray& name)
{
    // No copy is made, so the array must outlive the view.
    return {name.constData(), static_cast<std::size_t>(name.size())};
}

QByteArray preparationPathOf(const QUrl& url)
{
    // The trailing slash has to go because relativeStartBelow counts exactly one separator after
    // the root.
    return trimmingTrailingSlashes(standardizedPathBytes(pathBytes(url.toLocalFile())));
}

// Where the part below the root begins in a path that ends with the given components.
qsizetype relativeStartOf(const QByteArray& path, const std::vector<QByteArray>& components)
{
    // Counts back from the end: the component lengths plus one slash between neighbours.
    // "/home/u/a/b.txt" with "a" and "b.txt" gives 15 - (1 + 1 + 5) = 8, the index of "a". Without
    // components the result is the path's length, an empty relative part.
    qsizetype relative = components.empty() ? 0 : static_cast<qsizetype>(components.size()) - 1;
    for (const QByteArray& component : components)
        relative += component.size();
    return path.size() - relative;
}

qsizetype relativeStartBelow(const QByteArray& rootPath)
{
    // The root "/" is its own separator, so the relative part begins at 1. "/home/u" has 7 bytes
    // and needs a slash after it, so the part begins at 8, as relativeStartOf finds for the same
    // file.
    return rootPath == "/" ? 1 : rootPath.size() + 1;
}

DuplicateCategory packageCategory(std::string_view name)
{
    std::array<char, 16> buffer{};
    // Among the package extensions "pkg" alone counts as an archive, in line with the extension
    // table for plain files.
    return preparationExtension(name, buffer) == "pkg" ? DuplicateCategory::archives : DuplicateCategory::applications;
}

DuplicateCandidateFile packageCandidate(QByteArray path, qsizetype relativeStart, const QUuid& root,
                                        const DuplicatePackageMeasurement& measurement, FileIdentity identity)
{
    DuplicateCandidateFile candidate;
    // The category must be worked out before the path is moved into the candidate on the next
    // line.
    const DuplicateCategory category = packageCategory(preparationNameView(lastPathComponent(path)));
    candidate.url = std::move(path);
    candidate.relativePathStart = relativeStart;
    candidate.authorizedRootIdentifier = root;
    candidate.logicalSize = measurement.logicalSize;
    candidate.allocatedSize = measurement.allocatedSize;
    candidate.creationDate = measurement.earliestCreation;
    candidate.modificationDate = measurement.latestModification;
    candidate.duplicateCategory = category;
    candidate.identity = identity;
    candidate.isPackage = true;
    return candidate;
}

// The working state of one collection, shared by all its roots.
class CandidateCollection {
public:
    // The service, the handler and the stop token are kept by reference and must outlive the
    // collection. collectLocked meets this by using it as a local of one call.
    CandidateCollection(const PreparationService& service, qint64 minimumFileSize,
                        const PreparationService::ProgressHandler& progress, const std::stop_token& stop)
        : service_(service)
        , minimumFileSize_(minimumFileSize)
        , progress_(progress)
        , stop_(stop)
    {
    }

    // Paths need remembering only while another root may still reach them: one walk never
    // meets a path twice, and neither does one index query.
    void beginRoot(bool earlierRootsWereRead, bool laterRootsFollow)
    {
        // With three roots the first only remembers, the second checks and remembers, and the
        // third only checks. A single root does neither, so its paths never fill the set.
        checksSeen_ = earlierRootsWereRead;
        remembersSeen_ = laterRootsFollow;
    }

    void walk(const BulkMetadataTreeWalker& walker, const QByteArray& rootPath, const QUuid& root);
    void readIndex(DiskIndex& index, const QByteArray& rootPath, const QUuid& root);

    PreparationService::SizeGroups take() { return buckets_.take(); }

private:
    // True when the path was offered before (then it is not offered again).
    bool alreadySeen(const QByteArray& path)
    {
        // The key is the path's bytes, so both roads must spell a path the same way. Two hard
        // links to one file have different paths and are both offered.
        if (checksSeen_ && seenPaths_.contains(path))
            return true;
        if (remembersSeen_)
            seenPaths_.insert(path);
        return false;
    }
    void visitWalked(const BulkMetadataWalkEntry& entry, qsizetype relativeStart, const QUuid& root);

    const PreparationService& service_;
    const qint64 minimumFileSize_;
    const PreparationService::ProgressHandler& progress_;
    const std::stop_token& stop_;
    // Shared by all roots, since copies of equal size may lie under different ones.
    DuplicateSizeBuckets buckets_;
    QSet<QByteArray> seenPaths_;
    bool checksSeen_ = false;
    bool remembersSeen_ = false;
    // Not reset between roots: after 1500 entries in the first root, the next report comes at the
    // 500th entry of the second.
    qint64 visits_ = 0;
};

void CandidateCollection::walk(const BulkMetadataTreeWalker& walker, const QByteArray& rootPath, const QUuid& root)
{
    const qsizetype relativeStart = relativeStartBelow(rootPath);
    walker.walk(
        rootPath, true, true,
        [](const BulkMetadataWalkEntry& entry) {
            // An entry directly below the root has one relative component, which is the depth 1
            // that the root folder list is tested at.
            return !preparationSkipsFolder(entry.metadata.name.bytes(), entry.relativeComponents.size());
        },
        [&](const BulkMetadataWalkEntry& entry) { visitWalked(entry, relativeStart, root); }, stop_);
}

void CandidateCollection::visitWalked(const BulkMetadataWalkEntry& entry, qsizetype relativeStart, const QUuid& root)
{
    throwIfStopped(stop_);
    const VevirOduzDirectoryEntry& metadata = entry.metadata;
    // Every visited entry counts, folders and rejected files included. The increment stands first
    // in the condition, so the count goes on even when the handler is empty.
    if (++visits_ % 2000 == 0 && progress_)
        progress_(visits_, metadata.name.toString());

    const bool isFile = metadata.type == VevirOduzEntryType::file;
    // Anything that is neither a regular file nor a package folder fails the test below. A file
    // passes at exactly the minimum size but not with zero allocated bytes; a package has no
    // useful size yet and is held to the minimum after measuring. Testing this before alreadySeen
    // keeps rejected paths out of the remembered set.
    const bool isPackage =
        metadata.type == VevirOduzEntryType::directory && isPreparationPackageName(metadata.name.bytes());
    // Nothing else is ever offered, from this root or another.
    if (isFile ? metadata.logicalSize < minimumFileSize_ || metadata.allocatedSize <= 0 : !isPackage)
        return;
    // The walker appends plain names to the standardized root, so its paths are standardized.
    if (alreadySeen(entry.path))
        return;

    // Without a native identity the candidate carries a default one instead of whatever the two
    // number fields hold.
    const FileIdentity identity =
        metadata.hasNativeIdentity ? FileIdentity{metadata.deviceIdentifier, metadata.fileIdentifier} : FileIdentity{};
    if (isPackage) {
        // Measuring comes after the seen check, so a package reachable from two roots is measured
        // once. No measurement, or a total below the minimum, leaves it out.
        const std::optional<DuplicatePackageMeasurement> measurement = service_.measurePackage(entry.path, stop_);
        if (measurement && measurement->logicalSize >= minimumFileSize_)
            buckets_.add(packageCandidate(entry.path, relativeStart, root, *measurement, identity));
        return;
    }
    DuplicateCandidateFile candidate;
    candidate.url = entry.path;
    candidate.relativePathStart = relativeStart;
    candidate.authorizedRootIdentifier = root;
    candidate.logicalSize = metadata.logicalSize;
    candidate.allocatedSize = metadata.allocatedSize;
    candidate.modificationDate = metadata.modificationDate;
    candidate.duplicateCategory = duplicateCategoryOfName(metadata.name.bytes());
    candidate.identity = identity;
    candidate.linkCount = metadata.linkCount;
    buckets_.add(std::move(candidate));
}

void CandidateCollection::readIndex(DiskIndex& index, const QByteArray& rootPath, const QUuid& root)
{
    // The index has to be prepared before it is queried. Progress here counts directories, whereas
    // a walk counts entries.
    index.prepare([this](const DiskIndexProgress& report) {
        if (progress_)
            progress_(report.directories, report.currentFolder);
    });
    // Preparing was not given the stop token, so a stop requested meanwhile is noticed here,
    // before the query starts.
    throwIfStopped(stop_);

    const qint64 minimum = minimumFileSize_;
    const DiskIndexEntries found = index.indexedEntries(
        rootPath,
        [](const DiskIndexFolder& folder) {
            const std::string_view name = preparationNameView(folder.name);
            return preparationSkipsFolder(name, folder.relativeComponents.size())
                || BulkMetadataTreeWalker::hasPackageExtension(name);
        },
        [minimum](const DiskIndexFileHit& hit) {
            // Keeps the same size limits as visitWalked, so the road taken does not change which
            // sizes qualify.
            return !hit.file.name.startsWith('.') && hit.file.logicalSize >= minimum && hit.file.allocatedSize > 0;
        },
        [](const DiskIndexFolder& folder) {
            return !folder.name.startsWith('.') && isPreparationPackageName(preparationNameView(folder.name));
        });

    // Each package may need a long measurement, hence the stop check on every round. A package
    // found too small stays remembered and is not measured again for a later root.
    for (const DiskIndexFolder& folder : found.folders) {
        throwIfStopped(stop_);
        if (alreadySeen(folder.path))
            continue;
        const std::optional<DuplicatePackageMeasurement> measurement = service_.measurePackage(folder.path, stop_);
        if (!measurement || measurement->logicalSize < minimumFileSize_)
            continue;
        buckets_.add(packageCandidate(folder.path, relativeStartOf(folder.path, folder.relativeComponents), root,
                                      *measurement, FileIdentity{}));
    }
    for (const DiskIndexFileHit& hit : found.files) {
        if (alreadySeen(hit.path))
            continue;
        DuplicateCandidateFile candidate;
        candidate.url = hit.path;
        // Counted from the end of the path, so the result does not depend on how the index spells
        // the root.
        candidate.relativePathStart = relativeStartOf(hit.path, hit.relativeComponents);
        candidate.authorizedRootIdentifier = root;
        candidate.logicalSize = hit.file.logicalSize;
        candidate.allocatedSize = hit.file.allocatedSize;
        // The detector's cache keys hold the time to the nanosecond, as a walk gives it.
        candidate.modificationDate = indexedModificationTimestamp(hit.path, hit.file);
        candidate.duplicateCategory = duplicateCategoryOfName(preparationNameView(hit.file.name));
        candidate.identity = FileIdentity{hit.file.deviceIdentifier, hit.file.fileIdentifier};
        candidate.linkCount = hit.file.linkCount;
        buckets_.add(std::move(candidate));
    }
}

// The fallback maker when the constructor is given none. It runs at the moment of need, so
// environment and time are those of that scan, not of the service's construction.
AuthorizedScanRoot personalFilesRootNow()
{
    return makePersonalFilesRoot(AppPaths::fromEnvironment(), QDateTime::currentDateTimeUtc());
}

} // namespace

DuplicateCandidatePreparationService::DuplicateCandidatePreparationService(
    BulkMetadataTreeWalker walker, std::shared_ptr<DiskIndex> index, ScanRootAccess access,
    std::function<AuthorizedScanRoot()> makeHomeRoot)
    : walker_(std::move(walker))
    , index_(std::move(index))
    , access_(std::move(access))
    , makeHomeRoot_(makeHomeRoot ? std::move(makeHomeRoot) : personalFilesRootNow)
{
}

DuplicateCandidatePreparationService::Preparation
DuplicateCandidatePreparationService::prepare(const QList<AuthorizedScanRoot>& roots, qint64 minimumFileSize,
                                              const ProgressHandler& progress, const std::stop_token& stop)
{
    // The mutex is not recursive. That is why the shared work sits in collectLocked, which expects
    // the lock to be held; calling collectCandidates from here would deadlock.
    const std::lock_guard lock(mutex_);
    // The previous scan's candidates and results are gone by now; the pages they held go back
    // before this scan's are taken.
    releaseFreedMemory();
    Preparation preparation;
    std::vector<RootPair> pairs;
    // Ends only the accesses that were really started. It reads the list at the time of the call,
    // so it covers whatever had been resolved by then.
    const auto stopAccess = [this, &preparation] {
        for (const ResolvedScanRoot& resolved : preparation.resolvedRoots) {
            if (resolved.didStartSecurityScopedAccess)
                access_.stop(resolved);
        }
    };
    // A root that fails to resolve is left out instead of ending the whole scan.
    const auto tryResolve = [this](const AuthorizedScanRoot& root) -> std::optional<ResolvedScanRoot> {
        try {
            return access_.resolve(root);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    };

    std::set<QByteArray> seenRootPaths;
    for (const AuthorizedScanRoot& root : roots) {
        if (root.id == applicationsRootID)
            continue;
        // This loop lies outside the try block below, so the accesses started so far must be ended
        // by hand before throwing.
        if (stop.stop_requested()) {
            stopAccess();
            throw CancellationError();
        }
        const std::optional<ResolvedScanRoot> resolved = tryResolve(root);
        if (!resolved)
            continue;
        // The insert fails when an earlier root has the same canonical path; the first one wins.
        // The later one never enters resolvedRoots, so its access is ended at once. Nested roots
        // such as "/home/u" and "/home/u/docs" both stay, and alreadySeen sorts out their overlap.
        if (!seenRootPaths.insert(canonicalPathOfRequest(preparationPathOf(resolved->url))).second) {
            if (resolved->didStartSecurityScopedAccess)
                access_.stop(*resolved);
            continue;
        }
        preparation.resolvedRoots.push_back(*resolved);
        pairs.emplace_back(root, *resolved);
    }
    // Reached with an empty list, with only the Applications root, or when nothing resolved. If
    // the home root fails as well, the collection runs over no roots.
    if (pairs.empty()) {
        const AuthorizedScanRoot home = makeHomeRoot_();
        if (const std::optional<ResolvedScanRoot> resolved = tryResolve(home)) {
            preparation.resolvedRoots.push_back(*resolved);
            pairs.emplace_back(home, *resolved);
        }
    }

    try {
        preparation.sizeGroups = collectLocked(pairs, minimumFileSize, progress, stop);
    } catch (...) {
        // Any failure, a cancellation included, ends the accesses, because the caller gets no
        // Preparation to end them from.
        stopAccess();
        throw;
    }
    return preparation;
}

DuplicateCandidatePreparationService::SizeGroups
DuplicateCandidatePreparationService::collectCandidates(const std::vector<RootPair>& roots, qint64 minimumFileSize,
                                                        const ProgressHandler& progress, const std::stop_token& stop)
{
    const std::lock_guard lock(mutex_);
    return collectLocked(roots, minimumFileSize, progress, stop);
}

DuplicateCandidatePreparationService::SizeGroups
DuplicateCandidatePreparationService::collectLocked(const std::vector<RootPair>& roots, qint64 minimumFileSize,
                                                    const ProgressHandler& progress, const std::stop_token& stop)
{
    CandidateCollection collection(*this, minimumFileSize, progress, stop);
    for (std::size_t index = 0; index < roots.size(); ++index) {
        throwIfStopped(stop);
        const auto& [root, resolved] = roots[index];
        const QByteArray rootPath = preparationPathOf(resolved.url);
        collection.beginRoot(index > 0, index + 1 < roots.size());
        // The choice is made for each root, so one scan may mix both roads. A minimum equal to the
        // threshold still uses the index; a lower one sends even a covered root to the walk.
        if (index_ && minimumFileSize >= index_->largeFileThreshold() && index_->covers(rootPath))
            collection.readIndex(*index_, rootPath, root.id);
        else
            collection.walk(walker_, rootPath, root.id);
    }
    return collection.take();
}

std::optional<DuplicatePackageMeasurement>
DuplicateCandidatePreparationService::measurePackage(const QByteArray& path, const std::stop_token& stop) const
{
    // Takes no lock: the collection calls this while prepare or collectCandidates holds the mutex.
    return measureDuplicatePackage(path, stop);
}

} // namespace corvane
