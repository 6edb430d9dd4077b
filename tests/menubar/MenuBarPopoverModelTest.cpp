/*
 * Checks what the menu bar popover says and shows, in two layers. The plain tests run tables of
 * inputs through free functions and compare exact wording, tone and rounding at the thresholds.
 * The fixture tests put a popover model over storage, health and stats models driven by manual
 * clocks. Data takes two paths there: appeared() leads to the weekly space log, while
 * stats.start() and a clock advance bring a system reading. Both end asynchronously, so a test
 * waits for the result before checking it.
 */
#include "menubar/popover/MenuBarPopoverModel.h"

#include "menubar/MenuBarStatsModel.h"
#include "menubar/QuietMachine.h"
#include "menubar/WeeklySpaceLog.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/BackgroundItemKind.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/FakeSleepInhibitorBus.h"
#include "support/FutureWait.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/health/MacHealthModel.h"

#include <gtest/gtest.h>

#include <chrono>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using Style = MenuBarTagText::Style;

// Leaves the other fields at their defaults. Without a name topProcesses stays empty, which is how
// the caption test gets a plain "Busy" at 60.
SystemStatsReading popoverReading(double cpu, const QString& topName = {})
{
    SystemStatsReading reading;
    reading.cpuPercent = cpu;
    if (!topName.isEmpty())
        reading.topProcesses.append({QStringLiteral("/Applications/%1.app").arg(topName), topName});
    return reading;
}

// The kind decides the wording macHealthLine gives: the default userAgent reads "starts at login",
// systemDaemon reads "starts with the system".
StartupFinding popoverFinding(const QString& name, BackgroundItemKind kind = BackgroundItemKind::userAgent)
{
    StartupFinding finding;
    finding.record.displayName = name;
    finding.record.kind = kind;
    finding.signature.kind = StartupFinding::Signature::Kind::unsigned_;
    return finding;
}

StorageCapacitySnapshot popoverSnapshot(qint64 available, qint64 total)
{
    StorageCapacitySnapshot snapshot;
    snapshot.availableBytes = available;
    snapshot.totalBytes = total;
    return snapshot;
}

