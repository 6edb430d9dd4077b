#include "settings/support/SupportSendModel.h"
#include "settings/support/SupportSender.h"

#include "ManualSupportSend.h"
#include "support/WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using ManualSend = test::ManualSupportSend;

const SupportReport modelTestReport{SupportReport::Kind::bug, "Settings", "Broken", "", "1.2 (45)", std::nullopt};

TEST(SupportSendModel, SubmitWhileSendingStartsNothing)
{
    ManualSend send;
    SupportSendModel model(send.function());
    EXPECT_EQ(model.state(), SupportSendModel::State::editing);
    model.submit(modelTestReport);
    model.submit(modelTestReport);
    EXPECT_EQ(model.state(), SupportSendModel::State::sending);
    ASSERT_EQ(send.pending.size(), 1);
    send.succeed(0, QStringLiteral("R-7"));
    ASSERT_TRUE(test::waitUntil([&] { return model.state() == SupportSendModel::State::sent; }));
    EXPECT_EQ(model.sentID(), QStringLiteral("R-7"));
}

TEST(SupportSendModel, FailedThenSentOnTheNextSubmit)
{
    ManualSend send;
    SupportSendModel model(send.function());
    QSignalSpy changes(&model, &SupportSendModel::stateChanged);
    model.submit(modelTestReport);
    send.fail(0, SupportSendFailure::offline(QStringLiteral("reports.example.invalid")));
    ASSERT_TRUE(test::waitUntil([&] { return model.state() == SupportSendModel::State::failed; }));
    EXPECT_EQ(model.failureText(),
              QStringLiteral("Couldn\u2019t reach reports.example.invalid. Check you\u2019re online and try again."));

    model.submit(modelTestReport);
    EXPECT_EQ(model.state(), SupportSendModel::State::sending);
    EXPECT_TRUE(model.failureText().isEmpty());
    ASSERT_EQ(send.pending.size(), 2);
    send.succeed(1, QString());
    ASSERT_TRUE(test::waitUntil([&] { return model.state() == SupportSendModel::State::sent; }));
    EXPECT_EQ(model.sentID(), QString());
    EXPECT_EQ(changes.size(), 4);
}

TEST(SupportSendModel, SendThatThrowsAtOnceFails)
{
    SupportSendModel model(
        [](const SupportReport&) -> QFuture<QString> { throw SupportSendFailure::refused(QStringLiteral("No")); });
    model.submit(modelTestReport);
    EXPECT_EQ(model.state(), SupportSendModel::State::failed);
    EXPECT_EQ(model.failureText(), QStringLiteral("No"));
}

} // namespace
} // namespace corvane
