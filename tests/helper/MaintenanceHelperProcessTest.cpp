#include "support/FakeTool.h"
#include "support/HelperProcess.h"
#include "support/HelperTestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace corvane {
namespace {

const QString rejectionLine = QStringLiteral("Rejected an XPC client: the helper couldn't read its own team");

QByteArray helperFrameHeader(std::uint32_t length)
{
    QByteArray bytes;
    for (const int shift : {24, 16, 8, 0})
        bytes.append(char((length >> shift) & 0xff));
    return bytes;
}

bool writeAllBytes(int socket, const QByteArray& bytes)
{
    return ::write(socket, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
}

// A client forked from the test program, so it runs the same executable, that connects as another
// user. After the fork the child makes async-signal-safe calls only.
class ForkedClient {
public:
    ForkedClient(const QString& socketPath, uid_t user, const QByteArray& request)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        int status[2];
        int go[2];
        if (::pipe2(status, O_CLOEXEC) < 0 || ::pipe2(go, O_CLOEXEC) < 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(status[0]);
            ::close(go[1]);
            if (::setgroups(0, nullptr) < 0 || ::setresgid(user, user, user) < 0 || ::setresuid(user, user, user) < 0)
                ::_exit(2);
            const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0)
                ::_exit(3);
            char byte = 'c';
            if (::write(status[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1)
                ::_exit(4);
            if (::write(socket, request.constData(), std::size_t(request.size())) != request.size())
                ::_exit(5);
            // One reply frame; the helper keeps the connection open for more.
            unsigned char reply[4096];
            std::size_t received = 0;
            std::size_t wanted = 4;
            while (received < wanted && received < sizeof reply) {
                const ssize_t count = ::read(socket, reply + received, sizeof reply - received);
                if (count <= 0)
                    ::_exit(6);
                received += std::size_t(count);
                if (received >= 4)
                    wanted = 4
                        + ((std::size_t(reply[0]) << 24) | (std::size_t(reply[1]) << 16) | (std::size_t(reply[2]) << 8)
                           | std::size_t(reply[3]));
            }
            if (::write(status[1], reply, received) != ssize_t(received))
                ::_exit(7);
            ::_exit(0);
        }
        ::close(status[1]);
        ::close(go[0]);
        status_ = status[0];
        go_ = go[1];
    }

    ~ForkedClient()
    {
        ::close(status_);
        ::close(go_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    ForkedClient(const ForkedClient&) = delete;
    ForkedClient& operator=(const ForkedClient&) = delete;

    bool waitConnected() { return readStatus(1) == "c"; }

    // Lets the client send its request; its reply, once the helper has answered.
    std::optional<MaintenanceReply> reply()
    {
        const char go = 'g';
        if (::write(go_, &go, 1) != 1)
            return std::nullopt;
        const QByteArray frame = readStatus(-1);
        if (frame.size() < 4)
            return std::nullopt;
        return MaintenanceReply::fromJson(QJsonDocument::fromJson(frame.mid(4)).object());
    }

private:
    // Up to `count` bytes (-1: until the client closes its end), waiting at most a minute.
    QByteArray readStatus(qsizetype count)
    {
        QByteArray bytes;
        while (count < 0 || bytes.size() < count) {
            pollfd watched{status_, POLLIN, 0};
            if (::poll(&watched, 1, 60'000) <= 0)
                break;
            char buffer[4096];
            const ssize_t read = ::read(status_, buffer, count < 0 ? sizeof buffer : std::size_t(count - bytes.size()));
            if (read <= 0)
                break;
            bytes.append(buffer, read);
        }
        return bytes;
    }

    pid_t pid_ = -1;
    int status_ = -1;
    int go_ = -1;
};

class MaintenanceHelperProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::optional<std::string> why = test::whyTheHelperServesNoOne())
            GTEST_SKIP() << *why;
    }

    // The system-wide acts are approved unless the options say otherwise.
    std::unique_ptr<test::HelperProcess> startHelper(const QString& clientExecutable = test::testProgramPath(),
                                                     const QStringList& options = {"--test-authorization", "allow"})
    {
        QFile::remove(root_.filePath("helper.sock"));
        auto helper = std::make_unique<test::HelperProcess>(root_.path(), root_.filePath("helper.sock"),
                                                            clientExecutable, options);
        EXPECT_TRUE(helper->isListening()) << helper->stopAndReadLog().join('\n').toStdString();
        return helper;
    }

    QString underRoot(const QString& absolutePath) const { return root_.path() + absolutePath; }

    test::HelperTestRoot root_;
};

TEST_F(MaintenanceHelperProcessTest, WhatIsNotARequestClosesTheConnectionAndRunsNothing)
{
    root_.recordingTool("/usr/bin/resolvectl");
    const auto helper = startHelper();
    const QByteArray runShell = encodeMessageFrame(QJsonObject{{"request", "runShell"}, {"data", "ZWNobw=="}});
    const QByteArray blank = encodeMessageFrame(QJsonObject{{"request", "flushDNSCache "}});
    for (const QByteArray& bytes : {helperFrameHeader(2 * 1024 * 1024), runShell, blank}) {
        const UniqueDescriptor socket = helper->connect();
        ASSERT_TRUE(socket.isOpen());
        ASSERT_TRUE(writeAllBytes(socket.get(), bytes));
        EXPECT_TRUE(test::HelperProcess::wasClosedWithoutReply(socket.get()));
    }
    EXPECT_EQ(root_.lines("argv"), QStringList());

    // The helper itself goes on serving.
    const UniqueDescriptor socket = helper->connect();
    EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::protocolVersion),
              MaintenanceReply::versionReply("3"));
}

TEST_F(MaintenanceHelperProcessTest, TheVersionIsAnsweredWhileAThinningHoldsTheLock)
{
    test::FakeToolSignal started(root_.filePath("started"));
    test::FakeToolSignal release(root_.filePath("release"));
    root_.tool("/usr/bin/tmutil", "echo started > @ROOT@/started\nread line < @ROOT@/release\nexit 0");
    root_.recordingTool("/usr/bin/resolvectl");
    const auto helper = startHelper();

    const UniqueDescriptor thinning = helper->connect();
    ASSERT_TRUE(
        sendMessageFrame(thinning.get(), MaintenanceRequestMessage{MaintenanceRequest::thinLocalSnapshots, {}}.toJson())
        == 0);
    ASSERT_EQ(started.waitForLine(), QByteArray("started"));

    const UniqueDescriptor versionConnection = helper->connect();
    EXPECT_EQ(test::HelperProcess::ask(versionConnection.get(), MaintenanceRequest::protocolVersion),
              MaintenanceReply::versionReply("3"));
    const UniqueDescriptor flushConnection = helper->connect();
    EXPECT_EQ(test::HelperProcess::ask(flushConnection.get(), MaintenanceRequest::flushDNSCache),
              MaintenanceReply::failure("Another maintenance operation is already running."));
    EXPECT_EQ(root_.lines("argv"), QStringList());

    const int releaseWriter = ::open(QFile::encodeName(release.path()).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(releaseWriter, 0);
    EXPECT_TRUE(writeAllBytes(releaseWriter, "go\n"));
    ::close(releaseWriter);
    const MessageFrameReceipt done = test::HelperProcess::receive(thinning.get());
    ASSERT_EQ(done.status, MessageFrameReceipt::Status::message);
    EXPECT_EQ(MaintenanceReply::fromJson(done.message), MaintenanceReply::success());
    EXPECT_EQ(helper->stopAndReadLog().filter("Time Machine local snapshot thinning completed").size(), 1);
}

TEST_F(MaintenanceHelperProcessTest, AProcessRunningAnotherExecutableIsClosedWithNothingLogged)
{
    const QString otherApplication = root_.tool("/usr/local/bin/corvane", "exit 0");
    const auto helper = startHelper(otherApplication);
    const UniqueDescriptor socket = helper->connect();
    ASSERT_TRUE(socket.isOpen());
    // The helper may close before the request is even written.
    sendMessageFrame(socket.get(), MaintenanceRequestMessage{MaintenanceRequest::protocolVersion, {}}.toJson());
    EXPECT_TRUE(test::HelperProcess::wasClosedWithoutReply(socket.get()));
    const QStringList log = helper->stopAndReadLog();
    EXPECT_EQ(log.size(), 1) << log.join('\n').toStdString();
    EXPECT_TRUE(log.value(0).contains("Listening for clients"));
}

TEST_F(MaintenanceHelperProcessTest, AGroupWritableApplicationFileRefusesEveryClientWithTheLine)
{
    const QString application = root_.tool("/usr/local/bin/corvane", "exit 0");
    ASSERT_EQ(::chmod(QFile::encodeName(application).constData(), 0775), 0);
    const auto helper = startHelper(application);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const UniqueDescriptor socket = helper->connect();
        ASSERT_TRUE(socket.isOpen());
        EXPECT_TRUE(test::HelperProcess::wasClosedWithoutReply(socket.get()));
    }
    EXPECT_EQ(helper->stopAndReadLog().filter(rejectionLine).size(), 2);
}

TEST_F(MaintenanceHelperProcessTest, TheMemoryPurgeWritesUnderTheRootAndRefusesALinkOut)
{
    const QString control = root_.directory().writeFile("proc/sys/vm/drop_caches", "0");
    const auto helper = startHelper();
    UniqueDescriptor socket = helper->connect();
    EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::freeMemory), MaintenanceReply::success());
    EXPECT_EQ(root_.lines("proc/sys/vm/drop_caches"), QStringList{"3"});

    const test::TemporaryDirectory elsewhere;
    const QString target = elsewhere.writeFile("precious", "0");
    ASSERT_TRUE(QFile::remove(control));
    ASSERT_TRUE(QFile::link(target, control));
    socket = helper->connect();
    const std::optional<MaintenanceReply> refused =
        test::HelperProcess::ask(socket.get(), MaintenanceRequest::freeMemory);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_TRUE(refused->message.value_or("").contains("ELOOP")) << refused->message.value_or("").toStdString();
    QFile precious(target);
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    EXPECT_EQ(precious.readAll(), "0");
}

