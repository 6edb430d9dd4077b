/*
 * Checks the sleep inhibitor in two layers. The first tests drive DisplaySleepInhibitor against an
 * in-memory fake bus to pin down its choices: the screen saver is asked first, logind only when
 * that service is missing, and what was taken is given back once. The later tests put
 * FreedesktopSleepInhibitorBus beneath it and talk to fake services over a private bus daemon, so
 * the real messages, cookies and descriptors are seen. There hold() and release() run on a worker
 * thread, because the thread that would wait for a reply is also the one that serves it.
 */
#include "platform/system/DisplaySleepInhibitor.h"
#include "platform/system/FreedesktopSleepInhibitorBus.h"

#include "support/FakeSleepInhibitorBus.h"
#include "support/PrivateBus.h"
#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <future>

namespace corvane {
namespace {

using Outcome = SleepInhibitorBus::Outcome;

// A refusal is an answer: it ends the attempt, even though logind would have granted in the second
// case. Only serviceMissing moves on to logind, whose own answer then decides the result.
TEST(DisplaySleepInhibitor, TakesTheScreenSaverOrElseLogindAndFollowsARefusal)
{
    const struct {
        const char* name;
        Outcome screenSaver;
        bool loginManagerGrants;
        bool held;
        std::size_t loginManagerCalls;
    } cases[] = {
        {"screen saver grants", Outcome::granted, true, true, 0},
        {"screen saver refuses: logind is not asked", Outcome::refused, true, false, 0},
        {"no screen saver: logind's idle lock", Outcome::serviceMissing, true, true, 1},
        {"no screen saver and logind refuses", Outcome::serviceMissing, false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bus = std::make_shared<test::FakeSleepInhibitorBus>();
        bus->screenSaverAnswer = c.screenSaver;
        bus->loginManagerGrants = c.loginManagerGrants;
        DisplaySleepInhibitor inhibitor(bus);
        EXPECT_EQ(inhibitor.hold(), c.held);
        EXPECT_EQ(inhibitor.isHeld(), c.held);
        // The sizes are asserted before front() is used, since front() on an empty list is
        // undefined. The screen saver is asked once in all four cases, whoever ends up granting.
        ASSERT_EQ(bus->screenSaverCalls.size(), 1u);
        EXPECT_EQ(bus->screenSaverCalls.front(), QStringList({"Corvane", "Keep awake"}));
        ASSERT_EQ(bus->loginManagerCalls.size(), c.loginManagerCalls);
        if (c.loginManagerCalls > 0) {
            EXPECT_EQ(bus->loginManagerCalls.front(), QStringList({"idle", "Corvane", "Keep awake", "block"}));
        }
    }
}

// Follows the cookies through the fake, which hands out 41 for the first hold and 42 for the
// second. The bus is shared and outlives the inner inhibitor, so what its destructor sends can
// still be read afterwards.
TEST(DisplaySleepInhibitor, HoldsOnceAndLetsGoOfWhatItHolds)
{
    auto bus = std::make_shared<test::FakeSleepInhibitorBus>();
    {
        DisplaySleepInhibitor inhibitor(bus);
        ASSERT_TRUE(inhibitor.hold());
        // A repeated hold() reports success without asking again; a second request would bring a
        // second cookie, while one release() gives back just one.
        EXPECT_TRUE(inhibitor.hold());
        EXPECT_EQ(bus->screenSaverCalls.size(), 1u);
        inhibitor.release();
        EXPECT_FALSE(inhibitor.isHeld());
        EXPECT_EQ(bus->unInhibitedCookies, std::vector<quint32>{41});
        // With nothing held, release() sends nothing, so a cookie is not returned twice.
        inhibitor.release();
        EXPECT_EQ(bus->unInhibitedCookies.size(), 1u);
        // A new hold has a new cookie, and the owner's end gives it back.
        ASSERT_TRUE(inhibitor.hold());
    }
    EXPECT_EQ(bus->unInhibitedCookies, (std::vector<quint32>{41, 42}));

    // The same bus goes on with two cookies recorded. The count staying at 2 below shows that a
    // logind lock is let go by closing its descriptor and not by an UnInhibit call.
    bus->screenSaverAnswer = Outcome::serviceMissing;
    DisplaySleepInhibitor inhibitor(bus);
    ASSERT_TRUE(inhibitor.hold());
    EXPECT_FALSE(bus->lockClosed());
    inhibitor.release();
    EXPECT_TRUE(bus->lockClosed());
    EXPECT_EQ(bus->unInhibitedCookies.size(), 2u);
}

// The desktop's screen saver and logind as the test's own bus serves them.
class FakeInhibitService final : public QDBusVirtualObject {
public:
    enum class Answer { grant, deny };
    Answer answer = Answer::grant;
    QList<QDBusMessage> calls;
    test::FakeSleepInhibitorBus locks; // makes the pipes that stand for logind's locks

    QString introspect(const QString&) const override { return {}; }
    // Records each request before answering, so refused calls can be inspected too. The signature
    // tells the two Inhibit methods apart: the screen saver's takes two strings ("ss") and answers
    // with a cookie, while logind's takes four and answers with a descriptor. Other members, such
    // as UnInhibit, get an empty reply.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        calls.append(message);
        if (answer == Answer::deny) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                                     QStringLiteral("not now")));
        } else if (message.member() == QLatin1String("Inhibit") && message.signature() == QLatin1String("ss")) {
            connection.send(message.createReply(QVariant::fromValue(quint32(7))));
        } else if (message.member() == QLatin1String("Inhibit")) {
            // QDBusUnixFileDescriptor duplicates the descriptor, so closing `lock` at the end of
            // this branch does not close the copy that travels in the reply. The pipe counts as
            // closed once the receiver's copy is gone as well.
            const UniqueDescriptor lock = locks.loginManagerInhibit({}, {}, {}, {});
            connection.send(message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(lock.get()))));
        } else {
            connection.send(message.createReply());
        }
        // True tells Qt that the message was dealt with; on false it would send an error reply of
        // its own.
        return true;
    }
};

class FreedesktopSleepInhibitorBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // TearDown() runs after a skip as well, so it has to cope with a service_ that was never
        // set.
        if (bus_.address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
        service_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus_.address(), "fake-desktop"));
        ASSERT_TRUE(service_->isConnected());
    }
    void TearDown() override
    {
        // Our reference goes first, because Qt keeps a connection open while QDBusConnection
        // objects still refer to it. The name is then freed, so that the next test's
        // connectToBus() opens its own bus and is not handed this connection.
        service_.reset();
        QDBusConnection::disconnectFromBus("fake-desktop");
    }

    // The object is registered before the name, so a caller that finds the service also finds its
    // object. A failed ASSERT leaves only this helper and not the calling test.
    void serve(const QString& name, const QString& path, FakeInhibitService& fake)
    {
        ASSERT_TRUE(service_->registerVirtualObject(path, &fake));
        ASSERT_TRUE(service_->registerService(name));
    }

    // Runs on a thread of its own while this one serves the fakes.
    template <typename Step>
    auto onWorker(Step step)
    {
        // The future is polled with a zero wait, so the condition returns at once and this thread
        // is free to serve the bus between polls. If the wait runs out, the failure is recorded,
        // but get() still blocks until the step ends.
        auto done = std::async(std::launch::async, step);
        EXPECT_TRUE(
            test::waitUntil([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        return done.get();
    }

    // Declared before service_ and so destroyed after it: the bus outlasts the connection made to
    // it.
    test::PrivateBus bus_;
    std::unique_ptr<QDBusConnection> service_;
};

TEST_F(FreedesktopSleepInhibitorBusTest, ScreenSaverCookieGoesBackOnRelease)
{
    FakeInhibitService screenSaver;
    FakeInhibitService logind;
    serve("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", screenSaver);
    serve("org.freedesktop.login1", "/org/freedesktop/login1", logind);

    DisplaySleepInhibitor inhibitor(std::make_shared<FreedesktopSleepInhibitorBus>(bus_.address(), bus_.address()));
    EXPECT_TRUE(onWorker([&] { return inhibitor.hold(); }));
    ASSERT_EQ(screenSaver.calls.size(), 1);
    EXPECT_EQ(screenSaver.calls.front().interface(), "org.freedesktop.ScreenSaver");
    EXPECT_EQ(screenSaver.calls.front().arguments(), QVariantList({"Corvane", "Keep awake"}));
    EXPECT_TRUE(logind.calls.isEmpty());

    onWorker([&] { inhibitor.release(); });
    // The worker can finish before this thread has handled the UnInhibit message, hence the wait
    // for the second call.
    ASSERT_TRUE(test::waitUntil([&] { return screenSaver.calls.size() == 2; }));
    EXPECT_EQ(screenSaver.calls.back().member(), "UnInhibit");
    EXPECT_EQ(screenSaver.calls.back().arguments(), QVariantList({QVariant::fromValue(quint32(7))}));
}

TEST_F(FreedesktopSleepInhibitorBusTest, WithoutScreenSaverTheLogindLockIsHeldUntilRelease)
{
    FakeInhibitService logind;
    serve("org.freedesktop.login1", "/org/freedesktop/login1", logind);

    DisplaySleepInhibitor inhibitor(std::make_shared<FreedesktopSleepInhibitorBus>(bus_.address(), bus_.address()));
    EXPECT_TRUE(onWorker([&] { return inhibitor.hold(); }));
    ASSERT_EQ(logind.calls.size(), 1);
    EXPECT_EQ(logind.calls.front().interface(), "org.freedesktop.login1.Manager");
    EXPECT_EQ(logind.calls.front().arguments(), QVariantList({"idle", "Corvane", "Keep awake", "block"}));
    EXPECT_FALSE(logind.locks.lockClosed());

    onWorker([&] { inhibitor.release(); });
    // The bus daemon may still be letting go of its own copy of the descriptor.
    EXPECT_TRUE(test::waitUntil([&] { return logind.locks.lockClosed(); }));
}

TEST_F(FreedesktopSleepInhibitorBusTest, ARefusalHoldsNothing)
{
    // Both services are present and logind would grant, so an empty logind.calls shows that the
    // refusal alone stopped the search.
    FakeInhibitService screenSaver;
    screenSaver.answer = FakeInhibitService::Answer::deny;
    FakeInhibitService logind;
    serve("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", screenSaver);
    serve("org.freedesktop.login1", "/org/freedesktop/login1", logind);

    DisplaySleepInhibitor inhibitor(std::make_shared<FreedesktopSleepInhibitorBus>(bus_.address(), bus_.address()));
    EXPECT_FALSE(onWorker([&] { return inhibitor.hold(); }));
    EXPECT_TRUE(logind.calls.isEmpty());

    // With no screen saver, logind's refusal holds nothing either.
    service_->unregisterService("org.freedesktop.ScreenSaver");
    logind.answer = FakeInhibitService::Answer::deny;
    // The same inhibitor asks afresh, since the earlier refusal left nothing held. This time the
    // request gets as far as logind.
    EXPECT_FALSE(onWorker([&] { return inhibitor.hold(); }));
    EXPECT_EQ(logind.calls.size(), 1);
    EXPECT_FALSE(inhibitor.isHeld());
}

} // namespace
} // namespace corvane
