/*
 * Runs the checkup service against shell scripts and property lists placed under a temporary root,
 * so that real processes, file dates and permissions take part. The first test rebuilds that root
 * for each scenario, runs the service once, then compares the checks, the log the scripts wrote
 * and a snapshot of the root. The log lies beside the root, because a log inside it would itself
 * change the snapshot. The other tests call `runTool` directly, to pin which text it returns and
 * when it must start nothing.
 */
#include "tools/health/SecurityCheckupService.h"

#include "platform/foundation/PropertyList.h"
#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"

#include "SecurityCheckPrinting.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>

#include <array>

namespace corvane {
namespace {

// These are absolute Mac paths, and the leading slash matters: `underRoot` appends them straight
// to the root, and `placeTool` cuts off exactly that one character.
const QString firewallTool = QStringLiteral("/usr/libexec/ApplicationFirewall/socketfilterfw");
const QString fileVaultTool = QStringLiteral("/usr/bin/fdesetup");
const QString gatekeeperTool = QStringLiteral("/usr/sbin/spctl");
const QString integrityTool = QStringLiteral("/usr/bin/csrutil");
// XProtect may have its list in either of two places. The scenarios show that this one is looked
// at first and the second is used when this one has no version.
const QString firstXProtectList =
    QStringLiteral("/Library/Apple/System/Library/CoreServices/XProtect.bundle/Contents/Info.plist");
const QString secondXProtectList = QStringLiteral("/System/Library/CoreServices/XProtect.bundle/Contents/Info.plist");
const QString softwareUpdateList = QStringLiteral("/Library/Preferences/com.apple.SoftwareUpdate.plist");
const QString checkupUnreadable = QStringLiteral("Couldn’t read this setting.");
constexpr qint64 checkupDay = 86'400;

QByteArray checkupPropertyList(const QVariantMap& root)
{
    return binaryPropertyList(root);
}

// With an invalid version the list still parses and holds its identifier, so a scenario can tell a
// readable list without a version from a file that can't be parsed.
QVariantMap xprotectInfo(const QVariant& version)
{
    QVariantMap info{{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.apple.XProtectFramework.XProtect")}};
    if (version.isValid())
        info.insert(QStringLiteral("CFBundleShortVersionString"), version);
    return info;
}

// The version is always there, so an entry built with an invalid name is left out for its missing
// name alone.
QVariantMap updateEntry(const QVariant& name, const QString& version)
{
    QVariantMap entry{{QStringLiteral("Display Version"), version}};
    if (name.isValid())
        entry.insert(QStringLiteral("Display Name"), name);
    return entry;
}

// What a fake tool does once it has noted its start; a tool with no body is not placed at all.
struct FakeSecurityTool {
    // Shell lines that run between the two log entries `placeTool` writes. What they print is what
    // the service gets to judge.
    QByteArray body;
    // When false, the script is written as usual and then set to mode 0644, so the file exists but
    // can't be run.
    bool executable = true;
};

// A file placed at its Mac path under the fixture root, dated `ageDays` before the run.
struct PlacedList {
    // Begins with a slash, as it is joined to the root without a separator.
    QString macPath;
    QByteArray bytes;
    qint64 ageDays = 0;
};

class SecurityCheckupServiceTest : public ::testing::Test {
protected:
    // The root must exist before a tool or list is placed. Each test gets its own fixture and
    // folder, but scenarios inside one test share them and have to clean up themselves.
    SecurityCheckupServiceTest() { directory_.makeDirectory(QStringLiteral("root")); }

    QString root() const { return directory_.filePath(QStringLiteral("root")); }
    QString underRoot(const QString& macPath) const { return root() + macPath; }
    SecurityCheckupService service() const { return SecurityCheckupService(SystemLocations::underRoot(root())); }

    // Each tool notes how it was run and that it reached its end in a log outside the root.
    void placeTool(const QString& macPath, const FakeSecurityTool& tool) const
    {
        // The quotes keep a folder name with spaces together as one word when the shell reads the
        // script.
        const QByteArray log = "'" + QFile::encodeName(directory_.filePath(QStringLiteral("runs"))) + "'";
        // The first entry holds the path, the arguments, LANG and HOME, such as
        // "<root>/usr/bin/fdesetup|isactive|C|unset"; the word "unset" appears only if HOME isn't
        // in the environment at all. `set -e` ends the script at a failing command, so the "ended"
        // entry proves that the body ran through. Both entries are appended, which keeps the order
        // across tools.
        const QString path = test::makeFakeTool(root(), macPath.mid(1),
                                                "set -e\necho \"$0|$*|$LANG|${HOME-unset}\" >> " + log + "\n"
                                                    + tool.body + "\necho \"$0 ended\" >> " + log);
        if (!tool.executable) {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        }
    }

    void placeList(const PlacedList& list, const QDateTime& now) const
    {
        const QString path = underRoot(list.macPath);
        directory_.writeFile(QStringLiteral("root") + list.macPath, list.bytes);
        // The first time is the access time and is left alone; the second is the modification
        // time, from which the age is judged. An age of 61 days sets it 5,270,400 seconds before
        // `now`. This has to follow the write, which would otherwise reset the date.
        const timespec times[2] = {{0, UTIME_OMIT}, {now.toSecsSinceEpoch() - list.ageDays * checkupDay, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    QStringList runs() const
    {
        // The log is created by the first tool that starts, so a missing file means that none ran
        // and gives an empty list.
        QFile file(directory_.filePath(QStringLiteral("runs")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Every entry under the root with its size, date and mode, to show that a run changes nothing.
    QMap<QString, QString> rootSnapshot() const
    {
        // The map sorts by path, so two snapshots compare equal whatever order the folder is
        // walked in. Hidden and system entries are included so that a stray dot file or a broken
        // link would show up too.
        QMap<QString, QString> entries;
        QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            entries.insert(info.filePath(),
                           QStringLiteral("%1 %2 %3")
                               .arg(info.size())
                               .arg(info.lastModified().toMSecsSinceEpoch())
                               .arg(int(info.permissions())));
        }
        return entries;
    }

    // Holds the root and, beside it, the run log and the files of the `runTool` tests.
    test::TemporaryDirectory directory_;
};

TEST_F(SecurityCheckupServiceTest, ReadsSixProtectionsInKindOrderFromToolsAndLists)
{
    // The same moment dates the lists and is passed to the service, which makes the ages come out
    // as exact numbers of days.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);
    // The first name already contains its version "16", so the sentence must not repeat it.
    const QVariantMap twoUpdates{
        {QStringLiteral("RecommendedUpdates"),
         QVariantList{updateEntry(QStringLiteral("Command Line Tools 16"), QStringLiteral("16")),
                      updateEntry(QStringLiteral("Safari"), QStringLiteral("18.2"))}}};
    // The nameless entry drops out before the counting, which leaves one update and the sentence
    // for a single one.
    const QVariantMap unnamedAndPages{{QStringLiteral("RecommendedUpdates"),
                                       QVariantList{updateEntry({}, QStringLiteral("3.0")),
                                                    updateEntry(QStringLiteral("Pages"), QStringLiteral("14.1"))}}};
    const QByteArray notAList = "this is not a property list";
    // Its output would read as on if it were started, so an unreadable result shows that the file
    // was turned down.
    const FakeSecurityTool notExecutable{"echo 'System Integrity Protection status: enabled.'", false};
    // A mebibyte of "x" before the words that would read as on: they fall past what is kept.
    const FakeSecurityTool overlong{"head -c 1048576 /dev/zero | tr '\\0' x; echo assessments enabled"};

    struct Scenario {
        const char* name;
        // In the order of `toolPaths`; an empty slot means the tool isn't placed, and its kind
        // must come out unreadable.
        std::array<std::optional<FakeSecurityTool>, 4> tools;
        QList<PlacedList> lists;
        QList<SecurityCheck> expected;
        // The tools that ran to their end, in order.
        QStringList ran;
    };
    // The first list with a text version wins, even when it is stale: in the second scenario 5300
    // at 61 days is judged, although 5290 in the other place is only 10 days old. The overlong
    // tool gives an unreadable check and yet counts as having run to its end, so its output must
    // be read on after the kept part is full, or the script would block on a full pipe. In the
    // last scenario a numeric version counts as none, while a list without recommended updates
    // means nothing is waiting.
    const Scenario scenarios[] = {
        {"protections off, an older list skipped for the one with a version",
         {FakeSecurityTool{"echo 'Firewall is disabled. (State = 0)'"}, FakeSecurityTool{"printf '  false  \\n'"},
          FakeSecurityTool{"echo 'assessments enabled'"},
          FakeSecurityTool{"echo 'System Integrity Protection status: disabled.'"}},
         {{firstXProtectList, checkupPropertyList(xprotectInfo({})), 1},
          {secondXProtectList, checkupPropertyList(xprotectInfo(QStringLiteral("5290"))), 10},
          {softwareUpdateList, checkupPropertyList(twoUpdates), 0}},
         {{SecurityCheckKind::firewall, HealthCheckState::needsFix,
           QStringLiteral("Off. Apps can accept connections from other devices.")},
          {SecurityCheckKind::fileVault, HealthCheckState::needsFix,
           QStringLiteral("Off. Anyone with your Mac could read your files.")},
          {SecurityCheckKind::gatekeeper, HealthCheckState::good,
           QStringLiteral("Only apps from the App Store and known developers open.")},
          {SecurityCheckKind::systemIntegrity, HealthCheckState::needsFix,
           QStringLiteral("Off. It can only be turned on from macOS Recovery.")},
          {SecurityCheckKind::xprotect, HealthCheckState::good, QStringLiteral("Apple XProtect 5290 is up to date.")},
          {SecurityCheckKind::macOSUpdates, HealthCheckState::needsFix,
           QStringLiteral("Command Line Tools 16 and 1 more are ready to install.")}},
         {firewallTool, fileVaultTool, gatekeeperTool, integrityTool}},
        {"overlong output, a tool without the execute bit, stale definitions in the first list",
         {FakeSecurityTool{"echo 'Firewall is on. (State = 2)'"}, FakeSecurityTool{"echo TRUE"}, overlong,
          notExecutable},
         {{firstXProtectList, checkupPropertyList(xprotectInfo(QStringLiteral("5300"))), 61},
          {secondXProtectList, checkupPropertyList(xprotectInfo(QStringLiteral("5290"))), 10},
          {softwareUpdateList, checkupPropertyList(unnamedAndPages), 0}},
         {{SecurityCheckKind::firewall, HealthCheckState::good,
           QStringLiteral("On. Apps can’t accept connections you didn’t allow.")},
          {SecurityCheckKind::fileVault, HealthCheckState::good, QStringLiteral("Your disk is encrypted.")},
          SecurityCheck::unreadable(SecurityCheckKind::gatekeeper),
          SecurityCheck::unreadable(SecurityCheckKind::systemIntegrity),
          {SecurityCheckKind::xprotect, HealthCheckState::needsFix,
           QStringLiteral("Apple XProtect hasn’t updated in 61 days.")},
          {SecurityCheckKind::macOSUpdates, HealthCheckState::needsFix,
           QStringLiteral("Pages 14.1 is ready to install.")}},
         {firewallTool, fileVaultTool, gatekeeperTool}},
        {"nothing readable",
         {},
         {{firstXProtectList, notAList, 1}, {secondXProtectList, notAList, 1}, {softwareUpdateList, notAList, 0}},
         {SecurityCheck::unreadable(SecurityCheckKind::firewall),
          SecurityCheck::unreadable(SecurityCheckKind::fileVault),
          SecurityCheck::unreadable(SecurityCheckKind::gatekeeper),
          SecurityCheck::unreadable(SecurityCheckKind::systemIntegrity),
          SecurityCheck::unreadable(SecurityCheckKind::xprotect),
          SecurityCheck::unreadable(SecurityCheckKind::macOSUpdates)},
         {}},
        {"a version that is no text, no waiting updates",
         {},
         {{secondXProtectList, checkupPropertyList(xprotectInfo(qint64(5290))), 1},
          {softwareUpdateList, checkupPropertyList({{QStringLiteral("LastResultCode"), qint64(2)}}), 0}},
         {SecurityCheck::unreadable(SecurityCheckKind::firewall),
          SecurityCheck::unreadable(SecurityCheckKind::fileVault),
          SecurityCheck::unreadable(SecurityCheckKind::gatekeeper),
          SecurityCheck::unreadable(SecurityCheckKind::systemIntegrity),
          SecurityCheck::unreadable(SecurityCheckKind::xprotect),
          {SecurityCheckKind::macOSUpdates, HealthCheckState::good, QStringLiteral("macOS 15.0 is up to date.")}},
         {}},
    };
    // The order must match both `Scenario::tools` and `toolArguments`, which are used with the
    // same index.
    const QString toolPaths[] = {firewallTool, fileVaultTool, gatekeeperTool, integrityTool};
    const QString toolArguments[] = {QStringLiteral("--getglobalstate"), QStringLiteral("isactive"),
                                     QStringLiteral("--status"), QStringLiteral("status")};

    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        // Root and log are cleared before each scenario; otherwise tools or log entries left by
        // the previous one would be counted for this one.
        ASSERT_TRUE(QDir(root()).removeRecursively());
        QFile::remove(directory_.filePath(QStringLiteral("runs")));
        directory_.makeDirectory(QStringLiteral("root"));
        for (std::size_t index = 0; index < scenario.tools.size(); ++index) {
            if (scenario.tools[index])
                placeTool(toolPaths[index], *scenario.tools[index]);
        }
        for (const PlacedList& list : scenario.lists)
            placeList(list, now);
        // Taken once everything is placed and right before the run, so any difference afterwards
        // comes from the run. Access times aren't recorded, so merely reading a file makes no
        // difference.
        const QMap<QString, QString> before = rootSnapshot();

        const QList<SecurityCheck> checks = service().run(now);

        EXPECT_EQ(checks, scenario.expected);
        // Stops the test before the loop below indexes into a list that is too short.
        ASSERT_EQ(checks.size(), qsizetype(6));
        for (std::size_t index = 0; index < allSecurityCheckKinds.size(); ++index)
            EXPECT_EQ(checks[qsizetype(index)].kind, allSecurityCheckKinds[index]);
        // Each tool ran at its path with its one argument and only LANG=C, and reached its end.
        QStringList expectedRuns;
        for (const QString& tool : scenario.ran) {
            // Finds the place of the tool to look up its argument: `gatekeeperTool` is at 2, which
            // gives "--status". A path in `ran` must therefore be one of `toolPaths`, or the index
            // would lie past the end.
            const qsizetype index = std::find(std::begin(toolPaths), std::end(toolPaths), tool) - std::begin(toolPaths);
            expectedRuns << QStringLiteral("%1|%2|C|unset").arg(underRoot(tool), toolArguments[index])
                         << underRoot(tool) + QStringLiteral(" ended");
        }
        // Each start must be followed by the end of the same tool, so this also pins that the
        // tools run one after another; a tool started early would put its entry between the two.
        EXPECT_EQ(runs(), expectedRuns);
        EXPECT_EQ(rootSnapshot(), before);
    }
}

TEST_F(SecurityCheckupServiceTest, RunToolGivesTheOutputTextOrNothing)
{
    struct Case {
        const char* name;
        QByteArray body;
        double timeoutSeconds;
        QString expected;
        // The process noted in "pid": the tool itself, which must be gone, or a child of it left running.
        bool pidIsTheTool = false;
    };
    // An exit status of 3 doesn't discard the output. The byte \377 can't occur in UTF-8 and
    // becomes U+FFFD. "a b;c" stays one argument, so no shell splits it. In the timeout case
    // `exec` turns the script into `sleep` under the same process number, so the noted number is
    // the tool's own. In the last case the background `sleep` inherits the output and holds it
    // open after the script exits, and the text already printed is given up.
    const Case cases[] = {
        {"both streams, whatever the exit status", "echo out; echo err >&2; exit 3", 8, QStringLiteral("out\nerr\n")},
        {"invalid UTF-8 replaced", "printf 'ok\\377\\n'", 8, QStringLiteral("ok\uFFFD\n")},
        {"arguments passed as they are", "printf '%s|' \"$@\"", 8, QStringLiteral("--status|a b;c|")},
        {"past its time", "echo $$ > @DIR@/pid; exec sleep 30", 0.3, QString(), true},
        {"output still held a second after the exit", "sleep 30 & echo $! > @DIR@/pid; echo 'status: enabled'", 8,
         QString()},
    };
    const QByteArray folder = "'" + QFile::encodeName(directory_.path()) + "'";
    int count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Most cases write no "pid", so a file left by an earlier case would be checked by
        // mistake.
        QFile::remove(directory_.filePath(QStringLiteral("pid")));
        QByteArray body = c.body;
        body.replace("@DIR@", folder);
        const QString tool = test::makeFakeTool(directory_, QStringLiteral("tool-%1").arg(++count), body);

        EXPECT_EQ(SecurityCheckupService::runTool(tool, {QStringLiteral("--status"), QStringLiteral("a b;c")},
                                                  c.timeoutSeconds),
                  c.expected);

        QFile pidFile(directory_.filePath(QStringLiteral("pid")));
        if (pidFile.open(QIODevice::ReadOnly)) {
            const int pid = pidFile.readAll().trimmed().toInt();
            // Unreadable text converts to 0, and `kill` with 0 would signal the whole process
            // group of the test, so the number is checked before it is used.
            ASSERT_GT(pid, 1);
            // Signal 0 only asks whether the process exists, and a failure means it is gone.
            // Otherwise the number belongs to the `sleep` left behind, which is ended here so that
            // it doesn't outlive the test by up to 30 seconds.
            if (c.pidIsTheTool) {
                EXPECT_NE(::kill(pid, 0), 0);
            } else {
                ::kill(pid, SIGKILL);
            }
        }
    }
}

TEST_F(SecurityCheckupServiceTest, RunToolStartsNothingWithoutAnExecutableFile)
{
    // An empty result alone would not prove that nothing started, since a failed run gives the
    // same. The script would create this file as its first step, so its absence at the end settles
    // it.
    const QByteArray marker = "'" + QFile::encodeName(directory_.filePath(QStringLiteral("started"))) + "'";
    const QString plain =
        test::makeFakeTool(directory_, QStringLiteral("plain"), "echo started > " + marker + "; echo enabled");
    ASSERT_EQ(::chmod(QFile::encodeName(plain).constData(), 0644), 0);
    // A file without the execute bit, a path with nothing there and a folder. Folders normally
    // carry the execute bit too, so testing that bit alone wouldn't turn the last one down.
    const QString paths[] = {plain, directory_.filePath(QStringLiteral("missing")),
                             directory_.makeDirectory(QStringLiteral("folder"))};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(SecurityCheckupService::runTool(path, {}, 8), QString());
    }
    EXPECT_FALSE(QFileInfo::exists(directory_.filePath(QStringLiteral("started"))));
}

} // namespace
} // namespace corvane
