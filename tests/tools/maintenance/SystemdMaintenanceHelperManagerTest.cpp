/*
 * Checks how the manager reads the state of the helper's systemd socket unit and how it turns the
 * unit on. HelperStatusRoot lays out a private file tree that the manager takes for "/", so a
 * status comes only from the files, links and socket a test puts there. The status tests first
 * build that tree and then ask currentStatus or isInstalledInApplicationsFolder, which read it at
 * the time of the call. The action tests put a fake pkexec into the tree and check either the
 * arguments it was started with or the error made from its failure.
 */
#include "tools/maintenance/SystemdMaintenanceHelperManager.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/ipc/UnixSockets.h"
#include "support/HelperTestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

// The shared constant is a UTF-16 string; this is its QString form for building paths.
const QString unitName = QString::fromUtf16(maintenanceHelperSocketUnit);

// A root that stands for "/" to the manager, with systemd's files laid out as a row asks.
class HelperStatusRoot {
public:
    // The prefix is an absolute path as the running system would see it, such as "/opt/corvane",
    // and does not include the temporary root.
    explicit HelperStatusRoot(const QString& installPrefix)
        : manager_(SystemLocations::underRoot(root_.path()), installPrefix)
    {
    }

    const SystemdMaintenanceHelperManager& manager() const { return manager_; }
    const test::HelperTestRoot& root() const { return root_; }

    // An existing /run/systemd/system folder is the usual sign that systemd is the running init
    // system; the folder's content does not matter.
    void bootedBySystemd() const { root_.directory().makeDirectory("run/systemd/system"); }
    void unitIn(const QString& folder) const
    {
        // mid(1) drops the leading slash to make the path relative to the root:
        // "/lib/systemd/system" becomes "lib/systemd/system/" plus the unit name.
        root_.directory().writeFile(folder.mid(1) + '/' + unitName, "[Socket]\n");
    }
    void link(const QString& absolutePath, const QString& target) const
    {
        // Only the place of the link moves under the root. The target is written as given, so
        // "/dev/null" or "/opt/corvane/bin/corvane" is stored as the manager would find it on a
        // real system, and it need not exist.
        const QString at = root_.filePath(absolutePath.mid(1));
        // A failed ASSERT in a helper function leaves only that function; the test goes on with an
        // incomplete tree but is already marked as failed.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).absolutePath()));
        ASSERT_TRUE(QFile::link(target, at)) << at.toStdString();
    }
    void helper(mode_t mode) const
    {
        // The manager itself names the path, so the fixture follows any change of the layout under
        // the prefix.
        const QString file = root_.directory().writeFile(manager_.helperExecutablePath().mid(1), "#!/bin/sh\n");
        // The mode is set explicitly after writing, so the process's umask has no say in whether
        // the execute bits are present.
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), mode), 0);
    }
    void unitUnderPrefix() const { root_.directory().writeFile(manager_.socketUnitPath().mid(1), "[Socket]\n"); }
    void listening()
    {
        const QString socket = root_.filePath(QString::fromUtf16(maintenanceHelperSocketPath).mid(1));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(socket).absolutePath()));
        // The descriptor is kept in a member, because the socket listens only as long as it stays
        // open. A result other than 0 is a failure.
        ASSERT_EQ(listenOnUnixSocket(socket, &listening_), 0) << socket.toStdString();
    }
    // The manager learns its own executable from this link, so a test can pretend to run from any
    // path without moving the test program.
    void running(const QString& executable) const { link("/proc/self/exe", executable); }

private:
    // Must stay before manager_: members are built in the order of declaration, and the manager's
    // locations are taken from this root's path.
    test::HelperTestRoot root_;
    SystemdMaintenanceHelperManager manager_;
    UniqueDescriptor listening_;
};

