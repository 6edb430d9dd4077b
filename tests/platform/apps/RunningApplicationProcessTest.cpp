/*
 * Starts real processes from application bundles in a temporary home and checks how they are
 * listed, opened, terminated and launched. The fixture writes each bundle with a script that
 * reports through the pipe behind signal, and FixtureAppProcess uses that report to learn the
 * process number. Each test then compares that number with what the listing functions or
 * RunningApplicationProcess::open return. A process must have reported before it is looked up, so
 * the fixture objects are created ahead of the calls under test.
 */
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/apps/ApplicationLauncher.h"
#include "platform/apps/InfoPlist.h"

#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/HomeFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace corvane;
using corvane::test::FakeToolSignal;
using corvane::test::FixtureAppProcess;
using corvane::test::OnTerminate;

namespace {

using Policy = RunningApplicationInstance::ActivationPolicy;

class RunningApplicationProcessTest : public ::testing::Test {
protected:
    // The identifier is built from the lower-cased name, so "Notes" becomes com.example.notes. The
    // path is made canonical because tests compare it as text with the bundle path of a running
    // process, and a symbolic link in the temporary folder would make the two differ.
    QString addApp(const QString& name, OnTerminate onTerminate = OnTerminate::quit,
                   const test::PlistEntries& extraInfo = {})
    {
        test::AppBundleDescription appInfo;
        appInfo.name = name;
        appInfo.bundleIdentifier = QStringLiteral("com.example.") + name.toLower();
        appInfo.script = test::fixtureAppScript(signal.path(), onTerminate);
        appInfo.extraInfo = extraInfo;
        return QFileInfo(home.addApplication(appInfo)).canonicalFilePath();
    }

    // Relies on the executable having the bundle's own name: /x/Notes.app gives
    // /x/Notes.app/Contents/MacOS/Notes.
    static QString executableOf(const QString& bundle)
    {
        return bundle + QStringLiteral("/Contents/MacOS/") + QFileInfo(bundle).completeBaseName();
    }

    // Gives null when no instance has the number, which lets callers check for absence as well as
    // presence.
    static RunningApplicationInstancePtr instanceWithPid(const RunningApplicationInstances& instances, qint64 pid)
    {
        for (const RunningApplicationInstancePtr& instance : instances) {
            if (instance->processIdentifier() == pid)
                return instance;
        }
        return nullptr;
    }

    test::HomeFixture home;
    // Must stay declared after home, since members are initialised in order and the pipe's path
    // comes from home.
    FakeToolSignal signal{home.path(QStringLiteral("ready.pipe"))};
};

} // namespace

TEST(ActivationPolicy, FollowsTheInfoPlistFlags)
{
    struct Case {
        const char* name;
        QVariantMap values;
        Policy expected;
    };
    // A flag may be a boolean, a number or text: true, "1", 1.0 and "YES" switch one on, while
    // false, 0 and a word such as "sometimes" leave the policy regular. With both flags set,
    // LSBackgroundOnly wins over LSUIElement.
    const Case cases[] = {
        {"no flags", {}, Policy::regular},
        {"LSUIElement true", {{"LSUIElement", true}}, Policy::accessory},
        {"LSUIElement \"1\"", {{"LSUIElement", QStringLiteral("1")}}, Policy::accessory},
        {"LSUIElement false", {{"LSUIElement", false}}, Policy::regular},
        {"LSUIElement 0", {{"LSUIElement", 0}}, Policy::regular},
        {"LSUIElement 1.0", {{"LSUIElement", 1.0}}, Policy::accessory},
        {"LSBackgroundOnly \"YES\"", {{"LSBackgroundOnly", QStringLiteral("YES")}}, Policy::prohibited},
        {"both", {{"LSUIElement", true}, {"LSBackgroundOnly", true}}, Policy::prohibited},
        {"unrelated text", {{"LSUIElement", QStringLiteral("sometimes")}}, Policy::regular},
    };
    for (const Case& c : cases)
        EXPECT_EQ(activationPolicyOf(InfoPlist{c.values}), c.expected) << c.name;
}

TEST_F(RunningApplicationProcessTest, FindsAScriptApplicationWithItsBundleFacts)
{
    const QString bundle = addApp(QStringLiteral("Notes"), OnTerminate::quit, {{"LSUIElement", true}});
    FixtureAppProcess app(executableOf(bundle), {}, signal);

    const RunningApplicationInstancePtr found =
        instanceWithPid(listRunningApplicationProcesses(), app.processIdentifier());
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->bundlePath(), bundle);
    EXPECT_EQ(found->bundleIdentifier(), QStringLiteral("com.example.notes"));
    EXPECT_EQ(found->localizedName(), QStringLiteral("Notes"));
    EXPECT_EQ(found->activationPolicy(), Policy::accessory);
    EXPECT_FALSE(found->isTerminated());

    const RunningApplicationInstances byIdentifier =
        runningInstancesWithBundleIdentifier(QStringLiteral("com.example.notes"));
    ASSERT_EQ(byIdentifier.size(), 1);
    EXPECT_EQ(byIdentifier.first()->processIdentifier(), app.processIdentifier());
    // Identifiers are matched with regard to case: the running com.example.notes is not found as
    // com.example.Notes.
    EXPECT_TRUE(runningInstancesWithBundleIdentifier(QStringLiteral("com.example.Notes")).isEmpty());
}

