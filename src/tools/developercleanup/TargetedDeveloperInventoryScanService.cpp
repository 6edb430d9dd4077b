#include "tools/developercleanup/TargetedDeveloperInventoryScanService.h"

#include "cleanup/StandardizedPath.h"
#include "disk/VevirOduzDirectoryEntry.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathComponentPrefix.h"
#include "storage/FileInventoryStore.h"
#include "tools/developercleanup/DeveloperCleanupFindings.h"
#include "tools/developercleanup/DeveloperCleanupPaths.h"
#include "tools/developercleanup/DeveloperFolderCleanupService.h"
#include "tools/developercleanup/DeveloperInventoryRecord.h"
#include "tools/developercleanup/DeveloperScanRecording.h"
#include "tools/developercleanup/MavenLocalRepository.h"

#include <QLocale>
#include <QSet>

#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <exception>
#include <thread>
#include <vector>

namespace corvane {

namespace {

using Location = DeveloperQuickScanCatalog::Location;
using Scope = TargetedDeveloperInventoryScanService::Scope;

constexpr qsizetype targetedRecordBatchSize = 300;
constexpr qint64 filesPerProgress = 1'000;
constexpr auto progressPace = std::chrono::milliseconds(150);

struct TargetedFileIdentity {
    quint64 volume = 0;
    quint64 file = 0;
    bool operator==(const TargetedFileIdentity&) const = default;
};

size_t qHash(const TargetedFileIdentity& identity, size_t seed = 0) noexcept
{
    return qHashMulti(seed, identity.volume, identity.file);
}

QList<Location> rowsWhere(const std::function<bool(const Location&)>& keep)
{
    QList<Location> rows;
    for (const Location& location : DeveloperQuickScanCatalog::locations()) {
        if (keep(location))
            rows.append(location);
    }
    return rows;
}

// The path with every link resolved; none when nothing is there.
std::optional<QString> resolvedPath(const QString& path)
{
    char resolved[PATH_MAX];
    if (::realpath(pathBytes(path).constData(), resolved) == nullptr)
        return std::nullopt;
    return pathText(resolved);
}

} // namespace

const QList<Location>& TargetedDeveloperInventoryScanService::rows(Scope scope)
{
    using C = DeveloperCleanupCategory;
    static const QList<Location> developerRows = rowsWhere([](const Location& location) {
        return location.category == C::xcodeDerivedData || location.category == C::xcodeCache
            || location.category == C::packageDownloadCache || location.category == C::xcodeArchive
            || location.category == C::simulatorData;
    });
    // The junk scan covers the application, browser and log places and the Trash; Maven's
    // repository is cleaned only a whole version folder at a time, on the Developer Files page.
    static const QList<Location> alongsideJunkRows = rowsWhere([](const Location& location) {
        static const QSet<QString> excludedPaths{QStringLiteral(".m2/repository")};
        return location.category != C::applicationCache && location.category != C::browserCache
            && location.category != C::oldLogs && location.category != C::diagnostics && location.category != C::trash
            && !excludedPaths.contains(location.relativePath);
    });
    switch (scope) {
    case Scope::developerCleanup:
        return developerRows;
    case Scope::alongsideSystemJunk:
        return alongsideJunkRows;
    case Scope::allCleanup:
        break;
    }
    return DeveloperQuickScanCatalog::locations();
}

QList<TargetedDeveloperInventoryScanService::WorkUnit>
TargetedDeveloperInventoryScanService::workUnits(const QString& rootPath) const
{
    QList<WorkUnit> units;
    const auto realRoot = resolvedPath(standardizedPath(rootPath));
    if (!realRoot)
        return units;
    const QStringList rootComponents = pathComponents(*realRoot);
    for (const Location& location : rows(scope_)) {
        const QString candidate = standardizedPath(*realRoot + u'/' + location.relativePath);
        const auto resolution = resolvedPath(candidate);
        if (!resolution || *resolution != candidate
            || !pathComponentsHavePrefix(rootComponents, pathComponents(*resolution)))
            continue;
        units.append(WorkUnit{candidate, location});
    }
    return units;
}

QString TargetedDeveloperInventoryScanService::cloudState(const std::optional<UbiquityValues>& values)
{
    if (!values || !values->isUbiquitousItem)
        return QStringLiteral("local");
    return values->downloadingStatusIsCurrent ? QStringLiteral("downloaded") : QStringLiteral("cloud");
}

// One scan from resolving the root to the closing event.
class TargetedDeveloperInventoryScanService::Run {
public:
    Run(TargetedDeveloperInventoryScanService& service, ScanEventStream::Continuation output)
        : service_(service)
        , output_(std::move(output))
        , clock_(service.environment_.clock ? *service.environment_.clock : Clock::system())
        , recording_(service.inventoryStore_, targetedRecordBatchSize)
    {
    }