TEST(MaintenanceHelperStatusText, EveryCaseIsStoredUnderItsOwnName)
{
    // These texts are a stored format, so renaming one would make values saved earlier unreadable.
    const std::pair<MaintenanceHelperStatus, QString> rows[] = {
        {MaintenanceHelperStatus::notRegistered, "notRegistered"},
        {MaintenanceHelperStatus::requiresApproval, "requiresApproval"},
        {MaintenanceHelperStatus::enabled, "enabled"},
        {MaintenanceHelperStatus::requiresInstallation, "requiresInstallation"},
        {MaintenanceHelperStatus::notFound, "notFound"},
        {MaintenanceHelperStatus::unavailable, "unavailable"},
    };
    for (const auto& [status, text] : rows) {
        EXPECT_EQ(toString(status), text);
        EXPECT_EQ(maintenanceHelperStatusFromString(text), status);
    }
    // Reading is exact: another letter case or an empty text gives no status, not a default one.
    EXPECT_EQ(maintenanceHelperStatusFromString(u"Enabled"), std::nullopt);
    EXPECT_EQ(maintenanceHelperStatusFromString(u""), std::nullopt);
}

// Where the unit file lies, if anywhere. Masked means a link to /dev/null in /etc together with a
// real unit in /lib.
enum class UnitPlace { none, etc, usrLocal, lib, masked };
enum class HelperFile { none, executable, notExecutable };

// One arrangement of the tree and the status it must give. Each field is set independently, so a
// row can combine facts that point to different statuses and show which one wins.
struct StatusCase {
    const char* name;
    bool booted;
    UnitPlace unit;
    // Whether the unit is linked from sockets.target.wants, which is how systemd records that it
    // is enabled.
    bool wanted;
    bool listening;
    HelperFile helper;
    // A unit file at the manager's own path under the prefix, apart from the one in systemd's
    // folders that the unit field describes.
    bool unitUnderPrefix;
    QString running;
    MaintenanceHelperStatus expected;
};

