#include "helper/PolkitSharedItemAuthority.h"

#include "helper/SystemActGate.h"
#include "support/PrivateBus.h"
#include "support/TestConstants.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QMap>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

namespace corvane {
namespace {

using PolkitTestDetails = QMap<QString, QString>;

// Answers CheckAuthorization as polkit does, recording each call.
class FakePolkitAuthority final : public QDBusVirtualObject {
public:
    bool authorizes = false;
    bool failsWithError = false;
    QList<QDBusMessage> calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // False tells Qt that the call was not handled here.
        if (message.member() != QLatin1String("CheckAuthorization"))
            return false;
        // Recorded before the reply is chosen, so calls answered with an error count too.
        calls.append(message);
        if (failsWithError) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.PolicyKit1.Error.Failed"),
                                                     QStringLiteral("no agent")));
            return true;
        }
        // Polkit replies with one structure of two booleans and a string map: authorized,
        // challenge, details. Without beginStructure and endStructure these would not form the
        // single argument a caller expects.
        QDBusArgument result;
        result.beginStructure();
        result << authorizes << false << PolkitTestDetails();
        result.endStructure();
        connection.send(message.createReply(QVariant::fromValue(result)));
        return true;
    }
};

class PolkitSharedItemAuthorityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (bus_.address().isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
        qDBusRegisterMetaType<PolkitTestDetails>();
    }

    // Asks on a thread of its own while this one serves the fake authority.
    bool asks(const MaintenanceClientProcess& client, QStringView action = sharedItemRemovalAction)
    {
        const PolkitSharedItemAuthority authority(bus_.address());
        std::future<bool> answer = std::async(std::launch::async, [&] {
            return authority.authorizes(action, client, std::chrono::milliseconds(test::waitMs));
        });
        // Waits twice as long as the authority was given, so a question that times out still comes
        // back as an answer. The wait processes events, which a plain wait on the future would
        // not.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 2 * test::waitMs));
        // Blocks until the task is over even if the wait above failed, so the references it
        // captured stay valid.
        return answer.get();
    }

    test::PrivateBus bus_;
    // User 1000, process 4321, start time 987654, as the checks of the recorded call show.
    const MaintenanceClientProcess client_{1000, 4321, 987654};
};

TEST_F(PolkitSharedItemAuthorityTest, AsksForTheClientProcessAndFollowsTheAnswer)
{
    // No authority on the bus: no.
    EXPECT_FALSE(asks(client_));

    QDBusConnection service = QDBusConnection::connectToBus(bus_.address(), "fake-polkit");
    ASSERT_TRUE(service.isConnected());
    FakePolkitAuthority fake;
    // The object is registered before the name, so whoever finds the service also finds the
    // object.
    ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/PolicyKit1/Authority", &fake));
    ASSERT_TRUE(service.registerService("org.freedesktop.PolicyKit1"));

    fake.authorizes = true;
    EXPECT_TRUE(asks(client_));
    fake.authorizes = false;
    EXPECT_FALSE(asks(client_));
    fake.failsWithError = true;
    EXPECT_FALSE(asks(client_));
    // A process that cannot be named for good is never asked about.
    EXPECT_FALSE(asks(MaintenanceClientProcess{1000, 4321, std::nullopt}));

    // Granted, refused and failed make three. The first question came before the fake was on the
    // bus, and the one without a start time was never sent.
    ASSERT_EQ(fake.calls.size(), 3);
    const QDBusMessage& call = fake.calls.front();
    EXPECT_EQ(call.interface(), "org.freedesktop.PolicyKit1.Authority");
    // In order: the subject as a kind with its properties, the action, a string map of details,
    // the flags and a cancellation id.
    EXPECT_EQ(call.signature(), "(sa{sv})sa{ss}us");
    const QList<QVariant> arguments = call.arguments();
    ASSERT_EQ(arguments.size(), 5);
    const QDBusArgument subject = arguments.at(0).value<QDBusArgument>();
    QString kind;
    QVariantMap details;
    subject.beginStructure();
    subject >> kind >> details;
    subject.endStructure();
    EXPECT_EQ(kind, "unix-process");
    EXPECT_EQ(details.value("pid"), QVariant::fromValue(quint32(4321)));
    // A pid can be reused; together with the start time it names one process.
    EXPECT_EQ(details.value("start-time"), QVariant::fromValue(quint64(987654)));
    EXPECT_EQ(details.value("uid"), QVariant::fromValue(qint32(1000)));
    EXPECT_EQ(arguments.at(1).toString(), "app.corvane.Corvane.maintenance-helper.remove-shared-items");
    // Polkit may ask an administrator.
    EXPECT_EQ(arguments.at(3).toUInt(), 1u);
    EXPECT_EQ(arguments.at(4).toString(), QString());

    // A system-wide act asks for its own action.
    fake.failsWithError = false;
    // This flag counts only because the error flag was cleared first: the fake looks at that one
    // before it.
    fake.authorizes = true;
    EXPECT_TRUE(asks(client_, systemMaintenanceAction));
    ASSERT_EQ(fake.calls.size(), 4);
    EXPECT_EQ(fake.calls.back().arguments().at(1).toString(),
              "app.corvane.Corvane.maintenance-helper.system-maintenance");
    service.unregisterService("org.freedesktop.PolicyKit1");
}

} // namespace
} // namespace corvane
