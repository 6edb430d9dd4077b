/*
 * Scans one chosen root for developer findings and streams progress and a closing event. `scan`
 * starts a thread that makes a `Run`, which lists the root and then walks its folders from a
 * stack. `judge` may run on any thread and reads only what was set before the walk; `take` runs on
 * the scan's own thread alone, so the totals, seen identities, recording and hierarchy need no
 * lock. What judging learns passes to the walk through the folder's entries, files and children,
 * and `endWalked` or `endCancelled` closes the scan.
 */
#include "tools/developercleanup/DeveloperInventoryScanService.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/rules/MavenLocalRepository.h"
#include "disk/DiskIndexWalker.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryEntry.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/fs/PathComponentPrefix.h"
#include "storage/FileInventoryStore.h"
#include "storage/StorageHierarchyAggregator.h"
#include "tools/developercleanup/DeveloperCleanupFindings.h"
#include "tools/developercleanup/DeveloperCleanupPaths.h"
#include "tools/developercleanup/DeveloperFolderJudges.h"
#include "tools/developercleanup/DeveloperInventoryRecord.h"
#include "tools/developercleanup/DeveloperScanRecording.h"
#include "tools/developercleanup/JudgedDeveloperFolder.h"
#include "tools/developercleanup/PseudoFileSystem.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

namespace corvane {

namespace {

constexpr qsizetype recordBatchSize = 200;
// Progress is due whenever the scanned count reaches a multiple of this.
constexpr qint64 progressInterval = 50;

// An inode number is unique only within its device, so both parts are needed to tell two files
// apart.
struct FileIdentity {
    quint64 volume = 0;
    quint64 file = 0;
    bool operator==(const FileIdentity&) const = default;
};

size_t qHash(const FileIdentity& identity, size_t seed = 0) noexcept
{
    return qHashMulti(seed, identity.volume, identity.file);
}

using Folder = JudgedDeveloperFolder;
using Entry = JudgedDeveloperEntry;

QString unavailableFolderSentence()
{
    return QStringLiteral("The selected folder is not currently available.");
}

// The folders' listings are most of a walk's time: threads beside the walk's own list and judge
// the folders next in line, as many as the disk index walk uses.
int judgingThreadCount(int asked)
{
    // A negative number asks for the standard count; 0 is a real choice and leaves all judging to
    // the walk's own thread.
    return asked >= 0 ? asked : DiskIndexWalker::standardWorkerCount();
}

// A folder's files counted so far.
struct FileSums {
    qint64 count = 0;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<FileTimestamp> latestModification;

    // Sums stop at the largest value instead of wrapping round, and files without a date leave the
    // newest date as it was.
    void add(qint64 files, qint64 logical, qint64 allocated, const std::optional<FileTimestamp>& modification)
    {
        count += files;
        logicalSize = saturatingAdd(logicalSize, logical);
        allocatedSize = saturatingAdd(allocatedSize, allocated);
        if (modification && (!latestModification || *modification > *latestModification))
            latestModification = modification;
    }
};

} // namespace

// One scan from resolving the root to the closing event. Folders are listed and their files
// judged on any thread; counting, recording and the hierarchy follow the walk's own order, so a
// scan's results do not depend on the threads.
class DeveloperInventoryScanService::Run {
public:
    // The reader, the clock and the thread count come from the service's environment, with the
    // standard reader standing in when none is set.
    Run(DeveloperInventoryScanService& service, ScanEventStream::Continuation output)
        : service_(service)
        , output_(std::move(output))
        , reader_(service.environment_.directoryReader ? service.environment_.directoryReader
                                                       : makeStandardDirectoryReader())
        , aggregator_(service.root_.displayName)
        , recording_(service.inventoryStore_, recordBatchSize)
    {
    }

    void operator()()
    {
        runWithResolvedRoot(service_.root_, output_,
                            [this](const ResolvedScanRoot& resolved) { runResolved(resolved); });
    }

private:
    using StoreFailure = DeveloperScanRecording::StoreFailure;

    QDateTime now() const
    {
        return service_.environment_.clock ? service_.environment_.clock->now() : Clock::system().now();
    }

