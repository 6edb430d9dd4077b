/*
 * Checks how StorageStatusReader turns raw readings into snapshots and a list of memory consumers.
 * The fixture's tests set figures on a fake host and build a reader on it, so the rules for
 * missing, negative, oversized or contradictory input can be tried one by one. Another test runs
 * the reader's own host sources over a made-up proc directory and application bundles, which
 * covers parsing and calculation together. The last reads the real machine and can therefore check
 * little more than relations between figures.
 */
#include "status/StorageStatusReader.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/system/FakeProc.h"
#include "status/StorageStatusFakeHost.h"
#include "support/HomeFixture.h"
#include "support/TestConstants.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;
using namespace corvane::test;

namespace {

using corvane::test::GB;
// The highest figure a snapshot can hold: readings are unsigned and snapshot fields signed, so
// larger readings are expected to stop here.
constexpr quint64 largestInt64 = quint64(std::numeric_limits<qint64>::max());

class StorageStatusReaderTest : public ::testing::Test {
protected:
    // Builds a new reader on the same host each time. Passing std::nullopt means the own
    // identifier is unknown, which differs from leaving the argument out.
    StorageStatusReader reader(std::optional<QString> ownIdentifier = QStringLiteral("app.corvane.Corvane"))
    {
        return StorageStatusReader(host->sources(clock, std::move(ownIdentifier)));
    }

