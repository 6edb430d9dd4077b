/*
 * Runs ProcessUsageTracker over made-up process entries in a temporary directory and checks how it
 * groups them, sums memory, derives processor load and picks the process that may be quit. The
 * fixture writes entries with add, raises their processor time with run, and hands the tracker a
 * lookup over its own table. Load is the processor time gained between two measure calls divided
 * by the seconds passed to the second, so the load tests call measure once for a baseline first.
 * The last test covers the text that describes a group's busiest process.
 */
#include "status/ProcessUsageTracker.h"

#include "platform/system/FakeProc.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane {
namespace {

using test::addFakeProcess;
using test::FakeProcess;
using test::fakeProcessStatLine;
using test::TemporaryDirectory;

constexpr qint64 ownProcess = 999;

// Process stat entries count processor time in clock ticks, whose rate is the host's, so run
// converts seconds with it; at 100 ticks a second, half a second is 50 ticks.
double ticksPerSecond()
{
    return double(::sysconf(_SC_CLK_TCK));
}

// A /proc of fake processes whose executables lie in a fake file system beside it, and a
// running-application lookup that answers from a table.
class ProcessUsageTrackerTest : public ::testing::Test {
protected:
    // The lookup captures the fixture, so a tracker must not outlive it; entries added to the
    // table later are still seen.
    ProcessUsageTracker tracker()
    {
        return ProcessUsageTracker({proc.path(),
                                    [this](qint64 processIdentifier) -> std::optional<RunningApplication> {
                                        ++lookups;
                                        return applications.value(processIdentifier);
                                    },
                                    ownProcess});
    }

    QString file(const QString& relative) const { return files.filePath(relative); }

    void add(FakeProcess process)
    {
        addFakeProcess(proc, process);
        processes.insert(process.processIdentifier, process);
    }

    // Moves a process's processor time on by the given seconds.
    void run(qint64 processIdentifier, double seconds)
    {
        // The record keeps the running total, so repeated calls add up. The identifier must have
        // been added before, since operator[] would otherwise create a blank process.
        FakeProcess& process = processes[processIdentifier];
        process.userTicks += quint64(seconds * ticksPerSecond());
        proc.writeFile(QString::number(processIdentifier) + QStringLiteral("/stat"), fakeProcessStatLine(process));
    }

    void addApplication(qint64 processIdentifier, const QString& bundle,
                        ApplicationActivationPolicy policy = ApplicationActivationPolicy::regular)
    {
        RunningApplication application;
        application.processIdentifier = processIdentifier;
        application.bundlePath = bundle;
        application.activationPolicy = policy;
        applications.insert(processIdentifier, application);
    }

    // Returns the first entry with this id, or null. The pointer leads into the given list, so
    // that list must outlive it and stay unchanged.
    static const ProcessUsage* group(const QList<ProcessUsage>& usages, const QString& id)
    {
        for (const ProcessUsage& usage : usages) {
            if (usage.id == id)
                return &usage;
        }
        return nullptr;
    }

    TemporaryDirectory proc;
    TemporaryDirectory files;
    QHash<qint64, FakeProcess> processes;
    QHash<qint64, RunningApplication> applications;
    int lookups = 0;
};

// A plain program is identified by its executable path, a bundle by the outermost .app path, and a
// process without an exe link by its kernel name after "process:".
TEST_F(ProcessUsageTrackerTest, GroupsProcessesByProgramAndBundle)
{
    const QString rsync = file(QStringLiteral("usr/bin/rsync"));
    const QString outer = file(QStringLiteral("Applications/Outer.app"));
    add({10, rsync, {}, QStringLiteral("rsync"), 'S', 4000});
    add({11, rsync, {}, QStringLiteral("rsync"), 'S', 8000});
    add({20, QString(), {}, QStringLiteral("sshd"), 'S', 12000}); // another user's: no exe link
    add({21, QString(), {}, QStringLiteral("cron"), 'S', 400});
    add({22, QString(), {}, QStringLiteral("defunct"), 'Z', 0});
    add({30, outer + QStringLiteral("/Contents/MacOS/Outer"), {}, QStringLiteral("Outer"), 'S', 40000});
    add({31,
         outer + QStringLiteral("/Contents/Frameworks/Outer Helper.app/Contents/MacOS/Outer Helper"),
         {},
         QStringLiteral("Outer Helper"),
         'S',
         20000});
    addApplication(30, outer);
    addApplication(31, outer + QStringLiteral("/Contents/Frameworks/Outer Helper.app"));

    ProcessUsageTracker usage = tracker();
    const ProcessUsageLists lists = usage.measure(0);

    // Seven processes make four groups: both rsync entries share one, the helper joins Outer, and
    // the zombie is left out.
    ASSERT_EQ(lists.processes.size(), 4);
    const ProcessUsage* rsyncGroup = group(lists.processes, rsync);
    ASSERT_TRUE(rsyncGroup);
    EXPECT_EQ(rsyncGroup->name, QStringLiteral("rsync"));
    EXPECT_EQ(rsyncGroup->memoryBytes, 12000 * 1024);
    EXPECT_EQ(rsyncGroup->detail, std::nullopt);
    EXPECT_EQ(rsyncGroup->quittablePID, std::nullopt);

    // Unreadable executables are told apart by their kernel names, not lumped together.
    const ProcessUsage* sshd = group(lists.processes, QStringLiteral("process:sshd"));
    ASSERT_TRUE(sshd);
    EXPECT_EQ(sshd->name, QStringLiteral("sshd"));
    EXPECT_EQ(sshd->memoryBytes, 12000 * 1024);
    EXPECT_TRUE(group(lists.processes, QStringLiteral("process:cron")));
    EXPECT_FALSE(group(lists.processes, QStringLiteral("process:defunct")));

    // The nested helper app belongs to the outer app; only the outer app's own process may be quit.
    const ProcessUsage* app = group(lists.processes, outer);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->name, QStringLiteral("Outer"));
    EXPECT_EQ(app->memoryBytes, 60000 * 1024);
    // Process 31 is a running application too, but its bundle path is the nested one and not the
    // group's.
    EXPECT_EQ(app->quittablePID, 30);
    EXPECT_EQ(app->detail, std::nullopt); // all loads 0: the first process met stays busiest

