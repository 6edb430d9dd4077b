/*
 * Checks that loginSessionIsLocked() reports a lock only when logind's LockedHint is a true
 * Boolean. A fake session object on a private bus answers with whatever value the current case
 * sets, or with an error. The question is asked from a worker thread while the test's thread
 * serves the answer, and the last recorded message is then compared with the expected property
 * request.
 */
#include "platform/system/LoginSessionLock.h"

#include "support/PrivateBus.h"
#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <gtest/gtest.h>

#include <future>

namespace corvane {
namespace {

// logind's session object as the test's own bus serves it: LockedHint holds `hint`.
class FakeLoginSession final : public QDBusVirtualObject {
public:
    // An invalid QVariant stands for a missing property and makes the fake answer with an error.
    QVariant hint;
    QList<QDBusMessage> calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        calls.append(message);
        if (!hint.isValid()) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                     QStringLiteral("no such property")));
        } else {
            // Properties.Get returns its value inside a D-Bus variant, hence the QDBusVariant
            // around the hint; sent bare, the reply would have another signature.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(hint))));
        }
        return true;
    }
};

TEST(LoginSessionLock, OnlyATrueHintOfThisSessionIsALock)
{
    test::PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    // Nobody serves logind yet.
    EXPECT_FALSE(loginSessionIsLocked(bus.address()));

    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-logind"));
    FakeLoginSession session;
    // The path ending in "auto" is logind's alias for the caller's session, so no session id is
    // needed.
    ASSERT_TRUE(service.registerVirtualObject(QStringLiteral("/org/freedesktop/login1/session/auto"), &session));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.login1")));

    // The number 1 would turn into true if the value were simply converted, so that case requires
    // a check of the type. An error reply counts as unlocked.
    const struct {
        const char* name;
        QVariant hint;
        bool locked;
    } cases[] = {
        {"locked", QVariant(true), true},
        {"unlocked", QVariant(false), false},
        {"a number is no Boolean", QVariant(1), false},
        {"no such property", QVariant(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.hint = c.hint;
        // The question blocks, so it is asked from a worker while this thread serves it.
        auto asked =
            std::async(std::launch::async, [address = bus.address()] { return loginSessionIsLocked(address); });
        // The zero wait only polls, which leaves this thread free to answer. Should the assertion
        // fail, the future's destructor still waits for the worker to end.
        ASSERT_TRUE(
            test::waitUntil([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        EXPECT_EQ(asked.get(), c.locked);
    }
    // constLast() needs a list that is not empty.
    ASSERT_FALSE(session.calls.isEmpty());
    const QDBusMessage& call = session.calls.constLast();
    EXPECT_EQ(call.interface(), QStringLiteral("org.freedesktop.DBus.Properties"));
    EXPECT_EQ(call.member(), QStringLiteral("Get"));
    EXPECT_EQ(call.arguments(),
              (QVariantList{QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("LockedHint")}));

    service.unregisterService(QStringLiteral("org.freedesktop.login1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
}

} // namespace
} // namespace corvane
