// What the Duplicates results cost on a result of 100,000 groups: placing the names once per
// scan, working out the order keys once per result, one refresh of the visible list for each sort
// order, a category and a search text, the folder pairs, and a tick.

#include "tools/duplicates/DuplicateFolderPairs.h"
#include "tools/duplicates/DuplicateGroupOrder.h"
#include "tools/duplicates/DuplicateIgnoreRules.h"
#include "tools/duplicates/DuplicateResultGroups.h"
#include "tools/duplicates/DuplicateTickedCopies.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>

namespace {

using namespace corvane;

constexpr int groupCount = 100'000;
constexpr int folderCount = 2'000;

const QString benchHome = QStringLiteral("/Users/me");

// Groups of two to four copies spread over folders of the home folder, with names of every
// category, sizes and dates that repeat, some copies without dates.
const std::vector<DuplicateGroup>& generatedGroups()
{
    static const std::vector<DuplicateGroup> groups = [] {
        static const std::array<const char*, 7> places{"Documents", "Downloads", "Desktop", "Pictures",
                                                       "Music",     "Movies",    "Projects"};
        static const std::array<const char*, 6> endings{"jpg", "pdf", "mp3", "zip", "mov", "dat"};
        std::vector<DuplicateGroup> made;
        made.reserve(groupCount);
        for (int index = 0; index < groupCount; ++index) {
            DuplicateGroup group;
            const QString name = QStringLiteral("file-%1.%2").arg(index).arg(QLatin1String(endings[index % 6]));
            group.fileSize = 1000 + (index % 5000) * 37;
            group.id = QStringLiteral("%1:%2").arg(group.fileSize).arg(index, 64, 16, QLatin1Char('0'));
            group.fullHash = group.id;
            const int copies = 2 + index % 3;
            for (int copy = 0; copy < copies; ++copy) {
                const int folder = (index * 7 + copy * 131) % folderCount;
                DuplicateFileItem item;
                const QString path = QStringLiteral("%1/%2/folder-%3/%4")
                                         .arg(benchHome, QLatin1String(places[folder % 7]))
                                         .arg(folder)
                                         .arg(name);
                item.id = QStringLiteral("%1-%2").arg(index).arg(copy);
                item.url = QFile::encodeName(path);
                item.displayName = name;
                item.logicalSize = group.fileSize;
                item.allocatedSize = (group.fileSize + 4095) / 4096 * 4096;
                if ((index + copy) % 4 != 0)
                    item.modificationDate = FileTimestamp{1'600'000'000 + (index % 9000) * 60, 0};
                item.duplicateCategory = duplicateCategoryOfPath(path);
                item.category = toString(item.duplicateCategory);
                group.items.push_back(std::move(item));
            }
            made.push_back(std::move(group));
        }
        return made;
    }();
    return groups;
}

const DuplicateNameOrder& generatedNames()
{
    static const DuplicateNameOrder names(generatedGroups());
    return names;
}

const DuplicateGroupOrderKeys& generatedKeys()
{
    static const DuplicateGroupOrderKeys keys(generatedGroups(), &generatedNames());
    return keys;
}

// Once per scan, in the scan's own worker.
void NameOrderOfAScan(benchmark::State& state)
{
    const std::vector<DuplicateGroup>& groups = generatedGroups();
    for (auto _ : state) {
        DuplicateNameOrder names(groups);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(NameOrderOfAScan)->Unit(benchmark::kMillisecond);

// Once per change of the groups (a scan, a change of the ignore rules), in the first refresh.
void OrderKeysOfAResult(benchmark::State& state)
{
    const std::vector<DuplicateGroup>& groups = generatedGroups();
    const DuplicateNameOrder& names = generatedNames();
    for (auto _ : state) {
        DuplicateGroupOrderKeys keys(groups, &names);
        benchmark::DoNotOptimize(keys);
    }
}
BENCHMARK(OrderKeysOfAResult)->Unit(benchmark::kMillisecond);

// One refresh: the positions in order and the groups they name, as the list is published.
void Refresh(benchmark::State& state, DuplicateSortOption option, DuplicateCategory category, const QString& search)
{
    const std::vector<DuplicateGroup>& groups = generatedGroups();
    const DuplicateGroupOrderKeys& keys = generatedKeys();
    std::size_t shown = 0;
    for (auto _ : state) {
        const std::vector<std::size_t> positions = filteredAndSortedPositions(groups, keys, category, search, option);
        shown = positions.size();
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK_CAPTURE(Refresh, size, DuplicateSortOption::size, DuplicateCategory::all, QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refresh, name, DuplicateSortOption::name, DuplicateCategory::all, QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refresh, copies, DuplicateSortOption::copies, DuplicateCategory::all, QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refresh, newest, DuplicateSortOption::newest, DuplicateCategory::all, QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refresh, pictures, DuplicateSortOption::size, DuplicateCategory::pictures, QString())
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refresh, search, DuplicateSortOption::size, DuplicateCategory::all, QStringLiteral("Folder-12"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refresh, searchMissing, DuplicateSortOption::name, DuplicateCategory::all,
                  QStringLiteral("nothing like this"))
    ->Unit(benchmark::kMillisecond);

// Building the pairs; letting go of them happens when the groups next change, and is not timed.
void FolderPairs(benchmark::State& state)
{
    const std::vector<DuplicateGroup>& groups = generatedGroups();
    std::size_t pairs = 0;
    for (auto _ : state) {
        std::vector<DuplicateFolderPair> made = DuplicateFolderPairs::pairs(groups, benchHome);
        pairs = made.size();
        benchmark::DoNotOptimize(made.data());
        state.PauseTiming();
        made = {};
        state.ResumeTiming();
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(FolderPairs)->Unit(benchmark::kMillisecond);

// What the GUI thread does when the groups change under a rule: the ignore rules applied (a
// location rule that matches nothing) and the groups made findable by id. Without rules the
// groups are shared, not copied.
void GroupsOfAResult(benchmark::State& state)
{
    const std::vector<DuplicateGroup>& groups = generatedGroups();
    const std::vector<DuplicateIgnoreRule> rules{DuplicateIgnoreRule{
        QUuid::createUuid(), DuplicateIgnoreKind::location, QStringLiteral("/nowhere"), {}, {}, QDateTime()}};
    for (auto _ : state) {
        DuplicateResultGroups result(
            std::make_shared<const std::vector<DuplicateGroup>>(applyingDuplicateIgnoreRules(groups, rules)), nullptr);
        benchmark::DoNotOptimize(result.totalReclaimableBytes());
    }
}
BENCHMARK(GroupsOfAResult)->Unit(benchmark::kMillisecond);

// The same without rules: the detected groups made findable by id, shared as they are.
void IndexOfAResult(benchmark::State& state)
{
    const auto groups = std::make_shared<const std::vector<DuplicateGroup>>(generatedGroups());
    for (auto _ : state) {
        DuplicateResultGroups result(groups, nullptr);
        benchmark::DoNotOptimize(result.totalReclaimableBytes());
    }
}
BENCHMARK(IndexOfAResult)->Unit(benchmark::kMillisecond);

// One tick and its untick on a result of the first `range(0)` groups, half of whose groups have
// a copy ticked already: the cost stays the same whatever the number of groups.
void TickAndUntick(benchmark::State& state)
{
    static std::map<int, std::unique_ptr<const DuplicateResultGroups>> results;
    const int count = static_cast<int>(state.range(0));
    auto& result = results[count];
    if (!result) {
        const std::vector<DuplicateGroup>& all = generatedGroups();
        result = std::make_unique<const DuplicateResultGroups>(
            std::make_shared<const std::vector<DuplicateGroup>>(all.begin(), all.begin() + count), nullptr);
    }
    DuplicateTickedCopies ticks;
    QStringList half;
    for (int index = 0; index < count; index += 2)
        half.append(result->groups()[static_cast<std::size_t>(index)].items.front().id);
    ticks.tick(half, *result);
    const DuplicateGroup& group = result->groups()[static_cast<std::size_t>(count - 1)];
    for (auto _ : state) {
        ticks.toggle(group.items.front().id, group.id, *result);
        ticks.toggle(group.items.front().id, group.id, *result);
        benchmark::DoNotOptimize(ticks.totalBytes());
    }
}
BENCHMARK(TickAndUntick)->Arg(1'000)->Arg(groupCount)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