TEST_F(MaintenanceHelperProcessTest, ASystemWideActNeedsTheSystemsApprovalAndKeepsToItsLimit)
{
    root_.directory().writeFile("proc/sys/vm/drop_caches", "0");
    {
        const auto denied = startHelper(test::testProgramPath(), {"--test-authorization", "deny"});
        const UniqueDescriptor socket = denied->connect();
        EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::freeMemory),
                  MaintenanceReply::failure("The system did not authorize this account to do it."));
        EXPECT_EQ(root_.lines("proc/sys/vm/drop_caches"), QStringList{"0"});
    }
    const auto helper = startHelper();
    const UniqueDescriptor socket = helper->connect();
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::freeMemory), MaintenanceReply::success());
    const std::optional<MaintenanceReply> limited =
        test::HelperProcess::ask(socket.get(), MaintenanceRequest::freeMemory);
    ASSERT_TRUE(limited);
    EXPECT_FALSE(limited->ok);
    EXPECT_TRUE(limited->message.value_or("").startsWith("This can be done 3 times a minute; try again in "))
        << limited->message.value_or("").toStdString();
}

TEST_F(MaintenanceHelperProcessTest, TheLocateRebuildAndTheRepairRunTheirExactCommands)
{
    root_.recordingTool("/usr/bin/systemctl");
    root_.recordingTool("/usr/sbin/diskutil", "repair-argv");
    const auto helper = startHelper();
    UniqueDescriptor socket = helper->connect();
    EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::rebuildSpotlightIndex),
              MaintenanceReply::success());
    EXPECT_EQ(root_.lines("argv"),
              (QStringList{underRoot("/usr/bin/systemctl"), "start", "--no-block", "plocate-updatedb.service"}));
    // The user is the connecting process's own.
    socket = helper->connect();
    EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::repairUserPermissions),
              MaintenanceReply::success());
    EXPECT_EQ(
        root_.lines("repair-argv"),
        (QStringList{underRoot("/usr/sbin/diskutil"), "resetUserPermissions", "/", QString::number(::geteuid())}));
    EXPECT_EQ(root_.runtimeLeftovers(), QStringList());
}

