#include "helper/MaintenanceHelperService.h"

#include "helper/HelperCommandRunner.h"
#include "helper/MaintenanceConnection.h"
#include "helper/SharedItemAuthorization.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MessageFrames.h"
#include "platform/process/ProcessPosixError.h"
#include "support/HelperTestRoot.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace corvane {
namespace {

const QString busySentence = QStringLiteral("Another maintenance operation is already running.");
const QString notAuthorizedSentence = QStringLiteral("The system did not authorize this account to do it.");

// Answers as it is told and records what it was asked.
class RecordingAuthority final : public SharedItemAuthorizing {
public:
    bool authorizes(QStringView action, const MaintenanceClientProcess& client,
                    std::chrono::milliseconds) const override
    {
        std::lock_guard lock(mutex_);
        asked_.append(QStringLiteral("%1 %2").arg(action).arg(client.userIdentifier));
        return allows;
    }

    QStringList asked() const
    {
        std::lock_guard lock(mutex_);
        return asked_;
    }

    std::atomic<bool> allows{true};

private:
    mutable std::mutex mutex_;
    mutable QStringList asked_;
};

class MaintenanceHelperServiceTest : public ::testing::Test {
protected:
    MaintenanceHelperServiceTest()
        : runner_(root_.runtimeFolder())
        , locations_(SystemLocations::underRoot(root_.path()))
    {
    }

    MaintenanceReply ask(MaintenanceRequest request, std::uint32_t user = 501,
                         std::optional<QByteArray> data = std::nullopt)
    {
        MaintenanceHelperService service(MaintenanceClientProcess{user}, runner_, locations_, lock_, {}, &systemActs_);
        return service.handle(MaintenanceRequestMessage{request, std::move(data)});
    }

    QString underRoot(const QString& absolutePath) const { return root_.path() + absolutePath; }

