/*
 * Walks the chosen folder on the service's thread with an explicit stack of folders and streams
 * progress along the way. scan() makes the stream and starts a Run, which resolves the root, lists
 * it, opens the recording and then takes folder after folder. A file feeds up to three places: the
 * sums of the folder hierarchy, the inventory records and the totals per cleanup category, from
 * which the findings are made. The Run keeps the walk's state to itself but reads the root, store,
 * environment and flags of the service, so the service must outlive it.
 */
#include "tools/developer/DeveloperInventoryScanService.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/rules/MavenLocalRepository.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryEntry.h"
#include "platform/concurrency/Clock.h"
#include "platform/fs/PathComponentPrefix.h"
#include "storage/FileInventoryStore.h"
#include "storage/SaturatingSum.h"
#include "storage/StorageHierarchyAggregator.h"
#include "tools/developer/DeveloperCleanupFindings.h"
#include "tools/developer/DeveloperCleanupPaths.h"
#include "tools/developer/DeveloperInventoryRecord.h"
#include "tools/developer/DeveloperScanRecording.h"
#include "tools/developer/PseudoFileSystem.h"

#include <QFile>
#include <QSet>

#include <exception>
#include <vector>

namespace corvane {

namespace {

constexpr qsizetype recordBatchSize = 200;
constexpr qint64 progressInterval = 50;

// A file number is unique only within its volume, so both are needed to tell that two names are
// the same file.
struct FileIdentity {
    quint64 volume = 0;
    quint64 file = 0;
    bool operator==(const FileIdentity&) const = default;
};

size_t qHash(const FileIdentity& identity, size_t seed = 0) noexcept
{
    return qHashMulti(seed, identity.volume, identity.file);
}

// A folder still to list, with its path in every form the walk needs.
struct PendingFolder {
    // Kept as bytes beside the text, so a folder whose name does not decode cleanly can still be
    // opened.
    QByteArray path;
    QString text;
    QStringList relative; // below the root, as written
    QStringList folded; // the whole path, "/" first, folded for the rules
};

QString unavailableFolderSentence()
{
    return QStringLiteral("The selected folder is not currently available.");
}

} // namespace

// One scan from resolving the root to the closing event.
class DeveloperInventoryScanService::Run {
public:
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

    // Called only before the recording begins, so there is no session to close here.
    void fail(const QString& message)
    {
        output_.yield(ScanEvent::failed(ScanIssue(message), std::nullopt));
        output_.finish();
    }

    void runResolved(const ResolvedScanRoot& resolved)
    {
        const QString rootPath = standardizedPath(resolved.url);
        rootComponents_ = pathComponents(rootPath);
        PendingFolder top{
            QFile::encodeName(rootPath), rootPath, {}, DeveloperCleanupPaths::foldedComponents(rootComponents_)};
        // The root is listed before the recording begins: a root that cannot be read ends as a
        // failure and leaves no session behind.
        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            entries = reader_->entries(top.path);
        } catch (...) {
            fail(unavailableFolderSentence());
            return;
        }
        recording_.begin(service_.root_, now());
        folders_.push_back(std::move(top));
        // The root's entries are already in hand, so the first pass uses them; later passes read
        // their own folder.
        bool listed = true;
        while (!folders_.empty()) {
            // Moved out before the pop because walkFolder pushes subfolders onto the same vector,
            // which would invalidate a reference into it. Taking from the back makes the walk
            // depth first.
            PendingFolder folder = std::move(folders_.back());
            folders_.pop_back();
            if (!listed) {
                try {
                    entries = reader_->entries(folder.path);
                } catch (...) {
                    continue; // an unreadable folder is passed over, as the walk of any folder manager does
                }
            }
            listed = false;
            if (!walkFolder(folder, entries)) {
                endCancelled();
                return;
            }
        }
        endWalked(resolved.bookmarkIsStale);
    }