TEST_F(MaintenanceHelperProcessTest, RemovingADaemonWaitsForAnAdministratorsApproval)
{
    root_.recordingTool("/bin/launchctl");
    const QString daemon =
        test::HelperTestRoot::writeLaunchItem(root_.filePath("Library/LaunchDaemons"), "d.plist", "com.example.d");
    const QString archive = root_.filePath("var/lib/corvane-maintenance-helper");
    const QByteArray request = R"(["systemDaemon|com.example.d"])";
    const QString owner = QString::number(::geteuid());
    {
        const auto denied =
            startHelper(test::testProgramPath(), {"--system-owner", owner, "--test-authorization", "deny"});
        const UniqueDescriptor socket = denied->connect();
        EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::removeLegacyBackgroundItems, request),
                  MaintenanceReply::failure("An administrator must approve removing items that start for every user."));
        EXPECT_TRUE(QFileInfo::exists(daemon));
        EXPECT_FALSE(QFileInfo::exists(archive));
        EXPECT_EQ(root_.lines("argv"), QStringList());
    }
    const auto allowed =
        startHelper(test::testProgramPath(), {"--system-owner", owner, "--test-authorization", "allow"});
    const UniqueDescriptor socket = allowed->connect();
    EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::removeLegacyBackgroundItems, request),
              MaintenanceReply::success(request));
    EXPECT_FALSE(QFileInfo::exists(daemon));
    const QString launchctl = underRoot("/bin/launchctl");
    EXPECT_EQ(root_.lines("argv"),
              (QStringList{launchctl, "print", "system/com.example.d", launchctl, "bootout", "system/com.example.d"}));
}