    test::HelperTestRoot root_;
    HelperCommandRunner runner_;
    SystemLocations locations_;
    std::mutex lock_;
    RecordingAuthority authority_;
    std::chrono::steady_clock::time_point now_{};
    SystemActGate systemActs_{&authority_, 3, [this] { return now_; }};
};

TEST_F(MaintenanceHelperServiceTest, EachOperationRunsItsToolWithItsExactArguments)
{
    struct Case {
        MaintenanceRequest request;
        QString tool;
        QStringList arguments;
        QString logLine;
    };
    const Case cases[] = {
        {MaintenanceRequest::flushDNSCache, "/usr/bin/resolvectl", {"flush-caches"}, "DNS cache flush completed"},
        {MaintenanceRequest::rebuildSpotlightIndex,
         "/usr/bin/systemctl",
         {"start", "--no-block", "plocate-updatedb.service"},
         "Spotlight index rebuild completed"},
        {MaintenanceRequest::repairUserPermissions,
         "/usr/sbin/diskutil",
         {"resetUserPermissions", "/", "1234"},
         "user permission repair completed"},
        {MaintenanceRequest::thinLocalSnapshots,
         "/usr/bin/tmutil",
         {"thinlocalsnapshots", "/", "999999999999", "4"},
         "Time Machine local snapshot thinning completed"},
    };
    for (const Case& testCase : cases) {
        QFile::remove(root_.filePath("argv"));
        root_.recordingTool(testCase.tool);
        const test::LogCapture log;
        EXPECT_EQ(ask(testCase.request, 1234), MaintenanceReply::success()) << testCase.logLine.toStdString();
        EXPECT_EQ(root_.lines("argv"), QStringList{underRoot(testCase.tool)} + testCase.arguments);
        EXPECT_EQ(log.matching(testCase.logLine).size(), 1);
    }
    EXPECT_EQ(root_.runtimeLeftovers(), QStringList());
}

TEST_F(MaintenanceHelperServiceTest, AFailedOrMissingToolRepliesAndLogsItsSentence)
{
    root_.tool("/usr/bin/resolvectl", "echo 'Failed to flush caches: Access denied' >&2\nexit 1");
    const test::LogCapture log;
    const QString failed = "resolvectl exited with status 1: Failed to flush caches: Access denied";
    EXPECT_EQ(ask(MaintenanceRequest::flushDNSCache), MaintenanceReply::failure(failed));
    EXPECT_EQ(log.matching("DNS cache flush failed: " + failed).size(), 1);

    const QString launch = ProcessLaunchError(underRoot("/usr/bin/tmutil"), ENOENT).description();
    EXPECT_EQ(ask(MaintenanceRequest::thinLocalSnapshots), MaintenanceReply::failure(launch));
    EXPECT_EQ(log.matching("Time Machine local snapshot thinning failed: " + launch).size(), 1);
}

TEST_F(MaintenanceHelperServiceTest, TheMemoryPurgeWritesThreeAndRefusesAPlantedLink)
{
    const QString control = root_.directory().writeFile("proc/sys/vm/drop_caches", "0");
    EXPECT_EQ(ask(MaintenanceRequest::freeMemory), MaintenanceReply::success());
    EXPECT_EQ(root_.lines("proc/sys/vm/drop_caches"), QStringList{"3"});

    const test::TemporaryDirectory elsewhere;
    const QString target = elsewhere.writeFile("precious", "0");
    ASSERT_TRUE(QFile::remove(control));
    ASSERT_TRUE(QFile::link(target, control));
    const MaintenanceReply refused = ask(MaintenanceRequest::freeMemory);
    EXPECT_EQ(refused,
              MaintenanceReply::failure(ProcessPosixError(ELOOP, "Writing \"" + control + "\"").description()));
    QFile precious(target);
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    EXPECT_EQ(precious.readAll(), "0");
}

TEST_F(MaintenanceHelperServiceTest, WhileTheLockIsHeldOnlyTheVersionIsServed)
{
    root_.recordingTool("/usr/bin/resolvectl");
    const std::lock_guard running(lock_);
    const test::LogCapture log;
    EXPECT_EQ(ask(MaintenanceRequest::protocolVersion), MaintenanceReply::versionReply("3"));
    for (const MaintenanceRequest request :
         {MaintenanceRequest::flushDNSCache, MaintenanceRequest::freeMemory, MaintenanceRequest::repairUserPermissions,
          MaintenanceRequest::removeLegacyBackgroundItems}) {
        EXPECT_EQ(ask(request, 501, QByteArray(R"(["userAgent|com.example.a"])")),
                  MaintenanceReply::failure(busySentence));
    }
    EXPECT_EQ(root_.lines("argv"), QStringList());
    EXPECT_EQ(log.matching("").size(), 0);
}

TEST_F(MaintenanceHelperServiceTest, ASystemWideActTheSystemDoesNotAuthorizeRunsNothingAndSaysSo)
{
    root_.directory().writeFile("proc/sys/vm/drop_caches", "0");
    for (const char* tool : {"/usr/bin/resolvectl", "/usr/bin/systemctl", "/usr/bin/tmutil", "/usr/sbin/diskutil"})
        root_.recordingTool(tool);
    struct Case {
        MaintenanceRequest request;
        const char* name;
        bool asksTheSystem;
    };
    const Case cases[] = {
        {MaintenanceRequest::freeMemory, "freeMemory", true},
        {MaintenanceRequest::flushDNSCache, "flushDNSCache", true},
        {MaintenanceRequest::rebuildSpotlightIndex, "rebuildSpotlightIndex", true},
        {MaintenanceRequest::thinLocalSnapshots, "thinLocalSnapshots", true},
        // The user's own files: the executable check is enough.
        {MaintenanceRequest::repairUserPermissions, "repairUserPermissions", false},
    };
    authority_.allows = false;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QStringList askedBefore = authority_.asked();
        const test::LogCapture log;
        const MaintenanceReply reply = ask(testCase.request, 1234);
        const QStringList asked = authority_.asked().mid(askedBefore.size());
        if (testCase.asksTheSystem) {
            EXPECT_EQ(reply, MaintenanceReply::failure(notAuthorizedSentence));
            EXPECT_EQ(asked, QStringList{"app.corvane.Corvane.maintenance-helper.system-maintenance 1234"});
            EXPECT_EQ(log.matching(QStringLiteral("Refused a %1 request of user 1234: the system did not authorize it")
                                       .arg(testCase.name))
                          .size(),
                      1);
            // A user's repeated refusals are logged sparingly.
            for (int again = 0; again < 5; ++again)
                EXPECT_EQ(ask(testCase.request, 1234), MaintenanceReply::failure(notAuthorizedSentence));
            EXPECT_EQ(log.matching("the system did not authorize it").size(), 1);
        } else {
            EXPECT_EQ(reply, MaintenanceReply::success());
            EXPECT_EQ(asked, QStringList());
        }
    }
    EXPECT_EQ(root_.lines("proc/sys/vm/drop_caches"), QStringList{"0"});
    EXPECT_EQ(root_.lines("argv"), (QStringList{underRoot("/usr/sbin/diskutil"), "resetUserPermissions", "/", "1234"}));
}

