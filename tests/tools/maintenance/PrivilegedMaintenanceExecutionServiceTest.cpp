/*
 * Drives the maintenance client over a Unix socket inside a test root and checks what it sends,
 * what it returns and which error it throws. Most tests put a scripted helper at that socket: the
 * script plays the other end of the connection while the client call runs, and a CallOutcome keeps
 * either the reply or the error. The client first asks for the helper's version and sends the real
 * request only after a fitting answer, so a completed exchange records two requests. waitUntilDone
 * comes before a test reads what the helper recorded. The last two tests replace the script with
 * the built helper process and fake system tools.
 */
#include "tools/maintenance/PrivilegedMaintenanceExecutionService.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/ipc/MessageFrames.h"
#include "platform/ipc/UnixSockets.h"
#include "support/FakeMaintenanceHelper.h"
#include "support/FakeTool.h"
#include "support/HelperProcess.h"
#include "support/HelperTestRoot.h"
#include "support/TestConstants.h"
#include "tools/maintenance/MaintenanceExecutionError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using Status = MessageFrameReceipt::Status;
using test::FakeMaintenanceHelper;
using test::helperSocketUnder;

// What a call ended with: the helper's answer, or the failure it threw.
struct CallOutcome {
    // Exactly one of the two is filled by outcomeOf, so a test that finds an error also knows
    // there was no reply.
    std::optional<MaintenanceReply> reply;
    std::optional<MaintenanceExecutionError> error;
};

// Catches MaintenanceExecutionError alone. An exception of another type passes through, or is
// stored in the future by std::async and thrown again by get().
CallOutcome outcomeOf(const std::function<MaintenanceReply()>& call)
{
    try {
        return {call(), std::nullopt};
    } catch (const MaintenanceExecutionError& error) {
        return {std::nullopt, error};
    }
}

// Runs the call on a thread of its own and waits for it, so a call that would wait out its time
// limit fails the test instead of holding it (a guard, not a timing check).
CallOutcome outcomeAtOnce(std::function<MaintenanceReply()> call)
{
    // The call is copied into the thread's lambda, but what it captured by reference still belongs
    // to the test, so the thread has to end before the test does.
    std::future<CallOutcome> future = std::async(std::launch::async, [call] { return outcomeOf(call); });
    if (future.wait_for(std::chrono::milliseconds(test::waitMs)) != std::future_status::ready) {
        ADD_FAILURE() << "the call waited for its time limit";
        // The failure is recorded without leaving the function: the call still uses the test's
        // objects, so it is waited for even when it is late.
        future.wait();
    }
    return future.get();
}

// Gives the void operations the same shape as execute. Such an operation reports failure only by
// throwing, so returning at all becomes a plain success reply.
std::function<MaintenanceReply()> operationCall(const PrivilegedMaintenanceExecutionService& service,
                                                void (PrivilegedMaintenanceExecutionService::*operation)() const)
{
    // The service is held by reference and must outlive the returned function; the member pointer
    // is copied, since the parameter is gone by the time the function runs.
    return [&service, operation] {
        (service.*operation)();
        return MaintenanceReply::success();
    };
}

class PrivilegedMaintenanceExecutionServiceTest : public ::testing::Test {
protected:
    test::HelperTestRoot root_;
    // The fake helper listens here and service_ looks here too, because both paths come from the
    // same root. root_ is declared first since the two members below it are built from it.
    const QString socketPath_ = helperSocketUnder(root_);
    const PrivilegedMaintenanceExecutionService service_{SystemLocations::underRoot(root_.path())};
};