    // Nothing is busy on the first call, so the processor list is in memory order.
    QStringList order;
    for (const ProcessUsage& entry : lists.processes)
        order.append(entry.id);
    // 60000, 12000, 12000 and 400 kB; the tie between rsync and sshd makes their order part of the
    // check.
    EXPECT_EQ(order, (QStringList{outer, rsync, QStringLiteral("process:sshd"), QStringLiteral("process:cron")}));
    EXPECT_EQ(lists.topProcesses, lists.processes.first(3));
    EXPECT_EQ(lists.heaviestApps, lists.processes.first(3));
}

TEST_F(ProcessUsageTrackerTest, QuittableOnlyForOrdinaryAppsOtherThanThisOne)
{
    struct Case {
        QString app;
        qint64 processIdentifier;
        std::optional<ApplicationActivationPolicy> policy; // none: not a running application
        bool quittable;
    };
    const Case cases[] = {
        {QStringLiteral("Ordinary"), 40, ApplicationActivationPolicy::regular, true},
        {QStringLiteral("MenuBar"), 41, ApplicationActivationPolicy::accessory, false},
        {QStringLiteral("Agent"), 42, ApplicationActivationPolicy::prohibited, false},
        {QStringLiteral("NotRunning"), 43, std::nullopt, false},
        {QStringLiteral("Corvane"), ownProcess, ApplicationActivationPolicy::regular, false},
    };
    for (const Case& c : cases) {
        const QString bundle = file(QStringLiteral("Applications/%1.app").arg(c.app));
        add({c.processIdentifier, bundle + QStringLiteral("/Contents/MacOS/") + c.app, {}, c.app});
        if (c.policy)
            addApplication(c.processIdentifier, bundle, *c.policy);
    }
    // A process inside a bundle whose running application is another bundle.
    const QString lookalike = file(QStringLiteral("Applications/Lookalike.app"));
    add({44, lookalike + QStringLiteral("/Contents/MacOS/Lookalike"), {}, QStringLiteral("Lookalike")});
    // The entry is regular and running, so only the differing bundle path can keep this group from
    // being quittable.
    addApplication(44, file(QStringLiteral("Applications/Elsewhere.app")));

    ProcessUsageTracker usage = tracker();
    const ProcessUsageLists lists = usage.measure(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.app.toStdString());
        const ProcessUsage* app = group(lists.processes, file(QStringLiteral("Applications/%1.app").arg(c.app)));
        ASSERT_TRUE(app);
        EXPECT_EQ(app->quittablePID, c.quittable ? std::optional<qint64>(c.processIdentifier) : std::nullopt);
    }
    const ProcessUsage* app = group(lists.processes, lookalike);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->quittablePID, std::nullopt);
}

