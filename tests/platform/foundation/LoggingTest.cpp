/*
 * Captures what the logging helpers write by installing a Qt message handler for the length of
 * each test. The handler is a plain function that cannot carry state, so it appends to a file-wide
 * list, which SetUp empties and the tests read back. Intervals whose duration is checked run on a
 * clock that the test moves by hand, which makes the logged times exact.
 */
#include "platform/foundation/Logging.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

CORVANE_LOGGING_CATEGORY(lcLoggingTest, "LoggingTest")

struct Captured {
    QString category;
    QtMsgType type;
    QString message;
};
QList<Captured> captured;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The context holds a bare C string, so the name is copied into a QString that the list can
    // keep.
    captured << Captured{QString::fromLatin1(context.category), type, message};
}

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        captured.clear();
        // The handler is global to the process, so the one displaced here is kept for TearDown to
        // put back.
        previous_ = qInstallMessageHandler(capture);
    }
    void TearDown() override { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_ = nullptr;
};

} // namespace

TEST_F(LoggingTest, CategoryNameCarriesTheArea)
{
    EXPECT_STREQ(lcLoggingTest().categoryName(), "app.corvane.Corvane.LoggingTest");
    EXPECT_STREQ(corvane::lcFoundation().categoryName(), "app.corvane.Corvane.Foundation");
}

TEST_F(LoggingTest, IntervalLogsItsNameAndElapsedTimeOnce)
{
    qint64 now = 1'000'000;
    {
        corvane::IntervalLogger interval(lcLoggingTest(), QStringLiteral("index walk"), [&now] { return now; });
        now += 2'500'000;
        EXPECT_EQ(interval.elapsedNanoseconds(), 2'500'000);
        interval.end();
        now += 1'000'000;
        interval.end(); // already ended: nothing more
    } // nor at destruction

    ASSERT_EQ(captured.size(), 2);
    EXPECT_EQ(captured[0].type, QtDebugMsg);
    EXPECT_EQ(captured[0].message, QStringLiteral("index walk began"));
    EXPECT_EQ(captured[1].type, QtInfoMsg);
    EXPECT_EQ(captured[1].category, QStringLiteral("app.corvane.Corvane.LoggingTest"));
    // 2,500,000 ns reads as 2.500 ms; the million added after the first end is not counted.
    EXPECT_EQ(captured[1].message, QStringLiteral("index walk ended after 2.500 ms"));
}

TEST_F(LoggingTest, IntervalEndsWhenItGoesOutOfScope)
{
    // Declared outside the block because the interval still reads this clock while it is being
    // destroyed.
    qint64 now = 0;
    {
        corvane::IntervalLogger interval(lcLoggingTest(), QStringLiteral("snapshot write"), [&now] { return now; });
        now = 40'000'000;
    }
    ASSERT_EQ(captured.size(), 2);
    EXPECT_EQ(captured[1].message, QStringLiteral("snapshot write ended after 40.000 ms"));
}

TEST_F(LoggingTest, EndingASignpostIntervalTwiceIsLoggedAsAnError)
{
    qint64 now = 0;
    corvane::IntervalLogger interval(lcLoggingTest(), QStringLiteral("Junk Cleanup Scan"), [&now] { return now; });
    now = 1'000'000;
    corvane::endSignpostInterval(interval);
    corvane::endSignpostInterval(interval);
    ASSERT_EQ(captured.size(), 3);
    EXPECT_EQ(captured[1].message, QStringLiteral("Junk Cleanup Scan ended after 1.000 ms"));
    // The complaint about the second end is an info message, although its text says error.
    EXPECT_EQ(captured[2].type, QtInfoMsg);
    EXPECT_EQ(captured[2].message, QStringLiteral("Junk Cleanup Scan ended: [Error] Interval already ended"));
}

TEST_F(LoggingTest, SignpostIntervalsLogNothingWhileTheirCategoryIsQuiet)
{
    QLoggingCategory quiet("app.corvane.Corvane.LoggingTestQuiet");
    // Only info is turned off. The opening line is a debug message and may still arrive, so the
    // loop below looks for info lines and does not expect an empty list.
    quiet.setEnabled(QtInfoMsg, false);
    {
        corvane::IntervalLogger interval(quiet, QStringLiteral("Junk Cleanup Removal"));
        corvane::endSignpostInterval(interval);
        corvane::endSignpostInterval(interval);
    }
    for (const Captured& line : captured)
        EXPECT_NE(line.type, QtInfoMsg) << line.message.toStdString();
}
