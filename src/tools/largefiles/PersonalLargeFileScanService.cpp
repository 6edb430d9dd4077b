/*
 * Runs a scan for large personal files on a thread of its own and tells its course through an
 * event stream. A run resolves the main root, opens a session in the inventory store, lists its
 * targets and takes each one from the disk index or by walking the folders. Findings go to a tally
 * and to pending records, which are handed to the store in batches. Once the session is open, the
 * normal and the cancelled endings both store what is pending, close the session, send the last
 * event and only then give up folder access. Pausing and cancelling reach the run through flags it
 * polls.
 */
#include "tools/largefiles/PersonalLargeFileScanService.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/StandardizedPath.h"
#include "disk/DiskIndex.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/PathLookup.h"
#include "storage/FileInventoryStore.h"
#include "tools/largefiles/PersonalScanFolders.h"
#include "tools/largefiles/PersonalScanRun.h"
#include "tools/scanning/ScanIssue.h"

#include <QUrl>

#include <string>

namespace corvane {

namespace {

// The folder a root or target stands for: links resolved, standardized.
QByteArray personalScanFolderPath(const QString& path)
{
    // If the real path cannot be found, the standardized one is used, so a missing folder still
    // gives a target, whose listing may then fail.
    const QByteArray standardized = pathBytes(standardizedPath(path));
    std::string real;
    if (!resolveRealPath(standardized.constData(), &real))
        return standardized;
    return QByteArray(real.data(), static_cast<qsizetype>(real.size()));
}

// None when the attributes cannot be read, so that an unknown device is not mistaken for a real
// one.
std::optional<quint64> personalScanFolderDevice(const QByteArray& folder)
{
    ItemAttributes attributes;
    if (readItemAttributes(folder.constData(), &attributes) != 0)
        return std::nullopt;
    return attributes.identity.device;
}

QString personalScanUnreadableSentence()
{
    return QStringLiteral("Some protected or unavailable files could not be inspected");
}

} // namespace

// The path must lie below the root folder; only the lengths are compared. With root "/home/u" (7
// bytes) the text starts at 8, so "/home/u/a/b" gives "a/b"; with root "/" it starts at 1. The
// root itself gives an empty text.
QString personalScanRelativePath(const QByteArray& rootFolder, const QByteArray& path)
{
    if (path.size() <= rootFolder.size())
        return {};
    const qsizetype start = rootFolder.endsWith('/') ? rootFolder.size() : rootFolder.size() + 1;
    return pathText(QByteArrayView(path).sliced(start));
}

// Anything the environment leaves empty falls back to the system clock, the host's folder access
// or the host's resource values.
PersonalLargeFileScanService::Run::Run(PersonalLargeFileScanService& service, ScanEventStream::Continuation output,
                                       std::stop_token ending)
    : service_(service)
    , output_(std::move(output))
    , ending_(std::move(ending))
    , clock_(service.environment_.clock ? *service.environment_.clock : Clock::system())
    , access_(service.environment_.access.resolve ? service.environment_.access : ScanRootAccess::host())
    , readResourceValues_(service.environment_.readResourceValues ? service.environment_.readResourceValues
                                                                  : readHostResourceValues)
{
}

// The body of the scan's thread. Failures before the session exists end the stream right here;
// after that, each way out goes through an ending that also closes the session.
void PersonalLargeFileScanService::Run::operator()()
{
    try {
        resolvedMain_ = access_.resolve(service_.root_);
    } catch (...) {
        output_.yield(ScanEvent::failed(ScanIssue(describeCurrentException()), std::nullopt));
        output_.finish();
        return;
    }
    mainFolder_ = personalScanFolderPath(standardizedPath(resolvedMain_.url));
    const QString home =
        service_.environment_.homePath.isEmpty() ? AppPaths::fromEnvironment().home() : service_.environment_.homePath;
    // The home folder goes through the same link resolution as the root, so a home reached by a
    // link still matches. The walk uses the result to treat the top of the home folder specially.
    rootIsHome_ = service_.root_.id == personalFilesRootID || mainFolder_ == personalScanFolderPath(home);

    try {
        session_ = service_.inventoryStore_->beginSession(service_.root_.id, service_.root_.displayName, clock_.now());
    } catch (...) {
        output_.yield(ScanEvent::failed(ScanIssue(describeCurrentException()), std::nullopt));
        output_.finish();
        // The endings that normally give up access are not reached from here, so access started
        // for the main root is given up on the spot.
        if (resolvedMain_.didStartSecurityScopedAccess)
            access_.stop(resolvedMain_);
        return;
    }

    addTargets();
    const auto count = static_cast<qsizetype>(targets_.size());
    // With no targets the loop, and its division by count, is skipped and the scan ends normally.
    for (qsizetype index = 0; index < count; ++index) {
        const PersonalScanTarget& target = targets_[static_cast<std::size_t>(index)];
        if (shouldStop()) {
            finishCancelled();
            return;
        }
        // The fraction is that of the targets already done: four targets start at 0, 0.25, 0.5 and
        // 0.75, and 1.0 is reported only at the normal ending.
        report(double(index) / double(count), QStringLiteral("Scanning ") + target.name);
        const bool goesOn = usesIndex(target) ? takeIndexRoad(target, index, count) : walk(target);
        // The walk has already sent the last event and finished the stream when it returns false,
        // so a further ending here would be a second one.
        if (!goesOn)
            return;
    }
    finishNormally();
}

// Needs mainFolder_ to be set. Named subfolders are scanned separately but keep the main folder as
// their root, so a file in "/home/u/Docs" is recorded as "Docs/a.pdf"; each extra root is its own
// root and its paths start there.
void PersonalLargeFileScanService::Run::addTargets()
{
    const PersonalScanRootIdentity mainRoot{service_.root_.id, personalScanFolderDevice(mainFolder_)};
    if (service_.directoryNames_.isEmpty()) {
        targets_.push_back({service_.root_.displayName, mainFolder_, mainFolder_, mainRoot});
    } else {
        const QUrl mainUrl = QUrl::fromLocalFile(pathText(mainFolder_));
        for (const QString& name : service_.directoryNames_) {
            // A name that yields no folder is left out without an issue being reported.
            if (const std::optional<NamedScanFolder> folder = namedSubfolder(name, mainUrl))
                targets_.push_back({folder->name, pathBytes(standardizedPath(folder->url)), mainFolder_, mainRoot});
        }
    }
    for (const AuthorizedScanRoot& extra : service_.extraRoots_) {
        ResolvedScanRoot resolved;
        try {
            resolved = access_.resolve(extra);
        } catch (...) {
            continue; // a further root that is gone leaves only itself out
        }
        // Remembered so that stopAccess() can give up the access once the scan has ended, as the
        // folder is still to be read.
        resolvedExtras_.append(resolved);
        const QByteArray folder = personalScanFolderPath(standardizedPath(resolved.url));
        targets_.push_back(
            {extra.displayName, folder, folder, PersonalScanRootIdentity{extra.id, personalScanFolderDevice(folder)}});
    }
}

// The index serves only if it covers the folder and its threshold is no higher than the scan's
// minimum: a threshold of 10 suits a minimum of 50, but a threshold of 50 with a minimum of 10
// sends the target to the walk.
bool PersonalLargeFileScanService::Run::usesIndex(const PersonalScanTarget& target) const
{
    const DiskIndex* index = service_.index_.get();
    return index != nullptr && index->covers(target.folder) && index->largeFileThreshold() <= service_.minimumFileSize_;
}

// Holds the scan's thread while paused, looking again every 100 ms, and returns true once the scan
// is to end. The stop is tested inside the loop too, so a paused scan can be cancelled without
// being resumed first.
bool PersonalLargeFileScanService::Run::shouldStop()
{
    while (service_.isPaused()) {
        if (service_.isCancelled() || ending_.stop_requested())
            return true;
        clock_.sleepFor(std::chrono::milliseconds(100), ending_);
    }
    return service_.isCancelled() || ending_.stop_requested();
}

void PersonalLargeFileScanService::Run::sleepUntil(Clock::TimePoint deadline)
{
    if (clock_.monotonicNow() < deadline)
        clock_.sleepUntil(deadline, ending_);
}

void PersonalLargeFileScanService::Run::report(std::optional<double> fraction, const QString& category)
{
    output_.yield(ScanEvent::progress(ScanProgress{fraction, category, tally_.findings(), scannedItemCount_}));
}

// Adds a file to the running findings and to the pending records together; handing over a full
// batch is left to the caller.
void PersonalLargeFileScanService::Run::keep(const PersonalScanFile& file, const PersonalScanTarget& target,
                                             qint64 size, const std::optional<QDateTime>& lastUsed)
{
    tally_.add(file.name, file.relativePath, size, lastUsed);
    pending_.append(personalScanRecord(file, session_, target.root));
}

// Returns false when the store throws. The list is emptied either way, so a failing store cannot
// make it grow without end, and the caller decides what the loss means for the scan's status.
bool PersonalLargeFileScanService::Run::handOverPending()
{
    bool stored = true;
    try {
        service_.inventoryStore_->appendRecords(pending_);
    } catch (...) {
        stored = false;
    }
    pending_.clear();
    return stored;
}

void PersonalLargeFileScanService::Run::finishNormally()
{
    // Unread items, a lost batch or a stale bookmark each make the scan limited. This is settled
    // before the session is completed, since the last batch can still fail and change the status
    // stored.
    bool limited = isLimited_ || inaccessibleItemCount_ > 0 || resolvedMain_.bookmarkIsStale;
    if (!pending_.isEmpty() && !handOverPending())
        limited = true;
    try {
        service_.inventoryStore_->completeSession(
            session_, limited ? InventoryScanStatus::limited : InventoryScanStatus::completed, scannedItemCount_,
            inaccessibleItemCount_, clock_.now());
    } catch (...) {
        // The session stays open in the store; the scan's own ending is still told.
    }
    report(1.0, QStringLiteral("Personal folders complete"));
    ScanResult result{{}, clock_.now()};
    if (limited)
        output_.yield(ScanEvent::completedLimited(std::move(result), {personalScanUnreadableSentence()}));
    else
        output_.yield(ScanEvent::completed(std::move(result)));
    output_.finish();
    stopAccess();
}

// The outcome of the last batch is not looked at, because the session is marked partial in any
// case. What was found before the cancel stays in the store.
void PersonalLargeFileScanService::Run::finishCancelled()
{
    if (!pending_.isEmpty())
        handOverPending();
    try {
        service_.inventoryStore_->completeSession(session_, InventoryScanStatus::partial, scannedItemCount_,
                                                  inaccessibleItemCount_, clock_.now());
    } catch (...) {
        // As at the normal ending.
    }
    output_.yield(ScanEvent::cancelled(std::nullopt));
    output_.finish();
    stopAccess();
}

// Gives up only the access that resolving really started, extra roots first and the main root
// last. Both endings call it after their last use of the folders.
void PersonalLargeFileScanService::Run::stopAccess()
{
    for (const ResolvedScanRoot& extra : std::as_const(resolvedExtras_)) {
        if (extra.didStartSecurityScopedAccess)
            access_.stop(extra);
    }
    if (resolvedMain_.didStartSecurityScopedAccess)
        access_.stop(resolvedMain_);
}

PersonalLargeFileScanService::PersonalLargeFileScanService(
    AuthorizedScanRoot root, QList<AuthorizedScanRoot> extraRoots, std::chrono::milliseconds revealDuration,
    std::shared_ptr<FileInventoryStore> inventoryStore, QStringList directoryNames, qint64 minimumFileSize,
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader, std::shared_ptr<DiskIndex> index)
    : PersonalLargeFileScanService(std::move(root), std::move(extraRoots), revealDuration, std::move(inventoryStore),
                                   std::move(directoryNames), minimumFileSize, std::move(directoryReader),
                                   std::move(index), Environment{})
{
}

PersonalLargeFileScanService::PersonalLargeFileScanService(
    AuthorizedScanRoot root, QList<AuthorizedScanRoot> extraRoots, std::chrono::milliseconds revealDuration,
    std::shared_ptr<FileInventoryStore> inventoryStore, QStringList directoryNames, qint64 minimumFileSize,
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader, std::shared_ptr<DiskIndex> index,
    Environment environment)
    : root_(std::move(root))
    , extraRoots_(std::move(extraRoots))
    , revealDuration_(revealDuration)
    , inventoryStore_(std::move(inventoryStore))
    , directoryNames_(std::move(directoryNames))
    , minimumFileSize_(minimumFileSize)
    , directoryReader_(std::move(directoryReader))
    , index_(std::move(index))
    , environment_(std::move(environment))
{
}

// The order matters: the cancel flag and the stop request let a running or paused scan end, and
// the join then waits for it. The run uses this object's members, so the thread must be finished
// before they are destroyed.
PersonalLargeFileScanService::~PersonalLargeFileScanService()
{
    cancel();
    ending_.request_stop();
    thread_.join();
}

// Waits for an earlier scan before resetting the flags, since a reset during that scan could wipe
// out its cancel. The call therefore blocks until the earlier scan ends, which a caller can hasten
// by cancelling it first.
ScanEventStream PersonalLargeFileScanService::scan()
{
    thread_.join();
    flags().reset();
    auto [stream, output] = ScanEventStream::make();
    // The run is created on the new thread and takes over the stream's output; the lambda is
    // mutable so that the output can be moved out of it.
    thread_.start(
        [this, output = std::move(output)]() mutable { Run(*this, std::move(output), ending_.get_token())(); });
    // A structured binding is not moved implicitly on return, so the move has to be written out.
    return std::move(stream);
}

} // namespace corvane