    // False once the scan is cancelled.
    bool walkFolder(const PendingFolder& folder, const std::vector<VevirOduzDirectoryEntry>& entries)
    {
        // One set of rules and sums per folder, built before its entries are looked at and changed
        // by handleFile as files come in.
        FolderRules rules(folder);
        // The folder's files go into the hierarchy together, whether or not the walk goes on.
        const auto addFiles = [&] {
            if (rules.fileCount > 0)
                aggregator_.addFiles(folder.relative, rules.fileCount, rules.logicalSize, rules.allocatedSize,
                                     rules.latestModification ? std::optional(rules.latestModification->toDateTime())
                                                              : std::nullopt);
        };
        for (const VevirOduzDirectoryEntry& entry : entries) {
            // Asked before each entry, so pause and cancel take effect inside a large folder too.
            // On cancel the files counted so far still reach the hierarchy, which endCancelled
            // stores.
            if (!service_.flags().waitWhilePaused()) {
                addFiles();
                return false;
            }
            const std::string_view name = entry.name.bytes();
            if (name == "." || name == "..")
                continue;
            const QString nameText = entry.name.toString();
            QString itemPath = folder.text + u'/' + nameText;
            // A name that is a path of its own could lead out of the root: such an item is skipped
            // with everything below it.
            if (nameText.contains(u'/')) {
                itemPath = standardizedPath(itemPath);
                if (!pathComponentsHavePrefix(rootComponents_, pathComponents(itemPath))) {
                    ++inaccessibleCount_;
                    continue;
                }
            }
            // An entry that came with an error is counted, and one such entry is enough to make
            // the scan end as limited.
            if (entry.errorCode != 0) {
                ++inaccessibleCount_;
                continue;
            }
            switch (entry.type) {
            case VevirOduzEntryType::directory: {
                QByteArray path = folder.path + '/' + entry.name.toByteArray();
                // Only a mount point is tested for being a kernel file system, so ordinary folders
                // skip that call. One that is gets neither listed nor added to the hierarchy.
                if (entry.isMountPoint && isKernelPseudoFileSystem(path))
                    break;
                QStringList relative = folder.relative;
                relative.append(nameText);
                // Added when it is found, not when it is listed, so a folder that later proves
                // unreadable or holds no files is still in the hierarchy.
                aggregator_.addDirectory(relative);
                QStringList folded = folder.folded;
                folded.append(DeveloperCleanupPaths::foldedComponent(nameText));
                folders_.push_back({std::move(path), std::move(itemPath), std::move(relative), std::move(folded)});
                break;
            }
            case VevirOduzEntryType::file:
                handleFile(folder, rules, entry, nameText, itemPath);
                break;
            default:
                break; // links and anything else are passed over
            }
        }
        addFiles();
        return true;
    }

    // What a folder's path alone settles for its files.
    struct FolderRules {
        // Matching runs once per folder and its files start from the result; handleFile matches
        // again only for names that can change it.
        explicit FolderRules(const PendingFolder& folder)
            : category(DeveloperCleanupPaths::matchedCategory(folder.folded))
            , relativeText(folder.relative.join(u'/'))
        {
            // What the clean's rule keeps is never offered.
            if (category && DeveloperCleanupPaths::isKeptByRule(*category, folder.folded))
                category.reset();
        }

        std::optional<DeveloperCleanupCategory> category;
        QString relativeText;
        // The last breakdown place that holds for the whole folder, with the category it was
        // computed for; placeOf fills and reads it.
        std::optional<std::pair<DeveloperCleanupCategory, DeveloperCleanupBreakdownDescriptor>> place;
        // The folder's files counted so far.
        qint64 fileCount = 0;
        qint64 logicalSize = 0;
        qint64 allocatedSize = 0;
        std::optional<FileTimestamp> latestModification;
    };

