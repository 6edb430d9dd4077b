#include "HelperProcess.h"
#include "HelperTestRoot.h"
#include "support/FakeTool.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

class MaintenanceHelperProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat program {};
        ASSERT_EQ(::stat(QFile::encodeName(test::testProgramPath()).constData(), &program), 0);
        // The helper serves only an application file no one else may rewrite.
        if ((program.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            GTEST_SKIP() << "the test program is writable by its group or others, so the helper would serve no one";
    }

    std::unique_ptr<test::HelperProcess> startHelper(const QString& clientExecutable = test::testProgramPath())
    {
        auto helper =
            std::make_unique<test::HelperProcess>(root_.path(), root_.filePath("helper.sock"), clientExecutable);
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

} // namespace
} // namespace corvane
