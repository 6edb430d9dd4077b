/*
 * Installs the finished build into a temporary prefix with CMake and inspects the result on disk:
 * the programs, the systemd units and the polkit policy. It needs a completed build in
 * CORVANE_BUILD_DIRECTORY, and checks the text of the units and policy without loading either.
 */
#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

QString installedText(const QString& path)
{
    // A file that cannot be opened reads as empty text, so a missing unit fails the checks on its
    // contents.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelperInstall, InstallingToAPrefixPutsTheAppTheHelperAndUnitsNamingThatPrefix)
{
    const test::TemporaryDirectory prefix;
    QProcess install;
    // With both channels merged, the failure message below also carries what CMake wrote to its
    // error output.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CORVANE_CMAKE_COMMAND),
                  {"--install", QStringLiteral(CORVANE_BUILD_DIRECTORY), "--prefix", prefix.path()});
    // Waits up to five minutes. The result is also false when CMake could not be started, so the
    // exit code is read only after a real run.
    ASSERT_TRUE(install.waitForFinished(300'000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    EXPECT_TRUE(QFileInfo(prefix.filePath("bin/corvane")).isExecutable());
    const QString helper = prefix.filePath("libexec/corvane/corvane-maintenance-helper");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(helper).constData(), &status), 0);
    // The mask removes the file type but keeps the setuid, setgid and sticky bits, so a helper
    // with mode 04755 would fail here too.
    EXPECT_EQ(status.st_mode & 07777, 0755u);

    const QString service = installedText(prefix.filePath("lib/systemd/system/corvane-maintenance-helper.service"));
    const QString socket = installedText(prefix.filePath("lib/systemd/system/corvane-maintenance-helper.socket"));
    // The line breaks on both sides make this match a whole line: a longer path or added arguments
    // would not pass.
    EXPECT_TRUE(service.contains("\nExecStart=" + helper + "\n")) << service.toStdString();
    EXPECT_TRUE(service.contains("\nRuntimeDirectoryMode=0700\n"));
    EXPECT_TRUE(service.contains("\nStateDirectory=corvane-maintenance-helper\nStateDirectoryMode=0700\n"));
    EXPECT_TRUE(socket.contains("\nConditionPathExists=" + helper + "\n")) << socket.toStdString();
    EXPECT_TRUE(socket.contains("\nListenStream=/run/corvane/maintenance-helper.sock\n"));
    EXPECT_TRUE(socket.contains("\nSocketMode=0666\n"));
    EXPECT_TRUE(socket.contains("\nWantedBy=sockets.target\n"));

    // An install to a prefix of its own keeps the authorization policy inside it.
    const QString policy =
        installedText(prefix.filePath("share/polkit-1/actions/app.corvane.Corvane.maintenance-helper.policy"));
    EXPECT_TRUE(policy.contains("<action id=\"app.corvane.Corvane.maintenance-helper.remove-shared-items\">"))
        << policy.toStdString();
    // Counted over the whole policy, so a new action that uses auth_admin_keep changes this
    // number.
    EXPECT_EQ(policy.count("auth_admin_keep"), 3);
    // The system-wide acts: a user at the computer may, anyone else needs an administrator.
    const qsizetype maintenance =
        policy.indexOf("<action id=\"app.corvane.Corvane.maintenance-helper.system-maintenance\">");
    // indexOf gives -1 when the action is absent, which could not serve as the start of the slice
    // below.
    ASSERT_GE(maintenance, 0) << policy.toStdString();
    // Cut down to this one action, so the same tags in another action cannot satisfy the checks.
    const QString defaults = policy.mid(maintenance, policy.indexOf("</action>", maintenance) - maintenance);
    EXPECT_TRUE(defaults.contains("<allow_any>auth_admin</allow_any>")) << defaults.toStdString();
    EXPECT_TRUE(defaults.contains("<allow_inactive>auth_admin</allow_inactive>"));
    EXPECT_TRUE(defaults.contains("<allow_active>yes</allow_active>"));
}

} // namespace
} // namespace corvane