    ManualClock clock;
    std::shared_ptr<StorageStatusFakeHost> host = std::make_shared<StorageStatusFakeHost>();
};

TEST_F(StorageStatusReaderTest, StorageSnapshotFromTheHomeVolume)
{
    using V = StorageStatusReader::VolumeCapacities;
    // Available space is the first figure, then the second, then 0. A negative first figure counts
    // as 0 and does not fall through: -5 with 7 behind it gives 0, not 7. Without a total there is
    // no snapshot, however good the other figures are.
    const struct {
        const char* name;
        std::optional<V> volume;
        qint64 vault;
        std::optional<StorageCapacitySnapshot> expected; // refreshedAt filled in below
    } cases[] = {
        {"all figures", V{120 * GB, 100 * GB, 500 * GB}, 3 * GB,
         StorageCapacitySnapshot{120 * GB, 500 * GB, 3 * GB, {}}},
        {"no figure for important use", V{std::nullopt, 100 * GB, 500 * GB}, 0,
         StorageCapacitySnapshot{100 * GB, 500 * GB, 0, {}}},
        {"no available figure at all", V{std::nullopt, std::nullopt, 500 * GB}, 0,
         StorageCapacitySnapshot{0, 500 * GB, 0, {}}},
        {"negative available", V{-5, 7, 500 * GB}, 0, StorageCapacitySnapshot{0, 500 * GB, 0, {}}},
        {"negative vault figure", V{1, 1, 2}, -40, StorageCapacitySnapshot{1, 2, 0, {}}},
        {"no total", V{120 * GB, 100 * GB, std::nullopt}, 0, std::nullopt},
        {"volume cannot be asked", std::nullopt, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->setVolume(c.volume);
        std::optional<StorageCapacitySnapshot> expected = c.expected;
        if (expected)
            expected->refreshedAt = clock.now();
        EXPECT_EQ(reader().readStorageSnapshot(c.vault), expected);
        // The volume is asked for by home path, even in rows whose reading fails.
        EXPECT_EQ(host->volumePathAsked(), QStringLiteral("/Users/tester"));
    }
}

TEST_F(StorageStatusReaderTest, MemorySnapshotFromHostStatistics)
{
    // Available memory is the total less the second, third and fifth figures: 16 - 2 - 5 - 1 = 8
    // GB in the first row. Inactive memory, the fourth, is not subtracted, so 10 - 1 - 2 - 0 = 7.
    // When the used figures exceed the total, 8 - 4 - 4 - 1 = -1, the result stops at 0. The row
    // of largest unsigned values adds three figures whose sum overflows 64 bits and must still
    // give 0.
    const struct {
        const char* name;
        std::optional<HostMemoryStatistics> statistics;
        std::optional<MemoryUsageSnapshot> expected; // refreshedAt and pressure filled in below
    } cases[] = {
        {"ordinary",
         HostMemoryStatistics{16 * quint64(GB), 2 * quint64(GB), 5 * quint64(GB), 3 * quint64(GB), 1 * quint64(GB),
                              500},
         MemoryUsageSnapshot{8 * GB, 16 * GB, 2 * GB, 5 * GB, 3 * GB, 1 * GB, 500, {}, {}}},
        {"used beyond installed",
         HostMemoryStatistics{8 * quint64(GB), 4 * quint64(GB), 4 * quint64(GB), 0, 1 * quint64(GB), 0},
         MemoryUsageSnapshot{0, 8 * GB, 4 * GB, 4 * GB, 0, 1 * GB, 0, {}, {}}},
        {"figures beyond 64-bit signed",
         HostMemoryStatistics{~quint64(0), ~quint64(0), ~quint64(0), ~quint64(0), ~quint64(0), ~quint64(0)},
         MemoryUsageSnapshot{0,
                             qint64(largestInt64),
                             qint64(largestInt64),
                             qint64(largestInt64),
                             qint64(largestInt64),
                             qint64(largestInt64),
                             qint64(largestInt64),
                             {},
                             {}}},
        {"inactive memory counts as available", HostMemoryStatistics{10, 1, 2, 6, 0, 0},
         MemoryUsageSnapshot{7, 10, 1, 2, 6, 0, 0, {}, {}}},
        {"no installed memory", HostMemoryStatistics{0, 1, 1, 1, 1, 1}, std::nullopt},
        {"statistics cannot be read", std::nullopt, std::nullopt},
    };
    // Differs from the host's initial level, so the expected warning can only come from this
    // setting.
    host->setPressure(MemoryPressureLevel::warning);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->setMemory(c.statistics);
        std::optional<MemoryUsageSnapshot> expected = c.expected;
        if (expected) {
            expected->refreshedAt = clock.now();
            expected->pressureLevel = MemoryPressureLevel::warning;
        }
        EXPECT_EQ(reader().readMemorySnapshot(), expected);
    }
}

TEST_F(StorageStatusReaderTest, WhichApplicationsCountAsMemoryConsumers)
{
    // Starts from an application that counts and applies the row's change to it, so the change
    // shows what excludes it.
    const auto app = [](auto change) {
        RunningApplication application =
            regularApplication(12, QStringLiteral("com.example.notes"), QStringLiteral("Notes"));
        change(application);
        return application;
    };
    const auto unchanged = [](RunningApplication&) {};
    // Ids join the bundle identifier, or "process" without one, to the process identifier:
    // com.example.notes-12 or process-12. Two missing identifiers count as equal, so that
    // application is taken for this one and left out, while one missing on either side matches
    // nothing. Zero resident bytes exclude an application just as an unreadable figure does.
    const struct {
        const char* name;
        RunningApplication application;
        std::optional<quint64> resident;
        std::optional<QString> ownIdentifier;
        std::optional<MemoryConsumer> expected;
    } cases[] = {
        {"regular application", app(unchanged), 300, QStringLiteral("app.corvane.Corvane"),
         MemoryConsumer{"com.example.notes-12", "Notes", 300}},
        {"no bundle identifier", app([](RunningApplication& a) { a.bundleIdentifier.reset(); }), 300,
         QStringLiteral("app.corvane.Corvane"), MemoryConsumer{"process-12", "Notes", 300}},
        {"no name", app([](RunningApplication& a) { a.localizedName.reset(); }), 300,
         QStringLiteral("app.corvane.Corvane"), MemoryConsumer{"com.example.notes-12", "Unknown App", 300}},
        {"resident beyond 64-bit signed", app(unchanged), ~quint64(0), QStringLiteral("app.corvane.Corvane"),
         MemoryConsumer{"com.example.notes-12", "Notes", qint64(largestInt64)}},
        {"own identifier missing", app(unchanged), 300, std::nullopt,
         MemoryConsumer{"com.example.notes-12", "Notes", 300}},
        {"accessory", app([](RunningApplication& a) { a.activationPolicy = ApplicationActivationPolicy::accessory; }),
         300, QStringLiteral("app.corvane.Corvane"), std::nullopt},
        {"background only",
         app([](RunningApplication& a) { a.activationPolicy = ApplicationActivationPolicy::prohibited; }), 300,
         QStringLiteral("app.corvane.Corvane"), std::nullopt},
        {"terminated", app([](RunningApplication& a) { a.isTerminated = true; }), 300,
         QStringLiteral("app.corvane.Corvane"), std::nullopt},
        {"no process", app([](RunningApplication& a) { a.processIdentifier = 0; }), 300,
         QStringLiteral("app.corvane.Corvane"), std::nullopt},
        {"this application",
         app([](RunningApplication& a) { a.bundleIdentifier = QStringLiteral("app.corvane.Corvane"); }), 300,
         QStringLiteral("app.corvane.Corvane"), std::nullopt},
        {"both identifiers missing", app([](RunningApplication& a) { a.bundleIdentifier.reset(); }), 300, std::nullopt,
         std::nullopt},
        {"resident memory unreadable", app(unchanged), std::nullopt, QStringLiteral("app.corvane.Corvane"),
         std::nullopt},
        {"resident memory zero", app(unchanged), 0, QStringLiteral("app.corvane.Corvane"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must run for every row, because nearly all share process 12: an empty value clears the
        // figure left by the row before. Process 0 gets 300 bytes as well, so its rejection is due
        // to the identifier alone.
        host->setResident(c.application.processIdentifier, c.resident);
        EXPECT_EQ(reader(c.ownIdentifier).memoryConsumer(c.application), c.expected);
    }
}

TEST_F(StorageStatusReaderTest, TopConsumersLargestFirstInAStableOrder)
{
    // Process 3 would lead the list with 9000 bytes but is this application. Processes 2 and 4 tie
    // at 500, which makes the order of equals visible: 2 was listed first and stays first.
    host->setApplications({
        regularApplication(1, QStringLiteral("a"), QStringLiteral("A")),
        regularApplication(2, QStringLiteral("b"), QStringLiteral("B")),
        regularApplication(3, QStringLiteral("app.corvane.Corvane"), QStringLiteral("Corvane")),
        regularApplication(4, QStringLiteral("d"), QStringLiteral("D")),
        regularApplication(5, QStringLiteral("e"), QStringLiteral("E")),
        regularApplication(6, QStringLiteral("f"), QStringLiteral("F")),
    });
    for (const auto& [pid, bytes] :
         std::initializer_list<std::pair<qint64, quint64>>{{1, 100}, {2, 500}, {3, 9000}, {4, 500}, {5, 700}})
        host->setResident(pid, bytes);
    // Process 6 has no readable task information and is left out.

    const auto ids = [](const QList<MemoryConsumer>& consumers) {
        QStringList list;
        for (const MemoryConsumer& consumer : consumers)
            list.append(consumer.id);
        return list;
    };
    EXPECT_EQ(ids(reader().topMemoryConsumers(3)), (QStringList{"e-5", "b-2", "d-4"}));
    // A limit above the number of candidates returns them all; the zero and negative limits below
    // return none.
    EXPECT_EQ(ids(reader().topMemoryConsumers(10)), (QStringList{"e-5", "b-2", "d-4", "a-1"}));
    EXPECT_EQ(ids(reader().topMemoryConsumers(0)), QStringList());
    EXPECT_EQ(ids(reader().topMemoryConsumers(-1)), QStringList());

    // Process 3 still has its 9000 bytes, so an empty list shows it is excluded even without
    // competitors.
    host->setApplications({regularApplication(3, QStringLiteral("app.corvane.Corvane"), QStringLiteral("Corvane"))});
    EXPECT_TRUE(reader().topMemoryConsumers(3).isEmpty());
}

TEST(StorageStatusReaderOnAFakeProc, ReadsMemoryPressureAndApplications)
{
    HomeFixture home;
    TemporaryDirectory proc;
    proc.writeFile(QStringLiteral("meminfo"),
                   "MemTotal: 8000 kB\nActive: 3000 kB\nInactive: 2000 kB\nUnevictable: 500 kB\nSUnreclaim: 500 kB\n"
                   "Zswap: 1000 kB\nSReclaimable: 250 kB\n");
    proc.writeFile(QStringLiteral("pressure/memory"),
                   "some avg10=20.00 avg60=1.00 avg300=0.00 total=5\nfull avg10=1.00 avg60=0.00 avg300=0.00 total=1\n");
    // Creates a bundle in the temporary home and returns the path of its executable, which the
    // fake process then uses, so the reader can trace the process back to its bundle.
    const auto app = [&](const char* name, const char* identifier, PlistEntries extra = {}) {
        AppBundleDescription bundle;
        bundle.name = QString::fromLatin1(name);
        bundle.bundleIdentifier = QString::fromLatin1(identifier);
        bundle.extraInfo = std::move(extra);
        return home.addApplication(bundle) + QStringLiteral("/Contents/MacOS/") + bundle.name;
    };
    // The three largest processes are the ones to be left out: a reader that cut the list to three
    // before filtering would return nothing.
    addFakeProcess(proc, {100, app("Corvane", "app.corvane.Corvane"), {}, QStringLiteral("Corvane"), 'S', 900000});
    addFakeProcess(proc, {200, app("Notes", "com.example.notes"), {}, QStringLiteral("Notes"), 'S', 3000});
    // LSUIElement marks the bundle as an accessory application without a Dock icon.
    addFakeProcess(proc,
                   {300,
                    app("Menu", "com.example.menu", {{QStringLiteral("LSUIElement"), true}}),
                    {},
                    QStringLiteral("Menu"),
                    'S',
                    800000});
    addFakeProcess(proc, {400, app("Mail", "com.example.mail"), {}, QStringLiteral("Mail"), 'S', 7000});
    addFakeProcess(
        proc, {500, QStringLiteral("/usr/bin/bash"), {QStringLiteral("bash")}, QStringLiteral("bash"), 'S', 99999});

    ManualClock clock;
    // The real sources pointed at the fake directory; only the clock is replaced, so refreshedAt
    // can be compared exactly.
    StorageStatusReader::Sources sources = StorageStatusReader::hostSources(proc.path());
    sources.clock = &clock;
    const StorageStatusReader reader(std::move(sources));

    const auto memory = reader.readMemorySnapshot();
    ASSERT_TRUE(memory.has_value());
    // In kB, Unevictable 500 and SUnreclaim 500 make the third figure 1000, and available is 8000
    // - 1000 - 3000 - 1000 = 3000. The snapshot holds bytes, hence the factor 1024.
    EXPECT_EQ(*memory,
              (MemoryUsageSnapshot{3000 * 1024, 8000 * 1024, 1000 * 1024, 3000 * 1024, 2000 * 1024, 1000 * 1024,
                                   250 * 1024, clock.now(), MemoryPressureLevel::warning}));

    // This application, an accessory and a plain process never count.
    EXPECT_EQ(reader.topMemoryConsumers(3),
              (QList<MemoryConsumer>{
                  {QStringLiteral("com.example.mail-400"), QStringLiteral("Mail"), 7000 * 1024},
                  {QStringLiteral("com.example.notes-200"), QStringLiteral("Notes"), 3000 * 1024},
              }));
}

TEST(StorageStatusReaderOnThisHost, ReadsFreeSpaceAndMemory)
{
    const StorageStatusReader reader;
    // The negative vault figure must come out as 0 here too.
    const auto storage = reader.readStorageSnapshot(-1);
    ASSERT_TRUE(storage.has_value());
    EXPECT_GT(storage->totalBytes, 0);
    EXPECT_GE(storage->availableBytes, 0);
    EXPECT_LE(storage->availableBytes, storage->totalBytes);
    EXPECT_EQ(storage->recoveryVaultBytes, 0);

    const auto memory = reader.readMemorySnapshot();
    ASSERT_TRUE(memory.has_value());
    EXPECT_GT(memory->totalBytes, 0);
    EXPECT_LE(memory->availableBytes, memory->totalBytes);
}

} // namespace
