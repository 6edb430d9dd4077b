#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalJournal.h"
#include "cleanup/removal/RemovalRun.h"
#include "cleanup/rules/DeveloperQuickScanCatalog.h"
#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/AllocatedTreeSize.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/SafeRemoval.h"
#include "tools/developercleanup/DeveloperCleanupConflicts.h"
#include "tools/developercleanup/DeveloperCleanupPaths.h"
#include "tools/developercleanup/MavenLocalRepository.h"

#include <QHash>
#include <QPromise>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace corvane {

namespace {

using Descriptor = std::shared_ptr<UniqueDescriptor>;
using Location = DeveloperQuickScanCatalog::Location;
using Progress = DeveloperFolderCleanupService::Progress;

constexpr qsizetype expansionThreshold = 128;
constexpr auto progressPace = std::chrono::milliseconds(120);

// One item to move aside: an entry of an opened folder.
struct Unit {
    Descriptor parent;
    std::string name;
    QString path;
    QString placePrefix;
};

struct Place {
    QString prefix;
    QString name;
    int unitCount = 0;
    std::optional<QString> failure;
};

using Places = std::map<QString, Place>; // by prefix, the order the failures are told in

// Something to delete: a path below an opened folder.
struct WorkItem {
    Descriptor base;
    std::string relative; // "/"-joined plain names
    QString path;
};

bool isCoveredByPrefix(const QString& relativePath, const QSet<QString>& prefixes)
{
    for (const QString& prefix : prefixes) {
        if (relativePath == prefix || relativePath.startsWith(prefix + u'/'))
            return true;
    }
    return false;
}

bool holdsKeptPath(const QString& relativePath, const QSet<QString>& prefixes)
{
    const QString folder = relativePath + u'/';
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString& prefix) { return prefix.startsWith(folder); });
}

Descriptor openFolderAt(int folder, const std::string& name)
{
    const int opened = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return nullptr;
    return std::make_shared<UniqueDescriptor>(opened);
}