TEST_F(PrivilegedMaintenanceExecutionServiceTest, ExecuteSendsThePayloadAfterTheVersionAndReturnsTheAnswerWhole)
{
    const QByteArray tokens = R"(["userAgent|com.example.agent"])";
    const MaintenanceReply removed = MaintenanceReply::success(tokens);
    FakeMaintenanceHelper helper(socketPath_, [&](int connection) {
        // Plays the full exchange, the version and then the request, and ends with the given
        // reply.
        helper.answerRequestWith(connection, removed);
        // What follows a success is dropped: here, the helper going away at once.
    });
    const CallOutcome outcome =
        outcomeAtOnce([&] { return service_.execute(MaintenanceRequest::removeLegacyBackgroundItems, tokens, 30); });
    helper.waitUntilDone();
    EXPECT_EQ(outcome.reply, removed);
    EXPECT_EQ(outcome.error, std::nullopt);
    // The version request carries no payload at all, which is different from an empty one. The
    // second message must hold the token bytes unchanged.
    EXPECT_EQ(helper.received,
              (std::vector<MaintenanceRequestMessage>{{MaintenanceRequest::protocolVersion, std::nullopt},
                                                      {MaintenanceRequest::removeLegacyBackgroundItems, tokens}}));
}

TEST_F(PrivilegedMaintenanceExecutionServiceTest, AHelperOfAnotherVersionGetsNothingMoreAndFailsAtOnce)
{
    FakeMaintenanceHelper helper(socketPath_, [&](int connection) {
        // Without a first request there is nothing to answer, so the script ends and the checks on
        // the outcome fail the test.
        if (!helper.receiveRequest(connection))
            return;
        helper.answer(connection, MaintenanceReply::versionReply("2"));
        // Expects no message: this read is there to note how the connection stood after the
        // version answer, which afterLastRequest then reports as closed.
        helper.receiveRequest(connection);
    });
    const CallOutcome outcome =
        outcomeAtOnce(operationCall(service_, &PrivilegedMaintenanceExecutionService::thinLocalSnapshots));
    helper.waitUntilDone();
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, MaintenanceExecutionError::incompatibleHelper());
    EXPECT_EQ(outcome.error->description(),
              "The installed maintenance helper is not compatible with this version of Corvane.");
    // Only the version question arrived. The thinning request must never reach a helper that
    // answered with version 2, as the other scripts show 3 to be the accepted one.
    EXPECT_EQ(helper.received.size(), 1u);
    EXPECT_EQ(helper.afterLastRequest, Status::closed);
}

TEST_F(PrivilegedMaintenanceExecutionServiceTest, ASuccessSentAfterTheLimitIsATimeOut)
{
    // Proves that the order of events was the intended one; without it the test could pass
    // although the success had been sent before the client gave up.
    bool answeredLate = false;
    FakeMaintenanceHelper helper(socketPath_, [&](int connection) {
        if (!helper.receiveRequest(connection))
            return;
        helper.answer(connection, MaintenanceReply::versionReply("3"));
        // The second request is the flush itself. It is left unanswered so that the client's limit
        // runs out.
        if (!helper.receiveRequest(connection))
            return;
        // Only once the client has given up and closed its end.
        helper.receiveRequest(connection);
        answeredLate = helper.afterLastRequest == Status::closed;
        helper.answer(connection, MaintenanceReply::success());
    });
    // Uses outcomeOf directly, because waiting out the limit is what this call is meant to do. The
    // limit of 0.2 keeps that wait short.
    const CallOutcome outcome = outcomeOf([&] { return service_.execute(MaintenanceRequest::flushDNSCache, {}, 0.2); });
    helper.waitUntilDone();
    EXPECT_TRUE(answeredLate);
    // Both the version request and the flush got through, so the time ran out on the answer and
    // not on the connection.
    EXPECT_EQ(helper.received.size(), 2u);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, MaintenanceExecutionError::helperTimedOut());
    EXPECT_EQ(outcome.error->description(), "The maintenance helper did not respond in time.");
}

TEST_F(PrivilegedMaintenanceExecutionServiceTest, WithoutASocketTheConnectionFailsWithTheSystemsText)
{
    // No helper was created, so no socket file exists under the root, and connecting fails with
    // the system's text for a missing file.
    const CallOutcome outcome = outcomeOf(operationCall(service_, &PrivilegedMaintenanceExecutionService::freeMemory));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, MaintenanceExecutionError::helperConnectionFailed("No such file or directory"));
    EXPECT_EQ(outcome.error->description(),
              "Corvane could not connect to its maintenance helper: No such file or directory");
}