TEST(MenuBarPopoverTexts, Uptime)
{
    // Units round down but never below one minute: 3'599 s is 59 min, not 1 h. Hours run on until
    // two full days, so 172'799 s is still 47 h and one second more gives 2 d.
    const std::pair<qint64, const char*> cases[] = {
        {0, "1 min"},    {59, "1 min"},     {3'599, "59 min"}, {3'600, "1 h"},
        {10'800, "3 h"}, {172'799, "47 h"}, {172'800, "2 d"},  {259'200, "3 d"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(shortUptimeText(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(MenuBarPopoverTexts, HealthLabelByScore)
{
    using Tone = MenuBarHealthLabel::Tone;
    // 80 and 60 belong to the better band, so 79 and 59 are the first scores of the next one down.
    // A missing score is a state of its own, apart from a score of 0.
    const std::tuple<std::optional<int>, const char*, Tone> cases[] = {
        {std::nullopt, "Not read yet", Tone::unread},
        {100, "Good", Tone::good},
        {80, "Good", Tone::good},
        {79, "Okay", Tone::okay},
        {60, "Okay", Tone::okay},
        {59, "Needs care", Tone::needsCare},
        {0, "Needs care", Tone::needsCare},
    };
    for (const auto& [score, text, tone] : cases)
        EXPECT_EQ(menuBarHealthLabel(score), (MenuBarHealthLabel{QString::fromUtf8(text), tone})) << score.value_or(-1);
}

// The headline never says better than the Mac Health page of the same check: what needs the
// user there is "Needs care" here, and a check that read nothing is never "Good".
TEST(MenuBarPopoverTexts, HealthLabelAgreesWithTheMacHealthVerdict)
{
    using Tone = MenuBarHealthLabel::Tone;
    using Extent = MacHealthReadingExtent;
    // The rows fix an order of precedence. A missing score wins over everything; next, a count
    // above 0 gives "Needs care" even at 97. A check that read nothing replaces only a would-be
    // "Good": 100 becomes "Couldn't read", while 75 stays "Okay". With the first verdict field
    // false, 100 stays "Good" although nothing was read.
    const struct {
        const char* name;
        std::optional<int> score;
        MacHealthVerdict verdict;
        MenuBarHealthLabel label;
    } cases[] = {
        {"three need you, nothing else read", 91, {true, 3, Extent::nothing}, {"Needs care", Tone::needsCare}},
        {"one needs you, the rest good", 97, {true, 1, Extent::everything}, {"Needs care", Tone::needsCare}},
        {"nothing needs you, nothing read", 100, {true, 0, Extent::nothing}, {"Couldn\u2019t read", Tone::unread}},
        {"nothing read, a busy machine", 75, {true, 0, Extent::nothing}, {"Okay", Tone::okay}},
        {"nothing needs you, part read", 100, {true, 0, Extent::part}, {"Good", Tone::good}},
        {"everything good", 100, {true, 0, Extent::everything}, {"Good", Tone::good}},
        {"no check yet", 100, {false, 0, Extent::nothing}, {"Good", Tone::good}},
        {"no reading yet", std::nullopt, {true, 3, Extent::nothing}, {"Not read yet", Tone::unread}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menuBarHealthLabel(c.score, c.verdict), c.label) << c.name;
}

TEST(MenuBarPopoverTexts, MacHealthLineNamesTheFirstProblemAndCountsTheRest)
{
    const SecurityCheck fileVault{SecurityCheckKind::fileVault, HealthCheckState::needsFix,
                                  QStringLiteral("FileVault is off.")};
    const SecurityCheck integrity{SecurityCheckKind::systemIntegrity, HealthCheckState::needsFix,
                                  QStringLiteral("Protection is off.")};
    struct Case {
        const char* name;
        QList<SecurityCheck> checks;
        QList<StartupFinding> findings;
        std::optional<MacHealthLine> line;
    };
    // Checks come before findings, and the count covers both lists less the one named: one check
    // and two findings give 1 + 2 - 1, so "+2 more". A single problem leaves that text empty
    // instead of saying "+0 more".
    const Case cases[] = {
        {"nothing", {}, {}, std::nullopt},
        {"a check and a finding",
         {fileVault},
         {popoverFinding(QStringLiteral("Helper"))},
         MacHealthLine{QStringLiteral("FileVault: FileVault is off."), QStringLiteral("+1 more")}},
        {"a finding alone",
         {},
         {popoverFinding(QStringLiteral("Helper"))},
         MacHealthLine{QStringLiteral("Helper starts at login and needs a look"), QString()}},
        {"a system service, which starts before anyone logs in",
         {},
         {popoverFinding(QStringLiteral("acme-backupd.service"), BackgroundItemKind::systemDaemon),
          popoverFinding(QStringLiteral("Helper"))},
         MacHealthLine{QStringLiteral("acme-backupd.service starts with the system and needs a look"),
                       QStringLiteral("+1 more")}},
        {"a check and two findings",
         {integrity},
         {popoverFinding(QStringLiteral("A")), popoverFinding(QStringLiteral("B"))},
         MacHealthLine{QStringLiteral("System Integrity Protection: Protection is off."), QStringLiteral("+2 more")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(macHealthLine(c.checks, c.findings), c.line) << c.name;
}

TEST(MenuBarPopoverTexts, CpuCaption)
{
    // 25 and 60 open their bands, so 24.9 is still "Quiet" and 59.9 still "Working". The last row
    // has a process to name; the reading of 60 has none, and its caption ends after "Busy".
    const std::pair<std::optional<SystemStatsReading>, const char*> cases[] = {
        {std::nullopt, "Measuring…"},    {popoverReading(24.9), "Quiet"},
        {popoverReading(25), "Working"}, {popoverReading(59.9), "Working"},
        {popoverReading(60), "Busy"},    {popoverReading(75, QStringLiteral("Xcode")), "Busy · Xcode is working hard"},
    };
    for (const auto& [reading, text] : cases)
        EXPECT_EQ(popoverCpuCaption(reading), QString::fromUtf8(text)) << text;
}

TEST(MenuBarPopoverTexts, TileTags)
{
    const auto thermal = [](ThermalState state) {
        SystemStatsReading reading;
        reading.thermalState = state;
        return thermalTag(reading);
    };
    const auto pressure = [](MemoryPressureLevel level) {
        SystemStatsReading reading;
        reading.memoryPressure = level;
        return pressureTag(reading);
    };
    // The first value is the charge and the last the battery's health. They differ, 80 and 91, so
    // the tag "Health 91%" shows which of them it reads.
    SystemStatsReading withBattery;
    withBattery.battery = BatteryReading{80, false, false, std::nullopt, 91};
    MachineFacts eightCores;
    eightCores.gpuCores = 8;
    struct Case {
        const char* name;
        std::optional<MenuBarTagText> tag;
        std::optional<MenuBarTagText> expected;
    };
    const auto tag = [](const char* text, Style style) { return MenuBarTagText{QString::fromUtf8(text), style}; };
    // The low-space style follows the exact share, not the rounded text: 149 / 1000 and 150 / 1000
    // both read "15% left", but only the first is low. A total of 0 has no share to compute and is
    // expected as 100% left, whereas a missing snapshot gives no tag at all.
    const Case cases[] = {
        {"no reading, no heat", thermalTag(std::nullopt), std::nullopt},
        {"nominal", thermal(ThermalState::nominal), tag("Cool", Style::neutral)},
        {"fair", thermal(ThermalState::fair), tag("Warm", Style::warning)},
        {"serious", thermal(ThermalState::serious), tag("Hot", Style::warning)},
        {"critical", thermal(ThermalState::critical), tag("Very hot", Style::alert)},
        {"no reading, no pressure", pressureTag(std::nullopt), std::nullopt},
        {"normal", pressure(MemoryPressureLevel::normal), tag("Normal", Style::good)},
        {"warning", pressure(MemoryPressureLevel::warning), tag("Tight", Style::warning)},
        {"critical pressure", pressure(MemoryPressureLevel::critical), tag("Strained", Style::alert)},
        {"no snapshot", diskTag(std::nullopt), std::nullopt},
        {"a total of 0", diskTag(popoverSnapshot(0, 0)), tag("100% left", Style::neutral)},
        {"0.149 free", diskTag(popoverSnapshot(149, 1000)), tag("15% left", Style::lowSpace)},
        {"0.15 free", diskTag(popoverSnapshot(150, 1000)), tag("15% left", Style::neutral)},
        {"0.425 free rounds up", diskTag(popoverSnapshot(425, 1000)), tag("43% left", Style::neutral)},
        {"battery health", batteryTag(withBattery), tag("Health 91%", Style::neutral)},
        {"no battery", batteryTag(SystemStatsReading()), std::nullopt},
        {"graphics cores", gpuTag(eightCores), tag("8 cores", Style::neutral)},
        {"no core count", gpuTag(MachineFacts()), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tag, c.expected) << c.name;
}

TEST(MenuBarPopoverTexts, CameraRowAndMemoryLeader)
{
    EXPECT_EQ(cameraAndMicrophoneText(true, true), "Camera & mic in use");
    EXPECT_EQ(cameraAndMicrophoneText(true, false), "Camera in use");
    EXPECT_EQ(cameraAndMicrophoneText(false, true), "Microphone in use");
    EXPECT_EQ(cameraAndMicrophoneText(false, false), "Camera & mic not in use");

    SystemStatsReading reading;
    EXPECT_EQ(memoryLeader(reading), std::nullopt);
    // The fifth value decides: Mail has the highest fourth value, 50, but only 100 in the fifth.
    // Safari and Notes tie at 300, so the list order settles it.
    reading.topProcesses = {{QStringLiteral("a"), QStringLiteral("Mail"), std::nullopt, 50, 100},
                            {QStringLiteral("b"), QStringLiteral("Safari"), std::nullopt, 40, 300},
                            {QStringLiteral("c"), QStringLiteral("Notes"), std::nullopt, 30, 300}};
    // The earlier of two equal ones.
    EXPECT_EQ(memoryLeader(reading)->name, "Safari");
}

// A popover model over a machine whose readings the test hands out one by one.
class MenuBarPopoverModelTest : public ::testing::Test {
protected:
    // Runs while the stats member is being built, so the fields it uses must be declared before
    // stats. The lambda reads nextReading when a sample is taken, so a test sets that field before
    // it starts sampling.
    MenuBarStatsModel::Dependencies statsDependencies()
    {
        MenuBarStatsModel::Dependencies dependencies;
        dependencies.sample = [this] { return nextReading; };
        dependencies.readConnection = [] { return ConnectionKind::ethernet; };
        dependencies.machine = {QStringLiteral("Test chip"), QStringLiteral("16 GB"), QStringLiteral("Debian 12"),
                                std::nullopt};
        dependencies.clock = &statsClock;
        dependencies.sleepInhibitorBus = std::make_shared<test::FakeSleepInhibitorBus>();
        return dependencies;
    }
    MenuBarPopoverModel::Environment environment()
    {
        MenuBarPopoverModel::Environment made;
        made.clock = &clock;
        made.calendar = QTimeZone::utc();
        made.uptimeSeconds = [] { return qint64(10'800); };
        // Counts calls, not log entries, then passes on to the real log with the fixture's own
        // defaults and folder. A second showing on one day therefore raises recordings to 2 while
        // the log stays at one entry.
        made.recordWeeklySpace = [this](qint64 free, const QDateTime& now) {
            ++recordings;
            return WeeklySpaceLog::record(free, now, defaults, QTimeZone::utc(), dir.path(), false,
                                          [](const QString&, bool) { return WeeklySpaceLog::PlaceSizes(); });
        };
        return made;
    }
    // The task of one showing, to its end.
    void shownUntilRecorded(int expectedRecordings)
    {
        // Each showing is expected to move weekRevision by two, so the third one waits for 3
        // recordings and revision 6. Waiting for recordings alone could return before the model
        // has published the new week. A failed ASSERT here leaves only this helper, and the
        // calling test goes on.
        model.appeared();
        ASSERT_TRUE(test::waitUntil([&] { return recordings == expectedRecordings; }));
        ASSERT_TRUE(test::waitUntil([&] { return model.weekRevision() == 2 * expectedRecordings; }));
    }

    // This clock dates the weekly log and serves storage and health, while statsClock drives
    // sampling, so a jump of a day here does not wake the sampling loop. The fields are built in
    // order and destroyed in reverse: model, which is given references to the others, must stay
    // last.
    ManualClock clock{QDateTime(QDate(2025, 3, 5), QTime(10, 0), QTimeZone::utc())};
    ManualClock statsClock;
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    SystemStatsReading nextReading;
    int recordings = 0;
    // 50 of 500 GB is a share of 0.10, under the 0.15 limit, hence "10% left" in the low-space
    // style.
    std::optional<StorageStatusReader::VolumeCapacities> volume =
        StorageStatusReader::VolumeCapacities{50 * test::GB, 50 * test::GB, 500 * test::GB};
    AppModel appModel;
    test::WaitingStorageStatusModel storageStatus{StorageStatusReader(test::quietStorageSources(clock, volume)), clock};
    MacHealthModel macHealth{
        {[](const QDateTime&) { return QList<SecurityCheck>(); }, [] { return QList<StartupFinding>(); }},
        DistributionEdition::direct,
        clock};
    MenuBarStatsModel stats{statsDependencies()};
    MenuBarPopoverModel model{stats, appModel, storageStatus, macHealth, nullptr, defaults, environment()};
};

TEST_F(MenuBarPopoverModelTest, EachShowingRefreshesTheWeekAndRecordsTodayOnce)
{
    EXPECT_FALSE(model.weekLoaded());
    shownUntilRecorded(1);
    EXPECT_TRUE(model.weekLoaded());
    EXPECT_TRUE(model.hasSnapshot());
    EXPECT_EQ(model.diskTag(), (MenuBarTagText{QStringLiteral("10% left"), Style::lowSpace}));
    // The first day has nothing before it to compare with.
    EXPECT_EQ(model.weekChange(), std::nullopt);
    model.disappeared();

    shownUntilRecorded(2);
    const QList<WeeklySpaceEntry> entries = WeeklySpaceLog::load(defaults);
    ASSERT_EQ(entries.size(), 1) << "a second showing on the same day adds no entry";
    EXPECT_EQ(entries.first().freeBytes, 50 * test::GB);

    // 24 hours from 10:00 UTC lands on the next calendar day, so the log gains a second entry. No
    // disappeared() comes before this showing: appeared() by itself has to start a fresh
    // recording.
    clock.advance(24h);
    shownUntilRecorded(3);
    EXPECT_EQ(WeeklySpaceLog::load(defaults).size(), 2);
    ASSERT_TRUE(model.weekChange());
    // Both days saw the same 50 GB free, so the change is 0. That differs from the first day, when
    // there was no change to give.
    EXPECT_EQ(model.weekChange()->freeDelta, 0);
}

TEST_F(MenuBarPopoverModelTest, WithoutAFreeFigureTheWeekLoadsAndNothingIsRecorded)
{
    volume.reset();
    test::WaitingStorageStatusModel unknown(StorageStatusReader(test::quietStorageSources(clock, volume)), clock);
    MenuBarPopoverModel blind(stats, appModel, unknown, macHealth, nullptr, defaults, environment());

    blind.appeared();
    // Waits for the load to finish first; checked earlier, a count of 0 would prove nothing.
    ASSERT_TRUE(test::waitUntil([&] { return blind.weekLoaded(); }));
    EXPECT_FALSE(blind.hasSnapshot());
    EXPECT_EQ(blind.diskTag().text, QString());
    EXPECT_EQ(blind.healthLabel().text, "Not read yet") << "no reading of the system came either";
    EXPECT_EQ(recordings, 0);
    EXPECT_TRUE(WeeklySpaceLog::load(defaults).isEmpty());
}

// Three startup items need a look and no protection could be read: the Mac Health page says
// "3 things need you. Nothing else could be checked.", so the headline cannot say "Good".
TEST_F(MenuBarPopoverModelTest, TheHeadlineGivesTheVerdictOfTheMacHealthCheck)
{
    MacHealthModel checked{
        {[](const QDateTime&) {
             QList<SecurityCheck> checks;
             // Both checks are unreadable, so the extent is nothing and neither counts as a
             // problem; the 3 in the verdict comes from the findings.
             for (const SecurityCheckKind kind : {SecurityCheckKind::firewall, SecurityCheckKind::fileVault})
                 checks.append(SecurityCheck::unreadable(kind));
             return checks;
         },
         [] {
             return QList<StartupFinding>{popoverFinding(QStringLiteral("A")), popoverFinding(QStringLiteral("B")),
                                          popoverFinding(QStringLiteral("C"))};
         }},
        DistributionEdition::direct,
        clock};
    MenuBarPopoverModel popover{stats, appModel, storageStatus, checked, nullptr, defaults, environment()};
    ASSERT_TRUE(test::finishesThroughEventLoop(checked.runFullCheck()));
    ASSERT_EQ(checked.verdict(), (MacHealthVerdict{true, 3, MacHealthReadingExtent::nothing}));

    stats.start();
    // The loop must be asleep before the clock moves, or the advance would pass before there is a
    // sleep to end. The 700 ms is the delay between the primed sample and the first reading shown.
    ASSERT_TRUE(statsClock.waitForSleepers(1));
    statsClock.advance(700ms);
    ASSERT_TRUE(test::waitUntil([&] { return stats.hasReading(); }));
    stats.stop();
    EXPECT_GE(popover.healthScore(), 80) << "the score alone would say Good";
    EXPECT_EQ(popover.healthLabel(),
              (MenuBarHealthLabel{QStringLiteral("Needs care"), MenuBarHealthLabel::Tone::needsCare}));
    EXPECT_TRUE(popover.headlineSpoken().startsWith(QStringLiteral("Mac Health: Needs care. ")));
    // No check is known to need a fix, so the line starts from the findings, and 3 - 1 = 2 remain
    // after the one named.
    EXPECT_EQ(popover.macHealthMore(), QStringLiteral("+2 more"));
}

TEST_F(MenuBarPopoverModelTest, PowerAndTheHealthHeadlineWaitForTheFirstReading)
{
    // Prepared but not yet sampled: until stats.start() the model must show none of these values,
    // and the checks before that call prove it.
    nextReading = popoverReading(75, QStringLiteral("Xcode"));
    nextReading.battery = BatteryReading{64, false, false, 95, 91};
    // A score would judge readings that have not come: the headline says so instead.
    EXPECT_EQ(model.healthLabel(),
              (MenuBarHealthLabel{QStringLiteral("Not read yet"), MenuBarHealthLabel::Tone::unread}));
    EXPECT_TRUE(model.headlineSpoken().startsWith(QStringLiteral("Mac Health: Not read yet. Your Mac, ")));
    nextReading.thermalState = ThermalState::fair;
    nextReading.memoryPressure = MemoryPressureLevel::critical;
    EXPECT_FALSE(model.showsBattery());
    EXPECT_EQ(model.cpuCaption(), "Measuring…");
    EXPECT_EQ(model.cpuTag().text, QString());
    EXPECT_EQ(model.cameraText(), "Camera & mic not in use");
    EXPECT_EQ(model.factsLine(), "Test chip · 16 GB · Debian 12 · up 3 h");

    stats.start();
    ASSERT_TRUE(statsClock.waitForSleepers(1));
    statsClock.advance(700ms);
    ASSERT_TRUE(test::waitUntil([&] { return stats.hasReading(); }));
    stats.stop();

    EXPECT_TRUE(model.showsBattery());
    EXPECT_EQ(model.batteryPercent(), 64);
    EXPECT_EQ(model.batteryMinutesLeft(), 95);
    EXPECT_EQ(model.batteryTag().text, "Health 91%");
    EXPECT_EQ(model.cpuCaption(), "Busy · Xcode is working hard");
    // The processor tile's tag carries the thermal state, fair as "Warm", and not the load of 75.
    EXPECT_EQ(model.cpuTag(), (MenuBarTagText{QStringLiteral("Warm"), Style::warning}));
    EXPECT_EQ(model.memoryTag(), (MenuBarTagText{QStringLiteral("Strained"), Style::alert}));
    EXPECT_EQ(model.networkTag().text, "Ethernet");
    // Critical memory pressure and a fair thermal state on the reading: now there is a score.
    EXPECT_NE(model.healthLabel().tone, MenuBarHealthLabel::Tone::unread);
    // This test runs no health check, so the label must equal the one from the score alone.
    EXPECT_EQ(model.healthLabel(), menuBarHealthLabel(model.healthScore()));
}

} // namespace
} // namespace corvane