TEST_F(RunningApplicationProcessTest, OnlyTheScriptsOwnInterpreterMakesAnInstance)
{
    const QString bundle = addApp(QStringLiteral("Sketch"));
    const QString script = executableOf(bundle);
    struct Case {
        const char* how;
        QString program;
        QStringList arguments;
        bool listed;
    };
    // The pager case reports itself from a shell and then becomes tail with the script's path
    // as its argument: the process names the script but does not run it.
    const QString pagerCommand = QStringLiteral("echo \"$$\" > '%1'; exec tail -f \"$0\"").arg(signal.path());
    // After sh -c and its command, the next argument becomes $0, so the last row turns into tail
    // -f followed by the script's path. exec keeps the process number, so the number echoed
    // beforehand still names the tail process.
    const Case cases[] = {
        {"started directly", script, {}, true},
        {"started through sh", QStringLiteral("/bin/sh"), {script}, true},
        {"only named by tail", QStringLiteral("/bin/sh"), {QStringLiteral("-c"), pagerCommand, script}, false},
    };
    // The expected count of one depends on the process of the previous row being gone once its
    // FixtureAppProcess is destroyed at the end of the iteration.
    for (const Case& c : cases) {
        FixtureAppProcess process(c.program, c.arguments, signal);
        if (!c.listed) {
            // The number is reported before the exec, so the process may still be the shell at
            // this point. Listing it too early would test the wrong program. The path given here
            // presumes that /bin/sh is dash.
            ASSERT_TRUE(process.waitForExecutableOtherThan(QStringLiteral("/usr/bin/dash")).endsWith("tail")) << c.how;
        }
        const RunningApplicationInstances instances = runningInstancesOfBundle(bundle);
        EXPECT_EQ(instances.size(), c.listed ? 1 : 0) << c.how;
        EXPECT_EQ(instanceWithPid(instances, process.processIdentifier()) != nullptr, c.listed) << c.how;
    }
}

TEST_F(RunningApplicationProcessTest, AHelperOfAnInstanceIsNotAnotherInstance)
{
    const QString bundle = addApp(QStringLiteral("Studio"));
    const QString script = executableOf(bundle);
    // Each copy started from outside starts a second copy of the same executable as its helper.
    home.addFile(script, "#!/bin/sh\n"
                         "trap 'exit 0' TERM\n"
                         "if [ -z \"$IS_HELPER\" ]; then IS_HELPER=1 \"$0\" & role=instance; else role=helper; fi\n"
                         "echo \"$role $$\" > '" + signal.path().toUtf8() + "'\n"
                         "while :; do sleep 1 & wait $!; done\n");

    std::vector<std::unique_ptr<FixtureAppProcess>> started;
    for (int copy = 0; copy < 2; ++copy) {
        // Every start from outside produces two reports, one from the instance and one from its
        // helper, in no fixed order. The first object starts the script and the second only picks
        // up a further report, so the tag, not the position, tells which of them is the instance.
        started.push_back(std::make_unique<FixtureAppProcess>(script, QStringList{}, signal));
        started.push_back(std::make_unique<FixtureAppProcess>(signal));
    }
    QList<qint64> expected;
    for (const auto& process : started) {
        if (process->tag() == "instance")
            expected.append(process->processIdentifier());
    }
    ASSERT_EQ(expected.size(), 2);

    QList<qint64> listed;
    for (const RunningApplicationInstancePtr& instance : runningInstancesOfBundle(bundle))
        listed.append(instance->processIdentifier());
    // Only the expected numbers are sorted, so the comparison also requires the listing to come in
    // ascending order of process number.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

TEST_F(RunningApplicationProcessTest, AnotherUsersProcessIsNeverListed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting a process as another user needs root";
    const QString bundle = addApp(QStringLiteral("Shared"));
    // The other user has to reach the script and the pipe.
    for (QString folder = QFileInfo(bundle).absolutePath(); folder.size() > 1;
         folder = QFileInfo(folder).absolutePath())
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(QFile::encodeName(signal.path()).constData(), 0666);

    // setpriv changes the user and group, drops the supplementary groups and then runs the script
    // in the same process, so the reported number belongs to a process of the other user.
    FixtureAppProcess other(QStringLiteral("/usr/bin/setpriv"),
                            {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                             QStringLiteral("--clear-groups"), executableOf(bundle)},
                            signal);
    // A process of the test's own user from the same bundle shows that the bundle is recognised;
    // without it, an empty list would prove nothing about users.
    FixtureAppProcess own(executableOf(bundle), {}, signal);

    const RunningApplicationInstances instances = runningInstancesOfBundle(bundle);
    ASSERT_EQ(instances.size(), 1);
    EXPECT_EQ(instances.first()->processIdentifier(), own.processIdentifier());
    // Knowing the number does not help either: opening it directly is refused as well.
    EXPECT_EQ(RunningApplicationProcess::open(other.processIdentifier()), nullptr);
}

TEST_F(RunningApplicationProcessTest, TerminateAsksOnceAndNeverReachesAnEndedProcess)
{
    const QString bundle = addApp(QStringLiteral("Mail"));
    FixtureAppProcess app(executableOf(bundle), {}, signal);
    const auto instance = RunningApplicationProcess::open(app.processIdentifier());
    ASSERT_NE(instance, nullptr);

    EXPECT_TRUE(instance->terminate());
    // The exit has to be awaited, because terminate only asks and the script ends in its own time.
    ASSERT_TRUE(app.waitForExit());
    EXPECT_TRUE(instance->isTerminated());
    // The instance object outlives its process, whose number the system may hand out again, so a
    // late request must answer false.
    EXPECT_FALSE(instance->terminate());
    EXPECT_EQ(RunningApplicationProcess::open(app.processIdentifier()), nullptr);
}

TEST_F(RunningApplicationProcessTest, AProcessThatBecameAnotherProgramIsNotSignalled)
{
    const QString bundle = addApp(QStringLiteral("Viewer"));
    const QString go = home.path(QStringLiteral("go.pipe"));
    // The script blocks on reading this pipe, which holds it in its first program until the
    // instance below has been opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(go).constData(), 0600), 0);
    home.addFile(executableOf(bundle), "#!/bin/sh\n"
                                       "echo \"$$\" > '" + signal.path().toUtf8() + "'\n"
                                       "read line < '" + go.toUtf8() + "'\n"
                                       "exec sleep 600\n");
    FixtureAppProcess app(executableOf(bundle), {}, signal);
    const auto instance = RunningApplicationProcess::open(app.processIdentifier());
    ASSERT_NE(instance, nullptr);

    QFile pipe(go);
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly));
    // The newline completes the script's read, and it then replaces itself with sleep under the
    // same process number.
    pipe.write("go\n");
    pipe.close();
    ASSERT_TRUE(app.waitForExecutableOtherThan(QStringLiteral("/usr/bin/dash")).endsWith(QLatin1String("sleep")));

    // The number is still alive but no longer runs the bundle's script, so the instance opened
    // earlier has to refuse, and sleep must go on running.
    EXPECT_FALSE(instance->terminate());
    EXPECT_FALSE(app.hasExited());
}

