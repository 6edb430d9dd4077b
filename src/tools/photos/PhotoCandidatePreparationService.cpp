/*
 * Turns the chosen scan roots into one flat list of photo files to be compared with one another.
 * prepareCandidates resolves the roots in turn and has the walker run through them, while
 * PhotoCandidateCollection filters the entries met and builds the candidates. The collection lives
 * for one call and is shared by its roots, so a file found again through a later root stays with
 * the root that reached it first. The result also carries the resolved roots and the number of
 * protected locations passed over.
 */
#include "tools/photos/PhotoCandidatePreparationService.h"

#include "tools/photos/PhotoCandidateSkipReason.h"

#include "cleanup/StandardizedPath.h"
#include "disk/BulkMetadataWalkEntry.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/FileDates.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <set>
#include <utility>

namespace corvane {

namespace {

using PhotoPreparation = PhotoCandidatePreparationService;

// Candidates are reported once per this many.
constexpr qint64 photoCandidateProgressInterval = 25;

bool hasPhotoFileExtension(std::string_view name)
{
    // Only the part after the last dot counts, so "a.png.txt" is judged by "txt". A name without a
    // dot is no photo.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::string_view extension = name.substr(dot + 1);
    return std::any_of(PhotoPreparation::photoFileExtensions.begin(), PhotoPreparation::photoFileExtensions.end(),
                       [extension](std::string_view photo) {
                           return extension.size() == photo.size()
                               && std::equal(
                                      extension.begin(), extension.end(), photo.begin(), [](char left, char right) {
                                          // Only the name's ASCII capitals are folded, so "JPG"
                                          // can match "jpg"; the entries of photoFileExtensions
                                          // must therefore be in lower case.
                                          return (left >= 'A' && left <= 'Z' ? char(left - 'A' + 'a') : left) == right;
                                      });
                       });
}

// Joins the first `count` components with slashes: of "2023", "May" and "a.jpg", a count of 3
// gives the file's relative path and 2 gives its folder. The count must not exceed the number of
// components.
QString joinedComponents(const std::vector<EntryName>& components, std::size_t count)
{
    QString joined;
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0)
            joined += QLatin1Char('/');
        joined += components[index].toPathText();
    }
    return joined;
}

std::optional<FileTimestamp> photoCreationDate(const QByteArray& path)
{
    FileDates dates;
    // A file whose dates cannot be read, or that has no creation date, gets none here and still
    // becomes a candidate.
    if (readFileDates(path.constData(), &dates) != 0 || !dates.hasCreation)
        return std::nullopt;
    return FileTimestamp{dates.creationSeconds, dates.creationNanoseconds};
}

// The working state of one preparation, shared by all its roots.
class PhotoCandidateCollection {
public:
    PhotoCandidateCollection(const QString& homePath, const PhotoPreparation::ProgressHandler& progress)
        : homePath_(homePath)
        , progress_(progress)
    {
    }

    // Paths need remembering only while another root may still reach them: one walk never
    // meets a path twice.
    void walk(const BulkMetadataTreeWalker& walker, const QByteArray& rootPath, const QUuid& root,
              bool earlierRootsWereWalked, bool laterRootsFollow, const std::stop_token& stop)
    {
        // With three resolved roots the first only remembers, the second checks and remembers, and
        // the third only checks. A single root does neither, which spares the path set.
        checksTaken_ = earlierRootsWereWalked;
        remembersTaken_ = laterRootsFollow;
        protectedLocationCount_ += walker.walk(
            rootPath, true, true,
            [this](const BulkMetadataWalkEntry& folder) {
                // A folder with a skip reason is counted here and answered with false; the
                // walker's own count is added to the same total when the walk returns.
                if (!photoCandidateSkipReason(pathText(folder.path), homePath_))
                    return true;
                ++protectedLocationCount_;
                return false;
            },
            [this, &root](const BulkMetadataWalkEntry& entry) { visit(entry, root); }, stop);
    }

    // Moves the candidates out, so it may be called only once, after the last walk.
    PhotoPreparation::Preparation take(std::vector<ResolvedScanRoot> resolvedRoots)
    {
        return {std::move(candidates_), std::move(resolvedRoots), protectedLocationCount_};
    }

private:
    void visit(const BulkMetadataWalkEntry& entry, const QUuid& root);

    // Both references point at objects of the service and its caller, so the collection must not
    // outlive the prepareCandidates call that made it.
    const QString& homePath_;
    const PhotoPreparation::ProgressHandler& progress_;
    std::vector<PhotoPreparation::CandidatePhoto> candidates_;
    QSet<QByteArray> takenPaths_;
    std::set<std::pair<quint64, quint64>> takenIdentities_; // device and inode
    bool checksTaken_ = false;
    bool remembersTaken_ = false;
    int protectedLocationCount_ = 0;
};