// The prefix lies outside systemd's folders, so a unit installed there is one systemd does not know.
TEST(SystemdMaintenanceHelperManager, TheFirstRuleThatHoldsDecidesTheStatus)
{
    using Status = MaintenanceHelperStatus;
    const QString inPrefix = "/opt/corvane/bin/corvane";
    // The rows follow the order of the rules. No systemd gives unavailable, whatever else holds.
    // For an unknown unit, a missing or non-executable helper or a missing unit file gives
    // notFound, and then the place of the running program decides between requiresInstallation and
    // notRegistered. For a known unit, masking gives unavailable; a wanted link gives enabled or
    // requiresApproval, depending on the socket; no link gives notRegistered.
    const StatusCase cases[] = {
        {"not booted by systemd", false, UnitPlace::lib, true, true, HelperFile::executable, true, inPrefix,
         Status::unavailable},
        {"unknown unit, helper without its exec bit", true, UnitPlace::none, false, false, HelperFile::notExecutable,
         true, inPrefix, Status::notFound},
        {"unknown unit, no helper", true, UnitPlace::none, false, false, HelperFile::none, true, inPrefix,
         Status::notFound},
        {"unknown unit, no unit under the prefix", true, UnitPlace::none, false, false, HelperFile::executable, false,
         inPrefix, Status::notFound},
        {"unknown unit, complete, run from a folder inside the prefix's bin", true, UnitPlace::none, false, false,
         HelperFile::executable, true, "/opt/corvane/bin/tools/corvane", Status::notRegistered},
        {"unknown unit, complete, run from Downloads", true, UnitPlace::none, false, false, HelperFile::executable,
         true, "/home/user/Downloads/corvane/bin/corvane", Status::requiresInstallation},
        {"unknown unit, complete, run from a sibling of the prefix", true, UnitPlace::none, false, false,
         HelperFile::executable, true, "/opt/corvaneOld/bin/corvane", Status::requiresInstallation},
        {"masked", true, UnitPlace::masked, true, true, HelperFile::executable, true, inPrefix, Status::unavailable},
        {"enabled and listening, with nothing installed and run from Downloads", true, UnitPlace::lib, true, true,
         HelperFile::none, false, "/home/user/Downloads/corvane", Status::enabled},
        {"enabled in /etc and listening", true, UnitPlace::etc, true, true, HelperFile::executable, true, inPrefix,
         Status::enabled},
        {"enabled, nothing listening", true, UnitPlace::usrLocal, true, false, HelperFile::executable, true, inPrefix,
         Status::requiresApproval},
        {"installed, not enabled", true, UnitPlace::usrLocal, false, true, HelperFile::executable, true, inPrefix,
         Status::notRegistered},
    };
    for (const StatusCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new root for each row, so no file of an earlier row can affect a later one.
        HelperStatusRoot fixture("/opt/corvane");
        if (row.booted)
            fixture.bootedBySystemd();
        switch (row.unit) {
        case UnitPlace::none:
            break;
        case UnitPlace::etc:
            fixture.unitIn("/etc/systemd/system");
            break;
        case UnitPlace::usrLocal:
            fixture.unitIn("/usr/local/lib/systemd/system");
            break;
        case UnitPlace::lib:
            fixture.unitIn("/lib/systemd/system");
            break;
        case UnitPlace::masked:
            // The /etc link has to win over the good unit in /lib, as systemd gives /etc
            // precedence. With the link alone the test would not show that.
            fixture.link("/etc/systemd/system/" + unitName, "/dev/null");
            fixture.unitIn("/lib/systemd/system");
            break;
        }
        // The link names the /lib path even in rows whose unit lies elsewhere, so those rows also
        // show that being enabled depends on the link and not on where it points.
        if (row.wanted)
            fixture.link("/etc/systemd/system/sockets.target.wants/" + unitName, "/lib/systemd/system/" + unitName);
        if (row.listening)
            fixture.listening();
        if (row.helper != HelperFile::none)
            fixture.helper(row.helper == HelperFile::executable ? 0755 : 0644);
        if (row.unitUnderPrefix)
            fixture.unitUnderPrefix();
        fixture.running(row.running);
        // Compared as text so that a failure prints the names of the statuses.
        EXPECT_EQ(toString(fixture.manager().currentStatus()), toString(row.expected));
    }
}

TEST(SystemdMaintenanceHelperManager, AnythingButASocketAtTheSocketPathAwaitsApproval)
{
    HelperStatusRoot fixture("/usr/local");
    fixture.bootedBySystemd();
    fixture.unitIn("/usr/local/lib/systemd/system");
    fixture.link("/etc/systemd/system/sockets.target.wants/" + unitName, "/usr/local/lib/systemd/system/" + unitName);
    // A plain file at the socket's path: the unit is known and wanted, but a path that merely
    // exists must not count as a listening socket.
    fixture.root().directory().writeFile(QString::fromUtf16(maintenanceHelperSocketPath).mid(1), "not a socket");
    EXPECT_EQ(fixture.manager().currentStatus(), MaintenanceHelperStatus::requiresApproval);
    // A wanted entry that is no link is not systemd's doing.
    HelperStatusRoot copied("/usr/local");
    copied.bootedBySystemd();
    copied.unitIn("/usr/local/lib/systemd/system");
    // Writes an ordinary file where systemd would put a link. Although the socket listens, the
    // unit counts as not enabled.
    copied.unitIn("/etc/systemd/system/sockets.target.wants");
    copied.listening();
    EXPECT_EQ(copied.manager().currentStatus(), MaintenanceHelperStatus::notRegistered);
}