TEST_F(ProcessUsageTrackerTest, LoadsAreMeasuredSinceThePreviousCall)
{
    const QString outer = file(QStringLiteral("Applications/Mail.app"));
    const QString tool = file(QStringLiteral("usr/bin/tool"));
    add({50, outer + QStringLiteral("/Contents/MacOS/Mail"), {}, QStringLiteral("Mail"), 'S', 4000});
    add({51,
         outer + QStringLiteral("/Contents/MacOS/Mail Web Content"),
         {},
         QStringLiteral("Mail Web Content"),
         'S',
         4000});
    add({60, tool, {}, QStringLiteral("tool"), 'S', 40000});
    ProcessUsageTracker usage = tracker();
    // Sets the baseline; without an earlier call there is no gain to measure and loads are 0.
    usage.measure(0);

    // Over two seconds: Mail's web content keeps one core busy, Mail itself half of one, the
    // tool a quarter.
    run(50, 1);
    run(51, 2);
    run(60, 0.5);
    const ProcessUsageLists lists = usage.measure(2);
    ASSERT_EQ(lists.processes.size(), 2);
    // Load comes before memory in this list: Mail leads with 8000 kB against the tool's 40000.
    const ProcessUsage& mail = lists.processes.at(0);
    EXPECT_EQ(mail.id, outer);
    // One and two seconds of work over two seconds give 3 / 2 = 150 %, so the figure is a share of
    // one core and may pass 100.
    EXPECT_NEAR(mail.cpuPercent, 150, 1e-6);
    EXPECT_EQ(mail.detail, QStringLiteral("web content"));
    EXPECT_NEAR(lists.processes.at(1).cpuPercent, 25, 1e-6);
    EXPECT_EQ(lists.heaviestApps.first().id, tool);
    EXPECT_EQ(lists.topProcesses.size(), 2);
    EXPECT_EQ(lists.heaviestApps.size(), 2);
}

TEST_F(ProcessUsageTrackerTest, AReusedProcessIdentifierStartsOver)
{
    const QString first = file(QStringLiteral("usr/bin/first"));
    const QString second = file(QStringLiteral("usr/bin/second"));
    add({70, first, {}, QStringLiteral("first")});
    ProcessUsageTracker usage = tracker();
    // Gives the counter five seconds to fall from in the next step.
    run(70, 5);
    usage.measure(0);

    // Same start, time went down: the kernel's counters never do that for one process.
    processes[70].userTicks = 0;
    // Adds no time; the call is there to write the reset counter to disk.
    run(70, 0);
    ProcessUsageLists lists = usage.measure(2);
    EXPECT_EQ(lists.processes.first().cpuPercent, 0);
    run(70, 1);
    lists = usage.measure(2);
    // One second over two: the lowered counter became the new baseline in the call before.
    EXPECT_NEAR(lists.processes.first().cpuPercent, 50, 1e-6);

    // Another program started under the same number: read afresh, not from the old one's path.
    EXPECT_TRUE(QFile::remove(proc.filePath(QStringLiteral("70/exe"))));
    // The old link has to be gone first, because QFile::link does not replace an existing file.
    ASSERT_TRUE(QFile::link(second, proc.filePath(QStringLiteral("70/exe"))));
    // The new start time marks a different process. The counter alone would not: it climbs from
    // one second to four, which would read as 150 %.
    processes[70].startTicks += 1000;
    run(70, 3);
    lists = usage.measure(2);
    ASSERT_EQ(lists.processes.size(), 1);
    EXPECT_EQ(lists.processes.first().id, second);
    EXPECT_EQ(lists.processes.first().cpuPercent, 0);
}

TEST_F(ProcessUsageTrackerTest, DescribesEachProcessOnce)
{
    const QString bundle = file(QStringLiteral("Applications/Notes.app"));
    add({80, bundle + QStringLiteral("/Contents/MacOS/Notes"), {}, QStringLiteral("Notes")});
    addApplication(80, bundle);
    ProcessUsageTracker usage = tracker();
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(usage.measure(2).processes.first().quittablePID, 80);
    // Three measurements of the same process share one lookup.
    EXPECT_EQ(lookups, 1);
}

TEST_F(ProcessUsageTrackerTest, NoProcessesGiveEmptyLists)
{
    ProcessUsageTracker usage = tracker();
    EXPECT_EQ(usage.measure(2), ProcessUsageLists{});
}

TEST(ProcessUsageDetailTest, WhatTheBusiestProcessAdds)
{
    struct Case {
        QString busiest;
        QString group;
        std::optional<QString> detail;
    };
    // The group name is cut out wherever it stands, with case respected, then the ends are trimmed
    // of spaces and punctuation and the rest is put in lower case. From "Code Helper (GPU)" the
    // closing bracket goes as trailing punctuation while the inner one stays; "Mail — Mail" leaves
    // only a dash and so no detail; an empty group name cuts nothing.
    const Case cases[] = {
        {QStringLiteral("Mail Web Content"), QStringLiteral("Mail"), QStringLiteral("web content")},
        {QStringLiteral("Code Helper (GPU)"), QStringLiteral("Code"), QStringLiteral("helper (gpu")},
        {QStringLiteral("Mail"), QStringLiteral("Mail"), std::nullopt},
        {QStringLiteral("Mail — Mail"), QStringLiteral("Mail"), std::nullopt},
        {QStringLiteral("mail"), QStringLiteral("Mail"), QStringLiteral("mail")},
        {QStringLiteral("kworker/0:1"), QStringLiteral("kworker/0:1"), std::nullopt},
        {QStringLiteral("Notes"), QString(), QStringLiteral("notes")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(processUsageDetail(c.busiest, c.group), c.detail) << c.busiest.toStdString();
}

} // namespace
} // namespace corvane
