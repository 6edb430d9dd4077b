// How long the Large & Old Files results page takes to derive what it shows from 50,000 records:
// the query's apply and the age sections of its result, once per sort, filter and search text.
// The view model derives on the GUI thread at every keystroke; the budget is 16 ms. The records
// are prepared once when they load, which is timed on its own.

#include "platform/foundation/UniformTypes.h"
#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/LargeOldFilesQuery.h"
#include "tools/largefiles/LargeOldRecordSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace {

using namespace corvane;

constexpr int recordCount = 50'000;
const QDateTime benchNow(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC);

// Files of a lived-in home: a few top folders, named subfolders and numbered files of the
// usual kinds, sizes from 50 MB to 8 GB, last used up to four years ago or never.
const QList<FileInventoryRecord>& benchRecords()
{
    static const QList<FileInventoryRecord> records = [] {
        const std::array<const char*, 8> tops = {"Movies",   "Documents", "Downloads", "Desktop",
                                                 "Pictures", "Music",     "Projects",  "Archives"};
        const std::array<const char*, 6> folders = {"Trip", "Client", "Backup", "Export", "Season", "Render"};
        const std::array<const char*, 10> extensions = {"mov", "mp4", "mkv", "zip", "dmg",
                                                        "pdf", "key", "wav", "psd", "bin"};
        std::mt19937_64 random(20250601);
        QList<FileInventoryRecord> built;
        built.reserve(recordCount);
        for (int index = 0; index < recordCount; ++index) {
            FileInventoryRecord record;
            const char* extension = extensions[random() % extensions.size()];
            record.id = QStringLiteral("scan:%1").arg(index);
            record.displayName = QStringLiteral("%1 %2 part %3.%4")
                                     .arg(QLatin1String(folders[random() % folders.size()]))
                                     .arg(2015 + int(random() % 10))
                                     .arg(index)
                                     .arg(QLatin1String(extension));
            record.relativePath = QStringLiteral("%1/%2 %3/%4")
                                      .arg(QLatin1String(tops[random() % tops.size()]))
                                      .arg(QLatin1String(folders[random() % folders.size()]))
                                      .arg(int(random() % 40))
                                      .arg(record.displayName);
            record.logicalSize = 50'000'000 + qint64(random() % 7'950'000'000ULL);
            record.allocatedSize = record.logicalSize + 4096;
            if (random() % 10 != 0)
                record.lastAccessDate = benchNow.addSecs(-qint64(random() % (4 * 365 * 86400)));
            else if (random() % 2 == 0)
                record.modificationDate = benchNow.addSecs(-qint64(random() % (4 * 365 * 86400)));
            record.contentType = contentTypeOfFileName(record.displayName);
            record.category = random() % 50 == 0 ? QStringLiteral("Package Managers")
                                                 : QStringLiteral("Large & Old Files · Curated v4");
            built.append(record);
        }
        return built;
    }();
    return records;
}

LargeOldFilesFilter benchFilter(int64_t index)
{
    switch (index) {
    case 1:
        return LargeOldFilesFilter::selected();
    case 2:
        return LargeOldFilesFilter::kind(InventoryFileKind::imagesAndVideo);
    case 3:
        return LargeOldFilesFilter::size(LargeOldFileSizeBand::medium);
    case 4:
        return LargeOldFilesFilter::access(LargeOldFileAccessBand::sixMonthsAgo);
    default:
        return LargeOldFilesFilter::all();
    }
}

// A first keystroke finds most records; a longer text few.
const std::array<QString, 2> benchSearchTexts = {QStringLiteral("e"), QStringLiteral("trip 1")};

const LargeOldRecordSet& benchSet()
{
    static const LargeOldRecordSet set(benchRecords());
    return set;
}

void PrepareRecords(benchmark::State& state)
{
    const QList<FileInventoryRecord>& records = benchRecords();
    for (auto _ : state) {
        const LargeOldRecordSet set(records);
        benchmark::DoNotOptimize(set.size());
    }
}
BENCHMARK(PrepareRecords)->Unit(benchmark::kMillisecond);

void ApplyAndSections(benchmark::State& state)
{
    const QList<FileInventoryRecord>& records = benchRecords();
    const LargeOldRecordSet& set = benchSet();
    LargeOldFilesQuery query;
    query.sort = allLargeOldFilesSorts[size_t(state.range(0))];
    query.filter = benchFilter(state.range(1));
    query.searchText = benchSearchTexts[size_t(state.range(2))];
    // A tenth of the records ticked, for the selected filter.
    for (qsizetype index = 0; index < records.size(); index += 10)
        query.selectedRecordIDs.insert(records[index].id);
    qsizetype shown = 0;
    for (auto _ : state) {
        const QList<qsizetype> visible = query.apply(set, benchNow);
        const QList<LargeOldAgeIndexSection> sections = largeOldAgeSections(set, visible, benchNow);
        shown = visible.size();
        benchmark::DoNotOptimize(sections.size());
    }
    state.SetLabel(
        QStringLiteral("%1 %2 \"%3\"").arg(toString(query.sort), query.filter.id(), query.searchText).toStdString());
    state.counters["shown"] = double(shown);
}
BENCHMARK(ApplyAndSections)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3, 4}, {0, 1}})
    ->ArgNames({"sort", "filter", "search"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