    // Serves only the time before the recording begins, so there is no session to close.
    void fail(const QString& message)
    {
        output_.yield(ScanEvent::failed(ScanIssue(message), std::nullopt));
        output_.finish();
    }

    void runResolved(const ResolvedScanRoot& resolved)
    {
        const QString rootPath = standardizedPath(resolved.url);
        rootComponents_ = pathComponents(rootPath);
        auto top = std::make_shared<Folder>();
        top->path = pathBytes(rootPath);
        top->text = rootPath;
        top->folded = DeveloperCleanupPaths::foldedComponents(rootComponents_);
        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            // The root is listed here and not by the judges, because a root that cannot be read
            // fails the whole scan while a subfolder that cannot is merely passed over.
            entries = reader_->entries(top->path);
        } catch (...) {
            fail(unavailableFolderSentence());
            return;
        }
        // Begun only after the root could be listed, so an unavailable folder leaves no session
        // behind. The session is copied before any judging, as the judging threads read the copy.
        recording_.begin(service_.root_, now());
        session_ = recording_.session();
        judgeListing(*top, entries);
        entries = {};
        // Marked as judged by hand, so that `await` returns at once for the root instead of
        // listing it again.
        top->stage.store(Folder::Stage::judged);

        bool walked = true;
        {
            // The judges live in a block of their own: leaving it joins their threads, which call
            // back into this run, before either ending closes the scan.
            DeveloperFolderJudges judges(
                judgingThreadCount(service_.environment_.judgingThreads), [this](Folder& folder) { judge(folder); },
                service_.flags());
            // `await` offers the children only of folders it judged itself, so the root's must be
            // offered here.
            judges.offer(top->children);
            std::vector<std::shared_ptr<Folder>> folders;
            folders.push_back(std::move(top));
            while (!folders.empty() && walked) {
                // The last folder pushed is walked first, giving a depth-first order in which the
                // last listed subfolder comes before its siblings. The judging threads take from
                // the back of their stacks too, so they work on what the walk needs next.
                const std::shared_ptr<Folder> folder = std::move(folders.back());
                folders.pop_back();
                judges.await(*folder);
                walked = take(*folder, folders);
                // Room is given back only after `take` has emptied the folder's lists; earlier,
                // the threads could fill memory that is still in use.
                judges.taken(*folder);
            }
        }
        if (!walked) {
            endCancelled();
            return;
        }
        endWalked(resolved.bookmarkIsStale);
    }

    // Counts a judged folder's entries in order and queues its subfolders; false once the scan
    // is cancelled.
    bool take(Folder& folder, std::vector<std::shared_ptr<Folder>>& folders)
    {
        if (folder.unreadable)
            return true; // an unreadable folder is passed over, as the walk of any folder manager does
        FileSums sums;
        // The folder's files go into the hierarchy together, whether or not the walk goes on.
        const auto addFiles = [&] {
            if (sums.count > 0)
                aggregator_.addFiles(folder.relative, sums.count, sums.logicalSize, sums.allocatedSize,
                                     sums.latestModification ? std::optional(sums.latestModification->toDateTime())
                                                             : std::nullopt);
        };
        bool goesOn = true;
        for (const Entry& entry : folder.entries) {
            // Asked before each entry, so a pause or cancellation takes hold within a large
            // folder; files summed up to then still reach the hierarchy.
            if (!service_.flags().waitWhilePaused()) {
                goesOn = false;
                break;
            }
            switch (entry.kind) {
            case Entry::Kind::files:
                sums.add(entry.count, entry.logicalSize, entry.allocatedSize, entry.latestModification);
                countFiles(entry.count);
                break;
            case Entry::Kind::file:
                takeFile(folder.files[static_cast<std::size_t>(entry.index)], sums);
                break;
            case Entry::Kind::folder: {
                // The entry's index leads to its child, which moves from the folder's list to the
                // walk's stack. Its directory is added to the hierarchy here, before any of its
                // own files can be.
                std::shared_ptr<Folder>& child = folder.children[static_cast<std::size_t>(entry.index)];
                aggregator_.addDirectory(child->relative);
                folders.push_back(std::move(child));
                break;
            }
            case Entry::Kind::inaccessible:
                ++inaccessibleCount_;
                break;
            }
        }
        addFiles();
        // The judging threads may still hold pointers to this folder, so its lists are emptied
        // here and not left to the folder's own end.
        folder.entries = {};
        folder.files = {};
        folder.children = {};
        return goesOn;
    }