void PhotoCandidateCollection::visit(const BulkMetadataWalkEntry& entry, const QUuid& root)
{
    const VevirOduzDirectoryEntry& metadata = entry.metadata;
    // The type and the extension are tested first because they need no path text, which spares the
    // conversion for the entries that are no photos.
    if (metadata.type != VevirOduzEntryType::file || !hasPhotoFileExtension(metadata.name.bytes()))
        return;
    const QString path = pathText(entry.path);
    if (photoCandidateSkipReason(path, homePath_))
        return;
    // The limit itself is excluded: a file of exactly smallestExcludedFileSize bytes is dropped,
    // and one byte more is kept.
    if (metadata.logicalSize <= PhotoPreparation::smallestExcludedFileSize)
        return;
    // The walker appends plain names to the standardized root, so its paths are standardized.
    if (checksTaken_ && takenPaths_.contains(entry.path))
        return;
    if (remembersTaken_)
        takenPaths_.insert(entry.path);
    // One file under two names (a hard link, or a root reached through a symbolic link) is no
    // pair of look-alikes: removing one "copy" would free nothing, or take the kept one with it.
    if (metadata.hasNativeIdentity && (metadata.linkCount > 1 || checksTaken_ || remembersTaken_)) {
        const std::pair identity{metadata.deviceIdentifier, metadata.fileIdentifier};
        if (!takenIdentities_.insert(identity).second)
            return;
    }

    const std::optional<FileTimestamp> creationDate = photoCreationDate(entry.path);
    const auto found = qint64(candidates_.size());
    // Reached only after every reason to drop the file, so the count grows right after each report
    // and no number is reported twice. The calls come at 0, 25, 50 and so on, counting the
    // candidates before this one, with the folder now being read.
    if (found % photoCandidateProgressInterval == 0 && progress_)
        progress_(found, joinedComponents(entry.relativeComponents, entry.relativeComponents.size() - 1));

    PhotoPreparation::CandidatePhoto candidate;
    candidate.url = QUrl::fromLocalFile(path);
    candidate.displayName = metadata.name.toString();
    candidate.relativePath = joinedComponents(entry.relativeComponents, entry.relativeComponents.size());
    candidate.authorizedRootIdentifier = root;
    candidate.fileSize = metadata.logicalSize;
    candidate.allocatedSize = metadata.allocatedSize;
    candidate.creationDate = creationDate;
    candidate.modificationDate = metadata.modificationDate;
    if (metadata.hasNativeIdentity)
        candidate.identity = FileIdentity{metadata.deviceIdentifier, metadata.fileIdentifier};
    candidates_.push_back(std::move(candidate));
}

} // namespace

// Without a home path the current user's home folder is used; it is what the skip reasons are
// judged against.
PhotoCandidatePreparationService::PhotoCandidatePreparationService(BulkMetadataTreeWalker walker, ScanRootAccess access,
                                                                   std::optional<QString> homePath)
    : walker_(std::move(walker))
    , access_(std::move(access))
    , homePath_(homePath ? std::move(*homePath) : QDir::homePath())
{
}

PhotoCandidatePreparationService::Preparation
PhotoCandidatePreparationService::prepareCandidates(const QList<AuthorizedScanRoot>& roots,
                                                    const ProgressHandler& progress, const std::stop_token& stop)
{
    // Held for the whole preparation, so calls on one service run one after another, and the
    // progress handler runs with the lock held.
    const std::lock_guard lock(mutex_);
    std::vector<ResolvedScanRoot> resolvedRoots;
    PhotoCandidateCollection collection(homePath_, progress);
    try {
        for (qsizetype index = 0; index < roots.size(); ++index) {
            throwIfStopped(stop);
            std::optional<ResolvedScanRoot> resolved;
            try {
                resolved = access_.resolve(roots[index]);
            } catch (const std::exception&) {
                // A root that cannot be resolved is left out and the others go on. Only resolve is
                // covered here; an exception from a walk ends the whole preparation.
                continue;
            }
            // Recorded before the walk, so that the handler below can stop this root's access too
            // if the walk throws.
            resolvedRoots.push_back(*resolved);
            // Earlier roots are counted by those resolved, later ones by those still listed. If
            // the first of three fails, the second has nothing to check against but remembers for
            // the third.
            collection.walk(walker_, pathBytes(standardizedPath(resolved->url)), roots[index].id,
                            resolvedRoots.size() > 1, index + 1 < roots.size(), stop);
        }
    } catch (...) {
        // On any exception, a stop between roots included, the accesses started so far are ended
        // before it is passed on. On success they stay open and go out with the result, so ending
        // them falls to the caller.
        for (const ResolvedScanRoot& resolved : resolvedRoots) {
            if (resolved.didStartSecurityScopedAccess)
                access_.stop(resolved);
        }
        throw;
    }
    return collection.take(std::move(resolvedRoots));
}

} // namespace corvane