    void operator()()
    {
        runWithResolvedRoot(service_.root_, output_,
                            [this](const ResolvedScanRoot& resolved) { runResolved(resolved); });
    }

private:
    using StoreFailure = DeveloperScanRecording::StoreFailure;
    struct Cancelled {};

    void runResolved(const ResolvedScanRoot& resolved)
    {
        const QString rootPath = standardizedPath(resolved.url);
        const QList<WorkUnit> units = service_.workUnits(rootPath);
        // The places were found below the root's real path; relative paths are taken from it.
        rootPath_ = resolvedPath(rootPath).value_or(rootPath);
        rootComponents_ = pathComponents(rootPath_);
        recording_.begin(service_.root_, clock_.now());
        if (units.isEmpty()) {
            recording_.complete(InventoryScanStatus::completed, 0, 0, clock_.now(), StoreFailure::ignored);
            output_.yield(ScanEvent::completed(ScanResult{{}, clock_.now()}));
            output_.finish();
            return;
        }
        try {
            unitCount_ = units.size();
            for (const WorkUnit& unit : units)
                walk(unit);
        } catch (const Cancelled&) {
            endCancelled();
            return;
        }
        endWalked(resolved.bookmarkIsStale);
    }

    // Waits while paused; leaves the walk once cancelled.
    void checkpoint()
    {
        if (!service_.flags().waitWhilePaused())
            throw Cancelled{};
    }

    void sendProgress(QString text)
    {
        ScanProgress progress;
        progress.fraction = std::min(1.0, static_cast<double>(completedUnits_) / static_cast<double>(unitCount_));
        progress.currentCategory = std::move(text);
        progress.findings = developerCleanupFindings(totals_);
        progress.scannedItemCount = scannedCount_;
        output_.yield(ScanEvent::progress(std::move(progress)));
    }

    struct Folder {
        QByteArray path;
        QString text;
    };