    // Files of sizes alone, each counted as it would be one by one.
    void countFiles(qint64 count)
    {
        // With 120 files scanned and 200 more to count, the first multiple due is 150, events go
        // out at 150, 200, 250 and 300, and the count ends at 320. A start at exactly 150 goes on
        // with 200, so no multiple is reported twice.
        const qint64 last = scannedCount_ + count;
        for (qint64 due = (scannedCount_ / progressInterval + 1) * progressInterval; due <= last;
             due += progressInterval) {
            scannedCount_ = due;
            emitProgress();
        }
        scannedCount_ = last;
    }

    void takeFile(JudgedDeveloperFile& file, FileSums& sums)
    {
        // Each link counts as scanned, but only the first one met adds sizes, a record and a
        // finding.
        ++scannedCount_;
        // Identities are compared here and not while judging, because threads finish in any order:
        // in the walk's order it is the same link that counts on each scan of an unchanged folder.
        if (file.sharedIdentity) {
            const FileIdentity identity{file.sharedIdentity->first, file.sharedIdentity->second};
            if (seenIdentities_.contains(identity))
                return; // a further link of a file already counted
            seenIdentities_.insert(identity);
        }
        sums.add(1, file.logicalSize, file.allocatedSize, file.modification);
        // The record was made against the session copied at the start; the recording is asked
        // again whether it still has one.
        if (file.record && recording_.session())
            recording_.append(std::move(*file.record));
        if (file.category)
            totals_[*file.category].add(file.place, file.allocatedSize, file.modifiedDate);
        if (scannedCount_ % progressInterval == 0)
            emitProgress();
    }

    // Lists and judges a folder on any thread: reads only what the scan set before the walk, and
    // the clock, which any thread may read.
    void judge(Folder& folder) const
    {
        // Nothing may be thrown from here, since an exception leaving a judging thread would end
        // the program.
        try {
            judgeListing(folder, reader_->entries(folder.path));
        } catch (...) {
            // A listing that broke off half way must not leave children behind, as they would be
            // offered to the threads, or entries that add to the folder's weight.
            folder.unreadable = true;
            folder.entries.clear();
            folder.files.clear();
            folder.children.clear();
        }
    }

