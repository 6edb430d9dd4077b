/*
 * Runs the real reset service against a temporary root whose usr/bin/tccutil is a small shell
 * script. The script logs its arguments, so the tests can check which commands ran, in what order
 * and with which exact text. Failures are compared by the sentence a user would read or by the
 * type of the exception. Together the tests fix the order of work: check all records first, then
 * run one command per service and identifier, and stop at the first failure or stop request.
 */
#include "PermissionFixtures.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/process/ProcessPosixError.h"
#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"
#include "tools/permissions/ApplicationPermissionRevokeError.h"
#include "tools/permissions/TCCApplicationPermissionResetService.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

using Kind = ApplicationPermissionKind;

class TCCPermissionResetTest : public ::testing::Test {
protected:
    // A reset tool that writes each call's arguments, bracketed, as one line, and fails for the
    // service "Microphone".
    void installTool()
    {
        // The shell's printf repeats its format for each argument, so a call becomes a line such
        // as "[reset][Camera][com.example.app ]", and the brackets make a trailing blank visible.
        // The second argument is the service, which is what the Microphone test looks at. Output
        // on both streams checks that the tool's chatter does not disturb the reset. Lines are
        // appended, so calls from several resets in one test add up.
        makeFakeTool(root, QStringLiteral("usr/bin/tccutil"),
                     "printf '[%s]' \"$@\" >> '" + QFile::encodeName(callLog()) + "'\n"
                     "echo >> '" + QFile::encodeName(callLog()) + "'\n"
                     "echo 'some words' ; echo 'more words' >&2\n"
                     "[ \"$2\" = Microphone ] && exit 1\n"
                     "exit 0\n");
    }

    QString callLog() const { return root.filePath(QStringLiteral("calls.log")); }

