// How long one tick of System Junk takes on a result of 200,000 findings: the selection snapshot
// rebuilt whole, and the view model's whole tick (snapshot, totals and rows).

#include "SyntheticJunkResult.h"

#include "platform/foundation/UserDefaults.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupSelectionSnapshot.h"
#include "tools/junk/JunkCleanupViewModel.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace corvane;

// With 100 findings to a folder this makes 200,000 / 100 = 2,000 folders.
constexpr int itemCount = 200'000;
constexpr int itemsPerFolder = 100;

// Findings spread over the first seven categories, a hundred to a folder.
const JunkCleanupScanResult& largeResult()
{
    // Built at the first call and then shared by every benchmark here. The snapshots are given its
    // address, so it has to outlive them, which a static does.
    static const JunkCleanupScanResult result =
        bench::syntheticJunkResult(QStringLiteral("/home/me"), itemCount, itemsPerFolder);
    return result;
}

QSet<QString> defaultTicks(const JunkCleanupScanResult& result)
{
    QSet<QString> ticked;
    for (const JunkCleanupItem& item : result.items) {
        if (isTickedByDefault(item))
            ticked.insert(item.id);
    }
    return ticked;
}

void SnapshotAfterOneTick(benchmark::State& state)
{
    const JunkCleanupScanResult& result = largeResult();
    QSet<QString> ticked = defaultTicks(result);
    // Any finding would do, as long as it is in the result; the first is simply at hand.
    const QString toggled = result.items.constFirst().id;
    JunkCleanupSelectionSnapshot snapshot(&result, ticked);
    for (auto _ : state) {
        // remove() returns false when the id was not in the set, so each pass flips the tick: on,
        // off, on. The set never differs from the default ticks by more than this one id, and the
        // work per pass does not drift as iterations add up.
        if (!ticked.remove(toggled))
            ticked.insert(toggled);
        // The pointer is the one the snapshot was built with, which is what sameResult tells it;
        // only the ticks have changed since the last pass.
        snapshot.rebuild(&result, ticked, JunkCleanupSelectionSnapshot::Source::sameResult);
        benchmark::DoNotOptimize(snapshot.totalBytes);
    }
    state.counters["items"] = static_cast<double>(result.items.size());
}
BENCHMARK(SnapshotAfterOneTick)->Unit(benchmark::kMillisecond);

// The same built anew each time, as a value made from nothing.
void FreshSnapshot(benchmark::State& state)
{
    const JunkCleanupScanResult& result = largeResult();
    const QSet<QString> ticked = defaultTicks(result);
    for (auto _ : state) {
        // The snapshot lives for one pass, so its destruction is timed along with its
        // construction.
        JunkCleanupSelectionSnapshot snapshot(&result, ticked);
        benchmark::DoNotOptimize(snapshot.totalBytes);
    }
}
BENCHMARK(FreshSnapshot)->Unit(benchmark::kMillisecond);

void ViewModelTick(benchmark::State& state)
{
    QTemporaryDir folder;
    // The view model reaches this object through a pointer in its environment. Declared before the
    // view model, it is destroyed after it.
    UserDefaults defaults(folder.filePath(QStringLiteral("defaults.plist")));
    JunkCleanupViewModel::Environment environment;
    environment.defaults = &defaults;
    // The scan hands back the ready-made result and reads no disk, ignoring progress and stop
    // requests.
    environment.scan = [](const std::optional<QString>&, const JunkCleanupService::ScanProgressHandler&,
                          std::stop_token) { return largeResult(); };
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    JunkCleanupViewModel viewModel(environment);
    viewModel.startScan();
    // Reaching the ready state needs the event loop, which nothing else runs here. Each call
    // sleeps until an event arrives, and the whole wait falls before the timed loop.
    while (viewModel.stateCase() != JunkCleanupViewModel::State::ready)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const QString toggled = largeResult().items.constFirst().id;
    for (auto _ : state) {
        viewModel.toggleItem(toggled);
        benchmark::DoNotOptimize(viewModel.selectedBytes());
    }
}
BENCHMARK(ViewModelTick)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Created before the benchmarks run because ViewModelTick processes events, which needs an
    // application object.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
