// How long one redraw of the Smart Scan results desk takes on a large report: 5,000 findings
// over forty places, and one junk category of 20,000 items opened with its parts filtered and
// ordered by name. Each figure should stay under one frame at 60 Hz (16 ms).

#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/smartscan/SmartScanReport.h"
#include "tools/smartscan/screens/InsideList.h"
#include "tools/smartscan/screens/SmartScanDeskTicks.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace corvane;

constexpr int findingCount = 5'000;
constexpr int placeCount = 40;
constexpr int junkItemCount = 20'000;
const QString home = QStringLiteral("/home/me");
const QString junkRule = QStringLiteral("junk.applicationCaches");

const SmartScanReport& largeReport()
{
    static const SmartScanReport report = [] {
        QList<ScanFinding> findings;
        for (int index = 0; index < findingCount; ++index) {
            ScanFinding finding;
            finding.name = QStringLiteral("Finding %1").arg(index);
            finding.category = QStringLiteral("Place %1").arg(index % placeCount);
            finding.bytes = 1'000'000 + (index * 7919) % 100'000;
            finding.risk = index % 3 == 0 ? CleanupRisk::moderate : CleanupRisk::low;
            finding.ruleIdentifier = QStringLiteral("developer.rule-%1").arg(index);
            findings.append(finding);
        }
        ScanFinding junk;
        junk.name = QStringLiteral("Application caches");
        junk.category = QStringLiteral("System Junk");
        junk.risk = CleanupRisk::low;
        junk.ruleIdentifier = junkRule;

        QList<JunkCleanupItem> items;
        for (int index = 0; index < junkItemCount; ++index) {
            JunkCleanupItem item;
            item.id = QStringLiteral("item-%1").arg(index);
            item.category = JunkCleanupCategory::applicationCaches;
            item.url = home + QStringLiteral("/Library/Caches/app/file-%1.cache").arg(index);
            item.displayName = item.url.section(QLatin1Char('/'), -1);
            item.displayPath = item.url;
            item.logicalSize = 1000 + index;
            item.allocatedSize = 4096;
            item.groupIdentifier = QStringLiteral("app");
            item.modificationDate = FileTimestamp{1'735'689'600 + index * 60, 0};
            junk.bytes += item.allocatedSize;
            items.append(item);
        }
        findings.append(junk);

        SmartScanReport made;
        made.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
            {ScanResult{std::move(findings), QDateTime::currentDateTimeUtc()}, {}});
        made.junk = JunkCleanupScanResult({JunkCleanupCategoryResult(JunkCleanupCategory::applicationCaches, items)},
                                          junkItemCount, 0, QDateTime::currentDateTimeUtc());
        return made;
    }();
    return report;
}

const QList<ScanFinding>& findings()
{
    return largeReport().cleanupFindings();
}

SmartScanDeskTicks deskTicks()
{
    const SmartScanPlan plan = SmartScanPlan::openingReview(largeReport());
    QHash<QString, SmartScanDeskTicks::PartBytes> unticked{{junkRule, {{QStringLiteral("item-7"), 4096}}}};
    return SmartScanDeskTicks(largeReport(), plan.selectedCleanupRuleIdentifiers, unticked, home);
}

void Folders(benchmark::State& state)
{
    for (auto _ : state) {
        const QList<SmartScanResultFolder> folders = SmartScanResultFolder::folders(findings());
        benchmark::DoNotOptimize(folders.size());
    }
    state.counters["findings"] = double(findings().size());
}
BENCHMARK(Folders)->Unit(benchmark::kMillisecond);

void TickStates(benchmark::State& state)
{
    const SmartScanDeskTicks ticks = deskTicks();
    const QList<SmartScanResultFolder> folders = SmartScanResultFolder::folders(findings());
    for (auto _ : state) {
        int on = 0;
        for (const SmartScanResultFolder& folder : folders) {
            on += ticks.folderTickState(folder.findings) == DeskTickState::on ? 1 : 0;
            for (const ScanFinding& finding : folder.findings)
                on += ticks.findingTickState(finding) == DeskTickState::on ? 1 : 0;
        }
        benchmark::DoNotOptimize(on);
    }
}
BENCHMARK(TickStates)->Unit(benchmark::kMillisecond);

void Totals(benchmark::State& state)
{
    const SmartScanDeskTicks ticks = deskTicks();
    const QList<SmartScanResultFolder> folders = SmartScanResultFolder::folders(findings());
    for (auto _ : state) {
        qint64 sum = ticks.totalBytes() + ticks.totalTickedBytes();
        for (const SmartScanResultFolder& folder : folders)
            sum += ticks.folderTickedBytes(folder.findings);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(Totals)->Unit(benchmark::kMillisecond);

// The opened junk category: its 20,000 parts built, filtered by a search and ordered by name.
void OpenedParts(benchmark::State& state)
{
    const SmartScanDeskTicks ticks = deskTicks();
    const ScanFinding& junk = findings().constLast();
    for (auto _ : state) {
        const QList<InsidePart> parts = ticks.insideParts(junk);
        const InsideListing listing = insideListing(parts, QStringLiteral(" FILE-1 "), InsideOrder::name);
        benchmark::DoNotOptimize(listing.shown.size());
    }
    state.counters["parts"] = double(ticks.insideParts(junk).size());
}
BENCHMARK(OpenedParts)->Unit(benchmark::kMillisecond);

// The same list's search and order alone, over parts already built.
void OpenedPartsListing(benchmark::State& state)
{
    const QList<InsidePart> parts = deskTicks().insideParts(findings().constLast());
    for (auto _ : state) {
        const InsideListing listing = insideListing(parts, QStringLiteral(" FILE-1 "), InsideOrder::name);
        benchmark::DoNotOptimize(listing.shown.size());
    }
}
BENCHMARK(OpenedPartsListing)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