TEST_F(PrivilegedMaintenanceExecutionServiceTest, AHelperEndingTheConnectionFailsWithWhenItEnded)
{
    // The message tells how far the exchange had come. Until a usable version reply arrives an
    // ending is "invalidated", also when the reply is a success without a version or a frame that
    // cannot be read as a reply. Once version 3 was accepted and the request sent, the same ending
    // is "interrupted".
    const struct {
        const char* name;
        std::function<void(FakeMaintenanceHelper&, int)> script;
        QString message;
    } cases[] = {
        {"closed before the version", [](FakeMaintenanceHelper&, int) {}, "Connection invalidated."},
        {"closed after the request",
         [](FakeMaintenanceHelper& helper, int connection) {
             helper.receiveRequest(connection);
             helper.answer(connection, MaintenanceReply::versionReply("3"));
             helper.receiveRequest(connection);
         },
         "Connection interrupted."},
        {"no version in the version reply",
         [](FakeMaintenanceHelper& helper, int connection) {
             helper.receiveRequest(connection);
             helper.answer(connection, MaintenanceReply::success());
         },
         "Connection invalidated."},
        {"a frame that is no reply",
         [](FakeMaintenanceHelper& helper, int connection) {
             helper.receiveRequest(connection);
             // Valid JSON in a proper frame, but "ok" holds a string, so it does not parse as a
             // MaintenanceReply.
             sendMessageFrame(connection, QJsonObject{{"ok", "yes"}});
         },
         "Connection invalidated."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Binding a Unix socket to a path that already exists fails, so a file left by the row
        // before has to go. In the first row there is nothing to remove, and the result is
        // ignored.
        QFile::remove(socketPath_);
        FakeMaintenanceHelper helper(socketPath_, [&](int connection) { row.script(helper, connection); });
        const CallOutcome outcome =
            outcomeAtOnce(operationCall(service_, &PrivilegedMaintenanceExecutionService::flushDNSCache));
        helper.waitUntilDone();
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(*outcome.error, MaintenanceExecutionError::helperConnectionFailed(row.message));
        EXPECT_EQ(outcome.error->description(), "Corvane could not connect to its maintenance helper: " + row.message);
    }
}

TEST_F(PrivilegedMaintenanceExecutionServiceTest, AFailureAnswerNamesTheRequestThenTheHelpersMessage)
{
    using Service = PrivilegedMaintenanceExecutionService;
    // Pairs each public operation with the request it must put on the wire. The flush appears
    // twice to show both forms of the sentence: an empty message ends it with a full stop, a
    // message follows after a colon.
    const struct {
        void (Service::*operation)() const;
        MaintenanceRequest request;
        QString message;
        QString description;
    } cases[] = {
        {&Service::thinLocalSnapshots, MaintenanceRequest::thinLocalSnapshots, "tmutil failed (status 1): no space",
         "macOS could not thin local snapshots: tmutil failed (status 1): no space"},
        {&Service::flushDNSCache, MaintenanceRequest::flushDNSCache, "", "macOS could not flush the DNS cache."},
        {&Service::flushDNSCache, MaintenanceRequest::flushDNSCache,
         "Another maintenance operation is already running.",
         "macOS could not flush the DNS cache: Another maintenance operation is already running."},
        {&Service::rebuildSpotlightIndex, MaintenanceRequest::rebuildSpotlightIndex, "systemctl failed",
         "macOS could not rebuild the Spotlight index: systemctl failed"},
        {&Service::freeMemory, MaintenanceRequest::freeMemory, "", "macOS could not free memory."},
        {&Service::repairUserPermissions, MaintenanceRequest::repairUserPermissions, "diskutil failed",
         "macOS could not repair user permissions: diskutil failed"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.description.toStdString());
        QFile::remove(socketPath_);
        FakeMaintenanceHelper helper(socketPath_, [&](int connection) {
            helper.answerRequestWith(connection, MaintenanceReply::failure(row.message));
        });
        const CallOutcome outcome = outcomeAtOnce(operationCall(service_, row.operation));
        helper.waitUntilDone();
        // Two messages, the version and the operation. The assertion also guards back() below,
        // which needs a list that is not empty.
        ASSERT_EQ(helper.received.size(), 2u);
        EXPECT_EQ(helper.received.back().request, row.request);
        ASSERT_TRUE(outcome.error);
        // The error carries the request as well as the message, since the description takes its
        // first half from the request.
        EXPECT_EQ(*outcome.error, MaintenanceExecutionError::commandFailed(row.request, row.message));
        EXPECT_EQ(outcome.error->description(), row.description);
    }
}

// The built helper in its test mode, serving this test program.
class MaintenanceClientAndHelperTest : public PrivilegedMaintenanceExecutionServiceTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine where the helper cannot
        // serve reports the reason and not a failure.
        if (const std::optional<std::string> why = test::whyTheHelperServesNoOne())
            GTEST_SKIP() << *why;
    }

    std::unique_ptr<test::HelperProcess> startHelper()
    {
        // The system-wide acts need an approval, which the test mode gives.
        auto helper = std::make_unique<test::HelperProcess>(root_.path(), socketPath_, test::testProgramPath(),
                                                            QStringList{"--test-authorization", "allow"});
        // An ASSERT cannot be used in a function that returns a value, so callers assert
        // isListening() themselves. The streamed part is evaluated only on failure, which matters
        // here because reading the log also stops the helper.
        EXPECT_TRUE(helper->isListening()) << helper->stopAndReadLog().join('\n').toStdString();
        return helper;
    }
};