    // No log file means the tool was never started, and that reads as an empty list.
    // SkipEmptyParts drops the empty piece after the last line break.
    QStringList calls() const
    {
        QFile log(callLog());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The sentence the reset failed with, or an empty text when it did not fail.
    QString failureOfReset(const QList<ApplicationPermissionRecord>& records) const
    {
        try {
            // Only AppError is turned into a sentence; any other exception leaves the helper and
            // fails the test. The default token passed here cannot be stopped.
            service.reset(records, {});
        } catch (const AppError& error) {
            return error.description();
        }
        return {};
    }

    // Builds a client known by its path. The path stays the client identifier while the bundle
    // identifier is given separately, so a test can have an executable that belongs to a known app
    // or to none.
    static ApplicationPermissionRecord pathClient(Kind kind, const QString& path,
                                                  std::optional<QString> bundleIdentifier)
    {
        ApplicationPermissionRecord record = bundlePermission(kind, path);
        record.clientType = 1;
        record.bundleIdentifier = std::move(bundleIdentifier);
        return record;
    }

    TemporaryDirectory root;
    // Members are built in the order they are declared, so root has to stay above the service that
    // takes its path. The tool is installed later, inside the tests, which works because the
    // service looks for it when it resets.
    TCCApplicationPermissionResetService service{SystemLocations::underRoot(root.path())};
};

TEST_F(TCCPermissionResetTest, OneCommandPerServiceAndIdentifierWithTheIdentifierAsStored)
{
    installTool();
    const QString app = QStringLiteral("com.example.app ");
    // Same kind and app as the plain photos record but from the other photos service. Both reset
    // under the name "Photos", so the two need a single command.
    ApplicationPermissionRecord photosAdd = bundlePermission(Kind::photos, app);
    photosAdd.tccService = QStringLiteral("kTCCServicePhotosAdd");
    // Five records become three commands: the second photos record joins the first, and the path
    // client joins the camera record before it. The order matters there, since a group whose first
    // record is a path client is refused instead.
    EXPECT_EQ(failureOfReset({
                  bundlePermission(Kind::camera, app),
                  bundlePermission(Kind::photos, app),
                  photosAdd,
                  // The executable of the same app, same kind: covered by the command above.
                  pathClient(Kind::camera, QStringLiteral("/Applications/App.app/Contents/MacOS/App"), app),
                  bundlePermission(Kind::automation, QStringLiteral("com.example.other")),
              }),
              QString());
    EXPECT_EQ(calls(),
              (QStringList{QStringLiteral("[reset][Camera][com.example.app ]"),
                           QStringLiteral("[reset][Photos][com.example.app ]"),
                           QStringLiteral("[reset][AppleEvents][com.example.other]")}));

    // An empty list neither fails nor starts the tool; the log still holds the three lines from
    // above.
    EXPECT_EQ(failureOfReset({}), QString());
    EXPECT_EQ(calls().size(), 3);
}

TEST_F(TCCPermissionResetTest, ARecordThatCannotBeResetRefusesTheWholeTakeBackBeforeAnyCommand)
{
    installTool();
    const QString app = QStringLiteral("com.example.app");
    // The first case begins with a microphone record that could be reset by itself. If records
    // were checked one at a time, its command would run before the path client is met, so an empty
    // log shows that the check covers the whole list first.
    const struct {
        const char* name;
        QList<ApplicationPermissionRecord> records;
    } cases[] = {
        {"path client first in its group",
         {bundlePermission(Kind::microphone, QStringLiteral("com.example.first")),
          pathClient(Kind::camera, QStringLiteral("/Applications/App.app/Contents/MacOS/App"), app),
          bundlePermission(Kind::camera, app)}},
        {"path client without a bundle",
         {pathClient(Kind::camera, QStringLiteral("/usr/local/bin/tool"), std::nullopt)}},
        {"reads as an option", {bundlePermission(Kind::camera, QStringLiteral("-help"))}},
        {"holds a control character", {bundlePermission(Kind::camera, QStringLiteral("com.example\u0007app"))}},
        {"blank", {bundlePermission(Kind::camera, QStringLiteral(" \t"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            failureOfReset(c.records),
            QStringLiteral("One or more selected permission records cannot be reset safely by bundle identifier."));
        // The log is not cleared between cases, so an empty one also says that none of the earlier
        // cases ran a command.
        EXPECT_TRUE(calls().isEmpty());
    }
}

TEST_F(TCCPermissionResetTest, AFailingCommandStopsTheTakeBackWithTheKindsTitle)
{
    installTool();
    // The script exits with 1 for Microphone, the second of three records. The failure names that
    // service and identifier, and Photos is not attempted.
    EXPECT_EQ(failureOfReset({bundlePermission(Kind::camera, QStringLiteral("com.example.app")),
                              bundlePermission(Kind::microphone, QStringLiteral("com.example.app")),
                              bundlePermission(Kind::photos, QStringLiteral("com.example.app"))}),
              QStringLiteral("macOS could not reset Microphone for com.example.app."));
    // The command before it stays done; none runs after it.
    EXPECT_EQ(calls(),
              (QStringList{QStringLiteral("[reset][Camera][com.example.app]"),
                           QStringLiteral("[reset][Microphone][com.example.app]")}));
}

TEST_F(TCCPermissionResetTest, AMissingToolSaysWhatIsMissingAndAStopComesBetweenCommands)
{
    // This test does not call installTool() at first, so the root holds no usr/bin/tccutil and the
    // service reports that as a case of its own.
    const QList<ApplicationPermissionRecord> records{bundlePermission(Kind::camera, QStringLiteral("com.example.app"))};
    try {
        service.reset(records, {});
        ADD_FAILURE() << "the reset did not fail";
    } catch (const ApplicationPermissionRevokeError& error) {
        EXPECT_EQ(error.errorCase(), ApplicationPermissionRevokeError::Case::toolMissing);
        EXPECT_EQ(error.description(),
                  QStringLiteral("The macOS tool that resets permissions, tccutil, isn\u2019t on this computer."));
    }
    // A tool that is there but cannot be started fails as its start did.
    root.writeFile(QStringLiteral("usr/bin/tccutil"), "not a program");
    // The file now exists but is not executable, so starting it gives EACCES. That comes through
    // as a ProcessLaunchError and is kept apart from the missing tool.
    try {
        service.reset(records, {});
        ADD_FAILURE() << "the reset did not fail";
    } catch (const ProcessLaunchError& error) {
        EXPECT_EQ(error.code(), EACCES);
    }
    // The plain file has to go before the working script is put in the same place.
    QFile::remove(root.filePath(QStringLiteral("usr/bin/tccutil")));

    installTool();
    // The stop is requested before the reset begins, and the tool would work, so the empty log
    // shows that the token is looked at before the first command.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(service.reset(records, stop.get_token()), CancellationError);
    EXPECT_TRUE(calls().isEmpty());
}

} // namespace