std::vector<std::string> namesIn(int folder)
{
    std::vector<std::string> names;
    const int listing = ::dup(folder);
    if (listing < 0)
        return names;
    DIR* directory = ::fdopendir(listing);
    if (directory == nullptr) {
        ::close(listing);
        return names;
    }
    ::rewinddir(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(directory);
    return names;
}

std::vector<std::string> split(const std::string& relative)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = relative.find('/', start);
        components.push_back(relative.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return components;
}

// The folder holding the last component of `relative`, reached from `base` one folder at a
// time without following a link.
Descriptor openParentBeneath(const Descriptor& base, const std::vector<std::string>& components)
{
    Descriptor folder = base;
    for (std::size_t index = 0; index + 1 < components.size(); ++index) {
        folder = openFolderAt(folder->get(), components.at(index));
        if (!folder)
            return nullptr;
    }
    return folder;
}

QString systemMessage(int code)
{
    const char* description = ::strerrordesc_np(code);
    return description ? QString::fromUtf8(description) : QString::number(code);
}

// A real folder of this user, never a link: made 0700 when missing.
bool ensureOwnFolder(const QString& path)
{
    const QByteArray encoded = pathBytes(path);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    return ::lstat(encoded.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

QString parentPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The staging folder opened and locked for the whole run; none when it cannot be used.
Descriptor lockStagingFolder(const QString& stagingRoot)
{
    // The caches folder itself may be missing on a fresh account: every folder on the way is made.
    if (stagingRoot.isEmpty() || makeOwnFolders(parentPath(stagingRoot)) || !ensureOwnFolder(parentPath(stagingRoot))
        || !ensureOwnFolder(stagingRoot))
        return nullptr;
    const int opened = ::open(pathBytes(stagingRoot).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (opened < 0)
        return nullptr;
    auto folder = std::make_shared<UniqueDescriptor>(opened);
    // Waits for another run on the same staging folder; the lock goes with the descriptor.
    while (::flock(folder->get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return nullptr;
    }
    return folder;
}

struct Collected {
    std::vector<Unit> units;
    Places places;

    void merge(Collected&& other)
    {
        for (Unit& unit : other.units)
            units.push_back(std::move(unit));
        for (auto& [prefix, place] : other.places) {
            auto found = places.find(prefix);
            if (found == places.end()) {
                places.emplace(prefix, std::move(place));
                continue;
            }
            found->second.unitCount += place.unitCount;
            if (!found->second.failure)
                found->second.failure = place.failure;
        }
    }
};

DeveloperCleanupBreakdownDescriptor placeOfChild(const QString& childRelative, DeveloperCleanupCategory category)
{
    // One component deeper, so the child itself, not the folder around it, names the place.
    QStringList components = childRelative.split(u'/', Qt::SkipEmptyParts);
    components.append(QStringLiteral("x"));
    return DeveloperCleanupPaths::breakdownDescriptorOfRelative(components, category);
}

class Collector {
public:
    Collector(const QString& home, const Descriptor& homeFolder, const QSet<QString>& kept,
              const std::optional<QSet<QString>>& running)
        : home_(home)
        , homeFolder_(homeFolder)
        , kept_(kept)
        , running_(running)
    {
    }

    Collected collect(const Location& row) const
    {
        if (isCoveredByPrefix(row.relativePath, kept_))
            return {};
        Descriptor folder = homeFolder_;
        for (const QString& component : row.relativePath.split(u'/', Qt::SkipEmptyParts)) {
            folder = openFolderAt(folder->get(), pathBytes(component).toStdString());
            if (!folder)
                return {}; // missing, a link, or not a folder: left alone
        }
        const std::optional<QString> blocked = blockedText(row);
        const QString path = home_ + u'/' + row.relativePath;
        if (row.relativePath == QLatin1String(".m2/repository"))
            return collectMavenUnits(folder, path, row.relativePath, row.category, blocked);
        return collectFolder(folder, path, row.relativePath, row.category, blocked);
    }

private:
    std::optional<QString> blockedText(const Location& row) const
    {
        const QSet<QString> conflicts = conflictingBundleIdentifiers(row.category, row.relativePath);
        if (conflicts.isEmpty())
            return std::nullopt;
        if (!running_)
            return QStringLiteral("The running applications could not be checked.");
        if (const auto first = firstRunningBundleIdentifier(conflicts, *running_))
            return applicationName(*first) + QStringLiteral(" is open. Quit it and clean again.");
        return std::nullopt;
    }

    struct Pending {
        Descriptor folder;
        QString path;
        QString relative;
    };

    Collected collectFolder(const Descriptor& rowFolder, const QString& rowPath, const QString& rowRelative,
                            DeveloperCleanupCategory category, const std::optional<QString>& blocked) const
    {
        Collected collected;
        struct stat rowStatus {};
        if (::fstat(rowFolder->get(), &rowStatus) != 0)
            return collected;
        std::vector<Pending> stack{{rowFolder, rowPath, rowRelative}};
        while (!stack.empty()) {
            const Pending current = std::move(stack.back());
            stack.pop_back();
            for (const std::string& name : namesIn(current.folder->get())) {
                const QString nameText = pathText(name.c_str());
                const QString childRelative = current.relative + u'/' + nameText;
                if (isCoveredByPrefix(childRelative, kept_)
                    || DeveloperFolderCleanupService::protectedChildNames().contains(nameText.toLower()))
                    continue;
                struct stat status {};
                if (::fstatat(current.folder->get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                if (status.st_dev != rowStatus.st_dev)
                    continue; // a mount point stays, unentered
                const QString childPath = current.path + u'/' + nameText;
                if (holdsKeptPath(childRelative, kept_)) {
                    if (S_ISDIR(status.st_mode)) {
                        if (Descriptor child = openFolderAt(current.folder->get(), name))
                            stack.push_back({child, childPath, childRelative});
                    }
                    continue;
                }
                const DeveloperCleanupBreakdownDescriptor place = placeOfChild(childRelative, category);
                Place& entry =
                    collected.places
                        .try_emplace(place.relativePathPrefix, Place{place.relativePathPrefix, place.displayName})
                        .first->second;
                if (blocked) {
                    entry.failure = blocked;
                    continue;
                }
                ++entry.unitCount;
                collected.units.push_back({current.folder, name, childPath, place.relativePathPrefix});
            }
        }
        return collected;
    }

    Collected collectMavenUnits(const Descriptor& repository, const QString& repositoryPath,
                                const QString& repositoryRelative, DeveloperCleanupCategory category,
                                const std::optional<QString>& blocked) const
    {
        Collected collected;
        const DeveloperCleanupBreakdownDescriptor place = placeOfChild(repositoryRelative, category);
        if (blocked) {
            collected.places.emplace(place.relativePathPrefix,
                                     Place{place.relativePathPrefix, place.displayName, 0, blocked});
            return collected;
        }
        struct Folder {
            Descriptor folder;
            Descriptor parent;
            std::string name;
            QString path;
            QString relative;
        };
        struct stat repositoryStatus {};
        if (::fstat(repository->get(), &repositoryStatus) != 0)
            return collected;
        std::vector<Folder> stack{{repository, nullptr, {}, repositoryPath, repositoryRelative}};
        while (!stack.empty()) {
            const Folder current = std::move(stack.back());
            stack.pop_back();
            QList<MavenLocalRepository::Entry> entries;
            std::vector<std::pair<std::string, bool>> folders;
            for (const std::string& name : namesIn(current.folder->get())) {
                struct stat status {};
                MavenLocalRepository::Entry entry{pathText(name.c_str()), MavenLocalRepository::Entry::Kind::other};
                if (::fstatat(current.folder->get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
                    if (S_ISREG(status.st_mode))
                        entry.kind = MavenLocalRepository::Entry::Kind::file;
                    else if (S_ISDIR(status.st_mode))
                        entry.kind = MavenLocalRepository::Entry::Kind::directory;
                }
                if (entry.kind == MavenLocalRepository::Entry::Kind::directory)
                    folders.emplace_back(name, status.st_dev == repositoryStatus.st_dev);
                entries.append(entry);
            }
            if (current.parent && MavenLocalRepository::isDownloadedArtifactFolder(entries, current.path)) {
                if (!holdsKeptPath(current.relative, kept_))
                    collected.units.push_back({current.parent, current.name, current.path, place.relativePathPrefix});
                continue;
            }
            for (const auto& [name, onSameVolume] : folders) {
                const QString nameText = pathText(name.c_str());
                const QString childRelative = current.relative + u'/' + nameText;
                if (!onSameVolume || isCoveredByPrefix(childRelative, kept_)
                    || DeveloperFolderCleanupService::protectedChildNames().contains(nameText.toLower()))
                    continue;
                if (Descriptor child = openFolderAt(current.folder->get(), name))
                    stack.push_back({child, current.folder, name, current.path + u'/' + nameText, childRelative});
            }
        }
        if (!collected.units.empty()) {
            collected.places.emplace(place.relativePathPrefix,
                                     Place{place.relativePathPrefix, place.displayName,
                                           static_cast<int>(collected.units.size()), std::nullopt});
        }
        return collected;
    }

    QString home_;
    Descriptor homeFolder_;
    const QSet<QString>& kept_;
    const std::optional<QSet<QString>>& running_;
};

// Deletes the work items with a pool of workers and says which paths are left.
class Deletion {
public:
    Deletion(int workerCount, Clock& clock, const std::function<int(int, const char*)>& removeEmptyFolder,
             const DeveloperFolderCleanupService::ProgressHandler& progress)
        : workerCount_(std::max(1, workerCount))
        , clock_(clock)
        , removeEmptyFolder_(removeEmptyFolder)
        , progress_(progress)
    {
    }

    QStringList run(std::vector<WorkItem> items)
    {
        // Spread a few big folders over the workers: at most two passes, while under 128 items.
        for (int pass = 0; pass < 2 && static_cast<qsizetype>(items.size()) < expansionThreshold; ++pass) {
            std::vector<WorkItem> expanded;
            for (WorkItem& item : items)
                expand(std::move(item), expanded);
            items = std::move(expanded);
        }
        items_ = std::move(items);
        const qint64 total = static_cast<qint64>(items_.size());
        report({Progress::Phase::deleting, 0, total, QStringLiteral("Deleting")});
        std::jthread reporter([this, total](std::stop_token stop) {
            while (true) {
                const bool slept = clock_.sleepFor(progressPace, stop);
                report({Progress::Phase::deleting, doneCount(), total, QStringLiteral("Deleting")});
                if (!slept)
                    return;
            }
        });
        {
            std::vector<std::jthread> workers;
            for (int index = 0; index < workerCount_; ++index)
                workers.emplace_back([this] { work(); });
        }
        reporter.request_stop();
        reporter.join();
        std::stable_sort(expandedFolders_.begin(), expandedFolders_.end(),
                         [](const WorkItem& a, const WorkItem& b) { return a.path.size() > b.path.size(); });
        for (const WorkItem& folder : expandedFolders_) {
            const std::vector<std::string> components = split(folder.relative);
            const Descriptor parent = openParentBeneath(folder.base, components);
            const int result = parent ? removeEmptyFolder_(parent->get(), components.back().c_str()) : -1;
            if (result != 0 && errno != ENOENT) {
                const std::lock_guard lock(mutex_);
                failed_.append(folder.path);
            }
        }
        report({Progress::Phase::deleting, total, total, QStringLiteral("Done")});
        const std::lock_guard lock(mutex_);
        return failed_;
    }

private:
    void report(const Progress& progress) const
    {
        if (progress_)
            progress_(progress);
    }

    qint64 doneCount()
    {
        const std::lock_guard lock(mutex_);
        return done_;
    }

    void expand(WorkItem item, std::vector<WorkItem>& into)
    {
        const std::vector<std::string> components = split(item.relative);
        const Descriptor parent = openParentBeneath(item.base, components);
        ItemAttributes attributes;
        if (parent && readItemAttributesAt(parent->get(), components.back().c_str(), &attributes) == 0
            && attributes.kind == ItemKind::directory && !attributes.isMountRoot) {
            if (const Descriptor folder = openFolderAt(parent->get(), components.back())) {
                for (const std::string& name : namesIn(folder->get()))
                    into.push_back({item.base, item.relative + '/' + name, item.path + u'/' + pathText(name.c_str())});
                expandedFolders_.push_back(std::move(item));
                return;
            }
        }
        into.push_back(std::move(item));
    }

    void work()
    {
        std::unique_lock lock(mutex_);
        while (next_ < items_.size()) {
            const WorkItem& item = items_.at(next_++);
            lock.unlock();
            const std::vector<std::string> components = split(item.relative);
            const Descriptor parent = openParentBeneath(item.base, components);
            bool left = false;
            if (parent && removeEntryTreeAt(parent->get(), components.back().c_str())) {
                struct stat status {};
                left = ::fstatat(parent->get(), components.back().c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
            }
            lock.lock();
            if (left)
                failed_.append(item.path);
            ++done_;
        }
    }

    int workerCount_;
    Clock& clock_;
    const std::function<int(int, const char*)>& removeEmptyFolder_;
    const DeveloperFolderCleanupService::ProgressHandler& progress_;
    std::vector<WorkItem> items_;
    std::vector<WorkItem> expandedFolders_;
    std::mutex mutex_;
    std::size_t next_ = 0;
    qint64 done_ = 0;
    QStringList failed_;
};

// A place's own folder in the batch, written down in the removal run as the folder its items
// gather in, before any of them moves into it. What moved aside there is the user's ticked
// place going: a process ended while it moves has the next launch delete what arrived and
// count it as the place's removal, with what it holds then. Once every item has moved the
// gathering is committed, and the place counts with the bytes the page counts for it. A place
// this run could not wholly move is forgotten: its moved items are deleted with the others,
// and it is told as failed.
class StagedPlace {
public:
    StagedPlace(const Descriptor& batch, const QString& batchPath, const std::string& name, const QString& placePath,
                qint64 bytes)
        : path_(batchPath + u'/' + QString::fromStdString(name))
    {
        if (!batch || ::mkdirat(batch->get(), name.c_str(), 0700) != 0)
            return;
        folder_ = openFolderAt(batch->get(), name);
        ItemAttributes attributes;
        const RemovalRecording recording = installedRemovalRecording();
        if (!folder_ || !recording.journal || readItemAttributesAt(batch->get(), name.c_str(), &attributes) != 0)
            return;
        try {
            act_ = recording.journal->beginGathering(pathBytes(batchPath).toStdString(), name,
                                                     pathBytes(placePath).toStdString(), attributes.identity,
                                                     recording.run, bytes);
            journal_ = recording.journal;
        } catch (const AppError&) {
            // The clean needs no record to be safe: only a kill's count goes without it.
        }
    }

    const Descriptor& folder() const { return folder_; }
    const QString& path() const { return path_; }

    void end(bool wholly) const
    {
        if (!journal_)
            return;
        try {
            if (wholly) {
                journal_->commitStaging(act_);
                journal_->finish(act_);
            } else {
                journal_->forgetNow({act_});
            }
        } catch (const AppError&) {
        }
    }

private:
    QString path_;
    Descriptor folder_;
    std::shared_ptr<RemovalJournal> journal_;
    qint64 act_ = 0;
};

// The home folder's path with its links resolved: the catalogue folders are reached from it.
std::optional<QString> realHomePath(const QString& home)
{
    char resolved[PATH_MAX];
    if (::realpath(pathBytes(home).constData(), resolved) == nullptr)
        return std::nullopt;
    return pathText(resolved);
}

} // namespace

StagingDeveloperFolderCleanupService::StagingDeveloperFolderCleanupService(Settings settings)
    : StagingDeveloperFolderCleanupService(std::move(settings), Environment{})
{
}

StagingDeveloperFolderCleanupService::StagingDeveloperFolderCleanupService(Settings settings, Environment environment)
    : settings_(std::move(settings))
    , environment_(std::move(environment))
{
    if (!settings_.runningBundleIdentifiers)
        settings_.runningBundleIdentifiers = readRunningBundleIdentifiers;
    if (!environment_.rename)
        environment_.rename = [](int from, const char* fromName, int to, const char* toName) {
            return ::renameat(from, fromName, to, toName);
        };
    if (!environment_.removeEmptyFolder)
        environment_.removeEmptyFolder = [](int folder, const char* name) {
            return ::unlinkat(folder, name, AT_REMOVEDIR);
        };
}

DeveloperFolderCleanupServiceFactory StagingDeveloperFolderCleanupService::factory()
{
    return [](const Settings& settings) -> std::unique_ptr<DeveloperFolderCleanupService> {
        return std::make_unique<StagingDeveloperFolderCleanupService>(settings);
    };
}

QFuture<DeveloperFolderCleanupService::Result> StagingDeveloperFolderCleanupService::clean(
    const QList<DeveloperCleanupCategory>& categories, const QSet<QString>& keptPrefixes,
    const QList<DeveloperCleanupBreakdown>& breakdowns, ProgressHandler progress)
{
    // The run owns copies of everything, so the future may outlive the service.
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    startInBackground(WorkPriority::userInitiated,
                      [promise, self = StagingDeveloperFolderCleanupService(settings_, environment_), categories,
                       keptPrefixes, breakdowns, progress = std::move(progress)]() mutable {
                          promise->addResult(self.cleanNow(categories, keptPrefixes, breakdowns, progress));
                          promise->finish();
                      });
    return future;
}

DeveloperFolderCleanupService::Result
StagingDeveloperFolderCleanupService::cleanNow(const QList<DeveloperCleanupCategory>& categories,
                                               const QSet<QString>& keptPrefixes,
                                               const QList<DeveloperCleanupBreakdown>&, const ProgressHandler& progress)
{
    // Ends as the result goes back to the page, which counts the places cleaned.
    const RemovalRun run(installedRemovalRecording().journal);
    if (progress)
        progress({Progress::Phase::checking, 0, 0, QStringLiteral("Checking the folders")});
    const std::optional<QSet<QString>> running = settings_.runningBundleIdentifiers();
    const Descriptor staging = lockStagingFolder(settings_.stagingRoot);

    Collected collected;
    const std::optional<QString> home = realHomePath(settings_.home);
    const int homeOpened =
        home ? ::open(pathBytes(*home).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (homeOpened >= 0) {
        const Collector collector(*home, std::make_shared<UniqueDescriptor>(homeOpened), keptPrefixes, running);
        for (const Location& row : DeveloperQuickScanCatalog::locations()) {
            if (categories.contains(row.category) && folderCategories().contains(row.category))
                collected.merge(collector.collect(row));
        }
    }

    // One fresh batch folder per run, with a folder of its own for each place.
    const std::string batchName = uuidText(QUuid::createUuid()).toStdString();
    Descriptor batch;
    if (staging && ::mkdirat(staging->get(), batchName.c_str(), 0700) == 0)
        batch = openFolderAt(staging->get(), batchName);
    const QString batchPath = settings_.stagingRoot + u'/' + QString::fromStdString(batchName);

    std::map<QString, std::vector<std::size_t>> unitsOfPlace; // by prefix
    for (std::size_t index = 0; index < collected.units.size(); ++index)
        unitsOfPlace[collected.units.at(index).placePrefix].push_back(index);
    std::vector<WorkItem> items;
    std::vector<std::pair<QString, QString>> staged; // path, place prefix
    int placeNumber = 0;
    QHash<QString, qint64> bytesByPrefix;
    for (const auto& [prefix, indexes] : unitsOfPlace) {
        // What the place holds as it goes: what went by hand since the scan is not freed by this clean.
        qint64 held = 0;
        for (const std::size_t index : indexes) {
            AllocatedTreeSize size;
            if (measureAllocatedTree(pathBytes(collected.units.at(index).path).constData(), {}, &size) == 0)
                held = saturatingAdd(held, size.bytes);
        }
        bytesByPrefix.insert(prefix, held);
        StagedPlace place(batch, batchPath, std::to_string(placeNumber++), settings_.home + u'/' + prefix, held);
        bool wholly = true;
        for (const std::size_t index : indexes) {
            const Unit& unit = collected.units.at(index);
            const std::string stagedName = std::to_string(index);
            if (!place.folder()) {
                items.push_back({unit.parent, unit.name, unit.path});
                staged.emplace_back(unit.path, unit.placePrefix);
                wholly = false;
                continue;
            }
            if (environment_.rename(unit.parent->get(), unit.name.c_str(), place.folder()->get(), stagedName.c_str())
                == 0) {
                const QString path = place.path() + u'/' + QString::fromStdString(stagedName);
                items.push_back({place.folder(), stagedName, path});
                staged.emplace_back(path, unit.placePrefix);
                continue;
            }
            const int code = errno;
            if (code == ENOENT)
                continue; // gone already
            wholly = false;
            if (code == EXDEV) {
                // Another volume: deleted where it lies, through its opened folder.
                items.push_back({unit.parent, unit.name, unit.path});
                staged.emplace_back(unit.path, unit.placePrefix);
                continue;
            }
            collected.places[unit.placePrefix].failure =
                QStringLiteral("Could not be moved aside (") + systemMessage(code) + QStringLiteral(").");
        }
        place.end(wholly);
    }

    // What earlier runs could not delete.
    if (staging) {
        for (const std::string& name : namesIn(staging->get())) {
            if (name != batchName)
                items.push_back({staging, name, settings_.stagingRoot + u'/' + pathText(name.c_str())});
        }
    }

    Clock& clock = environment_.clock ? *environment_.clock : Clock::system();
    const QStringList failed =
        Deletion(settings_.workerCount, clock, environment_.removeEmptyFolder, progress).run(std::move(items));
    if (batch) {
        batch.reset();
        removeEntryTreeAt(staging->get(), batchName.c_str());
    }

    for (const auto& [stagedPath, prefix] : staged) {
        // A plain reference for the lambda: clang 14 does not let a lambda use a structured binding.
        const QString& path = stagedPath;
        const QString inside = path + u'/';
        if (std::any_of(failed.begin(), failed.end(),
                        [&](const QString& left) { return left == path || left.startsWith(inside); }))
            collected.places[prefix].failure = QStringLiteral("Some files could not be deleted.");
    }

    Result result;
    for (const auto& [prefix, place] : collected.places) {
        if (place.failure)
            result.failures.append({place.name, *place.failure});
        else if (place.unitCount > 0) {
            ++result.cleanedPlaces;
            result.freedBytes += bytesByPrefix.value(prefix);
        }
    }
    return result;
}

} // namespace corvane
