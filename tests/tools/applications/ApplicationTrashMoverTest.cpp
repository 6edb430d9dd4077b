/*
 * Runs the Trash mover on real files in a temporary folder that holds the home, the desktop Trash
 * and a system root with a fake osascript. Items are measured first and then moved, so a test can
 * swap the file in between and see the move refused. Permission failures come from a rename that
 * always fails, and the administrator move is steered by the shell body a test installs as the
 * tool. The results are read from the returned path, the thrown error and what is left on disk.
 */
#include "UninstallerFixtures.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/PathLookup.h"
#include "platform/process/ProcessExecution.h"
#include "support/FakeTool.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/SafeApplicationUninstallExecutor.h"
#include "tools/applications/UninstallFileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <sys/stat.h>

namespace corvane {
namespace {

using namespace uninstaller_fixtures;
using Category = ApplicationDataCategory;
using Error = ApplicationUninstallExecutionError;

// Keeps the real system calls except rename, which fails as it would in a folder the user may not
// write to. The reason goes into errno because that is where a failed rename reports it.
FreedesktopTrash::Calls refusingRenames()
{
    FreedesktopTrash::Calls calls = FreedesktopTrash::systemCalls();
    calls.rename = [](int, const char*, int, const char*, unsigned) {
        errno = EACCES;
        return -1;
    };
    return calls;
}

// A home with items to move, a desktop Trash and a system root for the script tool, all in one
// temporary folder.
class ApplicationTrashMoverTest : public ::testing::Test {
protected:
    // Declared first because the members below are built from it, and members are initialised in
    // the order of their declaration.
    test::TemporaryDirectory root;
    QString trashFolder = root.filePath(QStringLiteral("Trash"));
    // A separate root makes usr/bin/osascript resolve inside the temporary folder, so the tests do
    // not start the machine's own tool.
    SystemLocations locations = SystemLocations::underRoot(root.makeDirectory(QStringLiteral("system")));

    // Gives the fixture's candidate the device and inode the path has at this moment. The mover
    // uses them to tell the measured item from another at the same path, so call this while the
    // right item is still in place.
    ApplicationFileCandidate measured(const QString& path)
    {
        ApplicationFileCandidate location = candidate(path, 10);
        ItemAttributes attributes;
        EXPECT_EQ(readItemAttributes(QFile::encodeName(path).constData(), &attributes), 0);
        location.volumeIdentifier = QString::fromStdString(attributes.identity.deviceText());
        location.fileResourceIdentifier = QString::fromStdString(attributes.identity.inodeText());
        return location;
    }

    // Builds a new mover and a new Trash object on each call, so what two movers share is only
    // what lies on disk. The clock stands still at 15:04:05, which makes names that carry the time
    // predictable.
    ApplicationTrashMover mover(FreedesktopTrash::Calls calls = FreedesktopTrash::systemCalls())
    {
        return ApplicationTrashMover(
            std::make_shared<FreedesktopTrash>(QFile::encodeName(trashFolder).toStdString(), std::move(calls)),
            locations, [] { return QDateTime(QDate(2026, 1, 2), QTime(15, 4, 5)); });
    }

    // The body is made of shell lines. Install it before the move that should run it; a test
    // without this call has no osascript at all.
    void installTool(const QByteArray& body)
    {
        test::makeFakeTool(locations.root(), QStringLiteral("usr/bin/osascript"), body);
    }

