// Google Benchmark: one zoom of the Space Map, a folder change and its redraw. The map stage lists
// a folder of 1,000 child folders from a saved 500,000-entry map opened from its file; the drawing
// stage condenses 14 items into slices with their tiles and ring arcs; the bubble packing lays out
// 15 slices in an 800 × 600 view, the worst case of seven attempts.

#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/view/BubbleField.h"
#include "tools/veviroduz/view/SpaceMapRing.h"
#include "tools/veviroduz/view/SpaceMapSlice.h"
#include "tools/veviroduz/view/SquarifiedLayout.h"
#include "tools/veviroduz/view/VevirOduzFolderContents.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int zoomChildFolders = 1000;
constexpr int zoomMapEntries = 500000;

const QUrl zoomRootURL = QUrl::fromLocalFile(QStringLiteral("/"));
const QString zoomHome = QStringLiteral("/Users/bench");

// The 95th percentile of the repetitions' times.
double zoomPercentile95(const std::vector<double>& values)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, std::size_t(double(sorted.size()) * 0.95))];
}

// "Big" holds 1,000 folders, each with its share of the rest of the 500,000 entries; saved and
// opened again, as a reopened map is read.
struct ZoomMap {
    QTemporaryDir folder;
    corvane::VevirOduzMapHandle map;
    corvane::VevirOduzNodeID big{};

    ZoomMap()
    {
        corvane::VevirOduzCompactMapBuilder builder(QStringLiteral("Macintosh HD"));
        // The root, "Big" and its children, then the rest spread over the children.
        const int rest = zoomMapEntries - zoomChildFolders - 2;
        for (int child = 0; child < zoomChildFolders; ++child) {
            const QString childName = QStringLiteral("Folder %1").arg(child);
            const int grandchildren = rest / zoomChildFolders + (child < rest % zoomChildFolders ? 1 : 0);
            for (int grandchild = 0; grandchild < grandchildren; ++grandchild) {
                const qint64 index = builder.nodeIndex(
                    QStringList{QStringLiteral("Big"), childName, QStringLiteral("item %1").arg(grandchild)});
                builder.setMeasuredTotal(quint64(4096 * (1 + (child * 7919 + grandchild * 104729) % 5000)), index);
            }
        }
        const QUuid identifier = QUuid::createUuid();
        const corvane::VevirOduzMapHandle built = builder.finish(identifier);
        corvane::VevirOduzSnapshotStore store({folder.path(), std::nullopt});
        store.write(built);
        map = store.readSnapshot(store.snapshotPath(identifier), identifier);
        big = *map.nodeID(u"Big");
    }
};

const ZoomMap& zoomMap()
{
    static const ZoomMap built;
    return built;
}

void MapStage(benchmark::State& state)
{
    const ZoomMap& zoom = zoomMap();
    qsizetype listed = 0;
    for (auto _ : state) {
        const corvane::VevirOduzMapFolderContents contents =
            corvane::mapFolderContents(zoom.map, zoom.big, QStringLiteral("Big"), zoomRootURL, zoomHome);
        listed = contents.items.size();
        benchmark::DoNotOptimize(contents.items.data());
    }
    state.counters["items"] = double(listed);
    state.counters["mapped"] = zoom.map.isMapped() ? 1 : 0;
    state.counters["nodes"] = double(zoom.map.nodeCount());
}
BENCHMARK(MapStage)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(200)
    ->ComputeStatistics("p95", zoomPercentile95)
    ->ReportAggregatesOnly(true);

std::vector<corvane::VevirOduzItem> zoomItems()
{
    std::vector<corvane::VevirOduzItem> items;
    for (int index = 0; index < 14; ++index) {
        corvane::VevirOduzItem item;
        item.id = QStringLiteral("Big/Folder %1").arg(index);
        item.relativePath = item.id;
        item.displayName = QStringLiteral("Folder %1").arg(index);
        item.kind = corvane::VevirOduzItemKind::directory;
        item.allocatedSize = qint64(1000000) * (20 - index) * (20 - index);
        item.logicalSize = item.allocatedSize;
        items.push_back(item);
    }
    return items;
}

void SlicesTilesAndArcs(benchmark::State& state)
{
    const std::vector<corvane::VevirOduzItem> items = zoomItems();
    for (auto _ : state) {
        const std::vector<corvane::SpaceMapSlice> slices = corvane::SpaceMapSlice::slices(items, 14);
        std::vector<double> sizes;
        std::vector<qint64> bytes;
        sizes.reserve(slices.size());
        bytes.reserve(slices.size());
        for (const corvane::SpaceMapSlice& slice : slices) {
            sizes.push_back(double(slice.bytes));
            bytes.push_back(slice.bytes);
        }
        const std::vector<QRectF> tiles = corvane::squarifiedRects(sizes, QRectF(0, 0, 752, 552));
        const corvane::SpaceMapRing ring(bytes);
        benchmark::DoNotOptimize(tiles.data());
        benchmark::DoNotOptimize(ring.arcs().data());
    }
}
BENCHMARK(SlicesTilesAndArcs)->Unit(benchmark::kMicrosecond);

void BubblePacking(benchmark::State& state)
{
    // Weights that miss the fitting range in every attempt, so all seven run their 900 steps.
    const std::vector<double> weights{900, 800, 700, 600, 500, 400, 300, 200, 100, 90, 80, 70, 60, 50, 1};
    const QSizeF view(800, 600);
    const QRectF rect = QRectF(QPointF(0, 0), view).adjusted(22, 26, -22, -26);
    for (auto _ : state) {
        const corvane::BubbleField field(weights, rect, view);
        benchmark::DoNotOptimize(field.bodies.data());
    }
}
BENCHMARK(BubblePacking)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
