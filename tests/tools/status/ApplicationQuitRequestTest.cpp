/*
 * Checks that a quit request goes out only when a process number still belongs to the given app
 * bundle. The fixture builds small app bundles in its own home and starts their executables as
 * processes that share one signal pipe. One test calls askRunningApplicationToQuit directly, first
 * with pairs that must be refused and then with a matching one. The other goes through the status
 * model and checks that a refusal leaves the app's row unchanged.
 */
#include "tools/status/ApplicationQuitRequest.h"

#include "StatusModelFixture.h"
#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/HomeFixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

using test::FakeToolSignal;
using test::FixtureAppProcess;

class StatusQuitRequestTest : public test::StatusModelTest {
protected:
    // Returns the canonical path, with symbolic links resolved, so it can be compared with paths
    // that are resolved too. canonicalFilePath gives an empty string for a path that doesn't
    // exist, so the bundle has to be created first.
    QString addApp(const QString& name)
    {
        test::AppBundleDescription app;
        app.name = name;
        app.bundleIdentifier = QStringLiteral("com.example.") + name.toLower();
        app.script = test::fixtureAppScript(signal.path(), test::OnTerminate::quit);
        return QFileInfo(home.addApplication(app)).canonicalFilePath();
    }
    // Expects the executable to carry the bundle's base name: a path ending in Mail.app gives
    // Mail.app/Contents/MacOS/Mail.
    static QString executableOf(const QString& bundle)
    {
        return bundle + QStringLiteral("/Contents/MacOS/") + QFileInfo(bundle).completeBaseName();
    }

    // Must stay declared before signal, whose initializer asks home for the pipe's path.
    test::HomeFixture home;
    FakeToolSignal signal{home.path(QStringLiteral("ready.pipe"))};
};

TEST_F(StatusQuitRequestTest, OnlyTheSameAppIsAskedToQuit)
{
    const QString mail = addApp(QStringLiteral("Mail"));
    const QString notes = addApp(QStringLiteral("Notes"));
    FixtureAppProcess notesProcess(executableOf(notes), {}, signal);
    qint64 endedProcess = 0;
    {
        // The inner scope destroys mailProcess, so only its number is left for the table.
        FixtureAppProcess mailProcess(executableOf(mail), {}, signal);
        endedProcess = mailProcess.processIdentifier();
    }

    struct Case {
        const char* name;
        qint64 processIdentifier;
        QString bundle;
        bool asked;
    };
    const Case cases[] = {
        {"an ended process", endedProcess, mail, false},
        {"its number now names another app", notesProcess.processIdentifier(), mail, false},
        {"no bundle", notesProcess.processIdentifier(), QString(), false},
        {"no process", 0, notes, false},
        {"this very program", qint64(QCoreApplication::applicationPid()), notes, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(askRunningApplicationToQuit(c.processIdentifier, c.bundle), c.asked) << c.name;
    // Has to come before the matching request below, which ends Notes.
    EXPECT_FALSE(notesProcess.hasExited()) << "no request reached another app";

    EXPECT_TRUE(askRunningApplicationToQuit(notesProcess.processIdentifier(), notes));
    EXPECT_TRUE(notesProcess.waitForExit());
}

TEST_F(StatusQuitRequestTest, AReusedProcessNumberLeavesTheRowAsItWas)
{
    const QString mail = addApp(QStringLiteral("Mail"));
    const QString notes = addApp(QStringLiteral("Notes"));
    FixtureAppProcess notesProcess(executableOf(notes), {}, signal);
    // With the real function in place, the model's answer depends on which app holds the number
    // now.
    askToQuit = askRunningApplicationToQuit;
    // The sample saw Mail under the number that Notes has now.
    sampler->setReading(test::readingWithApps({test::statusApp(mail, 5, 1, notesProcess.processIdentifier())}));
    startAndShowFirst();

    EXPECT_FALSE(model->quitApp(mail));
    EXPECT_TRUE(model->quitting().isEmpty());
    const QModelIndex row = model->shownAppsModel()->index(0);
    EXPECT_TRUE(row.data(int(StatusAppListModel::Role::canQuit)).toBool());
    EXPECT_FALSE(row.data(int(StatusAppListModel::Role::isQuitting)).toBool()) << "the row still offers Quit";
    EXPECT_FALSE(notesProcess.hasExited());
}

} // namespace
} // namespace corvane
