#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;

namespace {

// Generous: loading the windows on a busy machine. Only a hang runs into it.
constexpr int launchTimeoutMilliseconds = 120'000;

// The built application, run in a user session of its own inside a temporary folder.
class Session {
public:
    Session()
    {
        for (const char* folder : {"home", "config", "data", "cache", "state", "run", "tmp"})
            dir_.makeDirectory(QString::fromLatin1(folder));
        QFile::setPermissions(path("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("HOME"), path("home"));
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), path("config"));
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), path("data"));
        environment_.insert(QStringLiteral("XDG_CACHE_HOME"), path("cache"));
        environment_.insert(QStringLiteral("XDG_STATE_HOME"), path("state"));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), path("run"));
        environment_.insert(QStringLiteral("TMPDIR"), path("tmp"));
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Present whatever its value: "0" still keeps the application off the network and
        // its inventory in memory.
        environment_.insert(QStringLiteral("CORVANE_TEST_HOST"), QStringLiteral("0"));
    }

    QString path(const char* relative) const { return dir_.filePath(QString::fromLatin1(relative)); }

    std::unique_ptr<QProcess> launch() const
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment_);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QStringLiteral(CORVANE_APP_BINARY), {});
        return process;
    }

private:
    test::TemporaryDirectory dir_;
    QProcessEnvironment environment_;
};

// Waits until the first of the processes ends; null when none did in time.
QProcess* firstToFinish(const std::initializer_list<QProcess*>& processes)
{
    QEventLoop loop;
    QTimer::singleShot(launchTimeoutMilliseconds, &loop, &QEventLoop::quit);
    for (QProcess* process : processes)
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    for (QProcess* process : processes) {
        if (process->state() == QProcess::NotRunning)
            return process;
    }
    loop.exec();
    for (QProcess* process : processes) {
        if (process->state() == QProcess::NotRunning)
            return process;
    }
    return nullptr;
}

// Everything the process has written so far, once the line is in it; what it has otherwise.
QByteArray outputOnceItSays(QProcess& process, const QByteArray& line, QByteArray& seen)
{
    const QDeadlineTimer deadline(launchTimeoutMilliseconds);
    for (;;) {
        seen += process.readAll();
        if (seen.contains(line) || process.state() == QProcess::NotRunning || deadline.hasExpired())
            return seen;
        process.waitForReadyRead(int(deadline.remainingTime()));
    }
}

void expectHandedOver(QProcess* launch)
{
    ASSERT_NE(launch, nullptr) << "neither launch ended";
    EXPECT_EQ(launch->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launch->exitCode(), 0) << launch->readAll().toStdString();
}

} // namespace

TEST(SingleInstanceLaunch, TwoLaunchesAtOnceMakeOneInstanceWithEveryStoreOpen)
{
    Session session;
    const QString settingsFile = session.path("config") + QStringLiteral("/app.corvane.Corvane.plist");
    // Chosen in an earlier run: neither launch may lose it.
    UserDefaults(settingsFile).setValue(QStringLiteral("sidebar.folded"), true);

    const auto first = session.launch();
    const auto second = session.launch();
    QProcess* ended = firstToFinish({first.get(), second.get()});
    expectHandedOver(ended);
    QProcess& running = ended == first.get() ? *second : *first;
    ASSERT_EQ(running.state(), QProcess::Running);

    QByteArray output;
    outputOnceItSays(running, "Another launch asked for the main window", output);
    EXPECT_TRUE(output.contains("Another launch asked for the main window")) << output.toStdString();
    EXPECT_FALSE(output.contains("could not be opened")) << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(session.path("data") + QStringLiteral("/Corvane/Recovery.sqlite")));
    // Under the test host the inventory lives in memory.
    EXPECT_FALSE(QFileInfo::exists(session.path("data") + QStringLiteral("/Corvane/State.sqlite")));

    // Killed outright, the instance leaves its socket behind; the next launch goes on past it
    // and is found in turn.
    running.kill();
    ASSERT_TRUE(running.waitForFinished(launchTimeoutMilliseconds));
    const auto restarted = session.launch();
    const auto another = session.launch();
    QProcess* endedAgain = firstToFinish({restarted.get(), another.get()});
    expectHandedOver(endedAgain);
    QProcess& runningAgain = endedAgain == restarted.get() ? *another : *restarted;
    ASSERT_EQ(runningAgain.state(), QProcess::Running);
    QByteArray laterOutput;
    outputOnceItSays(runningAgain, "Another launch asked for the main window", laterOutput);
    EXPECT_TRUE(laterOutput.contains("Another launch asked for the main window")) << laterOutput.toStdString();
    EXPECT_FALSE(laterOutput.contains("could not be opened")) << laterOutput.toStdString();
    runningAgain.kill();
    runningAgain.waitForFinished(launchTimeoutMilliseconds);

    EXPECT_EQ(UserDefaults(settingsFile).boolValue(QStringLiteral("sidebar.folded")), true);
}
