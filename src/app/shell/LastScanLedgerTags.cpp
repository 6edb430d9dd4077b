/*
 * Builds the ledger's tags for the tools whose models are present. Every tag pairs a record file
 * name and two settings keys with callbacks that look at the live model. The found callback works
 * in two stages: the outer part copies what the model holds on the GUI thread, and the function it
 * returns turns those copies into groups of paths and amounts on the ledger's thread. The
 * callbacks keep plain pointers to the models, which must therefore outlive the ledger using the
 * tags.
 */
#include "app/shell/LastScanLedgerTags.h"

#include "access/AuthorizedScanRoot.h"
#include "app/shell/ToolModels.h"
#include "platform/foundation/PathText.h"
#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/aiclutter/view/AIClutterIdleTag.h"
#include "tools/developer/screens/CompilingFolderTag.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LargeOldRootFolders.h"
#include "tools/largefiles/LocalLargeOldFileTrashService.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/ScanFinding.h"
#include "tools/scanning/ScanResult.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "tools/screenshots/view/ScreenshotSection.h"
#include "tools/smartscan/SmartScanState.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/startup/view/StartupItemsPageModel.h"

#include <QHash>
#include <QUrl>
#include <QUuid>

namespace corvane {

namespace {

using Group = LastScanRecord::Group;
using Counting = LastScanRecord::Counting;
using Found = LastScanLedger::Found;

// Found items that each count on their own.
Group each(QList<LastScanRecord::Entry> entries)
{
    // Used where a partial removal lowers the figure by just the entries that went, with no tie
    // between them.
    return Group{Counting::each, std::move(entries)};
}

// None for a URL that is not a local file, since a removed path could never match it; callers
// leave such items out.
std::optional<QByteArray> localPathOf(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    return pathBytes(url.toLocalFile());
}

} // namespace

QList<LastScanLedger::Tag> lastScanLedgerTags(ToolModels& tools)
{
    // Tags are filled by position: file name, date key, figure key, holdsResult, found,
    // keptFigure. A trailing empty keptFigure means the ledger leaves the figure alone while the
    // tool holds its result.
    QList<LastScanLedger::Tag> tags;

    if (DuplicateFinderViewModel* duplicates = tools.duplicates()) {
        // An empty group list reads as no result held, yet found still returns a function. A scan
        // that found nothing thus gets an empty record under its own date, replacing the one of
        // the scan before.
        tags.append({QStringLiteral("Duplicates.lastscan"),
                     DuplicateFinderViewModel::lastScanDateKey(),
                     DuplicateFinderViewModel::lastScanBytesKey(),
                     [duplicates] { return duplicates->groupCount() > 0; },
                     [duplicates]() -> Found {
                         // The groups are copied into the returned function, so the model may
                         // change while the record is being built.
                         return [groups = duplicates->groups()] {
                             QList<Group> found;
                             for (const DuplicateGroup& group : groups) {
                                 // Each set of duplicates stays a group of its own, because the
                                 // copy that does not count is left out per set and not once for
                                 // the whole scan.
                                 Group copies{Counting::allButOne, {}};
                                 for (const DuplicateFileItem& copy : group.items)
                                     copies.entries.append({copy.url, copy.effectiveSize()});
                                 found.append(std::move(copies));
                             }
                             return found;
                         };
                     },
                     {}});
    }
    if (SimilarPhotosViewModel* photos = tools.similarPhotos()) {
        // Same shape as the duplicates tag, but photos carry URLs that must first become local
        // paths.
        tags.append({QStringLiteral("SimilarPhotos.lastscan"),
                     SimilarPhotosViewModel::lastScanDateKey(),
                     SimilarPhotosViewModel::lastScanBytesKey(),
                     [photos] { return !photos->groups().empty(); },
                     [photos]() -> Found {
                         return [groups = photos->groups()] {
                             QList<Group> found;
                             for (const SimilarPhotoGroup& group : groups) {
                                 Group lookalikes{Counting::allButOne, {}};
                                 for (const PhotoItem& photo : group.items) {
                                     // A photo without a local path is left out and the rest of
                                     // its group is still recorded.
                                     if (const std::optional<QByteArray> path = localPathOf(photo.url))
                                         lookalikes.entries.append({*path, photo.allocatedSize});
                                 }
                                 // A group left without entries may be added here; record() drops
                                 // empty groups before writing.
                                 found.append(std::move(lookalikes));
                             }
                             return found;
                         };
                     },
                     {}});
    }
    if (SmartScanViewModel* scan = tools.scan()) {
        // Developer Files' result is the scan's of the developer kind; its parts lie below the home.
        const auto held = [scan]() -> const ScanResult* {
            // The model is shared with other kinds of scan, so while it holds one of those,
            // Developer Files counts as holding nothing and its figure is lowered through the
            // record.
            if (scan->scanKind() != SmartScanViewModel::ScanKind::developerCleanup)
                return nullptr;
            const SmartScanState& state = scan->state();
            // A completed result goes first; a limited one stands in for it, and null means there
            // is neither.
            if (const ScanResult* result = state.completedResult())
                return result;
            return state.limitedResult() ? &state.limitedResult()->result : nullptr;
        };
        // held is copied into both callbacks, since the local lambda is gone by the time they are
        // called.
        tags.append({QStringLiteral("DeveloperFiles.lastscan"),
                     QString::fromLatin1(CompilingFolder::kLastScanDateKey),
                     QString::fromLatin1(CompilingFolder::kLastScanBytesKey),
                     [held] { return held() != nullptr; },
                     [scan, held]() -> Found {
                         const ScanResult* result = held();
                         // An empty function makes record() stop and leave the file on disk
                         // untouched.
                         if (!result)
                             return {};
                         return [findings = result->findings, home = scan->homePath()] {
                             // Exactly one slash joins the parts: home /home/u and prefix .cache/x
                             // give /home/u/.cache/x, and so does /home/u/ with its trailing
                             // slash.
                             const QString base = home.endsWith(u'/') ? home : home + u'/';
                             QList<LastScanRecord::Entry> entries;
                             for (const ScanFinding& finding : findings) {
                                 for (const DeveloperCleanupBreakdown& part : finding.breakdowns) {
                                     // An empty prefix would record the home folder itself as
                                     // something found.
                                     if (!part.relativePathPrefix.isEmpty())
                                         entries.append({pathBytes(base + part.relativePathPrefix), part.bytes});
                                 }
                             }
                             // The parts of all findings go into one flat group, so each part
                             // lowers the figure by its own bytes.
                             return QList<Group>{each(std::move(entries))};
                         };
                     },
                     {}});
    }
    if (JunkCleanupViewModel* junk = tools.junk()) {
        tags.append({QStringLiteral("SystemJunk.lastscan"),
                     JunkCleanupViewModel::lastScanDateKey(),
                     JunkCleanupViewModel::lastScanBytesKey(),
                     [junk] { return junk->result().has_value(); },
                     [junk]() -> Found {
                         // The result is optional and is tested before the copy below reads its
                         // items.
                         if (!junk->result())
                             return {};
                         return [items = junk->result()->items] {
                             QList<LastScanRecord::Entry> entries;
                             // Each item is entered with its reclaimable bytes, the amount a
                             // removal of its path takes off.
                             for (const JunkCleanupItem& item : items)
                                 entries.append({pathBytes(item.url), item.reclaimableBytes()});
                             return QList<Group>{each(std::move(entries))};
                         };
                     },
                     {}});
    }
    if (AIClutterViewModel* aiClutter = tools.aiClutter()) {
        // Items here may span several places, so each becomes its own group instead of joining one
        // flat list.
        tags.append({QStringLiteral("AIClutter.lastscan"),
                     QString::fromLatin1(AIClutterFolder::kLastScanDateKey),
                     QString::fromLatin1(AIClutterFolder::kLastScanBytesKey),
                     [aiClutter] { return aiClutter->result().has_value(); },
                     [aiClutter]() -> Found {
                         if (!aiClutter->result())
                             return {};
                         return [items = aiClutter->result()->items] {
                             QList<Group> found;
                             for (const AIClutterItem& item : items) {
                                 // One finding of several places: its bytes go once all of them did.
                                 Group places{Counting::untilAllGone, {}};
                                 // Only the first place carries the bytes, so that the group adds
                                 // up to the item's size once. An item of 900 bytes at A, B and C
                                 // gives A 900, B 0 and C 0, not 2700 in all.
                                 for (const QString& url : item.urls)
                                     places.entries.append({pathBytes(url), places.entries.isEmpty() ? item.bytes : 0});
                                 // An item without places has no path a removal could match, so
                                 // its bytes are not recorded.
                                 if (!places.entries.isEmpty())
                                     found.append(std::move(places));
                             }
                             return found;
                         };
                     },
                     {}});
    }
    if (LargeOldFilesViewModel* largeOld = tools.largeOldFiles()) {
        // found also captures tools by reference, because the root list is fetched when a scan is
        // recorded and not when the tags are built. The tool models object must outlive the tags
        // too.
        tags.append({QStringLiteral("LargeOldFiles.lastscan"),
                     LargeOldFilesViewModel::lastScanDateKey(),
                     LargeOldFilesViewModel::lastScanBytesKey(),
                     [largeOld] { return !largeOld->records().isEmpty(); },
                     [largeOld, &tools]() -> Found {
                         // Where each record lies is worked out off the GUI thread: a root is resolved on disk.
                         return [records = largeOld->records(), roots = tools.largeOldFilesRootList()] {
                             // Resolved once for all roots, then looked up per record, so that
                             // many files under one root do not repeat the disk work.
                             const QHash<QUuid, std::optional<QString>> folderOf = largeOldRootFolders(roots);
                             QList<LastScanRecord::Entry> entries;
                             for (const FileInventoryRecord& record : records) {
                                 // An identifier missing from the hash gives an empty optional,
                                 // the same as a root without a folder; either way the record has
                                 // no full path and is skipped.
                                 const std::optional<QString> folder = folderOf.value(record.authorizedRootIdentifier);
                                 if (!folder)
                                     continue;
                                 // The helper may also give no path for a relative path, and that
                                 // record is then left out.
                                 if (const std::optional<QString> path =
                                         largeOldFilePathBelow(*folder, record.relativePath))
                                     entries.append({pathBytes(*path), record.allocatedSize});
                             }
                             return QList<Group>{each(std::move(entries))};
                         };
                     },
                     {}});
    }
    if (AppLeftoversViewModel* leftovers = tools.appLeftovers()) {
        // As with the other lists, an empty one counts as no result held.
        tags.append({QStringLiteral("AppLeftovers.lastscan"),
                     AppLeftoversViewModel::lastScanDateKey(),
                     AppLeftoversViewModel::lastScanBytesKey(),
                     [leftovers] { return !leftovers->leftovers().isEmpty(); },
                     [leftovers]() -> Found {
                         return [findings = leftovers->leftovers()] {
                             QList<LastScanRecord::Entry> entries;
                             // A finding is split into its places: with places of 30 and 12 bytes,
                             // removing the first lowers the figure by 30 and leaves 12 recorded.
                             for (const AppLeftoverFinding& finding : findings) {
                                 for (const OwnedApplicationItem& place : finding.items)
                                     entries.append({pathBytes(place.candidate.url), place.candidate.allocatedSize});
                             }
                             return QList<Group>{each(std::move(entries))};
                         };
                     },
                     {}});
    }
    if (ScreenshotFinderViewModel* screenshots = tools.screenshotFinder()) {
        // Here too only items with a local path are recorded.
        tags.append({QStringLiteral("Screenshots.lastscan"),
                     ScreenshotFinderViewModel::lastScanDateKey(),
                     ScreenshotFinderViewModel::lastScanBytesKey(),
                     [screenshots] { return !screenshots->items().isEmpty(); },
                     [screenshots]() -> Found {
                         return [items = screenshots->items()] {
                             QList<LastScanRecord::Entry> entries;
                             for (const ScreenshotItem& item : items) {
                                 // The amount comes from screenshotPotentialBytes, so an entry
                                 // carries what that helper counts for the item.
                                 if (const std::optional<QByteArray> path = localPathOf(item.url))
                                     entries.append({*path, screenshotPotentialBytes(item)});
                             }
                             return QList<Group>{each(std::move(entries))};
                         };
                     },
                     {}});
    }
    LoginItemsViewModel* login = tools.loginItems();
    BackgroundItemsViewModel* background = tools.backgroundItems();
    // The stored figure is the sum of both lists, so with only one model present there is no tag.
    if (login && background) {
        // Startup Items counts what opens at login and the helpers; lists it holds lower the count
        // here, since the page that stores it may not be open.
        const auto holds = [login, background] {
            // While either list is busy its count may be partial, so nothing counts as held and a
            // removal goes through the record. The same happens once both lists are empty.
            return !login->isBusy() && !background->isBusy() && login->recordCount() + background->recordCount() > 0;
        };
        // The only tag here with a keptFigure: takeOff() asks it for the present count and lowers
        // the stored figure to that.
        tags.append({QStringLiteral("StartupItems.lastscan"), StartupItemsPageModel::lastScanDateKey(),
                     StartupItemsPageModel::lastScanItemsKey(), holds,
                     [login, background]() -> Found {
                         return [apps = login->records(), helpers = background->records()] {
                             QList<LastScanRecord::Entry> entries;
                             // The figure counts items, not bytes, so every entry weighs 1: 4 apps
                             // and 3 helpers make 7, and removing two of them takes off 2. An id
                             // that is not an absolute path is dropped by record().
                             for (const LoginItemRecord& app : apps)
                                 entries.append({pathBytes(app.id()), 1});
                             for (const BackgroundItemRecord& helper : helpers)
                                 entries.append({pathBytes(helper.id()), 1});
                             return QList<Group>{each(std::move(entries))};
                         };
                     },
                     [login, background, holds]() -> std::optional<qint64> {
                         // Asked again because the lists may have changed since holdsResult
                         // answered; none leaves the figure as stored.
                         if (!holds())
                             return std::nullopt;
                         // Above zero whenever it is reached, since holds() requires at least one
                         // record.
                         return login->recordCount() + background->recordCount();
                     }});
    }
    return tags;
}

} // namespace corvane