    // Settles the file's category first, then adds its sizes to the folder's sums, records it if
    // it qualifies and adds it to the category totals. A file without a category still counts in
    // the hierarchy.
    void handleFile(const PendingFolder& folder, FolderRules& rules, const VevirOduzDirectoryEntry& entry,
                    const QString& name, const QString& path)
    {
        // Further links are included here, though their sizes are counted only once.
        ++scannedCount_;
        // A file with a single link cannot turn up under a second name, so only files with several
        // are remembered, which keeps the set small. An identifier of 0 is not taken as an
        // identity, or unrelated files could pass for one.
        if (entry.linkCount > 1 && entry.deviceIdentifier != 0 && entry.fileIdentifier != 0) {
            if (!seenIdentities_.contains(FileIdentity{entry.deviceIdentifier, entry.fileIdentifier}))
                seenIdentities_.insert(FileIdentity{entry.deviceIdentifier, entry.fileIdentifier});
            else
                return; // a further link of a file already counted
        }
        // A date only a category needs.
        std::optional<QDateTime> modifiedDate;
        // Converted on first use and kept, so files without a category skip the conversion. It
        // stays empty when the entry has no date.
        const auto modified = [&]() -> const std::optional<QDateTime>& {
            if (!modifiedDate && entry.modificationDate)
                modifiedDate = entry.modificationDate->toDateTime();
            return modifiedDate;
        };
        QStringList folded;
        const QString foldedName = DeveloperCleanupPaths::foldedComponent(name);
        std::optional<DeveloperCleanupCategory> category = rules.category;
        // Some rules depend on the file's own name. If the name may end a rule's place, the match
        // on the full path replaces the folder's category, even when it finds none; the keep rule
        // is then asked again with the name included.
        const bool namedPlace = DeveloperCleanupPaths::mayEndARulePlace(foldedName);
        if (namedPlace || (category && DeveloperCleanupPaths::ruleMayKeepName(*category, foldedName))) {
            folded = folder.folded;
            folded.append(foldedName);
            if (namedPlace)
                category = DeveloperCleanupPaths::matchedCategory(folded);
            if (category && DeveloperCleanupPaths::isKeptByRule(*category, folded))
                category.reset();
        }
        if (category && !DeveloperCleanupPaths::isOldEnough(*category, modified(), now()))
            category.reset();
        if (category == DeveloperCleanupCategory::packageDownloadCache && isInsideMavenLocalRepository(path))
            category.reset(); // only whole downloaded version folders, which the folder cleanup judges

        // A negative size counts as 0, so it cannot lower the sums.
        const qint64 logical = std::max<qint64>(entry.logicalSize, 0);
        const qint64 allocated = std::max<qint64>(entry.allocatedSize, 0);
        ++rules.fileCount;
        rules.logicalSize = saturatingAdd(rules.logicalSize, logical);
        rules.allocatedSize = saturatingAdd(rules.allocatedSize, allocated);
        if (entry.modificationDate
            && (!rules.latestModification || *entry.modificationDate > *rules.latestModification))
            rules.latestModification = entry.modificationDate;

        // Either size can reach the minimum: with a minimum of 1000, a file of 400 logical and
        // 4096 allocated bytes is recorded. A file with a category is recorded whatever its size.
        if (recording_.session() && (category || std::max(logical, allocated) >= service_.minimumPersistedFileSize_)) {
            std::optional<QString> owner;
            if (category) {
                // Still empty when the category came from the folder alone; the owner lookup needs
                // the path with the file name.
                if (folded.isEmpty()) {
                    folded = folder.folded;
                    folded.append(foldedName);
                }
                owner = DeveloperCleanupPaths::ownerBundleIdentifierOfComponents(folded, *category);
            }
            const QString relativePath = rules.relativeText.isEmpty() ? name : rules.relativeText + u'/' + name;
            recording_.append(developerInventoryRecord(service_.root_.id, *recording_.session(), relativePath, entry,
                                                       category, owner, RecordedFileValues::withAccessDateAndType));
        }

        if (category) {
            QStringList relative = folder.relative;
            relative.append(name);
            // Totals count allocated bytes, the space the file takes on disk, not its logical
            // length.
            totals_[*category].add(placeOf(rules, relative, *category), allocated, modified());
        }
        // Comes after the totals are updated, so the event sent at file 50 already covers that
        // file.
        if (scannedCount_ % progressInterval == 0)
            emitProgress();
    }