    void judgeListing(Folder& folder, const std::vector<VevirOduzDirectoryEntry>& entries) const
    {
        // Made once per listing, so the rules that depend on the folder's path are not worked out
        // again for each file.
        FolderRules rules(folder);
        // Points into `folder.entries`, so it is cleared at each push of another entry: the list
        // may move its contents as it grows, and a run must not reach across a folder or file that
        // keeps its place in the order.
        Entry* run = nullptr; // the files of sizes alone since the last other entry
        for (const VevirOduzDirectoryEntry& entry : entries) {
            const std::string_view name = entry.name.bytes();
            if (name == "." || name == "..")
                continue;
            const QString nameText = entry.name.toPathText();
            QString itemPath = folder.text + u'/' + nameText;
            // A name that is a path of its own could lead out of the root: such an item is skipped
            // with everything below it.
            if (nameText.contains(u'/')) {
                itemPath = standardizedPath(itemPath);
                // Whole components are compared, so a root of "/data/app" does not take in
                // "/data/app2".
                if (!pathComponentsHavePrefix(rootComponents_, pathComponents(itemPath))) {
                    // Counted as inaccessible, which later turns the scan's result into a limited
                    // one.
                    folder.entries.push_back({Entry::Kind::inaccessible});
                    run = nullptr;
                    continue;
                }
            }
            if (entry.errorCode != 0) {
                folder.entries.push_back({Entry::Kind::inaccessible});
                run = nullptr;
                continue;
            }
            switch (entry.type) {
            case VevirOduzEntryType::directory: {
                QByteArray path = folder.path + '/' + entry.name.toByteArray();
                // Only a mount point is tested. A kernel file system is left out altogether: it
                // gets no entry, is not entered and does not count as inaccessible.
                if (entry.isMountPoint && isKernelPseudoFileSystem(path))
                    break;
                auto child = std::make_shared<Folder>();
                // The path keeps the name's own bytes for the reader, while the text forms serve
                // the rules and the records.
                child->path = std::move(path);
                child->text = std::move(itemPath);
                child->relative = folder.relative;
                child->relative.append(nameText);
                // Each level adds one folded component to its parent's, so a deep path is never
                // folded anew from the root.
                child->folded = folder.folded;
                child->folded.append(DeveloperCleanupPaths::foldedComponent(nameText));
                // The size before the push is the index at which the child lands.
                folder.entries.push_back({Entry::Kind::folder, static_cast<qsizetype>(folder.children.size())});
                folder.children.push_back(std::move(child));
                run = nullptr;
                break;
            }
            case VevirOduzEntryType::file: {
                std::optional<JudgedDeveloperFile> file = judgeFile(folder, rules, entry, nameText, itemPath);
                if (file) {
                    folder.entries.push_back({Entry::Kind::file, static_cast<qsizetype>(folder.files.size())});
                    folder.files.push_back(std::move(*file));
                    run = nullptr;
                    break;
                }
                // Neighbouring files that need no treatment of their own share one entry: three
                // small files without a category between two subfolders become a single one with
                // count 3, which keeps the lists short in large folders.
                if (!run) {
                    folder.entries.push_back({Entry::Kind::files});
                    run = &folder.entries.back();
                }
                ++run->count;
                run->logicalSize = saturatingAdd(run->logicalSize, std::max<qint64>(entry.logicalSize, 0));
                run->allocatedSize = saturatingAdd(run->allocatedSize, std::max<qint64>(entry.allocatedSize, 0));
                if (entry.modificationDate
                    && (!run->latestModification || *entry.modificationDate > *run->latestModification))
                    run->latestModification = entry.modificationDate;
                break;
            }
            default:
                break; // links and anything else are passed over
            }
        }
    }

    // What a folder's path alone settles for its files.
    struct FolderRules {
        // The category found for the folder's path holds for each file whose name cannot end a
        // rule's place, which spares most files the full match.
        explicit FolderRules(const Folder& folder)
            : category(DeveloperCleanupPaths::matchedCategory(folder.folded))
            , relativeText(folder.relative.join(u'/'))
        {
            // What the clean's rule keeps is never offered.
            if (category && DeveloperCleanupPaths::isKeptByRule(*category, folder.folded))
                category.reset();
        }

        std::optional<DeveloperCleanupCategory> category;
        QString relativeText;
        // The last place worked out that covers the whole folder, with the category it belongs to.
        std::optional<std::pair<DeveloperCleanupCategory, DeveloperCleanupBreakdownDescriptor>> place;
    };