// One user asks for an act 50 times in 5 s: served at the limit, then refused with the sentence
// until the first turn is a minute old; nobody else's turns are touched. The permission repair
// counts too: one user's repairs back to back on many connections would otherwise hold the
// operation lock nearly all the time and leave every other user's repair "already running".
TEST_F(MaintenanceHelperServiceTest, AnActAskedFiftyTimesInFiveSecondsIsServedThreeTimes)
{
    root_.directory().writeFile("proc/sys/vm/drop_caches", "0");
    root_.recordingTool("/usr/bin/resolvectl");
    root_.recordingTool("/usr/sbin/diskutil");
    const struct {
        MaintenanceRequest act;
        const char* name;
        std::uint32_t user;
    } cases[] = {
        {MaintenanceRequest::freeMemory, "freeMemory", 1234},
        {MaintenanceRequest::repairUserPermissions, "repairUserPermissions", 2234},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto start = std::chrono::steady_clock::time_point{};
        now_ = start;
        QStringList refusals;
        int served = 0;
        for (int attempt = 0; attempt < 50; ++attempt) {
            const MaintenanceReply reply = ask(row.act, row.user);
            if (reply.ok)
                ++served;
            else
                refusals.append(reply.message.value_or(QString()));
            now_ += std::chrono::milliseconds(100);
        }
        EXPECT_EQ(served, 3);
        ASSERT_EQ(refusals.size(), 47);
        // The first refusal comes at 0.3 s, the last at 4.9 s; the first turn frees up at 60 s.
        EXPECT_EQ(refusals.front(), "This can be done 3 times a minute; try again in 60 seconds.");
        EXPECT_EQ(refusals.back(), "This can be done 3 times a minute; try again in 56 seconds.");

        // Another user and another act have turns of their own.
        EXPECT_EQ(ask(row.act, row.user + 1), MaintenanceReply::success());
        EXPECT_EQ(ask(MaintenanceRequest::flushDNSCache, row.user), MaintenanceReply::success());

        const struct {
            std::chrono::milliseconds at;
            bool served;
        } later[] = {
            {std::chrono::milliseconds(59'999), false}, {std::chrono::milliseconds(60'000), true},
            {std::chrono::milliseconds(60'050), false}, {std::chrono::milliseconds(60'100), true},
            {std::chrono::milliseconds(60'200), true},  {std::chrono::milliseconds(60'250), false},
        };
        for (const auto& step : later) {
            SCOPED_TRACE(step.at.count());
            now_ = start + step.at;
            EXPECT_EQ(ask(row.act, row.user).ok, step.served);
        }
    }
}