    // Lists the names under files, where a desktop Trash keeps the moved items. A Trash folder
    // that does not exist yet gives an empty list.
    QStringList trashed() const
    {
        return QDir(trashFolder + QStringLiteral("/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

TEST_F(ApplicationTrashMoverTest, MovesTheMeasuredItemAndRefusesAnotherInItsPlace)
{
    // This move has to succeed, and it leaves one item in the Trash that the refused cases below
    // are counted against.
    const QString kept = root.writeFile(QStringLiteral("Library/Caches/com.a.app"), "a");
    const QString place = mover().moveItemToTrash(measured(kept));
    EXPECT_EQ(place, trashFolder + QStringLiteral("/files/com.a.app"));
    EXPECT_TRUE(QFileInfo::exists(place));
    EXPECT_FALSE(QFileInfo::exists(kept));

    struct Case {
        const char* name;
        // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this
        // function, not the whole test.
        std::function<void(const QString& path)> change;
    };
    // Renaming another file over the path keeps the name but changes the inode. The link is the
    // harder case: following it would reach the original inode and look unchanged, so the identity
    // has to be read from the link itself.
    const std::vector<Case> cases{
        {"replaced by another file",
         [this](const QString& path) {
             const QString other = root.writeFile(QStringLiteral("other"), "b");
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         }},
        {"replaced by a link to itself",
         [this](const QString& path) {
             const QString moved = root.filePath(QStringLiteral("moved"));
             ASSERT_TRUE(QFile::rename(path, moved));
             ASSERT_TRUE(QFile::link(moved, path));
         }},
        {"gone", [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }},
    };
    for (const Case& c : cases) {
        const QString path = root.writeFile(QStringLiteral("Library/Logs/com.a.app"), "x");
        // Measured before the change, so the location describes the item that is about to be
        // replaced.
        const ApplicationFileCandidate location = measured(path);
        c.change(path);
        try {
            mover().moveItemToTrash(location);
            ADD_FAILURE() << c.name;
        } catch (const Error& error) {
            EXPECT_EQ(error, Error(Error::Case::changedItem)) << c.name;
        }
        // Still just the item of the first move: nothing that was refused reached the Trash, not
        // even under a second name.
        EXPECT_EQ(trashed(), QStringList{QStringLiteral("com.a.app")}) << c.name;
        // Clears both places for the next case. Removing a link takes away the link and not its
        // target, and a file that is already gone does no harm.
        QFile::remove(path);
        QFile::remove(root.filePath(QStringLiteral("moved")));
    }
}

TEST_F(ApplicationTrashMoverTest, FailedLeftoverRunPutsItemsBackAndDropsTheirTrashRecords)
{
    // The file inside lets the test see later that the folder came back with its contents.
    const QString first = root.makeDirectory(QStringLiteral("Library/Caches/com.gone.a"));
    root.writeFile(QStringLiteral("Library/Caches/com.gone.a/inside"), "x");
    const QString second = root.writeFile(QStringLiteral("Library/Caches/com.gone.b"), "y");
    ApplicationUninstallPlan plan;
    plan.id = QUuid::createUuid();
    plan.operation = ApplicationCleanupOperation::leftoverCleanup;
    // The plan records the identities now, before the second path is swapped below. The changed
    // item comes last, so a run in plan order has already moved the first one and has something to
    // undo.
    for (const QString& path : {first, second})
        plan.items.append(recommendedItem(measured(path), Category::cache,
                                          ApplicationOwnershipEvidence::exactBundleIdentifier(Category::cache)));
    const QString other = root.writeFile(QStringLiteral("other"), "z");
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(second).constData()), 0);

    // A named local, because the executor's move function holds it by reference and it has to
    // outlive the run.
    const ApplicationTrashMover theMover = mover();
    const SafeApplicationUninstallExecutor executor(
        &QDateTime::currentDateTime, SafeApplicationUninstallExecutor::stopWhenTaskCancelled,
        SafeApplicationUninstallExecutor::acceptAnything, SafeApplicationUninstallExecutor::acceptAnyItem,
        [&theMover](const ApplicationFileCandidate& location) { return theMover.moveItemToTrash(location); },
        std::make_shared<HostUninstallFileOperations>());
    try {
        executor.execute(
            plan, [](const auto&, auto) {}, [](int, int) {});
        ADD_FAILURE() << "the run went through";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error(Error::Case::changedItem));
    }

    EXPECT_TRUE(QFileInfo::exists(first + QStringLiteral("/inside")));
    EXPECT_TRUE(trashed().isEmpty());
    // A desktop Trash keeps a record in info for each item in files. A record left behind after
    // the item went back would list something that is no longer there.
    EXPECT_TRUE(QDir(trashFolder + QStringLiteral("/info")).isEmpty());
}

TEST_F(ApplicationTrashMoverTest, RefusedBundleGoesThroughTheAdministratorMove)
{
    const QString bundle = root.makeDirectory(QStringLiteral("Applications/A.app"));
    const QString logs = root.writeFile(QStringLiteral("Library/Preferences/com.a.app.plist"), "x");
    // The tool deletes the bundle and then reports status 3. The move still counts as done because
    // the source is gone. Nothing is put into the Trash folder by this tool, so only the returned
    // path is checked.
    installTool("rm -rf '" + QFile::encodeName(bundle) + "'\nexit 3\n");

    const QString place = mover(refusingRenames()).moveItemToTrash(measured(bundle));
    EXPECT_EQ(place, trashFolder + QStringLiteral("/files/A.app"));
    EXPECT_FALSE(QFileInfo::exists(bundle));

    // Only a bundle gets the prompt: other refused items fail as moves.
    try {
        mover(refusingRenames()).moveItemToTrash(measured(logs));
        ADD_FAILURE() << "a refused related item moved";
    } catch (const std::exception&) {
        // Asked inside the handler, because std::current_exception is empty once the exception is
        // no longer being handled.
        EXPECT_TRUE(ApplicationTrashMover::isPermissionDenied(std::current_exception()));
    }
    EXPECT_TRUE(QFileInfo::exists(logs));
}

TEST_F(ApplicationTrashMoverTest, AdministratorMoveRefusesANameItsScriptCannotCarry)
{
    // In Latin-1 the accented letter is the single byte E9, which is not valid UTF-8 before a full
    // stop. Such a name cannot be put into the script's text unchanged.
    const QString bundle = root.makeDirectory(QStringLiteral("Applications")) + QLatin1Char('/')
        + test::latin1Name(QStringLiteral("Caf\u00E9.app"));
    // Made with mkdir from the path's bytes, so the folder on disk carries exactly this name.
    ASSERT_EQ(::mkdir(pathBytes(bundle).constData(), 0755), 0);
    // The tool would create this file if it ran, so its absence shows that the refusal came before
    // any prompt.
    const QString ran = root.filePath(QStringLiteral("ran"));
    installTool("touch '" + QFile::encodeName(ran) + "'\nexit 1\n");

    try {
        mover().moveAsAdministrator(bundle);
        ADD_FAILURE() << "moved through a script that names another item";
    } catch (const Error& error) {
        EXPECT_EQ(error,
                  Error::moveRefused(QStringLiteral("its name is not UTF-8 text, which the administrator\u2019s "
                                                    "move cannot carry")));
    }
    EXPECT_FALSE(QFileInfo::exists(ran)) << "the script never ran";
    EXPECT_TRUE(somethingExistsAt(pathBytes(bundle).constData()));
}

TEST_F(ApplicationTrashMoverTest, AdministratorMoveJudgesBySourceNotByExitStatus)
{
    // An empty expected error means that the move has to succeed.
    struct Case {
        const char* name;
        QByteArray body;
        bool removesSource;
        std::optional<Error> expected;
    };
    // The detail is the first line of the error output that is not blank: the empty line is
    // skipped, "not allowed here" is kept and "more" is dropped. A cancelled prompt becomes its
    // own case instead of a refusal. In the last row the status is 1, but the source is gone, so
    // it counts as moved.
    const std::vector<Case> cases{
        {"blank error lines", "printf '\\n  \\n' >&2\nexit 1\n", false, Error::moveRefused(QString())},
        {"first line kept", "printf '\\nnot allowed here\\nmore\\n' >&2\nexit 1\n", false,
         Error::moveRefused(QStringLiteral("not allowed here"))},
        {"prompt cancelled", "echo 'execution error: User canceled. (-128)' >&2\nexit 1\n", false,
         Error(Error::Case::passwordNotGiven)},
        {"moved despite a failing status", "exit 1\n", true, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString bundle = root.makeDirectory(QStringLiteral("Applications/A.app"));
        QByteArray body = c.body;
        // The removal goes in front because the exit in the body would end the script before it.
        if (c.removesSource)
            body.prepend("rm -rf '" + QFile::encodeName(bundle) + "'\n");
        installTool(body);
        try {
            const QString destination = mover().moveAsAdministrator(bundle);
            EXPECT_FALSE(c.expected) << c.name;
            EXPECT_EQ(destination, trashFolder + QStringLiteral("/files/A.app")) << c.name;
        } catch (const Error& error) {
            // Has to stop the test here, since the next line reads the optional's value.
            ASSERT_TRUE(c.expected) << c.name;
            EXPECT_EQ(error, *c.expected) << c.name;
        }
    }
    EXPECT_EQ(Error::moveRefused(QString()).description(),
              QStringLiteral("macOS wouldn’t let the app be moved to the Trash."));
}

TEST_F(ApplicationTrashMoverTest, AdministratorMoveWithoutTheToolCannotPrompt)
{
    // No tool is installed, so there is nothing to start. That is a missing prompt and not a
    // refused move, and the bundle stays where it was.
    const QString bundle = root.makeDirectory(QStringLiteral("Applications/A.app"));
    try {
        mover().moveAsAdministrator(bundle);
        ADD_FAILURE() << "moved without the tool";
    } catch (const Error& error) {
        EXPECT_EQ(error.errorCase(), Error::Case::administratorPromptUnavailable);
        // Only the presence of the detail is checked, so its wording may change.
        EXPECT_FALSE(error.payload().isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(bundle));
}

TEST_F(ApplicationTrashMoverTest, NameTakenInTheTrashGetsTheTimeWithFullStops)
{
    // The time in the name follows the default locale. US English writes 3:04:05 PM, and the
    // colons become full stops, so A.app turns into a name from "A 3.04.05" to "PM.app". The space
    // before PM differs between releases of the locale data, so only the two ends are compared.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Takes the name A.app in the Trash before the move, which forces a different name.
    root.makeDirectory(QStringLiteral("Trash/files/A.app"));
    const QString bundle = root.makeDirectory(QStringLiteral("Applications/A.app"));
    installTool("rm -rf '" + QFile::encodeName(bundle) + "'\n");

    const QString name = QFileInfo(mover().moveAsAdministrator(bundle)).fileName();
    // The default locale belongs to the whole process, so US English must not stay in force for
    // later tests.
    QLocale::setDefault(QLocale::c());

    EXPECT_TRUE(name.startsWith(QStringLiteral("A 3.04.05"))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral("PM.app"))) << name.toStdString();
    EXPECT_FALSE(name.contains(QLatin1Char(':')));
}

TEST_F(ApplicationTrashMoverTest, AnyPathReachesTheMoveUnchanged)
{
    // Quotes, a backslash, $(x) and backticks all mean something to a shell, and a real one runs
    // the command here. Unless each path is quoted as a whole, the shell would split it or try to
    // run x and y.
    const QString source = root.writeFile(QStringLiteral("it's \"odd\" \\ $(x) `y`.app"), "x");
    const QString destination = root.filePath(QStringLiteral("moved 'here' \\n.app"));
    ProcessExecution shell;
    const ProcessOutput output =
        shell.run(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), ApplicationTrashMover::moveCommand(source, destination)}, 10, 4096);
    EXPECT_EQ(output.terminationStatus, 0);
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_TRUE(QFileInfo::exists(destination));

    // The command is quoted a second time for the AppleScript string: each backslash is doubled
    // and each double quote gets a backslash, while single quotes stay as they are. Without this
    // the string would end early or lose its backslashes.
    EXPECT_EQ(
        ApplicationTrashMover::administratorScript(QStringLiteral("mv 'a\\b' \"c\""), QStringLiteral("P")),
        QStringLiteral("do shell script \"mv 'a\\\\b' \\\"c\\\"\" with prompt \"P\" with administrator privileges"));
}

} // namespace
} // namespace corvane
