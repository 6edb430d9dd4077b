/*
 * Checks how the planned partitions are run through du and gathered into one result, including the
 * limit on simultaneous runs, stopping, exit statuses and progress reports. Most tests replace du
 * with GatedDiskUsage, whose runs wait for the test's permission to end, so the number of running
 * tools can be observed without relying on timing. The walk itself then has to run on another
 * thread while the test holds the gate. The last test runs one job with a real process, to pin the
 * exact arguments and the parsing of its output.
 */
#include "tools/veviroduz/VevirOduzPartitionWalk.h"
#include "tools/veviroduz/VevirOduzFolderRules.h"

#include "platform/process/StreamingProcess.h"
#include "support/FakeTool.h"
#include "support/ScriptedDirectoryReader.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <tuple>

namespace corvane {
namespace {

constexpr const char* walkRoot = "/nonexistent-corvane-volume";

// A stand-in du run per partition: the partition at 8 KiB, one folder "x" of it at 4 KiB. Runs
// block until the test lets them end, or end at once with 143 on a stop, as a terminated tool.
class GatedDiskUsage {
public:
    VevirOduzDiskUsageRunner runner()
    {
        // The returned function captures this object by pointer, so the gate must outlive any walk
        // that uses it.
        return [this](const QStringList& arguments, const std::function<void(QByteArrayView)>& output,
                      std::stop_token stop) {
            const QByteArray partition = QFile::encodeName(arguments.last());
            {
                std::unique_lock lock(mutex_);
                started_.push_back(partition);
                // Both counts change under the lock, so the maximum cannot miss a moment when more
                // runs overlap.
                maximumRunning_ = std::max(maximumRunning_, ++running_);
                changed_.notify_all();
                // Ends when a permit is available or a stop is requested. The stop token wakes the
                // wait by itself, with no call to release.
                changed_.wait(lock, stop, [&] { return released_ > 0; });
                --running_;
                // A permit already given wins over a stop: such a run still uses it and prints its
                // output. Only a run without one ends with 143 and prints nothing.
                if (stop.stop_requested() && released_ == 0)
                    return 143;
                --released_;
            }
            // Written after the lock is released, so the walk's handling of the output cannot hold
            // up other runs. The sizes are in KiB, so the partition counts 8192 bytes, which
            // already include the 4096 of "x".
            output("8\t" + partition + '\0' + "4\t" + partition + "/x" + '\0');
            return partition.endsWith("/unreadable") ? 1 : 0;
        };
    }

    // Lets `count` running or later runs end.
    void release(int count = 1)
    {
        // Permits are kept if no run is waiting yet, so a test may release before the walk starts.
        // All waiters are woken because one call can let several end.
        std::lock_guard lock(mutex_);
        released_ += count;
        changed_.notify_all();
    }

    [[nodiscard]] bool waitForRunning(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(test::waitMs), [&] { return running_ == count; });
    }

    [[nodiscard]] bool waitForStarted(std::size_t count)
    {
        // The started list only grows, which makes it the right thing to wait for after a release.
        // The running count could still be the old 12 at that moment and prove nothing.
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(test::waitMs),
                                 [&] { return started_.size() == count; });
    }

    int maximumRunning() const
    {
        std::lock_guard lock(mutex_);
        return maximumRunning_;
    }

    std::vector<QByteArray> started() const
    {
        std::lock_guard lock(mutex_);
        return started_;
    }

private:
    mutable std::mutex mutex_;
    // The _any variant is needed for the wait that takes a stop token.
    std::condition_variable_any changed_;
    int running_ = 0;
    int maximumRunning_ = 0;
    int released_ = 0;
    std::vector<QByteArray> started_;
};

class VevirOduzPartitionWalkTest : public testing::Test {
protected:
    // A waiting run blocks its thread, so the pool needs at least the 12 threads that the settings
    // allow to run at once.
    VevirOduzPartitionWalkTest() { pool.setMaxThreadCount(12); }

