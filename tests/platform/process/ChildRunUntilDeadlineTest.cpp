#include "platform/process/ChildRunUntilDeadline.h"

#include "ProcessTestSupport.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/process/ProcessPosixError.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>

namespace corvane {
namespace {

using ChildDeadlineClock = std::chrono::steady_clock;

class ChildRunUntilDeadlineTest : public test::ProcessTest {
protected:
    std::optional<ChildTermination> runUntil(const QString& tool, ChildDeadlineClock::duration limit,
                                             const QStringList& arguments = {})
    {
        errorFile_.reset(::open(QFile::encodeName(directory().filePath("stderr")).constData(),
                                O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        EXPECT_TRUE(errorFile_.isOpen());
        return runChildUntilDeadline(tool, arguments, errorFile_.get(), ChildDeadlineClock::now() + limit,
                                     std::chrono::milliseconds(100));
    }

    QByteArray errorOutput() const
    {
        QFile file(directory().filePath("stderr"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    UniqueDescriptor errorFile_;
};

TEST_F(ChildRunUntilDeadlineTest, AnEndedToolGivesItsExitStatusOrItsSignal)
{
    const auto exited = runUntil(tool("echo \"$1\" >&2\necho out\nexit 3"), std::chrono::seconds(30), {"to stderr"});
    EXPECT_EQ(exited, (ChildTermination{3, true}));
    EXPECT_EQ(errorOutput(), "to stderr\n");

    const auto killed = runUntil(tool("kill -9 $$"), std::chrono::seconds(30));
    EXPECT_EQ(killed, (ChildTermination{9, false}));
}

TEST_F(ChildRunUntilDeadlineTest, AToolIgnoringTheEndRequestIsKilledAndGivesNone)
{
    // Whether the end request comes before or after the trap is set, the tool must be gone.
    const QString stubborn = tool("trap '' TERM\necho $$ > @DIR@/pid\nwhile :; do :; done");
    EXPECT_EQ(runUntil(stubborn, std::chrono::milliseconds(500)), std::nullopt);
    QFile pidFile(directory().filePath("pid"));
    if (pidFile.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(isAlive(pidFile.readAll()));
    }
}

TEST_F(ChildRunUntilDeadlineTest, AMissingToolIsALaunchError)
{
    EXPECT_THROW(runUntil(directory().filePath("missing"), std::chrono::seconds(30)), ProcessLaunchError);
}

} // namespace
} // namespace corvane