    void walk(const WorkUnit& unit)
    {
        checkpoint();
        const Location& location = unit.location;
        sendProgress(QStringLiteral("Checking %1 · area %2 of %3")
                         .arg(location.displayName)
                         .arg(completedUnits_ + 1)
                         .arg(unitCount_));
        const bool isMavenRepository = location.relativePath == QLatin1String(".m2/repository");
        // What a clean would keep is not offered: the folder cleanup keeps a place's children with
        // protected names, the verified cleanup whatever its rule refuses.
        const bool byFolders = DeveloperFolderCleanupService::folderCategories().contains(location.category);
        std::vector<Folder> folders{{pathBytes(unit.path), unit.path}};
        lastProgress_ = clock_.monotonicNow();
        unitStartCount_ = scannedCount_;
        filesSinceProgress_ = 0;
        while (!folders.empty()) {
            const Folder folder = std::move(folders.back());
            folders.pop_back();
            checkpoint();
            FolderState state;
            if (!byFolders) {
                state.folded = DeveloperCleanupPaths::foldedComponents(pathComponents(folder.text));
                if (DeveloperCleanupPaths::isKeptByRule(location.category, state.folded))
                    continue;
            }
            const bool isPlaceFolder = folder.text == unit.path;
            std::vector<VevirOduzDirectoryEntry> entries;
            try {
                entries = service_.directoryReader_->entries(folder.path);
            } catch (...) {
                ++inaccessibleCount_;
                continue;
            }
            if (folder.text.size() > rootPath_.size())
                state.relativePath = folder.text.mid(rootPath_.size() + 1);
            if (isMavenRepository) {
                state.skipsFiles = folder.text == unit.path
                    || !MavenLocalRepository::isDownloadedArtifactFolder(MavenLocalRepository::entriesOf(entries),
                                                                         folder.text);
            }
            for (const VevirOduzDirectoryEntry& entry : entries) {
                if (entry.errorCode != 0)
                    continue;
                const std::string_view name = entry.name.bytes();
                if (name == "." || name == "..")
                    continue;
                if (byFolders && isPlaceFolder
                    && DeveloperFolderCleanupService::protectedChildNames().contains(entry.name.toPathText().toLower()))
                    continue;
                if (entry.type == VevirOduzEntryType::file) {
                    handleFile(location, folder, state, entry);
                } else if (entry.type == VevirOduzEntryType::directory && !entry.isMountPoint) {
                    const QString nameText = entry.name.toPathText();
                    folders.push_back({folder.path + '/' + entry.name.toByteArray(), folder.text + u'/' + nameText});
                }
            }
        }
        ++completedUnits_;
        sendProgress(QStringLiteral("%1 of %2 cleanup areas complete").arg(completedUnits_).arg(unitCount_));
    }

    struct FolderState {
        QString relativePath;
        QStringList folded; // the folder's whole path folded, for the rule of a verified category
        bool skipsFiles = false;
        std::optional<DeveloperCleanupBreakdownDescriptor> place;
    };

    void handleFile(const Location& location, const Folder& folder, FolderState& state,
                    const VevirOduzDirectoryEntry& entry)
    {
        ++scannedCount_;
        ++filesSinceProgress_;
        const auto instant = clock_.monotonicNow();
        if (filesSinceProgress_ >= filesPerProgress || instant - lastProgress_ >= progressPace
            || (!findingsPublished_ && !totals_.empty())) {
            sendProgress(
                QStringLiteral("Checking %1 · %2")
                    .arg(location.displayName, countedNoun(scannedCount_ - unitStartCount_, QStringLiteral("item"))));
            lastProgress_ = instant;
            filesSinceProgress_ = 0;
            findingsPublished_ = !totals_.empty();
            std::this_thread::yield();
            checkpoint();
        }
        if (state.skipsFiles)
            return;
        if (!state.folded.isEmpty()) {
            const QString foldedName = DeveloperCleanupPaths::foldedComponent(entry.name.toPathText());
            if (DeveloperCleanupPaths::ruleMayKeepName(location.category, foldedName)
                && DeveloperCleanupPaths::isKeptByRule(location.category, QStringList(state.folded) << foldedName))
                return;
        }
        const std::optional<QDateTime> modified =
            entry.modificationDate ? std::optional(entry.modificationDate->toDateTime()) : std::nullopt;
        if (DeveloperCleanupPaths::minimumAgeSeconds(location.category)
            && !DeveloperCleanupPaths::isOldEnough(location.category, modified, clock_.now()))
            return;
        if (entry.linkCount > 1 && entry.deviceIdentifier != 0 && entry.fileIdentifier != 0) {
            const TargetedFileIdentity identity{entry.deviceIdentifier, entry.fileIdentifier};
            if (seenIdentities_.contains(identity))
                return;
            seenIdentities_.insert(identity);
        }
        const QString name = entry.name.toPathText();
        if (!state.place) {
            DeveloperCleanupBreakdownDescriptor place = DeveloperCleanupPaths::breakdownDescriptor(
                folder.text + u'/' + name, rootComponents_, location.category);
            const QString& prefix = place.relativePathPrefix;
            if (state.relativePath == prefix || state.relativePath.startsWith(prefix + u'/'))
                state.place = place;
            totals_[location.category].add(place, entry.allocatedSize, modified);
        } else {
            totals_[location.category].add(*state.place, entry.allocatedSize, modified);
        }
        if (!recording_.session())
            return;
        const QString relativePath = state.relativePath.isEmpty() ? name : state.relativePath + u'/' + name;
        recording_.append(developerInventoryRecord(service_.root_.id, *recording_.session(), relativePath, entry,
                                                   location.category, location.ownerBundleIdentifier,
                                                   RecordedFileValues::withoutAccessDateAndType));
    }