    // Nothing for a file that counts by its sizes alone.
    std::optional<JudgedDeveloperFile> judgeFile(const Folder& folder, FolderRules& rules,
                                                 const VevirOduzDirectoryEntry& entry, const QString& name,
                                                 const QString& path) const
    {
        JudgedDeveloperFile file;
        // A file with one link cannot turn up under a second name, and an identity of 0 could make
        // unrelated files look the same, so neither is tracked.
        if (entry.linkCount > 1 && entry.deviceIdentifier != 0 && entry.fileIdentifier != 0)
            file.sharedIdentity = std::pair(entry.deviceIdentifier, entry.fileIdentifier);
        // A date only a category needs.
        const auto modified = [&]() -> const std::optional<QDateTime>& {
            // Converted on first request and then kept, so files without a category skip the
            // conversion.
            if (!file.modifiedDate && entry.modificationDate)
                file.modifiedDate = entry.modificationDate->toDateTime();
            return file.modifiedDate;
        };
        QStringList folded;
        const QString foldedName = DeveloperCleanupPaths::foldedComponent(name);
        std::optional<DeveloperCleanupCategory> category = rules.category;
        const bool namedPlace = DeveloperCleanupPaths::mayEndARulePlace(foldedName);
        // The full path is built and matched only when the name itself could change the folder's
        // answer.
        if (namedPlace || (category && DeveloperCleanupPaths::ruleMayKeepName(*category, foldedName))) {
            folded = folder.folded;
            folded.append(foldedName);
            // Matching the full path may give another category than the folder's, or one where the
            // folder has none, so the test for kept files must be made again afterwards.
            if (namedPlace)
                category = DeveloperCleanupPaths::matchedCategory(folded);
            if (category && DeveloperCleanupPaths::isKeptByRule(*category, folded))
                category.reset();
        }
        // Too young, or without a date where an age is required, the file loses its category but
        // still counts towards the sizes and may be recorded as a large file.
        if (category && !DeveloperCleanupPaths::isOldEnough(*category, modified(), now()))
            category.reset();
        if (category == DeveloperCleanupCategory::packageDownloadCache && isInsideMavenLocalRepository(path))
            category.reset(); // only whole downloaded version folders, which the folder cleanup judges

        file.logicalSize = std::max<qint64>(entry.logicalSize, 0);
        file.allocatedSize = std::max<qint64>(entry.allocatedSize, 0);
        file.modification = entry.modificationDate;
        // A categorised file is recorded at any size, another only when the larger of its sizes
        // reaches the minimum: with a minimum of 1000, a file of 200 bytes that takes up 4096 on
        // disk is recorded.
        const bool recorded = session_
            && (category || std::max(file.logicalSize, file.allocatedSize) >= service_.minimumPersistedFileSize_);
        // A file with several links is handed on even when it is small and has no category, since
        // only the walk can tell whether it was counted before.
        if (!file.sharedIdentity && !category && !recorded)
            return std::nullopt;

        if (recorded) {
            std::optional<QString> owner;
            if (category) {
                // The folded path may not have been built above; the owner lookup needs it down to
                // the file's name.
                if (folded.isEmpty()) {
                    folded = folder.folded;
                    folded.append(foldedName);
                }
                owner = DeveloperCleanupPaths::ownerBundleIdentifierOfComponents(folded, *category);
            }
            const QString relativePath = rules.relativeText.isEmpty() ? name : rules.relativeText + u'/' + name;
            file.record = developerInventoryRecord(service_.root_.id, *session_, relativePath, entry, category, owner,
                                                   RecordedFileValues::withAccessDateAndType);
        }
        if (category) {
            QStringList relative = folder.relative;
            relative.append(name);
            file.category = category;
            file.place = placeOf(rules, relative, *category);
            modified();
        } else {
            file.modifiedDate.reset();
        }
        return file;
    }

    // The file's breakdown place; one computed for a file is reused for its folder's other files
    // when the folder lies at or below the place.
    static DeveloperCleanupBreakdownDescriptor placeOf(FolderRules& rules, const QStringList& relative,
                                                       DeveloperCleanupCategory category)
    {
        // A remembered place is valid only for its own category, as a file's name can give it
        // another one than its neighbours.
        if (rules.place && rules.place->first == category)
            return rules.place->second;
        DeveloperCleanupBreakdownDescriptor place =
            DeveloperCleanupPaths::breakdownDescriptorOfRelative(relative, category);
        const QString& prefix = place.relativePathPrefix;
        // For a folder "Caches/Foo/a" the place "Caches/Foo" covers all its files and is kept. For
        // a folder "Caches" the place "Caches/Foo" covers just some of them and is not. The added
        // slash keeps "Caches/Foo2" from passing as part of "Caches/Foo".
        if (rules.relativeText == prefix || rules.relativeText.startsWith(prefix + u'/'))
            rules.place = std::pair(category, place);
        return place;
    }

    void storeDirectoryNodes(StoreFailure failure)
    {
        if (!recording_.session())
            return;
        try {
            recording_.store()->storeDirectoryNodes(aggregator_.directoryNodes(*recording_.session()));
        } catch (...) {
            // A cancelled scan passes over a failed write, whereas a finished one notes it and so
            // ends as limited.
            if (failure == StoreFailure::noted)
                recording_.noteFailure();
        }
    }