    // The file's breakdown place; one computed for a file is reused for its folder's other files
    // when the folder lies at or below the place.
    DeveloperCleanupBreakdownDescriptor placeOf(FolderRules& rules, const QStringList& relative,
                                                DeveloperCleanupCategory category)
    {
        if (rules.place && rules.place->first == category)
            return rules.place->second;
        DeveloperCleanupBreakdownDescriptor place =
            DeveloperCleanupPaths::breakdownDescriptorOfRelative(relative, category);
        const QString& prefix = place.relativePathPrefix;
        // With the prefix "a/b", files in "a/b" or "a/b/c" share the place, but those in "a/bc" do
        // not, hence the slash. A place that is the file itself, such as "a/b/f", is not kept,
        // since its neighbours have places of their own.
        if (rules.relativeText == prefix || rules.relativeText.startsWith(prefix + u'/'))
            rules.place = std::pair(category, place);
        return place;
    }

    // The hierarchy is written once, at the end of the walk. A store error never ends the scan;
    // `failure` decides whether it counts against a full save.
    void storeDirectoryNodes(StoreFailure failure)
    {
        if (!recording_.session())
            return;
        try {
            recording_.store()->storeDirectoryNodes(aggregator_.directoryNodes(*recording_.session()));
        } catch (...) {
            if (failure == StoreFailure::noted)
                recording_.noteFailure();
        }
    }

    void emitProgress()
    {
        ScanProgress progress;
        progress.currentCategory = QStringLiteral("Inspecting ") + service_.root_.displayName;
        progress.findings = developerCleanupFindings(totals_);
        progress.scannedItemCount = scannedCount_;
        output_.yield(ScanEvent::progress(std::move(progress)));
    }

    // The folder sums are stored while the session is still open. A failure there is ignored, as
    // the scan is ending incomplete anyway.
    void endCancelled()
    {
        storeDirectoryNodes(StoreFailure::ignored);
        recording_.endCancelled(output_, totals_, scannedCount_, inaccessibleCount_, now());
    }

    void endWalked(bool bookmarkIsStale)
    {
        // Records and folder sums go to the store before the status is chosen, because a failure
        // in either must turn completed into limited.
        recording_.flush(StoreFailure::noted);
        storeDirectoryNodes(StoreFailure::noted);
        const bool clean = inaccessibleCount_ == 0 && recording_.isFullySaved() && !bookmarkIsStale;
        recording_.complete(clean ? InventoryScanStatus::completed : InventoryScanStatus::limited, scannedCount_,
                            inaccessibleCount_, now(), StoreFailure::noted);
        ScanResult result{developerCleanupFindings(totals_), now()};
        // Tested again instead of reusing `clean`: completing the session can itself note a
        // failure, and the closing event must then carry the notice.
        if (inaccessibleCount_ == 0 && recording_.isFullySaved() && !bookmarkIsStale) {
            output_.yield(ScanEvent::completed(std::move(result)));
        } else {
            QStringList notices;
            if (inaccessibleCount_ > 0)
                notices.append(QString::number(inaccessibleCount_) + QStringLiteral(" items could not be inspected"));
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
    QSet<FileIdentity> seenIdentities_;
    DeveloperScanRecording recording_;
    std::vector<PendingFolder> folders_;
    qint64 scannedCount_ = 0;
    qint64 inaccessibleCount_ = 0;
};

// With an empty environment the scan uses the system clock and the standard directory reader.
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
    // Cancel comes first, or the join would wait for the whole walk. The join is needed because
    // the Run on that thread holds a reference to this service.
    cancel();
    thread_.join();
}

ScanEventStream DeveloperInventoryScanService::scan()
{
    // Waits for an earlier scan to end before the flags are reset; resetting sooner could wipe out
    // a cancel that scan has yet to see. A call during a running scan therefore blocks until it
    // finishes.
    thread_.join();
    flags().reset();
    auto [stream, output] = ScanEventStream::make();
    thread_.start([this, output = std::move(output)]() mutable { Run(*this, std::move(output))(); });
    // A structured binding is not moved implicitly on return, so the move is spelled out.
    return std::move(stream);
}

} // namespace corvane