TEST_F(MaintenanceClientAndHelperTest, ADnsFlushSucceeds)
{
    // Its path is kept because the recorded argument list begins with the program itself.
    const QString resolvectl = root_.recordingTool("/usr/bin/resolvectl");
    const auto helper = startHelper();
    ASSERT_TRUE(helper->isListening());
    const CallOutcome outcome =
        outcomeOf(operationCall(service_, &PrivilegedMaintenanceExecutionService::flushDNSCache));
    // The streamed description is evaluated only when the comparison fails, so the empty error is
    // not dereferenced on success.
    EXPECT_EQ(outcome.error, std::nullopt) << outcome.error->description().toStdString();
    EXPECT_EQ(root_.lines("argv"), (QStringList{resolvectl, "flush-caches"}));
}

TEST_F(MaintenanceClientAndHelperTest, TheHelperEndingDuringASlowThinningInterruptsTheCallAtOnce)
{
    test::FakeToolSignal started(root_.filePath("started"));
    test::FakeToolSignal release(root_.filePath("release"));
    // The tool reports that it has started and then blocks reading "release", to which this test
    // never writes. The thinning is therefore surely still under way when the helper is ended.
    root_.tool("/usr/bin/tmutil", "echo started > @ROOT@/started\nread line < @ROOT@/release\nexit 0");
    auto helper = startHelper();
    ASSERT_TRUE(helper->isListening());

    // The call blocks until the helper ends, so it needs its own thread while the test ends the
    // helper.
    std::future<CallOutcome> thinning = std::async(std::launch::async, [this] {
        return outcomeOf(operationCall(service_, &PrivilegedMaintenanceExecutionService::thinLocalSnapshots));
    });
    const std::optional<QByteArray> line = started.waitForLine();
    // Ends the helper before checking the line. If the assertion left the test first, the future's
    // destructor would wait for the call, and the helper it waits on would still be alive.
    helper.reset();
    ASSERT_EQ(line, QByteArray("started"));
    // The thinning's limit is three minutes; the end of the helper must not wait for it.
    ASSERT_EQ(thinning.wait_for(std::chrono::milliseconds(test::waitMs)), std::future_status::ready);
    const CallOutcome outcome = thinning.get();
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, MaintenanceExecutionError::helperConnectionFailed("Connection interrupted."));
}

} // namespace
} // namespace corvane