TEST_F(MaintenanceHelperProcessTest, TwoAcceptedConnectionsAtOnceKeepTheirOwnUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "connecting as other users needs root";
    root_.recordingTool("/usr/sbin/diskutil");
    const auto helper = startHelper();
    // Let the other users reach the socket.
    ASSERT_EQ(::chmod(QFile::encodeName(root_.path()).constData(), 0711), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(root_.filePath("helper.sock")).constData(), 0666), 0);

    const QByteArray repair =
        encodeMessageFrame(MaintenanceRequestMessage{MaintenanceRequest::repairUserPermissions, {}}.toJson());
    ForkedClient first(root_.filePath("helper.sock"), 1234, repair);
    ForkedClient second(root_.filePath("helper.sock"), 1235, repair);
    ASSERT_TRUE(first.waitConnected());
    ASSERT_TRUE(second.waitConnected());
    // One after the other, so neither finds the other's operation running.
    EXPECT_EQ(second.reply(), MaintenanceReply::success());
    EXPECT_EQ(first.reply(), MaintenanceReply::success());
    const QString diskutil = underRoot("/usr/sbin/diskutil");
    EXPECT_EQ(
        root_.lines("argv"),
        (QStringList{diskutil, "resetUserPermissions", "/", "1235", diskutil, "resetUserPermissions", "/", "1234"}));
}