    void listTopFolders(int count)
    {
        std::vector<VevirOduzDirectoryEntry> entries;
        for (int index = 0; index < count; ++index)
            entries.push_back(test::listedFolder(("part" + std::to_string(index)).c_str()));
        reader.listings.insert(walkRoot, entries);
    }

    VevirOduzWalkResult walk(const VevirOduzDiskUsageRunner& runner, std::stop_token stop = {})
    {
        const VevirOduzPartitionWalk settings{&reader, nullptr, 14, 12, runner, &pool};
        // The home "/home/u" lies outside walkRoot, so the rules find no users folder and each
        // listed top folder becomes one partition.
        return mapVevirOduzPartitions(settings, VevirOduzFolderRules(walkRoot, "/home/u"), scan, {}, std::move(stop));
    }

    test::ScriptedDirectoryReader reader;
    QThreadPool pool;
    QUuid scan = QUuid::createUuid();
};

TEST_F(VevirOduzPartitionWalkTest, TwelveRunsAtOnceAndANewOneAsEachEnds)
{
    listTopFolders(30);
    GatedDiskUsage du;
    auto walking = std::async(std::launch::async, [&] { return walk(du.runner()); });

    ASSERT_TRUE(du.waitForRunning(12));
    EXPECT_EQ(du.started().size(), 12u);
    // One permit ends one of the twelve runs. With the 29 given later that makes 30, one for each
    // folder; with fewer the walk would never finish.
    du.release();
    // The run let go has ended and the next in plan order has taken its place.
    ASSERT_TRUE(du.waitForStarted(13));
    EXPECT_EQ(du.started().back(), QByteArray(walkRoot) + "/part12");
    du.release(29);
    const VevirOduzWalkResult result = walking.get();

    EXPECT_EQ(du.maximumRunning(), 12);
    EXPECT_EQ(result.partitions.size(), 30u);
    // Two folders per partition, itself and "x", make 60. The bytes take only the 8 KiB of each
    // partition, since "x" lies within it.
    EXPECT_EQ(result.mappedFolderCount, 60);
    EXPECT_EQ(result.discoveredBytes, 30 * 8192);
    EXPECT_EQ(result.terminationStatus, 0);
}

TEST_F(VevirOduzPartitionWalkTest, AStopEndsTheRunningToolsAndStartsNoOther)
{
    listTopFolders(30);
    GatedDiskUsage du;
    std::stop_source stop;
    auto walking = std::async(std::launch::async, [&] { return walk(du.runner(), stop.get_token()); });

    // Stopping only once twelve runs are waiting fixes the outcome: those twelve end with 143 and
    // are still returned, and the other 18 folders are never started.
    ASSERT_TRUE(du.waitForRunning(12));
    stop.request_stop();
    const VevirOduzWalkResult result = walking.get();

    EXPECT_EQ(du.started().size(), 12u);
    EXPECT_EQ(result.partitions.size(), 12u);
    EXPECT_EQ(result.terminationStatus, 143);
}

