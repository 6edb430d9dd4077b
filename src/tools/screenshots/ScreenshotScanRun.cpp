/*
 * Runs one scan in three passes over the authorized roots: index hits, then the usual folders,
 * then the remaining roots. The passes feed paths into `offer`, which inspects and classifies the
 * file, keeps the item by path and batches it for the stream. The item table, counters and pending
 * batch are shared by all passes without locking, so a run belongs to one thread. Roots and
 * capture preferences must be set before the first path is offered, because classification and
 * relative paths depend on them.
 */
#include "tools/screenshots/ScreenshotScanRun.h"

#include "platform/fs/PathLookup.h"
#include "tools/screenshots/ScreenshotMetadataProviding.h"
#include "tools/screenshots/ScreenshotSkipReason.h"
#include "tools/screenshots/SpotlightScreenshotProviding.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/AuthorizedScanRootError.h"
#include "cleanup/StandardizedPath.h"
#include "disk/BulkMetadataWalkEntry.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "disk/FileTimestamp.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"

#include <QScopeGuard>

#include <chrono>

namespace corvane {

namespace {

// A full batch is sent at once and the rest at the end of a folder or pass: 70 new items go out as
// 32, 32 and 6.
constexpr qsizetype screenshotBatchSize = 32;
constexpr int screenshotProgressInterval = 512;
constexpr std::chrono::seconds screenshotSpotlightTimeLimit{2};

// "/a/b.png" gives "b.png"; a text without a slash comes back whole, since the index -1 plus 1
// starts at 0.
QString screenshotLastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// "/a/b.png" gives "/a", and "/b.png" gives "/" rather than an empty text.
QString screenshotParentFolder(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

// Members are initialized in declaration order, so `parts_` must stay declared before `home_`, and
// `home_` before `library_`. A home of "/" is handled apart because "//Library" would never equal
// the path of a walked entry.
ScreenshotScanRun::ScreenshotScanRun(std::shared_ptr<const ScreenshotScanService::Parts> parts, const QUuid& scanID,
                                     QList<AuthorizedScanRoot> roots, ScreenshotScanStream::Feed feed,
                                     std::stop_token stop)
    : parts_(std::move(parts))
    , scanID_(scanID)
    , givenRoots_(std::move(roots))
    , feed_(std::move(feed))
    , stop_(std::move(stop))
    , home_(standardizedPath(parts_->environment.homePath))
    , library_(pathBytes(home_ == QLatin1String("/") ? QStringLiteral("/Library") : home_ + QStringLiteral("/Library")))
{
}

// Turns the outcome of `run` into the stream's ending; a normal return leaves the ending at its
// default. Cancellation is caught ahead of the general handler so that a stop is not reported as a
// failure.
void ScreenshotScanRun::operator()()
{
    ScreenshotScanEnding ending;
    try {
        run();
    } catch (const CancellationError&) {
        ending.kind = ScreenshotScanEnding::Kind::cancelled;
    } catch (const std::exception&) {
        ending.kind = ScreenshotScanEnding::Kind::failed;
        ending.message = describeCurrentException();
    }
    feed_.finish(std::move(ending));
}

void ScreenshotScanRun::run()
{
    // The turn is taken at once when it is free; only a scan that has to wait says so.
    DiskWorkCoordinator& diskWork = *parts_->environment.diskWork;
    throwIfStopped(stop_);
    std::optional<DiskWorkTurn> turn = diskWork.tryAcquire();
    if (!turn) {
        send(ScreenshotScanEvent::Phase{ScreenshotScanPhase::queued});
        turn.emplace(diskWork, stop_);
    }
    // Scope guards run in reverse order, so access to the roots ends first and the disk-work turn
    // is given up last, also when an exception leaves this function.
    const auto releaseTurn = qScopeGuard([&turn] { releaseDiskWorkOnMainActor(std::move(*turn)); });
    throwIfStopped(stop_);

    // The guard below reads `roots_`, so the result is stored before the guard is made; the check
    // for an empty list follows it.
    roots_ = resolveRoots();
    const auto stopAccess = qScopeGuard([this] { stopAccessing(); });
    if (roots_.isEmpty())
        throw AuthorizedRootError(AuthorizedRootError::Case::permissionUnavailable);
    // Needed before `quickLocations`, which puts the configured folder first, and before any file
    // is classified.
    preferences_ = ScreenshotCapturePreferences::current(QUrl::fromLocalFile(home_));
    const QStringList quick = quickLocations();
    const QList<ResolvedRoot> topLevel = ScreenshotScanService::topLevelRoots(roots_);

    send(ScreenshotScanEvent::Phase{ScreenshotScanPhase::spotlight});
    searchSpotlight(topLevel);

    send(ScreenshotScanEvent::Phase{ScreenshotScanPhase::quickLocations});
    // Grows as folders are finished, so a later walk does not go back into one. With a configured
    // folder of ~/Documents/Shots, that folder is walked first and the walk of ~/Documents then
    // leaves it out.
    QSet<QByteArray> walked;
    for (const QString& location : quick) {
        throwIfStopped(stop_);
        batch_.clear();
        inaccessibleCount_ += walk(location, ScreenshotScanPhase::quickLocations, walked);
        sendBatch();
        walked.insert(pathBytes(location));
    }

    send(ScreenshotScanEvent::Phase{ScreenshotScanPhase::deepScan});
    QSet<QByteArray> quickPaths;
    for (const QString& location : quick)
        quickPaths.insert(pathBytes(location));
    // Quick locations are done already: a root that is one itself is passed over here, and those
    // below a root are not entered.
    for (const ResolvedRoot& root : topLevel) {
        if (quickPaths.contains(pathBytes(root.path)))
            continue;
        throwIfStopped(stop_);
        batch_.clear();
        inaccessibleCount_ += walk(root.path, ScreenshotScanPhase::deepScan, quickPaths);
        sendBatch();
    }

    ScreenshotScanSummary summary;
    summary.inspectedItemCount = inspectedCount_;
    for (const ScreenshotItem& item : std::as_const(itemsByPath_)) {
        if (item.confidence == ScreenshotConfidence::confirmed)
            ++summary.confirmedItemCount;
    }
    // The table holds one item per path, so files met in several passes count once: 10 items with
    // 4 confirmed leave 6 likely.
    summary.likelyItemCount = int(itemsByPath_.size()) - summary.confirmedItemCount;
    summary.inaccessibleLocationCount = inaccessibleCount_;
    summary.protectedLocationCount = protectedCount_;
    summary.cloudOnlyItemCount = cloudOnlyCount_;
    send(ScreenshotScanEvent::Completed{summary});
}

// Keeps the given order and the first root of each identifier. A root whose resolution raises an
// `AppError` is dropped and the others go on, so the scan fails only when none is left. The
// applications folder is excluded twice: by its identifier before resolving, and by path for a
// root of another identifier that leads to the same place.
QList<ScreenshotScanRun::ResolvedRoot> ScreenshotScanRun::resolveRoots() const
{
    const ScreenshotScanService::Environment& environment = parts_->environment;
    const QString applications = standardizedPath(environment.system->applications());
    QList<ResolvedRoot> resolved;
    QSet<QUuid> seen;
    for (const AuthorizedScanRoot& root : givenRoots_) {
        if (root.id == applicationsRootID || seen.contains(root.id))
            continue;
        seen.insert(root.id);
        ResolvedScanRoot folder;
        try {
            folder = environment.rootAccess.resolve(root);
        } catch (const AppError&) {
            continue;
        }
        const QString path = standardizedPath(folder.url);
        if (path == applications) {
            // This root never reaches `roots_`, so `stopAccessing` would not see it; its access
            // has to end here.
            if (folder.didStartSecurityScopedAccess)
                environment.rootAccess.stop(folder);
            continue;
        }
        resolved.append(ResolvedRoot{root, folder.url, folder.didStartSecurityScopedAccess, folder.scopedURL, path,
                                     pathComponents(path)});
    }
    return resolved;
}

// The configured folder leads, so its files are found first, and a configured ~/Desktop is listed
// once. A candidate must also exist, lie inside an authorized root and have no skip reason; the
// result may be empty, which leaves the work to the deep scan.
QStringList ScreenshotScanRun::quickLocations() const
{
    const QString candidates[] = {
        standardizedPath(preferences_.location), home_ + QStringLiteral("/Desktop"),
        home_ + QStringLiteral("/Downloads"),    home_ + QStringLiteral("/Documents"),
        home_ + QStringLiteral("/Pictures"),
    };
    QStringList locations;
    QSet<QString> seen;
    for (const QString& candidate : candidates) {
        if (seen.contains(candidate))
            continue;
        seen.insert(candidate);
        if (!somethingExistsAt(pathBytes(candidate).constData()))
            continue;
        const ResolvedRoot* root = ScreenshotScanService::containingRoot(candidate, roots_);
        if (!root || screenshotSkipReason(candidate, home_, root->path))
            continue;
        locations.append(candidate);
    }
    return locations;
}

void ScreenshotScanRun::searchSpotlight(const QList<ResolvedRoot>& topLevel)
{
    QList<QUrl> scopes;
    for (const ResolvedRoot& root : topLevel)
        scopes.append(root.url);
    const QList<QUrl> found = parts_->spotlight->screenshotURLs(scopes, screenshotSpotlightTimeLimit, stop_);
    throwIfStopped(stop_);
    for (const QUrl& url : found) {
        throwIfStopped(stop_);
        // Counted before the filters, so a URL that is then dropped still counts as inspected.
        ++inspectedCount_;
        if (!url.isLocalFile())
            continue;
        const QString path = standardizedPath(url);
        if (!ScreenshotScanService::isSupportedFileName(pathBytes(screenshotLastComponent(path)).toStdString()))
            continue;
        // Outside every root nothing is reported either way.
        const ResolvedRoot* root = ScreenshotScanService::containingRoot(path, roots_);
        if (!root || screenshotSkipReason(path, home_, root->path))
            continue;
        offer(path);
    }
    // Sends the incomplete last batch before the progress event, so the found count never runs
    // ahead of the items sent. The number of URLs equals `inspectedCount_` here, as this is the
    // first pass and each URL added one.
    sendBatch();
    send(ScreenshotScanEvent::Progress{ScreenshotScanProgress{ScreenshotScanPhase::spotlight, int(found.size()),
                                                              int(itemsByPath_.size()),
                                                              QStringLiteral("Checking the macOS screenshot index")}});
}

int ScreenshotScanRun::walk(const QString& folder, ScreenshotScanPhase phase, const QSet<QByteArray>& notToEnter)
{
    // Below a walked folder only the new name can give a reason: its folders were entered, and the
    // folder itself was accepted as a quick location or is a root the user chose.
    const bool insideLibrary = screenshotSkipReason(folder, home_, folder).has_value();
    // Shown as the location for entries directly in the walked folder.
    const QString folderName = screenshotLastComponent(folder);
    return parts_->walker.walk(
        pathBytes(folder), true, true,
        [&](const BulkMetadataWalkEntry& entry) {
            // Tested before the protection rules, so a folder left to another walk is not counted
            // as protected.
            if (notToEnter.contains(entry.path))
                return false;
            // When the walked folder itself has a skip reason, none of its subfolders is entered
            // and `visit` offers none of its files; each refused subfolder adds to the protected
            // count.
            if (insideLibrary || entry.path == library_ || screenshotNameSkipReason(entry.metadata.name.bytes())) {
                ++protectedCount_;
                return false;
            }
            return true;
        },
        [&](const BulkMetadataWalkEntry& entry) { visit(entry, phase, insideLibrary, folderName); }, stop_);
}

void ScreenshotScanRun::visit(const BulkMetadataWalkEntry& entry, ScreenshotScanPhase phase, bool insideLibrary,
                              const QString& folderName)
{
    ++inspectedCount_;
    if (inspectedCount_ % screenshotProgressInterval == 0) {
        // The second to last component is the folder holding the entry: "2024/a.png" shows "2024",
        // while a lone "a.png" has depth 1 and shows the walked folder's name.
        const std::size_t depth = entry.relativeComponents.size();
        const QString holder = depth >= 2 ? entry.relativeComponents[depth - 2].toString() : folderName;
        send(ScreenshotScanEvent::Progress{
            ScreenshotScanProgress{phase, inspectedCount_, int(itemsByPath_.size()), holder}});
    }
    if (entry.metadata.type != VevirOduzEntryType::file)
        return;
    // The name is tested as raw bytes, and the path becomes text only for entries that pass.
    const std::string_view name = entry.metadata.name.bytes();
    if (!ScreenshotScanService::isSupportedFileName(name) || insideLibrary || screenshotNameSkipReason(name))
        return;
    offer(pathText(entry.path));
}

// The passes can meet the same file more than once. An identical item is dropped, while one that
// differs in any field replaces the stored item and is sent again as an upsert.
void ScreenshotScanRun::offer(const QString& path)
{
    std::optional<ScreenshotItem> item = inspectFile(path);
    if (!item)
        return;
    const QString key = standardizedPath(item->url);
    if (const auto stored = itemsByPath_.constFind(key); stored != itemsByPath_.cend() && *stored == *item)
        return;
    if (item->isCloudOnly)
        ++cloudOnlyCount_;
    // The table takes its copy first, because the next line moves the item away.
    itemsByPath_.insert(key, *item);
    batch_.append(std::move(*item));
    if (batch_.size() == screenshotBatchSize)
        sendBatch();
}

// Gives no item when the file lies outside the roots, is no candidate, is rejected by the
// classifier or has no path relative to its root. It changes no counters or tables; `offer` does
// that.
std::optional<ScreenshotItem> ScreenshotScanRun::inspectFile(const QString& path) const
{
    const ResolvedRoot* root = ScreenshotScanService::containingRoot(path, roots_);
    if (!root)
        return std::nullopt;
    // A picture is read only when the file's name, folder and index marks leave it a chance.
    const std::optional<ScreenshotInspectedFile> file =
        parts_->metadata->inspect(QUrl::fromLocalFile(path), [this](const ScreenshotInspectedFile& known) {
            return parts_->classifier.mayAccept(classificationFacts(known));
        });
    if (!file)
        return std::nullopt;
    const QString filePath = standardizedPath(file->url);

    // Facts are built a second time because the ones given to the predicate lacked the producer
    // and camera metadata that only the opened image supplies.
    const ScreenshotClassificationFacts facts = classificationFacts(*file);
    const std::optional<ScreenshotClassification> verdict = parts_->classifier.classify(facts);
    if (!verdict)
        return std::nullopt;
    // A likely screenshot is one picture; several in a file make it something else.
    if (verdict->confidence == ScreenshotConfidence::likely && file->imageCount != 1)
        return std::nullopt;
    const std::optional<QString> relative = ScreenshotScanService::relativePath(filePath, *root);
    if (!relative)
        return std::nullopt;

    ScreenshotItem item;
    item.id = root->authorization.id.toString(QUuid::WithoutBraces).toUpper() + QLatin1Char(':') + *relative;
    item.url = file->url;
    item.relativePath = *relative;
    item.authorizedRootIdentifier = root->authorization.id;
    item.displayName = facts.filename;
    item.logicalSize = file->logicalSize;
    item.allocatedSize = file->allocatedSize;
    item.width = file->width;
    item.height = file->height;
    // The index's date wins over the file's creation date, and that over its modification date.
    // Date and source are set together, so both stay absent when no date is known.
    if (file->spotlightContentCreationDate) {
        item.date = file->spotlightContentCreationDate;
        item.dateSource = ScreenshotDateSource::spotlightContentCreation;
    } else if (file->creationDate) {
        item.date = file->creationDate;
        item.dateSource = ScreenshotDateSource::fileCreation;
    } else if (file->modificationDate) {
        item.date = file->modificationDate;
        item.dateSource = ScreenshotDateSource::modification;
    }
    item.modificationDate = file->modificationDate;
    item.captureType = file->spotlightCaptureType;
    item.confidence = verdict->confidence;
    item.evidence = verdict->evidence;
    item.volumeIdentifier = file->volumeIdentifier;
    item.fileResourceIdentifier = file->fileResourceIdentifier;
    item.hardLinkCount = file->hardLinkCount;
    item.isCloudOnly = file->isCloudOnly;
    // Without both the device and the inode the file cannot be told from another at the same path,
    // so no expectation is recorded.
    if (file->volumeIdentifier && file->fileResourceIdentifier) {
        UserSelectedFileExpectation expected;
        expected.logicalSize = file->logicalSize;
        if (file->modificationDate)
            expected.modificationDate = FileTimestamp::fromDateTime(*file->modificationDate);
        expected.volumeIdentifier = *file->volumeIdentifier;
        expected.fileIdentifier = *file->fileResourceIdentifier;
        item.expected = expected;
    }
    return item;
}

// Also serves the check made before the image is opened, where `imageProducer` is still absent and
// `hasCameraMetadata` false.
ScreenshotClassificationFacts ScreenshotScanRun::classificationFacts(const ScreenshotInspectedFile& file) const
{
    const QString filePath = standardizedPath(file.url);
    ScreenshotClassificationFacts facts;
    facts.filename = screenshotLastComponent(filePath);
    facts.configuredNamePrefix = preferences_.namePrefix;
    facts.isInConfiguredLocation =
        ScreenshotScanService::isInConfiguredLocation(screenshotParentFolder(filePath), preferences_);
    facts.spotlightIsScreenCapture = file.spotlightIsScreenCapture;
    facts.spotlightCaptureType = file.spotlightCaptureType;
    facts.imageProducer = file.imageProducer;
    facts.hasCameraMetadata = file.hasCameraMetadata;
    return facts;
}

// An empty batch sends no event. The exchange leaves `batch_` empty and ready for the next items.
void ScreenshotScanRun::sendBatch()
{
    if (batch_.isEmpty())
        return;
    send(ScreenshotScanEvent::Upsert{std::exchange(batch_, {})});
}

void ScreenshotScanRun::send(decltype(ScreenshotScanEvent::payload) payload) const
{
    feed_.yield(ScreenshotScanEvent{scanID_, std::move(payload)});
}

// Ends only the accesses that resolving reported as started, which keeps starts and stops paired.
void ScreenshotScanRun::stopAccessing() const
{
    for (const ResolvedRoot& root : roots_) {
        if (root.didStartSecurityScopedAccess)
            parts_->environment.rootAccess.stop(ResolvedScanRoot{root.url, true, false, root.scopedURL});
    }
}

} // namespace corvane
