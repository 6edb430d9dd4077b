/*
 * Checks the lookup of applications at three levels: from an executable path to its bundle, from a
 * process's executable and arguments to its bundle, and from a whole process folder to a list of
 * applications. The first two use plain tables of text and touch no files. The last combines real
 * bundles in a temporary home with made-up processes in a second temporary folder, so the
 * processes of the machine have no influence on the result.
 */
#include "platform/apps/RunningApplications.h"

#include "platform/system/FakeProc.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

TEST(RunningApplications, BundleOfAnExecutable)
{
    // The executable must lie directly in Contents/MacOS, under an absolute path and a bundle name
    // that is not just ".app". With nested bundles the innermost counts: inner belongs to
    // Inner.app, not to Outer.app.
    const struct {
        const char* path;
        const char* bundle;
    } cases[] = {
        {"/Applications/Notes.app/Contents/MacOS/Notes", "/Applications/Notes.app"},
        {"/A/Outer.app/Contents/Frameworks/Inner.app/Contents/MacOS/inner",
         "/A/Outer.app/Contents/Frameworks/Inner.app"},
        {"/Applications/Notes.app/Contents/MacOS/sub/Notes", ""},
        {"/Applications/Notes.app/Contents/MacOS/", ""},
        {"/Applications/Notes.app/Contents/Resources/run", ""},
        {"/usr/bin/python3", ""},
        {"Notes.app/Contents/MacOS/Notes", ""},
        {"/.app/Contents/MacOS/x", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // QString treats null and empty as equal, so an expected "" accepts either as the answer
        // for no bundle.
        EXPECT_EQ(applicationBundleOfExecutable(QString::fromUtf8(c.path)), QString::fromUtf8(c.bundle));
    }
}

TEST(RunningApplications, BundleOfAProcess)
{
    const QString script = QStringLiteral("/A/Tool.app/Contents/MacOS/tool");
    // When the executable itself is in no bundle, the first argument after argument 0 that is
    // neither empty nor an option decides. For python3 -u "" tool that is the script, which is
    // then also given as scriptPath. For less notes.txt tool it is notes.txt, so the later script
    // is ignored.
    const struct {
        const char* name;
        QString executable;
        QStringList arguments;
        ProcessBundle expected;
    } cases[] = {
        {"its executable", script, {script}, {QStringLiteral("/A/Tool.app"), {}}},
        {"an interpreter's script",
         QStringLiteral("/usr/bin/python3"),
         {QStringLiteral("python3"), QStringLiteral("-u"), QString(), script},
         {QStringLiteral("/A/Tool.app"), script}},
        {"another first argument",
         QStringLiteral("/usr/bin/less"),
         {QStringLiteral("less"), QStringLiteral("notes.txt"), script},
         {}},
        {"only options", QStringLiteral("/usr/bin/python3"), {QStringLiteral("python3"), QStringLiteral("-i")}, {}},
        {"argument 0 alone", QString(), {script}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessBundle found = bundleOfProcess(c.executable, c.arguments);
        EXPECT_EQ(found.bundlePath, c.expected.bundlePath);
        EXPECT_EQ(found.scriptPath, c.expected.scriptPath);
    }
}

class RunningApplicationsFixture : public ::testing::Test {
protected:
    QString addApp(const QString& name, const QString& identifier, PlistEntries extra = {})
    {
        AppBundleDescription bundle;
        bundle.name = name;
        bundle.bundleIdentifier = identifier;
        bundle.extraInfo = std::move(extra);
        return home.addApplication(bundle);
    }

    HomeFixture home;
    // Takes the place of the system's process folder: addFakeProcess writes into it and
    // listRunningApplications reads from it.
    TemporaryDirectory proc;
};

TEST_F(RunningApplicationsFixture, FindsApplicationsAmongProcesses)
{
    const QString notes = addApp(QStringLiteral("Notes"), QStringLiteral("com.example.notes"),
                                 {{QStringLiteral("CFBundleDisplayName"), QStringLiteral("Notes Deluxe")}});
    const QString agent =
        addApp(QStringLiteral("Agent"), QStringLiteral("com.example.agent"), {{QStringLiteral("LSUIElement"), true}});
    const QString daemon = addApp(QStringLiteral("Daemon"), QStringLiteral("com.example.daemon"),
                                  {{QStringLiteral("LSBackgroundOnly"), QStringLiteral("YES")}});
    // The empty identifier must come back as no value, not as empty text.
    const QString scripted = addApp(QStringLiteral("Scripted"), QString());

    addFakeProcess(proc, {10, QStringLiteral("/usr/bin/bash"), {QStringLiteral("bash")}});
    addFakeProcess(proc, {20, daemon + QStringLiteral("/Contents/MacOS/Daemon"), {}});
    // State Z marks a process that has ended but has not been collected by its parent. It comes
    // before a live process of the same bundle on purpose, to show which of the two is reported.
    addFakeProcess(proc, {30, notes + QStringLiteral("/Contents/MacOS/Notes"), {}, QStringLiteral("Notes"), 'Z'});
    addFakeProcess(proc, {31, notes + QStringLiteral("/Contents/MacOS/Notes"), {}});
    addFakeProcess(
        proc,
        {40,
         QStringLiteral("/usr/bin/python3"),
         {QStringLiteral("python3"), QStringLiteral("-u"), scripted + QStringLiteral("/Contents/MacOS/Scripted")}});
    addFakeProcess(proc, {50, agent + QStringLiteral("/Contents/MacOS/Agent"), {}});
    // A bundle-shaped path without an Info.plist is no application.
    addFakeProcess(proc, {60, home.rootPath() + QStringLiteral("/Fake.app/Contents/MacOS/Fake"), {}});

    const QList<RunningApplication> applications = listRunningApplications(proc.path());
    // Seven processes leave four applications: 10 belongs to no bundle, 31 shares its bundle with
    // 30, and 60 has no Info.plist. The rest come in order of process number. The check is fatal
    // because the list is indexed below.
    ASSERT_EQ(applications.size(), 4);

    EXPECT_EQ(applications[0],
              (RunningApplication{20, daemon, QStringLiteral("com.example.daemon"), QStringLiteral("Daemon"),
                                  ApplicationActivationPolicy::prohibited, false}));
    // The first process of a bundle stands for it, even when it has ended.
    EXPECT_EQ(applications[1],
              (RunningApplication{30, notes, QStringLiteral("com.example.notes"), QStringLiteral("Notes Deluxe"),
                                  ApplicationActivationPolicy::regular, true}));
    // This process runs python3, so its bundle is found through the script argument, and without a
    // display name the bundle's own name is used.
    EXPECT_EQ(applications[2],
              (RunningApplication{40, scripted, std::nullopt, QStringLiteral("Scripted"),
                                  ApplicationActivationPolicy::regular, false}));
    EXPECT_EQ(applications[3],
              (RunningApplication{50, agent, QStringLiteral("com.example.agent"), QStringLiteral("Agent"),
                                  ApplicationActivationPolicy::accessory, false}));
}

TEST_F(RunningApplicationsFixture, NoProcessesNoApplications)
{
    // An empty process folder and one that does not exist both give an empty list.
    EXPECT_TRUE(listRunningApplications(proc.path()).isEmpty());
    EXPECT_TRUE(listRunningApplications(proc.filePath(QStringLiteral("missing"))).isEmpty());
}

} // namespace
