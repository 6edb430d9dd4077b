/*
 * Runs small shell tools through runStreamingProcess and checks the output pieces it hands over,
 * the status it returns and what becomes of the tool when a run is stopped or fails. The fixture's
 * stream() joins the pieces and keeps their sizes, so tests can check content and chunking apart.
 * The stop cases run stream() on a second thread and wait for the tool's own signal before they
 * request the stop.
 */
#include "platform/process/StreamingProcess.h"
#include "platform/process/ProcessPosixError.h"

#include "ProcessTestSupport.h"

#include <QByteArray>
#include <QDir>

#include <signal.h>

#include <future>
#include <stdexcept>
#include <vector>

namespace corvane {
namespace {

class StreamingProcessTest : public test::ProcessTest {
protected:
    struct Streamed {
        int status = -1;
        QByteArray output;
        std::vector<qsizetype> pieceSizes;
    };

    Streamed stream(const QString& executable, const QStringList& arguments = {}, std::stop_token stop = {},
                    const std::optional<QStringList>& environment = std::nullopt)
    {
        Streamed streamed;
        streamed.status = runStreamingProcess(
            executable, arguments, environment,
            [&streamed](QByteArrayView piece) {
                streamed.output.append(piece);
                streamed.pieceSizes.push_back(piece.size());
            },
            stop);
        return streamed;
    }
};

TEST_F(StreamingProcessTest, HandsOverTheWholeOutputInOrderInPiecesOfAtMostOneMebibyte)
{
    // 3 MiB and a bit, numbered so that a lost or reordered piece shows.
    const QString executable = tool("seq 1 400000; echo error >&2; exit 3");
    // The tool also writes to standard error; the comparison below fails if that text gets into
    // the output.
    const Streamed streamed = stream(executable);

    QByteArray expected;
    for (int number = 1; number <= 400000; ++number)
        expected += QByteArray::number(number) + '\n';
    EXPECT_EQ(streamed.status, 3);
    EXPECT_EQ(streamed.output, expected);
    for (qsizetype size : streamed.pieceSizes) {
        EXPECT_GT(size, 0);
        EXPECT_LE(size, streamingProcessChunkBytes);
    }
}

TEST_F(StreamingProcessTest, PassesArgumentsAndTheEnvironmentGiven)
{
    // printf repeats its format for each argument, giving -k|, a b| and C|. The space inside the
    // second argument shows that it is not split.
    const Streamed streamed =
        stream(tool("printf '%s|' \"$@\" \"$LANG\""), {QStringLiteral("-k"), QStringLiteral("a b")}, {},
               QStringList{QStringLiteral("LANG=C")});

    EXPECT_EQ(streamed.status, 0);
    EXPECT_EQ(streamed.output, QByteArray("-k|a b|C|"));
}

TEST_F(StreamingProcessTest, WaitsForTheEndOfTheOutputOfARunNotStopped)
{
    // The shell exits right after early while its background child still holds the pipe, so
    // reading must go on until the pipe closes, not just until the exit.
    const Streamed streamed = stream(tool("(sleep 0.2; echo late) & echo early"));

    EXPECT_EQ(streamed.status, 0);
    EXPECT_EQ(streamed.output, QByteArray("early\nlate\n"));
}

TEST_F(StreamingProcessTest, AStopEndsTheToolWithSigtermAndKeepsWhatItWrote)
{
    struct StopCase {
        const char* name;
        QByteArray body;
        // 128 plus the number of the signal that ended the tool: 143 for SIGTERM, 137 for SIGKILL.
        // An ignored SIGTERM stays ignored across exec, so that case needs SIGKILL.
        int status;
    };
    const StopCase cases[] = {
        {"a tool that blocks", "echo partial; echo ready > @SIGNAL@; exec sleep 30", 128 + SIGTERM},
        {"a tool that ignores SIGTERM", "trap '' TERM; echo partial; echo ready > @SIGNAL@; exec sleep 30",
         128 + SIGKILL},
        // The child holding the pipe would keep a run that waited for its end going for 30 seconds.
        {"a child holding the pipe",
         "sleep 30 & echo $! > @DIR@/orphan; echo partial; echo ready > @SIGNAL@; exec sleep 30", 128 + SIGTERM},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString executable = tool(c.body);
        std::stop_source stop;
        auto running = std::async(std::launch::async, [&] { return stream(executable, {}, stop.get_token()); });

        // Each body writes partial before ready, so from here on the expected output is already
        // written and the trap, if there is one, is set.
        ASSERT_EQ(signal().waitForLine(), QByteArray("ready"));
        stop.request_stop();
        const Streamed streamed = running.get();
        EXPECT_EQ(streamed.status, c.status);
        EXPECT_EQ(streamed.output, QByteArray("partial\n"));

        QFile orphan(directory().filePath(QStringLiteral("orphan")));
        if (orphan.open(QIODevice::ReadOnly))
            endOrphan(orphan.readAll());
        orphan.remove();
    }
}

TEST_F(StreamingProcessTest, FailuresEndTheToolAndReachTheCaller)
{
    EXPECT_THROW(stream(directory().filePath(QStringLiteral("missing"))), ProcessLaunchError);

    // A reader that gives up must not leave the tool writing into a pipe nobody reads.
    const QString executable = tool("echo $$ > @DIR@/pid; echo first; exec sleep 30");
    EXPECT_THROW(
        runStreamingProcess(executable, {}, std::nullopt, [](QByteArrayView) { throw std::runtime_error("full"); }),
        std::runtime_error);
    // exec keeps the process id, so the number the shell wrote names the sleep that replaced it.
    QFile pid(directory().filePath(QStringLiteral("pid")));
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    EXPECT_FALSE(isAlive(pid.readAll()));
}

} // namespace
} // namespace corvane