TEST_F(VevirOduzPartitionWalkTest, ATerminationStatusMarksTheWalkButKeepsThePartition)
{
    reader.listings.insert(walkRoot,
                           {test::listedFolder("usr"), test::listedFolder("unreadable"), test::listedFolder("opt"),
                            test::listedFile("swapfile", 1, 1, 4096)});
    GatedDiskUsage du;
    du.release(3);
    // The callback below appends without a lock, so the test relies on the reports coming one at a
    // time.
    std::vector<std::tuple<qint64, qint64, QString>> reports;

    const VevirOduzPartitionWalk settings{&reader, nullptr, 14, 12, du.runner(), &pool};
    const VevirOduzWalkResult result = mapVevirOduzPartitions(
        settings, VevirOduzFolderRules(walkRoot, "/home/u"), scan,
        [&](qint64 count, qint64 bytes, const QString& location) { reports.emplace_back(count, bytes, location); }, {});

    ASSERT_EQ(result.partitions.size(), 3u);
    // One run ended with 1 and two with 0; the walk keeps the 1, yet the unreadable partition's
    // output still counts in the totals.
    EXPECT_EQ(result.terminationStatus, 1);
    EXPECT_EQ(result.mappedFolderCount, 6);
    EXPECT_EQ(result.discoveredBytes, 4096 + 3 * 8192);
    EXPECT_EQ(result.looseBytes, (QMap<QString, qint64>{{QString(), 4096}}));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(std::get<0>(reports.back()), 6);
    // Reports carry running totals, so the last one equals the final result, loose bytes included.
    EXPECT_EQ(std::get<1>(reports.back()), 4096 + 3 * 8192);
    QStringList locations;
    for (const auto& report : reports)
        locations.append(std::get<2>(report));
    // Runs may finish in any order, so the locations are sorted before they are compared.
    locations.sort();
    EXPECT_EQ(locations, (QStringList{QStringLiteral("opt"), QStringLiteral("unreadable"), QStringLiteral("usr")}));
    for (const VevirOduzCompletedPartition& partition : result.partitions) {
        EXPECT_EQ(partition.map.nodeCount(), 2);
        EXPECT_EQ(partition.baseComponents.size(), 1);
    }
}

TEST_F(VevirOduzPartitionWalkTest, DuIsAskedForNulSeparatedRecordsAndALineFeedStaysInAName)
{
    const test::TemporaryDirectory tools;
    // Holds the arguments the tool received, one per line, so both their values and their order
    // can be checked.
    const QString argumentsFile = tools.filePath(QStringLiteral("arguments"));
    // Prints the partition, then one folder named "a", a line feed and "b", each record ending in NUL.
    const QString fakeDu = test::makeFakeTool(
        tools, QStringLiteral("du"),
        "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '" + QFile::encodeName(argumentsFile)
            + "'\n"
              "for last; do :; done\n"
              "printf '12\\t%s\\000' \"$last\"\n"
              "printf '8\\t%s/a\\nb\\000' \"$last\"\n");
    const VevirOduzDiskUsageRunner runner =
        [&](const QStringList& arguments, const std::function<void(QByteArrayView)>& output, std::stop_token stop) {
            return runStreamingProcess(fakeDu, arguments, std::nullopt, output, std::move(stop));
        };

    const VevirOduzCompletedPartition partition =
        runVevirOduzDiskUsageJob(runner, "/Volume/usr", {QStringLiteral("usr")}, 14, scan, {});

    QFile arguments(argumentsFile);
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The path comes last, after "--", so du cannot take it for an option.
    EXPECT_EQ(arguments.readAll(),
              QByteArray("-k\n-x\n-d\n14\n--exclude=Volumes\n--exclude=.Spotlight-V100\n"
                         "--exclude=.fseventsd\n--exclude=.TemporaryItems\n-0\n--\n/Volume/usr\n"));
    EXPECT_EQ(partition.terminationStatus, 0);
    EXPECT_EQ(partition.map.nodeCount(), 2);
    // Looks the folder up by its path below the partition. Splitting the output at line feeds
    // would have cut this name into "a" and "b", which the checks below rule out.
    const std::optional<VevirOduzNodeID> node = partition.map.nodeID(u"a\nb");
    ASSERT_TRUE(node);
    EXPECT_EQ(partition.map.view(*node)->allocatedBytes, 8192);
    EXPECT_FALSE(partition.map.nodeID(u"a"));
    EXPECT_FALSE(partition.map.nodeID(u"b"));
    // Node 0 is the partition itself: 12 KiB times 1024 is 12288 bytes.
    EXPECT_EQ(partition.map.view(VevirOduzNodeID{0})->allocatedBytes, 12288);
}

} // namespace
} // namespace corvane