TEST_F(MaintenanceHelperServiceTest, AnActRefusedForABusyHelperCostsNoTurn)
{
    root_.directory().writeFile("proc/sys/vm/drop_caches", "0");
    root_.recordingTool("/usr/sbin/diskutil");
    for (const MaintenanceRequest act : {MaintenanceRequest::freeMemory, MaintenanceRequest::repairUserPermissions}) {
        SCOPED_TRACE(maintenanceRequestName(act).toStdString());
        {
            const std::lock_guard running(lock_);
            for (int attempt = 0; attempt < 5; ++attempt)
                EXPECT_EQ(ask(act), MaintenanceReply::failure(busySentence));
        }
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_EQ(ask(act), MaintenanceReply::success());
        EXPECT_FALSE(ask(act).ok);
    }
}

TEST_F(MaintenanceHelperServiceTest, BackgroundItemBytesThatAreNoArrayOfTextsAreRefusedWithTheDecodersSentence)
{
    const QString sentence =
        QStringLiteral("The data couldn\u2019t be read because it isn\u2019t in the correct format.");
    for (const QByteArray& bytes : {QByteArray("userAgent|a.b"), QByteArray(R"({"token":"userAgent|a.b"})"),
                                    QByteArray(R"(["userAgent|a.b",5])"), QByteArray()}) {
        SCOPED_TRACE(bytes.toStdString());
        MaintenanceHelperService service(MaintenanceClientProcess{501}, runner_, locations_, lock_, {}, &systemActs_);
        const test::LogCapture log;
        const MaintenanceReply reply =
            service.handle(MaintenanceRequestMessage{MaintenanceRequest::removeLegacyBackgroundItems, bytes});
        EXPECT_EQ(reply, MaintenanceReply::failure(sentence));
        EXPECT_EQ(log.matching("Background-item removal failed: " + sentence).size(), 1);
    }
    // Released again: the next operation runs.
    root_.recordingTool("/usr/bin/resolvectl");
    EXPECT_TRUE(ask(MaintenanceRequest::flushDNSCache).ok);
}

// Two connections open at once, each with its own service: each request runs for its own user.
TEST_F(MaintenanceHelperServiceTest, TwoConnectionsAtOnceKeepTheirOwnUsers)
{
    root_.recordingTool("/usr/sbin/diskutil");
    // Ending the client's side ends the serving thread.
    struct ServedConnection {
        UniqueDescriptor client;
        std::thread server;
        ~ServedConnection()
        {
            client.reset();
            if (server.joinable())
                server.join();
        }
    };
    std::vector<std::unique_ptr<ServedConnection>> connections;
    for (const std::uint32_t user : {1234u, 1235u}) {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        auto connection = std::make_unique<ServedConnection>();
        connection->client.reset(ends[0]);
        connection->server = std::thread([this, user, end = ends[1]] {
            const UniqueDescriptor socket(end);
            MaintenanceHelperService service(MaintenanceClientProcess{user}, runner_, locations_, lock_, {},
                                             &systemActs_);
            serveMaintenanceConnection(socket.get(), service);
        });
        connections.push_back(std::move(connection));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const QJsonObject repair = MaintenanceRequestMessage{MaintenanceRequest::repairUserPermissions, {}}.toJson();
    for (const std::size_t index : {1u, 0u}) {
        ASSERT_EQ(sendMessageFrame(connections[index]->client.get(), repair, deadline), 0);
        const MessageFrameReceipt receipt = receiveMessageFrame(connections[index]->client.get(), deadline);
        ASSERT_EQ(receipt.status, MessageFrameReceipt::Status::message);
        EXPECT_EQ(MaintenanceReply::fromJson(receipt.message), MaintenanceReply::success());
    }
    connections.clear();
    const QString diskutil = underRoot("/usr/sbin/diskutil");
    EXPECT_EQ(
        root_.lines("argv"),
        (QStringList{diskutil, "resetUserPermissions", "/", "1235", diskutil, "resetUserPermissions", "/", "1234"}));
}

} // namespace
} // namespace corvane
