/*
 * Scans one target folder by listing directories depth first and keeping the files that pass the
 * size, name and cloud checks. The walk uses its own stack, and each folder on it carries whether
 * it lies inside a developer project. Kept files gather in the run's pending list and go to the
 * store in batches. Cancelling is noticed before each folder and at intervals between files; the
 * walk then ends the scan itself and returns false, so the caller must do nothing more.
 */
#include "disk/VevirOduzDirectoryEntry.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "tools/largefiles/PersonalScanPathRules.h"
#include "tools/largefiles/PersonalScanRun.h"

#include <algorithm>

namespace corvane {

namespace {

// Progress is reported and a stop looked for after 1000 files or 250 ms, whichever comes first, so
// both slow and fast disks stay responsive.
constexpr qint64 walkFilesBetweenPauses = 1000;
constexpr Clock::Duration walkTimeBetweenPauses = std::chrono::milliseconds(250);
constexpr qsizetype walkRecordBatchSize = 200;

QByteArray walkChildPath(const QByteArray& folder, const EntryName& name)
{
    QByteArray path;
    path.reserve(folder.size() + name.size() + 1);
    path += folder;
    // A folder of "/" already ends in a slash, so "/" and "a" give "/a", not "//a".
    if (!folder.endsWith('/'))
        path += '/';
    path.append(name.bytes().data(), name.size());
    return path;
}

} // namespace

bool PersonalLargeFileScanService::Run::walk(const PersonalScanTarget& target)
{
    std::vector<PendingDirectory> stack{{target.folder, false}};
    lastPause_ = clock_.monotonicNow();
    filesSinceLastPause_ = 0;
    const VevirOduzDirectoryReading& reader = *service_.directoryReader_;
    while (!stack.empty()) {
        // The entry is moved out before pop_back, which destroys it; pushes in the loop below may
        // also move the stack's storage.
        const PendingDirectory directory = std::move(stack.back());
        stack.pop_back();
        if (shouldStop()) {
            finishCancelled();
            return false;
        }
        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            entries = reader.entries(directory.path);
        } catch (...) {
            ++inaccessibleItemCount_; // nothing below it is listed
            continue;
        }
        // A marker in this listing affects the folder's own files as well as its subfolders, so
        // the whole listing is examined before any entry is handled.
        const bool insideProject = directory.isInsideDeveloperProject || containsProjectMarker(entries);
        const bool listsHomeRoot = rootIsHome_ && directory.path == mainFolder_;
        for (const VevirOduzDirectoryEntry& entry : entries) {
            if (entry.errorCode != 0 || entry.name.startsWithDot())
                continue;
            if (entry.type == VevirOduzEntryType::directory) {
                // The condition tests whether a flag is present, not its value: none skips the
                // folder, while false still enters it, as one outside a project.
                if (const std::optional<bool> flag = walkEntersFolder(entry, insideProject, listsHomeRoot))
                    stack.push_back({walkChildPath(directory.path, entry.name), *flag});
            } else if (entry.type == VevirOduzEntryType::file) {
                if (!walkFile(target, directory.path, entry, insideProject))
                    return false;
            }
            // Links are never followed nor counted, and nor is anything else.
        }
    }
    return true;
}

// Returns false only when the scan was cancelled; a file that is passed over returns true. Every
// file counts as scanned before the filters run, and the cheap checks come before reading the
// resource values, which has to go to the disk.
bool PersonalLargeFileScanService::Run::walkFile(const PersonalScanTarget& target, const QByteArray& folder,
                                                 const VevirOduzDirectoryEntry& entry, bool insideProject)
{
    ++scannedItemCount_;
    ++filesSinceLastPause_;
    const Clock::TimePoint now = clock_.monotonicNow();
    if (filesSinceLastPause_ >= walkFilesBetweenPauses || now - lastPause_ >= walkTimeBetweenPauses) {
        lastPause_ = now;
        report(std::nullopt, QStringLiteral("Scanning ") + target.name);
        if (shouldStop()) {
            finishCancelled();
            return false;
        }
        filesSinceLastPause_ = 0;
    }

    // A file with several hard links is taken at the first name met and skipped at later ones, so
    // its size is not counted twice. Files with a single link never enter the set, which keeps it
    // small.
    if (entry.linkCount >= 2 && entry.deviceIdentifier != 0 && entry.fileIdentifier != 0) {
        if (!visited_.insert(FileIdentity{entry.deviceIdentifier, entry.fileIdentifier}).second)
            return true;
    }
    const qint64 size = std::max(entry.logicalSize, entry.allocatedSize);
    if (size < service_.minimumFileSize_)
        return true;
    if (!isCandidateFileName(QByteArrayView(entry.name.bytes()), insideProject))
        return true;
    const QByteArray path = walkChildPath(folder, entry.name);
    const QString name = entry.name.toString();
    // Missing values do not drop the file: it is kept without creation date, access date or
    // content type, and its modification date then serves as the last use.
    const std::optional<PersonalFileResourceValues> values = readResourceValues_(path, name);
    // A cloud file whose latest version is not on the disk is counted, not kept.
    if (values && values->isNotFullyDownloaded())
        return true;

    PersonalScanFile file;
    file.name = name;
    file.relativePath = personalScanRelativePath(target.rootFolder, path);
    file.deviceIdentifier = entry.deviceIdentifier;
    file.fileIdentifier = entry.fileIdentifier;
    file.logicalSize = entry.logicalSize;
    file.allocatedSize = entry.allocatedSize;
    if (entry.modificationDate)
        file.modificationDate = entry.modificationDate->toDateTime();
    if (values) {
        file.creationDate = values->creationDate;
        file.lastAccessDate = values->contentAccessDate;
        file.contentType = values->contentType;
        file.isUbiquitousItem = values->isUbiquitousItem;
    }
    keep(file, target, size, file.lastAccessDate ? file.lastAccessDate : file.modificationDate);
    if (pending_.size() >= walkRecordBatchSize && !handOverPending())
        isLimited_ = true; // the batch is lost; the walk goes on
    return true;
}

} // namespace corvane
