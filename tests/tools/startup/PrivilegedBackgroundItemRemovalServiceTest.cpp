/*
 * Follows a removal request through the service's socket and checks what comes back: a list of
 * tokens, or one of two exception types. The first test puts a scripted fake helper at the socket
 * and compares how its replies are decoded. The other two start the built helper on a temporary
 * root, then look at the files, the recorded systemctl calls and the backup folder it leaves. The
 * root and the socket path come from the fixture, and each test starts its helper before asking
 * for a removal. The last test goes through the view model, so it also covers the selection and
 * the error line.
 */
#include "tools/startup/PrivilegedBackgroundItemRemovalService.h"

#include "platform/foundation/SystemLocations.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "support/FakeMaintenanceHelper.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/HelperProcess.h"
#include "support/HelperTestRoot.h"
#include "support/TestConstants.h"
#include "tools/maintenance/MaintenanceExecutionError.h"
#include "tools/startup/BackgroundItemRemovalError.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"
#include "tools/startup/StartupItemsPageTexts.h"
#include "tools/startup/SystemdUnitStates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>

namespace corvane {
namespace {

// What a removal ended with: the removed tokens, or what it threw.
struct RemovalCall {
    // Stays unset when the call threw. A set but empty list is a success in which nothing was
    // removed.
    std::optional<QStringList> removed;
    std::optional<MaintenanceExecutionError> executionError;
    std::optional<BackgroundItemRemovalError> removalError;
};

// Runs on a thread of its own, so a call that would wait out its limit fails the test instead of
// holding it (a guard, not a timing check).
RemovalCall removalOf(const PrivilegedBackgroundItemRemovalService& service, const QStringList& tokens)
{
    // Capturing by reference holds because the function does not return before get() has waited
    // for the thread. An exception of another type is kept in the future and thrown again by
    // get().
    std::future<RemovalCall> future = std::async(std::launch::async, [&] {
        RemovalCall call;
        try {
            call.removed = service.removeItems(tokens);
        } catch (const MaintenanceExecutionError& error) {
            call.executionError = error;
        } catch (const BackgroundItemRemovalError& error) {
            call.removalError = error;
        }
        return call;
    });
    // ADD_FAILURE records the failure and carries on, so get() still collects what the call ended
    // with.
    if (future.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        ADD_FAILURE() << "the removal waited for its time limit";
    return future.get();
}

class PrivilegedBackgroundItemRemovalServiceTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are built in the order they are declared, and both the
    // socket path and the service are made from this root.
    test::HelperTestRoot root_;
    const QString socketPath_ = test::helperSocketUnder(root_);
    const PrivilegedBackgroundItemRemovalService service_{SystemLocations::underRoot(root_.path())};
};

TEST_F(PrivilegedBackgroundItemRemovalServiceTest, TheHelpersAnswerBecomesTheTokensOrItsFailure)
{
    // 129 distinct tokens for the row that expects the service to pass a long request on uncut and
    // leave the refusal to the helper.
    QStringList many;
    for (int index = 0; index < 129; ++index)
        many.append(QStringLiteral("userAgent|com.example.a%1").arg(index));
    // Stands in front of the helper's message in an execution error's description. The error
    // itself is built from the bare message, as the rows below show.
    const QString prefix = QStringLiteral("macOS could not remove the selected background items: ");
    const QString refused =
        QStringLiteral("The background item com.example.b could not be removed: Operation not permitted.");
    // Builds a failure that still carries result bytes, which is how a helper reports what it had
    // removed before it stopped.
    const auto failedAfter = [](const QString& message, const QByteArray& removed) {
        MaintenanceReply reply = MaintenanceReply::failure(message);
        reply.result = removed;
        return reply;
    };
    // Each row holds one reply and the one outcome it must lead to. QStringList() sets the
    // optional to an empty list, while {} leaves it unset, so the first row expects a success and
    // not a missing value.
    const struct {
        const char* name;
        QStringList tokens;
        MaintenanceReply reply;
        std::optional<QStringList> removed;
        // When this and the removed list are both unset, the row expects a
        // BackgroundItemRemovalError. An unreadable list leads there only after a success: with a
        // failure reply, "[1]" is dropped and the helper's message is still reported, with no
        // removed tokens.
        std::optional<MaintenanceExecutionError> executionError;
        QString description;
    } cases[] = {
        {"nothing removed", {"userAgent|com.example.a"}, MaintenanceReply::success("[]"), QStringList(), {}, {}},
        {"two removed",
         {"systemDaemon|com.example.d", "userAgent|com.example.a"},
         MaintenanceReply::success(R"(["userAgent|com.example.a","systemDaemon|com.example.d"])"),
         QStringList{"userAgent|com.example.a", "systemDaemon|com.example.d"},
         {},
         {}},
        {"a success without a list",
         {"userAgent|com.example.a"},
         MaintenanceReply::success(),
         {},
         {},
         "The maintenance helper returned an invalid background-item result."},
        {"a success with no array",
         {"userAgent|com.example.a"},
         MaintenanceReply::success("{}"),
         {},
         {},
         "The maintenance helper returned an invalid background-item result."},
        {"a success with a number in it",
         {"userAgent|com.example.a"},
         MaintenanceReply::success(R"(["a",1])"),
         {},
         {},
         "The maintenance helper returned an invalid background-item result."},
        {"a busy helper",
         {"userAgent|com.example.a"},
         MaintenanceReply::failure("Another maintenance operation is already running."),
         {},
         MaintenanceExecutionError::backgroundItemRemovalFailed("Another maintenance operation is already running."),
         prefix + "Another maintenance operation is already running."},
        {"129 tokens sent as they are",
         many,
         MaintenanceReply::failure("The background-item request was invalid."),
         {},
         MaintenanceExecutionError::backgroundItemRemovalFailed("The background-item request was invalid."),
         prefix + "The background-item request was invalid."},
        {"a failure after one item",
         {"userAgent|com.example.a", "userAgent|com.example.b"},
         failedAfter(refused, R"(["userAgent|com.example.a"])"),
         {},
         MaintenanceExecutionError::backgroundItemRemovalFailed(refused, {"userAgent|com.example.a"}),
         prefix + refused},
        {"a failure with an unreadable list",
         {"userAgent|com.example.a"},
         failedAfter(refused, "[1]"),
         {},
         MaintenanceExecutionError::backgroundItemRemovalFailed(refused),
         prefix + refused},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A Unix socket cannot be bound to a path that already exists, so anything the previous
        // row left there has to go. In the first row there may be nothing to remove, and the
        // result is ignored.
        QFile::remove(socketPath_);
        // The callback reaches the helper it belongs to through the reference capture, and answers
        // with this row's reply. Both last until the end of the loop pass.
        test::FakeMaintenanceHelper helper(socketPath_,
                                           [&](int connection) { helper.answerRequestWith(connection, row.reply); });
        const RemovalCall call = removalOf(service_, row.tokens);
        // Comes before the checks so that the list of received messages is complete when it is
        // read.
        helper.waitUntilDone();
        // A removal sends two messages, and the request itself is the last. ASSERT stops here on
        // another count, since back() on an empty list is undefined.
        ASSERT_EQ(helper.received.size(), 2u);
        EXPECT_EQ(helper.received.back(),
                  (MaintenanceRequestMessage{MaintenanceRequest::removeLegacyBackgroundItems,
                                             encodeBackgroundItemTokens(row.tokens)}));
        EXPECT_EQ(call.removed, row.removed);
        EXPECT_EQ(call.executionError, row.executionError);
        // A missing error has already failed the comparison above; the condition only keeps an
        // empty optional from being dereferenced.
        if (call.executionError) {
            EXPECT_EQ(call.executionError->description(), row.description);
        }
        // The rows with neither outcome: the reply said success, but its result was not an array
        // of strings.
        if (!row.removed && !row.executionError) {
            ASSERT_TRUE(call.removalError);
            EXPECT_EQ(call.removalError->description(), row.description);
        }
    }
}

// The built helper in its test mode, serving this test program.
TEST_F(PrivilegedBackgroundItemRemovalServiceTest, TheHelperStopsAnEnabledUnitAndRemovesAPlistWithNoLaunchctl)
{
    // Skips with the reason, instead of failing, on a machine where the helper cannot be used this
    // way.
    if (const std::optional<std::string> why = test::whyTheHelperServesNoOne())
        GTEST_SKIP() << *why;
    const QString home = root_.clientHome();
    ASSERT_FALSE(home.isEmpty());
    // The returned path is also what the recorded calls start with, so it is kept for the
    // comparison below.
    const QString systemctl = root_.recordingTool("/usr/bin/systemctl");
    const QString unit = test::HelperTestRoot::writeItemFile(home + "/.config/systemd/user", "sync.service",
                                                             "[Service]\nExecStart=/x\n");
    const QString agent =
        test::HelperTestRoot::writeLaunchItem(home + "/Library/LaunchAgents", "agent.plist", "com.example.agent");
    test::HelperProcess helper(root_.path(), socketPath_, test::testProgramPath());
    ASSERT_TRUE(helper.isListening()) << helper.stopAndReadLog().join('\n').toStdString();

    // The part after the bar is the unit's file name for a systemd unit but the plist's label for
    // a launch agent: agent.plist goes by com.example.agent.
    const QStringList tokens{"userAgent|sync.service", "userAgent|com.example.agent"};
    const RemovalCall call = removalOf(service_, tokens);
    // The answer must name both tokens in the order they were asked for. If the service threw an
    // execution error, its description is printed.
    ASSERT_EQ(call.removed, tokens) << (call.executionError ? call.executionError->description().toStdString() : "");
    EXPECT_FALSE(QFileInfo::exists(unit));
    EXPECT_FALSE(QFileInfo::exists(agent));
    // With user@.host, systemctl talks to that user's own service manager on the local machine.
    // The name is looked up from the effective user id of this test.
    const QString session = "--machine=" + QFile::decodeName(::getpwuid(::geteuid())->pw_name) + "@.host";
    // Three calls recorded one after another, each starting with the tool's path: ask whether the
    // unit is enabled, disable and stop it, then reload the manager. None of them names
    // com.example.agent, so the plist went without a systemctl call.
    EXPECT_EQ(root_.lines("argv"),
              (QStringList{systemctl, "--user", session, "is-enabled", "--quiet", "--", "sync.service", systemctl,
                           "--user", session, "disable", "--now", "--", "sync.service", systemctl, "--user", session,
                           "daemon-reload"}));

    const QDir archive(root_.filePath("var/lib/corvane-maintenance-helper/Background Item Backups"));
    const QStringList runs = archive.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // One folder for the whole request, though it removed two items.
    ASSERT_EQ(runs.size(), 1);
    const QDir run(archive.filePath(runs.front()));
    // Four files for two items; two of them are the JSON records read below.
    EXPECT_EQ(run.entryList(QDir::Files).size(), 4);
    QStringList originals;
    for (const QString& name : run.entryList({"*.json"}, QDir::Files)) {
        QFile record(run.filePath(name));
        ASSERT_TRUE(record.open(QIODevice::ReadOnly));
        const QJsonObject object = QJsonDocument::fromJson(record.readAll()).object();
        originals.append(object.value("token").toString() + " " + object.value("originalPath").toString());
    }
    // The records' file names are not fixed by this test, so the order they were read in must not
    // matter.
    originals.sort();
    EXPECT_EQ(originals, (QStringList{"userAgent|com.example.agent " + agent, "userAgent|sync.service " + unit}));
}

// The built helper in its test mode: a unit its manager will not stop stays, and the page says
// the removal failed, not that the list could not be read; the helpers' backups keep no empty
// folder of the attempt.
TEST_F(PrivilegedBackgroundItemRemovalServiceTest, AFailedRemovalLeavesTheUnitAndNoBackupFolderAndSaysSo)
{
    if (const std::optional<std::string> why = test::whyTheHelperServesNoOne())
        GTEST_SKIP() << *why;
    const QString home = root_.clientHome();
    ASSERT_FALSE(home.isEmpty());
    // Only a call with the separate word "disable" fails. The spaces in the pattern keep
    // "is-enabled" from matching, and every other call exits with 0, so the unit passes for
    // enabled and the removal gets as far as stopping it.
    root_.tool("/usr/bin/systemctl",
               "case \"$*\" in\n"
               "  *' disable '*) echo 'Failed to disable unit: Access denied' >&2; exit 1 ;;\n"
               "esac\n"
               "exit 0\n");
    const QString units = home + "/.config/systemd/user";
    const QByteArray contents = "[Service]\nExecStart=/usr/bin/sync-agent\n";
    const QString unit = test::HelperTestRoot::writeItemFile(units, "sync.service", contents);
    // The link in the wants folder is what enables the unit on disk. QFile::link creates no
    // folders, so this one has to be made first.
    QDir().mkpath(units + "/default.target.wants");
    ASSERT_TRUE(QFile::link(unit, units + "/default.target.wants/sync.service"));
    test::HelperProcess helper(root_.path(), socketPath_, test::testProgramPath());
    ASSERT_TRUE(helper.isListening()) << helper.stopAndReadLog().join('\n').toStdString();

    // Scans the same home and root that the helper works on. The lookup returns no application for
    // any item.
    auto scanner = std::make_shared<LegacyBackgroundItemScanService>(
        LegacyBackgroundItemScanService::defaultLocations(home, SystemLocations::underRoot(root_.path())),
        [](const QString&) { return std::optional<QUrl>(); },
        LegacyBackgroundItemScanService::hostStatus(
            SystemdUnitStates::forUser(home, SystemLocations::underRoot(root_.path()), {})));
    // The manager reports the helper as enabled, which matches the process started above, so the
    // model has no approval to wait for.
    BackgroundItemsViewModel background(
        scanner, std::make_shared<PrivilegedBackgroundItemRemovalService>(SystemLocations::underRoot(root_.path())),
        std::make_shared<test::FakeMaintenanceHelperManager>(MaintenanceHelperStatus::enabled));
    // qWaitFor keeps handling events while it waits, so work that is posted back to this thread
    // can still run. It gives up and returns false after 60,000 ms.
    const auto settles = [](const QFuture<void>& future) {
        return QTest::qWaitFor([&] { return future.isFinished(); }, 60'000);
    };
    ASSERT_TRUE(settles(background.scan()));
    ASSERT_EQ(background.records().size(), 1);
    EXPECT_FALSE(background.records().front().isTurnedOff());
    // A record's id is the path of its file, so the unit's path selects it.
    background.toggleSelectionOf(unit);
    ASSERT_EQ(background.selectedRecordIDs(), QSet<QString>{unit});
    ASSERT_TRUE(settles(background.removeSelected()));

    // ASSERT, because the kind of failure read next has a meaning only in the failed state.
    ASSERT_EQ(background.state().current(), BackgroundItemsViewState::Case::failed);
    EXPECT_EQ(background.state().failure(), BackgroundItemsViewState::Failure::removing);
    // The login items are given as ready, so the line can hold nothing but the helpers' failure.
    const QString line = startup_page::readErrorLine(LoginItemsViewState::ready(), background.state());
    EXPECT_TRUE(
        line.startsWith(QStringLiteral("Background helpers weren\u2019t removed: macOS could not remove the "
                                       "selected background items: ")))
        << line.toStdString();
    // Only the start and the end are compared; the text between them comes from the helper.
    EXPECT_TRUE(line.endsWith(QStringLiteral(". Those still listed are as they were."))) << line.toStdString();
    // The list and the tick as they were, the unit whole and still enabled.
    EXPECT_EQ(background.records().size(), 1);
    EXPECT_EQ(background.selectedRecordIDs(), QSet<QString>{unit});
    QFile kept(unit);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), contents);
    EXPECT_TRUE(QFileInfo(units + "/default.target.wants/sync.service").isSymLink());
    const QDir archive(root_.filePath("var/lib/corvane-maintenance-helper/Background Item Backups"));
    EXPECT_TRUE(archive.exists());
    // Hidden entries are listed too, so a leftover folder whose name starts with a dot would also
    // fail this.
    EXPECT_EQ(archive.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

} // namespace
} // namespace corvane