    void emitProgress()
    {
        ScanProgress progress;
        progress.currentCategory = QStringLiteral("Inspecting ") + service_.root_.displayName;
        // The findings are rebuilt from the running totals, so each event carries the whole state
        // so far and not a difference.
        progress.findings = developerCleanupFindings(totals_);
        progress.scannedItemCount = scannedCount_;
        output_.yield(ScanEvent::progress(std::move(progress)));
    }

    void endCancelled()
    {
        // The folder sums gathered up to the cancellation are still stored, before the recording
        // closes the session.
        storeDirectoryNodes(StoreFailure::ignored);
        recording_.endCancelled(output_, totals_, scannedCount_, inaccessibleCount_, now());
    }

    void endWalked(bool bookmarkIsStale)
    {
        // The remaining records and the folder nodes are written first, because a failure in
        // either decides the status stored below.
        recording_.flush(StoreFailure::noted);
        storeDirectoryNodes(StoreFailure::noted);
        const bool clean = inaccessibleCount_ == 0 && recording_.isFullySaved() && !bookmarkIsStale;
        recording_.complete(clean ? InventoryScanStatus::completed : InventoryScanStatus::limited, scannedCount_,
                            inaccessibleCount_, now(), StoreFailure::noted);
        ScanResult result{developerCleanupFindings(totals_), now()};
        // Tested again instead of reusing `clean`, since storing the status can itself fail and be
        // noted; the stream then reports a limited result.
        if (inaccessibleCount_ == 0 && recording_.isFullySaved() && !bookmarkIsStale) {
            output_.yield(ScanEvent::completed(std::move(result)));
        } else {
            QStringList notices;
            if (inaccessibleCount_ > 0)
                notices.append(countedNoun(inaccessibleCount_, QStringLiteral("item"))
                               + QStringLiteral(" could not be inspected"));
            if (bookmarkIsStale)
                notices.append(QStringLiteral("The saved folder authorization should be refreshed"));
            if (!recording_.isFullySaved())
                notices.append(QStringLiteral("The local Storage Map inventory could not be fully saved"));
            output_.yield(ScanEvent::completedLimited(std::move(result), std::move(notices)));
        }
        output_.finish();
    }

    DeveloperInventoryScanService& service_;
    ScanEventStream::Continuation output_;
    std::shared_ptr<const VevirOduzDirectoryReading> reader_;
    QStringList rootComponents_;
    StorageHierarchyAggregator aggregator_;
    DeveloperCleanupTotals totals_;
    // Holds only files with more than one link and spans the whole scan, so links in different
    // folders are matched.
    QSet<FileIdentity> seenIdentities_;
    DeveloperScanRecording recording_;
    std::optional<QUuid> session_; // as the recording began
    qint64 scannedCount_ = 0;
    qint64 inaccessibleCount_ = 0;
};

DeveloperInventoryScanService::DeveloperInventoryScanService(AuthorizedScanRoot root,
                                                             std::shared_ptr<FileInventoryStore> inventoryStore,
                                                             qint64 minimumPersistedFileSize)
    : DeveloperInventoryScanService(std::move(root), std::move(inventoryStore), minimumPersistedFileSize, Environment{})
{
}

DeveloperInventoryScanService::DeveloperInventoryScanService(AuthorizedScanRoot root,
                                                             std::shared_ptr<FileInventoryStore> inventoryStore,
                                                             qint64 minimumPersistedFileSize, Environment environment)
    : root_(std::move(root))
    , inventoryStore_(std::move(inventoryStore))
    , minimumPersistedFileSize_(minimumPersistedFileSize)
    , environment_(std::move(environment))
{
}

DeveloperInventoryScanService::~DeveloperInventoryScanService()
{
    // The run refers to this object throughout, so it is told to stop and waited for before any
    // member goes away.
    cancel();
    thread_.join();
}

ScanEventStream DeveloperInventoryScanService::scan()
{
    // An earlier scan must have ended before the flags are reset; otherwise one that was cancelled
    // but still running would lose its cancellation and go on.
    thread_.join();
    flags().reset();
    auto [stream, output] = ScanEventStream::make();
    // The run is made and used on the new thread and takes over the output, while the caller gets
    // the stream at once.
    thread_.start([this, output = std::move(output)]() mutable { Run(*this, std::move(output))(); });
    return std::move(stream);
}

} // namespace corvane
