#include "platform/ipc/SingleInstanceGuard.h"

#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace corvane;
using Outcome = SingleInstanceGuard::Outcome;

namespace {

// What an instance that died leaves behind: a socket file nobody listens on.
void leaveDeadSocket(const QString& path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    ASSERT_LT(std::size_t(encoded.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(descriptor);
}

} // namespace

TEST(SingleInstanceGuard, ALaterLaunchAsksTheRunningOneToShowItsWindow)
{
    test::TemporaryDirectory directory;
    const QString path = directory.filePath(QStringLiteral("instance.socket"));
    SingleInstanceGuard first(path);
    ASSERT_EQ(first.claim(), Outcome::running);
    QSignalSpy shown(&first, &SingleInstanceGuard::showRequested);

    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        SingleInstanceGuard later(path);
        EXPECT_EQ(later.claim(), Outcome::handedOver);
        ASSERT_TRUE(shown.wait());
        EXPECT_EQ(shown.count(), launch);
    }
}

TEST(SingleInstanceGuard, WhatADeadInstanceLeftIsRemovedAndTheLaunchGoesOn)
{
    struct Case {
        const char* name;
        std::function<void(const test::TemporaryDirectory&, const QString&)> leave;
    };
    const Case cases[] = {
        {"nothing", [](const test::TemporaryDirectory&, const QString&) {}},
        {"a socket nobody listens on",
         [](const test::TemporaryDirectory&, const QString& path) { leaveDeadSocket(path); }},
        {"a plain file",
         [](const test::TemporaryDirectory& directory, const QString&) {
             directory.writeFile(QStringLiteral("instance.socket"), "left over");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory directory;
        const QString path = directory.filePath(QStringLiteral("instance.socket"));
        c.leave(directory, path);

        SingleInstanceGuard guard(path);
        ASSERT_EQ(guard.claim(), Outcome::running);
        QSignalSpy shown(&guard, &SingleInstanceGuard::showRequested);
        EXPECT_EQ(SingleInstanceGuard(path).claim(), Outcome::handedOver);
        EXPECT_TRUE(shown.wait());
    }
}

TEST(SingleInstanceGuard, OnlyTheShowRequestIsTakenForOne)
{
    test::TemporaryDirectory directory;
    const QString path = directory.filePath(QStringLiteral("instance.socket"));
    SingleInstanceGuard guard(path);
    ASSERT_EQ(guard.claim(), Outcome::running);
    QSignalSpy shown(&guard, &SingleInstanceGuard::showRequested);

    for (const QByteArray& noise : {QByteArray("hello, is anyone there\n"), QByteArray("sh")}) {
        QLocalSocket stranger;
        stranger.connectToServer(path);
        ASSERT_TRUE(stranger.waitForConnected());
        stranger.write(noise);
        ASSERT_TRUE(stranger.waitForBytesWritten());
        stranger.disconnectFromServer();
    }
    EXPECT_EQ(SingleInstanceGuard(path).claim(), Outcome::handedOver);
    ASSERT_TRUE(shown.wait());
    EXPECT_EQ(shown.count(), 1);
}

TEST(SingleInstanceGuard, AFolderThatCannotHoldTheSocketNeverStopsTheLaunch)
{
    test::TemporaryDirectory directory;
    const QString path = directory.filePath(QStringLiteral("missing/instance.socket"));
    SingleInstanceGuard guard(path);
    EXPECT_EQ(guard.claim(), Outcome::running);
    EXPECT_FALSE(QFileInfo::exists(path));
}
