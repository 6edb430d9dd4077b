#include "DockTileTestSupport.h"

#include "platform/foundation/DockIconFiles.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

QString dockTileHostName()
{
    return QStringLiteral("app.corvane.Corvane.DockTile");
}

// A process for a host to watch: it runs until the test ends it.
class WatchedProcess {
public:
    WatchedProcess()
    {
        process_.start(QStringLiteral("sleep"), {QStringLiteral("1000")});
        EXPECT_TRUE(process_.waitForStarted(test::waitMs));
    }
    ~WatchedProcess() { end(); }
    qint64 pid() const { return process_.processId(); }
    void end()
    {
        process_.kill();
        process_.waitForFinished(test::waitMs);
    }

private:
    QProcess process_;
};

// The built host run with a home of the test's own and a session bus given by address.
class DockTileHostRun {
public:
    DockTileHostRun(const test::HomeFixture& home, const QString& busAddress, const QStringList& arguments,
                    const QString& program = QStringLiteral(CORVANE_DOCK_TILE_HOST))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.homePath());
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program, arguments);
        EXPECT_TRUE(process_.waitForStarted(test::waitMs));
    }
    ~DockTileHostRun()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(test::waitMs);
        }
    }
    [[nodiscard]] bool waitForEnd() { return process_.waitForFinished(test::waitMs); }
    int exitCode() const { return process_.exitCode(); }
    QString output() { return QString::fromUtf8(process_.readAll()); }

private:
    QProcess process_;
};

QString themeIconIn(const test::HomeFixture& home)
{
    return home.path(QStringLiteral(".local/share/icons/hicolor/256x256/apps/app.corvane.Corvane.png"));
}

class DockTileHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::dockTileSessionBusAddress().isEmpty())
            GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    }
    bool hostOwnsName() const
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(dockTileHostName()).value();
    }

    test::HomeFixture home_;
};

TEST_F(DockTileHostTest, ShowsTheChoiceWhileTheApplicationRunsAndLeavesItWhenItEnds)
{
    home_.addFile(DockIconFiles::folder(home_.homePath()) + QStringLiteral("/DockIcon.png"),
                  test::dockTilePng({1024, 1024}, Qt::magenta));
    WatchedProcess application;
    DockTileHostRun first(home_, test::dockTileSessionBusAddress(),
                          {"--watch-pid", QString::number(application.pid())});
    ASSERT_TRUE(test::waitUntil([&] { return hostOwnsName(); })) << first.output().toStdString();
    EXPECT_EQ(QImage(themeIconIn(home_), "PNG").pixelColor(128, 128), QColor(Qt::magenta));

    // One host at a time: a newer one takes over and the older one ends.
    DockTileHostRun second(home_, test::dockTileSessionBusAddress(),
                           {"--watch-pid", QString::number(application.pid())});
    ASSERT_TRUE(first.waitForEnd());
    EXPECT_EQ(first.exitCode(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return hostOwnsName(); }));

    // The host follows the application's signal.
    QFile::remove(DockIconFiles::folder(home_.homePath()) + QStringLiteral("/DockIcon.png"));
    QDBusConnection::sessionBus().send(QDBusMessage::createSignal(
        DockIconFiles::signalPath(), DockIconFiles::signalInterface(), DockIconFiles::signalMember()));
    EXPECT_TRUE(test::waitUntil([&] { return !QFileInfo::exists(themeIconIn(home_)); }));

    home_.addFile(DockIconFiles::folder(home_.homePath()) + QStringLiteral("/DockIcon.png"),
                  test::dockTilePng({64, 64}, Qt::magenta));
    QDBusConnection::sessionBus().send(QDBusMessage::createSignal(
        DockIconFiles::signalPath(), DockIconFiles::signalInterface(), DockIconFiles::signalMember()));
    ASSERT_TRUE(test::waitUntil([&] { return QFileInfo::exists(themeIconIn(home_)); }));

    application.end();
    ASSERT_TRUE(second.waitForEnd()) << "the host outlived the application";
    EXPECT_EQ(second.exitCode(), 0) << second.output().toStdString();
    EXPECT_TRUE(QFileInfo(themeIconIn(home_)).isFile()) << "docks keep showing the choice";
}

TEST_F(DockTileHostTest, WithoutABusShowsTheIconOnceAndEnds)
{
    home_.addFile(DockIconFiles::folder(home_.homePath()) + QStringLiteral("/DockIcon.png"),
                  test::dockTilePng({64, 64}, Qt::magenta));
    WatchedProcess application;
    DockTileHostRun host(home_, QStringLiteral("unix:path=") + home_.path(QStringLiteral("no-bus")),
                         {"--watch-pid", QString::number(application.pid())});
    ASSERT_TRUE(host.waitForEnd());
    EXPECT_EQ(host.exitCode(), 0) << host.output().toStdString();
    EXPECT_TRUE(QFileInfo(themeIconIn(home_)).isFile());
}

TEST_F(DockTileHostTest, RefusesAMissingOrBadProcessIdentifier)
{
    for (const QStringList& arguments :
         {QStringList(), QStringList({"--watch-pid", "abc"}), QStringList({"--watch-pid", "-4"})}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        DockTileHostRun host(home_, test::dockTileSessionBusAddress(), arguments);
        ASSERT_TRUE(host.waitForEnd());
        EXPECT_EQ(host.exitCode(), 1);
        EXPECT_TRUE(host.output().contains("--watch-pid needs the identifier of a running process"));
    }
    EXPECT_FALSE(QFileInfo::exists(home_.path(QStringLiteral(".local/share/icons"))));
}

TEST(DockTileInstall, InstallingToAPrefixPlacesTheHostThePlugInTheDesktopEntryAndTheIcon)
{
    const test::TemporaryDirectory prefix;
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CORVANE_CMAKE_COMMAND),
                  {"--install", QStringLiteral(CORVANE_BUILD_DIRECTORY), "--prefix", prefix.path()});
    ASSERT_TRUE(install.waitForFinished(300'000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString host = prefix.filePath("libexec/corvane/corvane-dock-tile");
    EXPECT_TRUE(QFileInfo(host).isExecutable());
    EXPECT_TRUE(QFileInfo(prefix.filePath("lib/corvane/libcorvane-docktile.so")).isFile());
    QFile entry(prefix.filePath("share/applications/app.corvane.Corvane.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nExec=" + prefix.filePath("bin/corvane") + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nIcon=app.corvane.Corvane\n"));
    EXPECT_EQ(QImage(prefix.filePath("share/icons/hicolor/256x256/apps/app.corvane.Corvane.png")).size(),
              QSize(256, 256));

    // The installed host finds the installed plug-in.
    test::HomeFixture home;
    home.addFile(DockIconFiles::folder(home.homePath()) + QStringLiteral("/DockIcon.png"),
                 test::dockTilePng({64, 64}, Qt::magenta));
    WatchedProcess application;
    DockTileHostRun run(home, QStringLiteral("unix:path=") + home.path(QStringLiteral("no-bus")),
                        {"--watch-pid", QString::number(application.pid())}, host);
    ASSERT_TRUE(run.waitForEnd());
    EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
    EXPECT_TRUE(QFileInfo(themeIconIn(home)).isFile());
}

} // namespace
} // namespace corvane
