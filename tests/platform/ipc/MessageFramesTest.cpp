#include "platform/ipc/MessageFrames.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <thread>

namespace corvane {
namespace {

using Status = MessageFrameReceipt::Status;

class MessageFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        writer_.reset(ends[0]);
        reader_.reset(ends[1]);
    }

    void writeBytes(const QByteArray& bytes)
    {
        ASSERT_EQ(::write(writer_.get(), bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    }

    static QByteArray header(std::uint32_t length)
    {
        QByteArray bytes;
        for (const int shift : {24, 16, 8, 0})
            bytes.append(char((length >> shift) & 0xff));
        return bytes;
    }

    MessageFrameReceipt receive()
    {
        return receiveMessageFrame(reader_.get(), std::chrono::steady_clock::now() + std::chrono::seconds(10));
    }

    UniqueDescriptor writer_;
    UniqueDescriptor reader_;
};

TEST_F(MessageFramesTest, AFrameSentArrivesWholeAndTheEndOfTheConnectionAfterIt)
{
    const QJsonObject message{{"request", "protocolVersion"}, {"list", QJsonArray{1, "two"}}};
    ASSERT_EQ(sendMessageFrame(writer_.get(), message), 0);
    ASSERT_EQ(sendMessageFrame(writer_.get(), QJsonObject{{"second", true}}), 0);
    writer_.reset();

    const MessageFrameReceipt first = receive();
    ASSERT_EQ(first.status, Status::message);
    EXPECT_EQ(first.message, message);
    EXPECT_EQ(receive().message, (QJsonObject{{"second", true}}));
    EXPECT_EQ(receive().status, Status::closed);
}

TEST_F(MessageFramesTest, TheLengthIsBigEndianAndCountsTheCompactBody)
{
    const QByteArray frame = encodeMessageFrame(QJsonObject{{"a", 1}});
    EXPECT_EQ(frame, header(7) + QByteArray("{\"a\":1}"));
}

TEST_F(MessageFramesTest, WhatIsNotOneBoundedJsonObjectIsInvalid)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray body = "{\"a\":1}";
    const std::array cases{
        // Refused from the header alone: the body is never waited for.
        Case{"two mebibytes", header(2 * 1024 * 1024)},
        Case{"one byte over the limit", header(maximumMessageFrameBytes + 1)},
        Case{"empty", header(0)},
        Case{"an array", header(2) + "[]"},
        Case{"not JSON", header(3) + "{a}"},
        Case{"cut inside the body", header(20) + body},
        Case{"cut inside the header", QByteArray("\0\0", 2)},
    };
    for (const Case& testCase : cases) {
        SetUp();
        writeBytes(testCase.bytes);
        writer_.reset();
        EXPECT_EQ(receive().status, Status::invalid) << testCase.name;
    }
}

TEST_F(MessageFramesTest, AFrameOfExactlyTheLimitIsRead)
{
    const QString filler(int(maximumMessageFrameBytes) - 8, QLatin1Char('x'));
    const QJsonObject message{{"a", filler}};
    ASSERT_EQ(encodeMessageFrame(message).size(), qsizetype(maximumMessageFrameBytes) + 4);
    std::thread sender([this, message] { EXPECT_EQ(sendMessageFrame(writer_.get(), message), 0); });
    const MessageFrameReceipt receipt = receive();
    sender.join();
    ASSERT_EQ(receipt.status, Status::message);
    EXPECT_EQ(receipt.message, message);
}

TEST_F(MessageFramesTest, NothingArrivingByThePassedDeadlineTimesOut)
{
    writeBytes(header(10));
    EXPECT_EQ(receiveMessageFrame(reader_.get(), std::chrono::steady_clock::now()).status, Status::timedOut);
}

TEST_F(MessageFramesTest, SendingToAClosedConnectionFailsWithoutASignal)
{
    reader_.reset();
    EXPECT_EQ(sendMessageFrame(writer_.get(), QJsonObject{{"a", 1}}), EPIPE);
}

} // namespace
} // namespace corvane
