#include "helper/HelperCommandRunner.h"

#include "helper/HelperCommandError.h"
#include "platform/process/ProcessPosixError.h"
#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

// The order of the fields matters: runtime_ is made inside directory_, and runner_ is built from
// runtime_, so each must be initialised before the next.
class HelperCommandRunnerTest : public ::testing::Test {
protected:
    HelperCommandRunnerTest()
        : runtime_(directory_.makeDirectory("run"))
        , runner_(runtime_)
    {
        ::chmod(QFile::encodeName(runtime_).constData(), 0700);
    }

    QString tool(const QByteArray& body)
    {
        // The folder goes in already wrapped in single quotes, so a script writes @DIR@/started
        // without quotes of its own. The counter gives each script a new name, so several cases in
        // one test never overwrite each other's tool.
        QByteArray text = body;
        text.replace("@DIR@", "'" + QFile::encodeName(directory_.path()) + "'");
        return test::makeFakeTool(directory_, QStringLiteral("tools/tool-%1").arg(++toolCount_), text);
    }

    // What a run leaves in the runtime folder; nothing, whatever its end.
    QStringList leftovers() const
    {
        // System adds what AllEntries omits, such as sockets, FIFOs and dangling links.
        return QDir(runtime_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }

    bool toolStarted() const { return QFile::exists(directory_.filePath("started")); }

    test::TemporaryDirectory directory_;
    QString runtime_;
    HelperCommandRunner runner_;
    int toolCount_ = 0;
};

TEST_F(HelperCommandRunnerTest, AnEndedToolGivesStatusAndTheTrimmedStartOfItsErrorOutput)
{
    struct Case {
        const char* name;
        QByteArray body;
        // In order: the exit status or signal number, whether the tool exited by itself, and the
        // detail. The tool killed by signal 9 therefore expects 9, false and the text it wrote
        // before.
        HelperRunResult expected;
    };
    const QString sixteenKibibytesOfA(HelperCommandRunner::detailByteLimit, QLatin1Char('a'));
    const Case cases[] = {
        {"only blanks, status 0", "printf '  \\n\\t \\n' >&2\nexit 0", {0, true, ""}},
        {"status and detail", "echo '  it broke  ' >&2\necho not-this\nexit 2", {2, true, "it broke"}},
        {"killed from outside", "echo before >&2\nkill -9 $$", {9, false, "before"}},
        // 16,383 ASCII bytes, then "é" whose second byte lies past the limit.
        {"cut inside a character",
         "head -c 16383 /dev/zero | tr '\\0' a >&2\nprintf '\\303\\251' >&2\n"
         "head -c 3615 /dev/zero | tr '\\0' b >&2\nexit 1",
         {1, true, ""}},
        {"longer than the limit", "head -c 20000 /dev/zero | tr '\\0' a >&2\nexit 1", {1, true, sixteenKibibytesOfA}},
        {"not UTF-8", "printf 'bad \\377 byte' >&2\nexit 4", {4, true, ""}},
    };
    // Bytes that are not valid UTF-8 empty the whole detail. In the cut case the limit of 16,384
    // keeps 16,383 letters and the first byte of the two-byte character, so the expected detail is
    // empty and not the letters alone.
    for (const Case& testCase : cases) {
        EXPECT_EQ(runner_.run(tool(testCase.body), {}, 30), testCase.expected) << testCase.name;
        EXPECT_EQ(leftovers(), QStringList()) << testCase.name;
    }
}

TEST_F(HelperCommandRunnerTest, TheToolGetsItsArgumentsAndNoInput)
{
    // printf repeats its format for each argument, so the empty one shows as two bars in a row.
    // read fails at once at end of input, which keeps got-input out of the detail.
    const QString echoing = tool("printf '%s|' \"$@\" >&2\nread line && echo got-input >&2\nexit 0");
    EXPECT_EQ(runner_.run(echoing, {"a b", "", "--c"}, 30).detail, "a b||--c|");
}

TEST_F(HelperCommandRunnerTest, AToolMissingAtItsPathIsItsLaunchError)
{
    const QString missing = directory_.filePath("tools/missing");
    try {
        runner_.run(missing, {}, 30);
        FAIL() << "a missing tool ran";
    } catch (const ProcessLaunchError& error) {
        // Comparing with an error built from ENOENT checks both the path and the error number in
        // the text.
        EXPECT_EQ(error.description(), ProcessLaunchError(missing, ENOENT).description());
    }
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(HelperCommandRunnerTest, AnOverrunningToolIsStoppedAndTheRunTimesOut)
{
    // exec puts sleep in place of the shell, so the process that overruns is the one the runner
    // started and no child outlives it.
    const QString slow = tool("exec sleep 30");
    try {
        runner_.run(slow, {}, 0.2);
        FAIL() << "the run did not time out";
    } catch (const HelperCommandError& error) {
        EXPECT_EQ(error.errorCase(), HelperCommandError::Case::timedOut);
        EXPECT_EQ(error.executable(), QFileInfo(slow).fileName());
    }
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(HelperCommandRunnerTest, APassedDeadlineTimesOutWithoutStartingTheTool)
{
    const QString marking = tool("touch @DIR@/started");
    try {
        runner_.runWithDeadline(marking, {}, std::chrono::steady_clock::now() - std::chrono::seconds(1));
        FAIL() << "the run did not time out";
    } catch (const HelperCommandError& error) {
        EXPECT_EQ(error.errorCase(), HelperCommandError::Case::timedOut);
    }
    EXPECT_FALSE(toolStarted());
}

TEST_F(HelperCommandRunnerTest, AnUnsafeOrMissingRuntimeFolderStartsNothing)
{
    const QString marking = tool("touch @DIR@/started");
    const QString shared = directory_.makeDirectory("shared");
    ::chmod(QFile::encodeName(shared).constData(), 0777);
    // The link leads to the folder the other tests run in successfully, so being a link is the
    // only ground for refusing it.
    ASSERT_TRUE(QFile::link(runtime_, directory_.filePath("link")));
    for (const QString& folder : {shared, directory_.filePath("link"), directory_.filePath("missing")}) {
        // Built outside the try block: a bad folder must be accepted here and refused only when a
        // tool is to run.
        HelperCommandRunner runner(folder);
        try {
            runner.run(marking, {}, 30);
            ADD_FAILURE() << "ran with " << folder.toStdString();
        } catch (const HelperCommandError& error) {
            EXPECT_EQ(error.errorCase(), HelperCommandError::Case::diagnosticUnavailable);
        }
    }
    EXPECT_FALSE(toolStarted());
    EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
} // namespace corvane