TEST_F(RunningApplicationProcessTest, LaunchingABundleRunsItsExecutableOrSaysWhyNot)
{
    struct Case {
        const char* name;
        std::function<QString()> makeBundle;
        bool starts;
    };
    // Bundles are made by functions, so each one appears only when its row is reached. In the
    // second row, chopped(15) removes "/Contents/MacOS", which is 15 characters long, and leaves
    // the path of Bare.app.
    const Case cases[] = {
        {"a good bundle", [&] { return addApp(QStringLiteral("Good")); }, true},
        {"no Info.plist", [&] { return home.addDirectory(QStringLiteral("Bare.app/Contents/MacOS")).chopped(15); },
         false},
        {"an executable name leaving the bundle",
         [&] {
             const QString made = home.path(QStringLiteral("Elsewhere/Escape.app"));
             home.addFile(
                 made + QStringLiteral("/Contents/Info.plist"),
                 test::plistXml({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.escape")},
                                 {QStringLiteral("CFBundleExecutable"),
                                  QStringLiteral("../../../../../../Applications/Good.app/Contents/MacOS/Good")}}));
             return made;
         },
         false},
        {"a missing executable",
         [&] {
             const QString made = addApp(QStringLiteral("Gone"));
             // Info.plist stays in place, so the missing executable is the only reason left for
             // the launch to fail.
             QFile::remove(executableOf(made));
             return made;
         },
         false},
        {"an executable without the execute bit",
         [&] {
             const QString made = addApp(QStringLiteral("Plain"));
             // Setting just the owner's read and write permissions clears every execute bit.
             QFile::setPermissions(executableOf(made), QFile::ReadOwner | QFile::WriteOwner);
             return made;
         },
         false},
    };
    for (const Case& c : cases) {
        const QString bundle = c.makeBundle();
        // No value means the launch succeeded; otherwise the value is the error text, which is
        // printed if the row fails.
        const std::optional<QString> error = launchApplicationBundle(bundle);
        EXPECT_EQ(!error.has_value(), c.starts) << c.name << ": " << error.value_or(QString()).toStdString();
        if (c.starts) {
            // The launcher started this process, so the object only takes up its report. Rows that
            // must fail skip this step, since no report would arrive.
            FixtureAppProcess started(signal);
            EXPECT_EQ(instanceWithPid(runningInstancesOfBundle(bundle), started.processIdentifier()) != nullptr, true);
        }
    }
}