// What the child that became the application echoes until the helper ends the connection: the
// helper's reply, if any.
QByteArray readEcho(int output)
{
    QByteArray bytes;
    while (bytes.size() < 4) {
        pollfd watched{output, POLLIN, 0};
        if (::poll(&watched, 1, 60'000) <= 0)
            break;
        char buffer[4096];
        const ssize_t count = ::read(output, buffer, sizeof buffer);
        if (count <= 0)
            break;
        bytes.append(buffer, count);
    }
    return bytes;
}

TEST_F(MaintenanceHelperProcessTest, AClientThatWritesItsRequestAndThenStartsTheApplicationIsNeverServed)
{
    // The application is a copy of cat: once started it echoes whatever the helper answers.
    const QString application = root_.filePath("usr/local/bin/corvane");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(application).path()));
    ASSERT_TRUE(QFile::copy("/bin/cat", application));
    ASSERT_EQ(::chmod(QFile::encodeName(application).constData(), 0755), 0);
    root_.recordingTool("/usr/bin/resolvectl");
    const auto helper = startHelper(application);
    const QByteArray request =
        encodeMessageFrame(MaintenanceRequestMessage{MaintenanceRequest::flushDNSCache, {}}.toJson());
    const QByteArray program = QFile::encodeName(application);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(root_.filePath("helper.sock"));
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));

    int served = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Held still, so the application has started before the helper looks at the request.
        ASSERT_EQ(::kill(pid_t(helper->processId()), SIGSTOP), 0);
        int started[2];
        int output[2];
        ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // Without close-on-exec the socket outlives the start of the application.
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0
                || ::write(socket, request.constData(), std::size_t(request.size())) != request.size())
                ::_exit(3);
            if (::dup2(socket, 0) < 0 || ::dup2(output[1], 1) < 0)
                ::_exit(4);
            char* const arguments[] = {const_cast<char*>(program.constData()), nullptr};
            ::execv(program.constData(), arguments);
            ::_exit(5);
        }
        ::close(started[1]);
        ::close(output[1]);
        char byte = 0;
        // The start closes the child's end.
        EXPECT_EQ(::read(started[0], &byte, 1), 0);
        ::close(started[0]);
        ASSERT_EQ(::kill(pid_t(helper->processId()), SIGCONT), 0);
        if (!readEcho(output[0]).isEmpty())
            ++served;
        ::close(output[0]);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    EXPECT_EQ(served, 0);
    EXPECT_EQ(root_.lines("argv"), QStringList());
    EXPECT_EQ(helper->stopAndReadLog().filter("may date from before its process started the application").size(), 50);
}

TEST_F(MaintenanceHelperProcessTest, ARequestWhileAForkedChildHoldsTheSocketIsNeverServed)
{
    root_.recordingTool("/usr/bin/resolvectl");
    const auto helper = startHelper();
    const QByteArray request =
        encodeMessageFrame(MaintenanceRequestMessage{MaintenanceRequest::flushDNSCache, {}}.toJson());
    for (const bool childWrites : {true, false}) {
        SCOPED_TRACE(childWrites ? "the child writes the request" : "the child only holds the socket");
        int served = 0;
        for (int attempt = 0; attempt < 50; ++attempt) {
            const UniqueDescriptor socket = helper->connect();
            ASSERT_TRUE(socket.isOpen());
            int hold[2];
            ASSERT_EQ(::pipe2(hold, O_CLOEXEC), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(hold[1]);
                if (childWrites
                    && ::write(socket.get(), request.constData(), std::size_t(request.size())) != request.size())
                    ::_exit(3);
                // Keeps the socket until the outcome is known.
                char byte = 0;
                [[maybe_unused]] const ssize_t ended = ::read(hold[0], &byte, 1);
                ::_exit(0);
            }
            ::close(hold[0]);
            if (!childWrites) {
                EXPECT_TRUE(writeAllBytes(socket.get(), request));
            }
            if (!test::HelperProcess::wasClosedWithoutReply(socket.get()))
                ++served;
            ::close(hold[1]);
            ::waitpid(child, nullptr, 0);
        }
        EXPECT_EQ(served, 0);
    }
    EXPECT_EQ(root_.lines("argv"), QStringList());

    // The application alone is served as before.
    const UniqueDescriptor socket = helper->connect();
    EXPECT_EQ(test::HelperProcess::ask(socket.get(), MaintenanceRequest::flushDNSCache), MaintenanceReply::success());
    const QStringList log = helper->stopAndReadLog();
    EXPECT_EQ(log.filter("a request came from a process other than the one that connected").size(), 50);
    EXPECT_EQ(log.filter("another process holds its end of the connection").size(), 50);
}

} // namespace
} // namespace corvane