    void endCancelled() { recording_.endCancelled(output_, totals_, scannedCount_, inaccessibleCount_, clock_.now()); }

    void endWalked(bool bookmarkIsStale)
    {
        recording_.flush(StoreFailure::noted);
        const bool clean = inaccessibleCount_ == 0 && recording_.isFullySaved() && !bookmarkIsStale;
        recording_.complete(clean ? InventoryScanStatus::completed : InventoryScanStatus::limited, scannedCount_,
                            inaccessibleCount_, clock_.now(), StoreFailure::noted);
        ScanResult result{developerCleanupFindings(totals_), clock_.now()};
        if (inaccessibleCount_ == 0 && !bookmarkIsStale && recording_.isFullySaved()) {
            output_.yield(ScanEvent::completed(std::move(result)));
        } else {
            QStringList notices;
            if (inaccessibleCount_ > 0)
                notices.append(QString::number(inaccessibleCount_)
                               + QStringLiteral(" cache items could not be inspected"));
            if (bookmarkIsStale)
                notices.append(QStringLiteral("The saved home-folder authorization should be refreshed"));
            if (!recording_.isFullySaved())
                notices.append(QStringLiteral("The cleanup inventory could not be fully saved"));
            output_.yield(ScanEvent::completedLimited(std::move(result), std::move(notices)));
        }
        output_.finish();
    }

    TargetedDeveloperInventoryScanService& service_;
    ScanEventStream::Continuation output_;
    Clock& clock_;
    QString rootPath_;
    QStringList rootComponents_;
    DeveloperCleanupTotals totals_;
    QSet<TargetedFileIdentity> seenIdentities_;
    DeveloperScanRecording recording_;
    qsizetype unitCount_ = 0;
    qsizetype completedUnits_ = 0;
    qint64 scannedCount_ = 0;
    qint64 inaccessibleCount_ = 0;
    qint64 unitStartCount_ = 0;
    qint64 filesSinceProgress_ = 0;
    Clock::TimePoint lastProgress_;
    bool findingsPublished_ = false;
};

TargetedDeveloperInventoryScanService::TargetedDeveloperInventoryScanService(
    AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader, Scope scope)
    : TargetedDeveloperInventoryScanService(std::move(root), std::move(inventoryStore), std::move(directoryReader),
                                            scope, Environment{})
{
}

TargetedDeveloperInventoryScanService::TargetedDeveloperInventoryScanService(
    AuthorizedScanRoot root, std::shared_ptr<FileInventoryStore> inventoryStore,
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader, Scope scope, Environment environment)
    : root_(std::move(root))
    , inventoryStore_(std::move(inventoryStore))
    , directoryReader_(std::move(directoryReader))
    , scope_(scope)
    , environment_(environment)
{
}

TargetedDeveloperInventoryScanService::~TargetedDeveloperInventoryScanService()
{
    cancel();
    thread_.join();
}

ScanEventStream TargetedDeveloperInventoryScanService::scan()
{
    thread_.join();
    flags().reset();
    auto [stream, output] = ScanEventStream::make();
    thread_.start([this, output = std::move(output)]() mutable { Run(*this, std::move(output))(); });
    return std::move(stream);
}

} // namespace corvane
