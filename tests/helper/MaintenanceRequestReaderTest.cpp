/*
 * Feeds a reader through one end of a Unix stream socket pair and checks the progress it reports
 * after each read. The other end is written by the test itself or by a forked child, because the
 * sender's process id decides the outcome as much as the bytes do. Both ends are non-blocking, so
 * the bytes must be in the socket before the read that is to find them; a test with a child
 * therefore waits for it to exit first.
 */
#include "helper/MaintenanceRequestReader.h"

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MessageFrames.h"

#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvane {
namespace {

using Progress = MaintenanceRequestReader::Progress;

const QByteArray versionFrame = encodeMessageFrame(QJsonObject{{"request", "protocolVersion"}});

// The listing opens a descriptor of its own, which is part of each count, so only the difference
// between two counts means anything. The System filter keeps sockets and devices in the list.
qsizetype openDescriptors()
{
    return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

class MaintenanceRequestReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        int ends[2];
        // Non-blocking, so reading an unfinished frame returns partial where a blocking read would
        // hang the test.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends), 0);
        server_.reset(ends[0]);
        client_.reset(ends[1]);
        const int on = 1;
        // Makes the kernel attach the sender's pid, uid and gid to what arrives. It is set before
        // the first write, since bytes sent earlier could arrive without them.
        ASSERT_EQ(::setsockopt(server_.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on), 0);
    }