TEST(SystemdMaintenanceHelperManager, OnlyAnExecutableUnderThePrefixBinFolderCountsAsInstalled)
{
    // The program may lie at any depth below bin. The "Old" rows catch a bare prefix comparison:
    // "/usr/localOld" begins with "/usr/local", and "/usr/local/binOld" with "/usr/local/bin", yet
    // neither lies inside.
    const struct {
        QString running;
        bool installed;
    } cases[] = {
        {"/usr/local/bin/corvane", true},     {"/usr/local/bin/nested/deeper/corvane", true},
        {"/usr/localOld/bin/corvane", false}, {"/usr/local/binOld/corvane", false},
        {"/usr/local/corvane", false},        {"/home/user/Downloads/corvane", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.running.toStdString());
        HelperStatusRoot fixture("/usr/local");
        fixture.running(row.running);
        EXPECT_EQ(fixture.manager().isInstalledInApplicationsFolder(), row.installed);
    }
    // No link for /proc/self/exe is made here, so the running program cannot be determined, and
    // that counts as not installed.
    const HelperStatusRoot unreadable("/usr/local");
    EXPECT_FALSE(unreadable.manager().isInstalledInApplicationsFolder());
}

TEST(SystemdMaintenanceHelperManager, RegisteringAndApprovingRunSystemctlThroughPkexecWithoutAShell)
{
    const HelperStatusRoot fixture("/usr/local");
    // The recording tool writes down its arguments and runs nothing, so systemctl is never
    // started. Its own path lies under the root, while the systemctl path is an argument and stays
    // as passed.
    const QString pkexec = fixture.root().recordingTool("/usr/bin/pkexec");
    fixture.manager().registerHelper();
    // One recorded line per argument shows that the command went out as a list and not as one
    // shell string.
    EXPECT_EQ(fixture.root().lines("argv"),
              (QStringList{pkexec, "/usr/bin/systemctl", "enable", "--now", "corvane-maintenance-helper.socket"}));

    // The first record is removed so that the next check can pass only on what the second call
    // wrote.
    ASSERT_TRUE(QFile::remove(fixture.root().filePath("argv")));
    // Approval starts the socket without enabling it again, which fits requiresApproval: the unit
    // is wanted already, but nothing listens.
    fixture.manager().openApprovalSettings();
    EXPECT_EQ(fixture.root().lines("argv"),
              (QStringList{pkexec, "/usr/bin/systemctl", "start", "corvane-maintenance-helper.socket"}));
}

TEST(SystemdMaintenanceHelperManager, ARefusedOrFailedPkexecThrowsItsOwnMessage)
{
    const HelperStatusRoot fixture("/usr/local");
    // Fails as a refused authorization does, with a sentence on standard error and a nonzero exit.
    // That sentence alone must become the error's description.
    fixture.root().tool("/usr/bin/pkexec",
                        "echo 'Error executing command as another user: Not authorized' >&2\nexit 126");
    for (const auto& action :
         {&SystemdMaintenanceHelperManager::registerHelper, &SystemdMaintenanceHelperManager::openApprovalSettings}) {
        try {
            (fixture.manager().*action)();
            // Reached only when the action did not throw; without it, a failure passed over in
            // silence would go unnoticed.
            ADD_FAILURE() << "a refused pkexec passed";
        } catch (const AppError& error) {
            EXPECT_EQ(error.description(), "Error executing command as another user: Not authorized");
        }
    }

    // Without polkit the sentence says what is missing, whole, not how a program failed to start.
    const HelperStatusRoot withoutPkexec("/usr/local");
    for (const auto& action :
         {&SystemdMaintenanceHelperManager::registerHelper, &SystemdMaintenanceHelperManager::openApprovalSettings}) {
        try {
            (withoutPkexec.manager().*action)();
            ADD_FAILURE() << "a missing pkexec passed";
        } catch (const AppError& error) {
            EXPECT_EQ(error.description(),
                      QStringLiteral("Turning on the helper needs polkit, and its pkexec program isn\u2019t installed "
                                     "on this computer. Install polkit, then try again."));
        }
    }
}

} // namespace
} // namespace corvane
