// The Large & Old Files page's actions over 20,000 files of six kinds, opened over four years,
// through the page's results model and the view model as the page calls them, the page loaded.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"
#include "platform/concurrency/BackgroundPool.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/LiveFileInventoryStore.h"
#include "tools/largefiles/InventoryFileKind.h"
#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/LargeOldFileBands.h"
#include "tools/largefiles/LargeOldFileThresholds.h"
#include "tools/largefiles/LargeOldFileTrashServicing.h"
#include "tools/largefiles/LargeOldFilesFilter.h"
#include "tools/largefiles/LargeOldFilesQuery.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/PersonalScanRecord.h"
#include "tools/largefiles/view/LargeOldFilesPageModel.h"
#include "tools/largefiles/view/LargeOldFilesResultsModel.h"
#include "tools/scanning/ScanEvent.h"
#include "tools/scanning/ScanEventStream.h"
#include "tools/scanning/ScanResult.h"
#include "tools/scanning/ScanService.h"

#include <QDateTime>
#include <QQuickItem>
#include <QVariant>

#include <array>
#include <cstdio>
#include <memory>

namespace corvane::bench {

namespace {

constexpr int largeFileCount = 20'000;

// A scan that has already written its session: it ends at once.
class FinishedScan final : public ScanService {
public:
    // Both events are put into the stream before the caller receives it, so reading it needs no
    // other thread to produce anything. The result carries no findings: the records to show are
    // the ones writeSession put in the store.
    ScanEventStream scan() override
    {
        auto [stream, continuation] = ScanEventStream::make();
        continuation.yield(ScanEvent::completed(ScanResult{{}, QDateTime::currentDateTimeUtc()}));
        continuation.finish();
        // A structured binding is not moved implicitly on return, so without the move this would
        // ask for a copy.
        return std::move(stream);
    }
    // The scan is over by the time scan() returns, which leaves nothing to pause, resume or
    // cancel.
    void pause() override {}
    void resume() override {}
    void cancel() override {}
};

// Removes every other record it is handed, as when half the files are in use.
class HalfTrash final : public LargeOldFileTrashServicing {
public:
    // Even positions in the list go and odd ones fail: of five records, 0, 2 and 4 are removed
    // while 1 and 3 each give a message. A single record is therefore removed, and an empty list
    // gives an empty outcome. The choice depends on the order of the list, not on the files
    // themselves.
    LargeOldFileRemovalOutcome removeRecords(const QList<FileInventoryRecord>& records,
                                             const QList<AuthorizedScanRoot>&, bool) override
    {
        LargeOldFileRemovalOutcome outcome;
        for (qsizetype index = 0; index < records.size(); ++index) {
            if (index % 2 == 0) {
                outcome.removedIDs.insert(records[index].id);
                outcome.removedBytes += records[index].allocatedSize;
            } else {
                outcome.failures.append(QStringLiteral("%1 is in use.").arg(records[index].displayName));
            }
        }
        return outcome;
    }
};

// 20,000 files of 50 MB to 8 GB in a hundred folders, opened from today to four years ago.
void writeSession(FileInventoryStore& store, const QDateTime& now)
{
    // Files take these in turn by index modulo six, so index 7 takes the second pair and becomes
    // "File 7.pdf".
    const std::array<std::pair<const char*, const char*>, 6> types{{
        {"com.apple.quicktime-movie", "mov"},
        {"com.adobe.pdf", "pdf"},
        {"public.zip-archive", "zip"},
        {"public.mp3", "mp3"},
        {"public.jpeg", "jpg"},
        {"public.data", "bin"},
    }};
    // The session comes first because its identifier goes into each record and each record's id.
    // The records are then appended in one call, and the session is completed last.
    const QUuid session = store.beginSession(personalFilesRootID, personalFilesRootDisplayName(), now);
    QList<FileInventoryRecord> records;
    records.reserve(largeFileCount);
    for (int index = 0; index < largeFileCount; ++index) {
        const auto& [type, extension] = types[size_t(index % int(types.size()))];
        FileInventoryRecord record;
        record.displayName = QStringLiteral("File %1.%2").arg(index).arg(QLatin1String(extension));
        record.relativePath = QStringLiteral("Folder %1/%2").arg(index % 100).arg(record.displayName);
        // The id is the session, a colon and the relative path. The index inside the file name
        // keeps it unique although a folder holds 200 files.
        record.id = session.toString(QUuid::WithoutBraces) + QLatin1Char(':') + record.relativePath;
        record.scanIdentifier = session;
        record.volumeIdentifier = QStringLiteral("1");
        // Each file gets its own resource number on the one volume, so no two records pass for the
        // same file.
        record.fileResourceIdentifier = QString::number(index);
        record.authorizedRootIdentifier = personalFilesRootID;
        // Sizes climb in steps of 8 MB and start again after 997 files, up to 50 MB + 996 x 8 MB =
        // 8,018 MB. That is more than 32 bits hold, hence the qint64. With 20,000 files each size
        // occurs 20 or 21 times, so sorting by size meets many ties.
        record.logicalSize = 50'000'000 + qint64(index % 997) * 8'000'000;
        record.allocatedSize = record.logicalSize;
        // Files lie 6,300 seconds apart. Index 19,999 is 125,993,700 seconds back, about 1,458
        // days, so just short of four years.
        record.lastAccessDate = now.addSecs(-qint64(index) * 6'300);
        record.modificationDate = record.lastAccessDate;
        record.contentType = QString::fromLatin1(type);
        record.category = largeOldCuratedCategory();
        // One in forty, 500 files in all, is marked as kept in the cloud.
        record.cloudState = index % 40 == 0 ? QStringLiteral("cloud") : QStringLiteral("local");
        record.cleanupRisk = QStringLiteral("low");
        record.recoverability = QStringLiteral("planned");
        records.append(std::move(record));
    }
    store.appendRecords(records);
    store.completeSession(session, InventoryScanStatus::completed, largeFileCount, largeFileCount, now);
}

} // namespace

// One model goes through all the steps, so filters, order and selection carry over from one step
// to the next. The untimed setter calls between the groups put a filter or the order back, so that
// the next group does not start from a narrowed list.
void benchLargeFiles(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::shared_ptr<FileInventoryStore> store = LiveFileInventoryStore::openIsolated();
    writeSession(*store, now);
    DiskWorkCoordinator diskWork;
    LargeOldFilesEnvironment environment;
    // The arguments are ignored: whichever root is asked for, the scan is finished at once and the
    // store already holds its session.
    environment.makeScanService = [](const AuthorizedScanRoot&, const QList<AuthorizedScanRoot>&,
                                     const std::shared_ptr<FileInventoryStore>&) {
        return std::make_shared<FinishedScan>();
    };
    // The environment keeps only the address, so the coordinator is declared before the model and
    // outlives it.
    environment.diskWork = &diskWork;
    // Held by pointer so that it can be destroyed by hand at the end, after the page and before
    // the wait for the pool.
    auto model = std::make_unique<LargeOldFilesViewModel>(
        store, [now] { return now; }, std::make_shared<HalfTrash>(), std::move(environment));
    {
        // The inner block closes the page while the model its properties point to still exists.
        PageWindow window(defaults, QStringLiteral("Corvane.Tools.LargeFiles"), QStringLiteral("LargeOldFilesView"),
                          {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(model.get())}});
        const QString tool = QStringLiteral("largefiles");
        const AuthorizedScanRoot root{personalFilesRootID, personalFilesRootDisplayName(), {}, false, now};
        using State = LargeOldFilesViewModel::State;
        // The page counts as loaded only when the scan has stopped, the state is loaded and the
        // disk coordinator is free, so no disk work from the scan runs into the next measurement.
        timer.time(
            tool, QStringLiteral("scan_loaded"), [&] { model->startPersonalScan(root, {}); },
            [&] {
                return !model->isScanningPersonalFiles() && model->state() == State::loaded && !diskWork.isOccupied();
            });
        // Without a loaded page view() is null, and both lookups then give null, so a failed load
        // ends at the same check as a page without results.
        QObject* const shownResults =
            window.view() ? window.view()->findChild<QObject*>(QStringLiteral("largeOldResults")) : nullptr;
        auto* const results =
            shownResults ? shownResults->property("results").value<LargeOldFilesResultsModel*>() : nullptr;
        if (results == nullptr) {
            std::fprintf(stderr, "the Large & Old Files page shows no results\n");
            return;
        }
        timer.time(tool, QStringLiteral("show_last_month"), [results] { results->setShowsRecent(true); });
        // The kind that shows everything is left out of the loop and timed after it, which also
        // lifts the last kind's filter before the sizes are tried.
        for (const InventoryFileKind kind : allInventoryFileKinds) {
            if (kind != InventoryFileKind::all)
                timer.time(tool, QStringLiteral("kind_%1").arg(toString(kind)),
                           [results, kind] { results->setFileKind(toString(kind)); });
        }
        timer.time(tool, QStringLiteral("kind_all"),
                   [results] { results->setFileKind(toString(InventoryFileKind::all)); });
        for (const LargeFileMinimum minimum : allLargeFileMinimums)
            timer.time(tool, QStringLiteral("minimum_size_%1").arg(int(minimum)),
                       [&model, minimum] { model->setMinimumSize(minimum); });
        // Lifts the last size limit, so the age limits are measured without it.
        model->setMinimumSize(LargeFileMinimum::any);
        for (const FileAgeMinimum minimum : allFileAgeMinimums)
            timer.time(tool, QStringLiteral("minimum_age_%1").arg(int(minimum)),
                       [&model, minimum] { model->setMinimumAge(minimum); });
        model->setMinimumAge(FileAgeMinimum::any);
        // Size and access bands share the one active filter. Each call replaces the band before
        // it, and filter_all at the end removes the last one.
        for (const LargeOldFileSizeBand band : allLargeOldFileSizeBands)
            timer.time(tool, QStringLiteral("size_band_%1").arg(int(band)),
                       [&model, band] { model->setActiveFilter(LargeOldFilesFilter::size(band)); });
        for (const LargeOldFileAccessBand band : allLargeOldFileAccessBands)
            timer.time(tool, QStringLiteral("access_band_%1").arg(int(band)),
                       [&model, band] { model->setActiveFilter(LargeOldFilesFilter::access(band)); });
        timer.time(tool, QStringLiteral("filter_all"),
                   [&model] { model->setActiveFilter(LargeOldFilesFilter::all()); });
        for (const LargeOldFilesSort sort : allLargeOldFilesSorts)
            timer.time(tool, QStringLiteral("sort_%1").arg(int(sort)), [&model, sort] { model->setSort(sort); });
        // Fixes the order again, whichever sort the loop ended with.
        model->setSort(LargeOldFilesSort::size);
        // The names beginning with "File 1" number 11,111: 1, 10 to 19, 100 to 199, 1,000 to 1,999
        // and 10,000 to 19,999.
        timer.time(tool, QStringLiteral("search"), [&model] { model->setSearchText(QStringLiteral("File 1")); });
        timer.time(tool, QStringLiteral("search_cleared"), [&model] { model->setSearchText(QString()); });
        timer.time(tool, QStringLiteral("select_all"), [results] { results->selectAll(); });
        timer.time(tool, QStringLiteral("deselect_all"), [results] { results->clearSelection(); });
        // Taken as a copy, because the ticks below may make the model derive its records anew. The
        // list must not be empty here, which is why the search is cleared first.
        const QString first = model->derivedRecords().records.constFirst().id;
        timer.time(tool, QStringLiteral("tick_one"), [results, &first] { results->clickTile(first, false); });
        timer.time(tool, QStringLiteral("untick_one"), [results, &first] { results->clickTile(first, false); });
        timer.time(tool, QStringLiteral("tick_section"),
                   [results] { results->toggleSection(toString(LargeOldAgeGroup::oneToTwoYears)); });
        // Ticks the list again, untimed, so that the removal does not depend on what the single
        // tick and the section tick left selected.
        results->selectAll();
        ActionTimer::settle();
        // The call's return value is dropped; the end is read from isMovingToTrash instead.
        // HalfTrash refuses every other record, so the page also has failures to show.
        timer.time(
            tool, QStringLiteral("remove_ticked_half_moved"), [&] { (void)model->moveSelectedToTrash({root}, false); },
            [&] { return !model->isMovingToTrash(); });
        auto* const page = window.view()->property("page").value<LargeOldFilesPageModel*>();
        timer.time(tool, QStringLiteral("done_start_over"), [page] { page->startOver(); });
    }
    // The page is gone by now, so nothing shows the model any more. Waiting for the pool
    // afterwards lets background work end before the store, the coordinator and the defaults above
    // are destroyed.
    model.reset();
    corvane::backgroundPool().waitForDone();
}

} // namespace corvane::bench