    void write(const QByteArray& bytes) const
    {
        // With MSG_NOSIGNAL a closed peer gives an error here and not a SIGPIPE that would end the
        // test program.
        ASSERT_EQ(::send(client_.get(), bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
    }

    UniqueDescriptor server_;
    UniqueDescriptor client_;
    MaintenanceRequestReader reader_{::getpid()};
};

TEST_F(MaintenanceRequestReaderTest, AFrameInPiecesIsWholeOnceItsLastByteCameAndTheNextWaitsItsTurn)
{
    // The cuts fall at 3 and 8 bytes: the first is inside the four-byte length, the second leaves
    // four bytes of the body read. The third write brings the rest and a whole second frame, which
    // the reader must keep apart from the first.
    write(versionFrame.left(3));
    EXPECT_EQ(reader_.readFrom(server_.get()), Progress::partial);
    write(versionFrame.mid(3, 5));
    EXPECT_EQ(reader_.readFrom(server_.get()), Progress::partial);
    write(versionFrame.mid(8) + versionFrame);
    EXPECT_EQ(reader_.readFrom(server_.get()), Progress::complete);
    EXPECT_EQ(reader_.message(), (QJsonObject{{"request", "protocolVersion"}}));
    // Nothing was written since the last read: this is the second frame. The read after it finds
    // no bytes and says partial, not closed, as the client end is still open.
    EXPECT_EQ(reader_.readFrom(server_.get()), Progress::complete);
    EXPECT_EQ(reader_.readFrom(server_.get()), Progress::partial);
    client_.reset();
    EXPECT_EQ(reader_.readFrom(server_.get()), Progress::closed);
}

TEST_F(MaintenanceRequestReaderTest, WhatIsNoRequestOfTheConnectingProcessEndsTheReading)
{
    // The length reads 0x00100001, or 1,048,577, and no body follows, so the refusal rests on the
    // length alone. Sizes are passed explicitly because a zero byte would otherwise end the array.
    const QByteArray tooLong("\x00\x10\x00\x01", 4);
    const QByteArray empty("\0\0\0\0", 4);
    const QByteArray notAnObject("\0\0\0\3[1]", 7);
    for (const QByteArray& bytes : {tooLong, empty, notAnObject}) {
        MaintenanceRequestReader reader(::getpid());
        write(bytes);
        EXPECT_EQ(reader.readFrom(server_.get()), Progress::invalid);
    }

    // Written by a child that shares the connection.
    MaintenanceRequestReader fromChild(::getpid());
    // The child inherits the client end, so its bytes come through the same socket, but under its
    // own pid. It leaves by _exit, so it neither runs the fixture's destructors nor goes on with
    // the remaining tests.
    const pid_t child = ::fork();
    if (child == 0) {
        const bool sent =
            ::send(client_.get(), versionFrame.constData(), std::size_t(versionFrame.size()), MSG_NOSIGNAL)
            == versionFrame.size();
        ::_exit(sent ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(fromChild.readFrom(server_.get()), Progress::fromAnotherProcess);
}

// What lets the helper pass over other users' processes when it looks for who else holds a
// client's end: a process of another user that holds it cannot send a piece naming the
// connecting process, so whatever it writes ends the reading.
TEST_F(MaintenanceRequestReaderTest, AnotherUsersProcessCannotWriteAsTheConnectingProcess)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "writing as another user needs root";
    // Needs no account: the kernel takes any number as a user id.
    constexpr uid_t otherUser = 4303;
    const pid_t connecting = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // Groups go first and the user id last, because giving up root also gives up the right to
        // change the others. Real, effective and saved ids all change, so root cannot be taken
        // back.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(otherUser, otherUser, otherUser) != 0
            || ::setresuid(otherUser, otherUser, otherUser) != 0)
            ::_exit(2);
        iovec piece{const_cast<char*>(versionFrame.constData()), std::size_t(versionFrame.size())};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
        msghdr message{};
        message.msg_iov = &piece;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* credentials = CMSG_FIRSTHDR(&message);
        credentials->cmsg_level = SOL_SOCKET;
        credentials->cmsg_type = SCM_CREDENTIALS;
        credentials->cmsg_len = CMSG_LEN(sizeof(ucred));
        // Only the pid is false; uid and gid are the child's own by now, so EPERM can only be
        // about the pid.
        const ucred claimed{connecting, otherUser, otherUser};
        std::memcpy(CMSG_DATA(credentials), &claimed, sizeof claimed);
        // The kernel refuses a sender that names a process other than itself.
        if (::sendmsg(client_.get(), &message, MSG_NOSIGNAL) >= 0 || errno != EPERM)
            ::_exit(3);
        // Sent without a claim, so the kernel fills in the child's real pid. The refused message
        // left nothing in the socket, and this frame is all the reader sees.
        const bool sent =
            ::send(client_.get(), versionFrame.constData(), std::size_t(versionFrame.size()), MSG_NOSIGNAL)
            == versionFrame.size();
        ::_exit(sent ? 0 : 4);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code sits in the second byte of the status: a child that left with 3 shows up here
    // as 768.
    ASSERT_EQ(status, 0);
    EXPECT_EQ(reader_.readFrom(server_.get()), Progress::fromAnotherProcess);
}

// The JSON parser keeps one value of a repeated name; the reader refuses the request instead.
TEST_F(MaintenanceRequestReaderTest, AnObjectThatRepeatsANameIsRefusedWhateverItsSpelling)
{
    struct Case {
        const char* body;
        Progress progress;
    };
    const Case cases[] = {
        {R"({"request":"protocolVersion","request":"freeMemory"})", Progress::invalid},
        {R"({ "request" : "freeMemory" , "data" : "" , "data" : "eA==" })", Progress::invalid},
        {R"({"request":"protocolVersion","requ\u0065st":"freeMemory"})", Progress::invalid},
        {R"({"request":"freeMemory","request":"freeMemory"})", Progress::invalid},
        // Colons and quotes inside texts, and names inside a nested value, are no members of the request.
        {R"({"request":"a:\":b","data":"c:d"})", Progress::complete},
        {R"({"request":"flushDNSCache","data":{"request":[":",{"request":1}]}})", Progress::complete},
        {R"({"request":"protocolVersion"})", Progress::complete},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.body);
        const QByteArray body(testCase.body);
        QByteArray frame;
        // The length is built by hand, highest byte first, since a QJsonObject could not hold a
        // repeated name to encode. A body of 29 bytes gets 0, 0, 0, 29.
        for (const int shift : {24, 16, 8, 0})
            frame.append(char((body.size() >> shift) & 0xff));
        MaintenanceRequestReader reader(::getpid());
        write(frame + body);
        EXPECT_EQ(reader.readFrom(server_.get()), testCase.progress);
    }
}

TEST_F(MaintenanceRequestReaderTest, PassedDescriptorsAreClosedAndEndTheReading)
{
    // Counted before /dev/null is opened. Receiving a passed descriptor creates another one in
    // this same process, so a reader that kept it would leave the count at two more, not one.
    const qsizetype before = openDescriptors();
    const UniqueDescriptor passed(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(passed.isOpen());
    iovec piece{const_cast<char*>(versionFrame.constData()), std::size_t(versionFrame.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &piece;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    const int descriptor = passed.get();
    std::memcpy(CMSG_DATA(rights), &descriptor, sizeof descriptor);
    ASSERT_EQ(::sendmsg(client_.get(), &message, MSG_NOSIGNAL), versionFrame.size());

    // The frame itself is a valid request; the descriptor that came with it is what gets it
    // refused.
    EXPECT_EQ(reader_.readFrom(server_.get()), Progress::invalid);
    // Only the test's own copy is still open.
    EXPECT_EQ(openDescriptors(), before + 1);
}

} // namespace
} // namespace corvane
