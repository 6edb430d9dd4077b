/*
 * Checks the scan for background items on planted folders: systemd units and launchd property
 * lists are written below a temporary root, and the scan turns them into records with a kind, a
 * name, an app, a status and a reason when they can't be removed. The tests plant their files
 * first, then build the service and scan. A status comes from the resolver given to the service,
 * by default one that reads the unit folders, unless the item's own file says it is disabled. The
 * later tests cover sorting, the error when no folder can be listed, and stopping.
 */
#include "platform/apps/ApplicationLocator.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "support/HomeFixture.h"
#include "support/PoisonedPropertyList.h"
#include "tools/startup/BackgroundItemScanError.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"
#include "tools/startup/SystemdUnitStates.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace corvane;
using namespace corvane::test;

namespace {

// gtest builds a new object for each test, so each starts with its own empty HomeFixture. The path
// helpers work out their folders from it on each call.
class BackgroundItemScanTest : public ::testing::Test {
protected:
    // Puts the computer's own folders, such as /etc/systemd/system, below the fixture root, so the
    // real ones are not read.
    SystemLocations system() const { return SystemLocations::underRoot(fixture.rootPath()); }

    // The seven standard folders of the fixture, applications found in its Applications folder.
    LegacyBackgroundItemScanService service(LegacyBackgroundItemScanService::StatusResolver status = {}) const
    {
        // The locator is moved into the lambda, since the service outlives this function. An empty
        // status function selects the host's resolver, which gets no runtime folder here; the
        // table test further down passes one.
        return LegacyBackgroundItemScanService(
            LegacyBackgroundItemScanService::defaultLocations(fixture.homePath(), system()),
            [locator = ApplicationLocator({fixture.applicationsPath()})](const QString& identifier) {
                const std::optional<QString> path = locator.bundlePath(identifier);
                return path ? std::optional<QUrl>(QUrl::fromLocalFile(*path)) : std::nullopt;
            },
            status ? std::move(status)
                   : LegacyBackgroundItemScanService::hostStatus(
                       SystemdUnitStates::forUser(fixture.homePath(), system(), {})));
    }

    // The first two folders lie in the fixture's home; the next three belong to the computer and
    // lie below its root.
    QString userAgents() const { return fixture.path("Library/LaunchAgents"); }
    QString userUnits() const { return fixture.path(".config/systemd/user"); }
    QString sharedAgents() const { return system().launchAgents(); }
    QString daemons() const { return system().launchDaemons(); }
    QString systemUnits() const { return system().path(u"/etc/systemd/system"); }

    void addPlist(const QString& folder, const QString& fileName, const PlistEntries& entries) const
    {
        fixture.addFile(folder + QLatin1Char('/') + fileName, plistXml(entries));
    }
    // The command is written as given, so callers can include systemd's prefixes, quotes and line
    // continuations. There is no install section, so links alone can enable these units.
    void addUnit(const QString& folder, const QString& fileName, const QString& execStart) const
    {
        fixture.addFile(folder + QLatin1Char('/') + fileName,
                        "[Unit]\nDescription=x\n\n[Service]\nExecStart=" + execStart.toUtf8() + "\n");
    }

    // The records by label.
    std::map<QString, BackgroundItemRecord> scanByLabel(const LegacyBackgroundItemScanService& scan) const
    {
        // emplace keeps the first record of a label, so a second one with the same label would go
        // unnoticed here. Tests about order or equal names walk the scan's own list instead.
        std::map<QString, BackgroundItemRecord> byLabel;
        for (const BackgroundItemRecord& record : scan.scan({}))
            byLabel.emplace(record.label, record);
        return byLabel;
    }

    HomeFixture fixture;
};

TEST_F(BackgroundItemScanTest, UnitsAreListedByFileNameWithTheirAppAndEnabledByALinkOfTheirName)
{
    const QString sync = fixture.addApplication({.name = "Sync", .bundleIdentifier = "com.example.sync"});
    // systemd allows marks such as "-" and "!" before the path and quotes around it. Both have to
    // come off before the path can lead to Sync.app.
    addUnit(userUnits(), "sync.service", "-!\"" + sync + "/Contents/MacOS/Sync\" --daemon");
    // This link enables the unit; Sync-Helper.service has none and is expected to be disabled.
    fixture.addSymlink(userUnits() + "/default.target.wants/sync.service", userUnits() + "/sync.service");
    addUnit(userUnits(), "Sync-Helper.service", "/usr/libexec/sync-helper");
    // The template, the program's own helper, the socket and the unit file that is itself a link
    // are all expected to be left out.
    addUnit(userUnits(), "backup@.service", "/usr/bin/backup %i");
    addUnit(userUnits(), "corvane-maintenance-helper.service", "/usr/libexec/corvane/helper");
    addUnit(userUnits(), "sync.socket", "/usr/bin/socket");
    addUnit(fixture.rootPath() + "/elsewhere", "linked.service", "/usr/bin/linked");
    fixture.addSymlink(userUnits() + "/linked.service", fixture.rootPath() + "/elsewhere/linked.service");
    // In systemd an empty ExecStart= clears the commands before it, and "@" means that the word
    // after the path is the program's argv[0]. The path alone is expected, without the arguments
    // carried over by the backslash.
    fixture.addFile(systemUnits() + "/mirror.service",
                    "[Service]\nExecStart=\nExecStart=@/usr/sbin/mirrord mirrord \\\n  --foreground\n");
    fixture.addSymlink(systemUnits() + "/multi-user.target.requires/mirror.service", systemUnits() + "/mirror.service");
    addUnit(systemUnits(), "quiet.service", "/usr/sbin/quietd");
    fixture.addSymlink(systemUnits() + "/custom.target.d/quiet.service", systemUnits() + "/quiet.service");

    const std::map<QString, BackgroundItemRecord> records = scanByLabel(service());
    // Eight names are planted and four remain: sync, Sync-Helper, mirror and quiet. The count
    // comes first because the lookups below throw on a missing label.
    ASSERT_EQ(records.size(), 4u);

    const BackgroundItemRecord& enabled = records.at("sync.service");
    EXPECT_EQ(enabled.kind, BackgroundItemKind::userAgent);
    EXPECT_EQ(enabled.status, BackgroundItemStatus::enabled);
    EXPECT_EQ(enabled.applicationURL, QUrl::fromLocalFile(sync));
    EXPECT_EQ(enabled.bundleIdentifier, QStringLiteral("com.example.sync"));
    // The app's name wins over the one made from the file name.
    EXPECT_EQ(enabled.displayName, QStringLiteral("Sync"));
    EXPECT_EQ(enabled.executablePath, sync + "/Contents/MacOS/Sync");
    // The id is the path of the file, while the removal token joins the kind and the label.
    EXPECT_EQ(enabled.id(), userUnits() + "/sync.service");
    EXPECT_EQ(enabled.removalToken(), QStringLiteral("userAgent|sync.service"));

    const BackgroundItemRecord& appless = records.at("Sync-Helper.service");
    // Without an app the name comes from the file: the suffix goes and the dash becomes a blank.
    EXPECT_EQ(appless.displayName, QStringLiteral("Sync Helper"));
    EXPECT_EQ(appless.status, BackgroundItemStatus::disabled);
    EXPECT_EQ(appless.applicationURL, std::nullopt);

    const BackgroundItemRecord& daemon = records.at("mirror.service");
    EXPECT_EQ(daemon.kind, BackgroundItemKind::systemDaemon);
    // A daemon keeps its whole file name as its display name.
    EXPECT_EQ(daemon.displayName, QStringLiteral("mirror.service"));
    EXPECT_EQ(daemon.executablePath, QStringLiteral("/usr/sbin/mirrord"));
    EXPECT_EQ(daemon.status, BackgroundItemStatus::enabled);

    // A link in a folder that is no "*.wants" or "*.requires" one enables nothing.
    EXPECT_EQ(records.at("quiet.service").status, BackgroundItemStatus::disabled);
}

// One planted entry of a unit tree: a unit file, an empty file, or a link. Paths starting with "~/"
// are the home's, "%/" the user's runtime folder's, others the system's under the fixture root; a
// relative link target and "/dev/null" are kept as given, so "/dev/null" is only ever a link's text.
struct PlantedEntry {
    // Decides how the entry is planted; target is read for links and ignored for the other two
    // kinds.
    enum class Kind { unit, emptyFile, link } kind;
    const char* path;
    const char* target = "";
};

// The label is written as in the table and goes through latin1Name before it is compared, as the
// planted names do.
struct ListedUnit {
    const char* label;
    BackgroundItemKind kind;
    BackgroundItemStatus status;
};

// An empty list means that the scan has to succeed and give nothing. Such a case still needs a
// folder that can be listed, or the scan would throw.
struct UnitTreeCase {
    const char* name;
    QList<PlantedEntry> entries;
    QList<ListedUnit> listed; // every unit record the scan gives, and only those
};

// Each case plants a small tree, scans it and compares the complete list of records, so a unit
// that should stay hidden fails the case as much as one that is missing.
TEST_F(BackgroundItemScanTest, UnitsReadAsTheUserAndTheComputerServiceManagersResolveThem)
{
    using Kind = PlantedEntry::Kind;
    using enum BackgroundItemKind;
    const BackgroundItemStatus on = BackgroundItemStatus::enabled;
    const BackgroundItemStatus off = BackgroundItemStatus::disabled;
    // For one name the first folder in the manager's search order wins. ~/.config/systemd/user
    // comes before /etc/systemd/user, so an empty file or a link to /dev/null there turns off the
    // shared sync.service, while an empty file in /etc leaves the user's own.service on. Enabling
    // links count from any folder of the same manager: /run can enable a unit of
    // /etc/systemd/system, but a link in the home can't enable the computer's web.service. Units
    // from /usr/lib are not listed at all.
    const QList<UnitTreeCase> cases = {
        {"a shared unit this user enabled",
         {{Kind::unit, "/etc/systemd/user/share.service"},
          {Kind::link, "~/.config/systemd/user/default.target.wants/share.service", "/etc/systemd/user/share.service"}},
         {{"share.service", sharedAgent, on}}},
        {"a shared unit nobody enabled, whatever its install section asks",
         {{Kind::unit, "/etc/systemd/user/idle.service"}},
         {{"idle.service", sharedAgent, off}}},
        {"a globally enabled unit this user masked with an empty file",
         {{Kind::unit, "/etc/systemd/user/sync.service"},
          {Kind::link, "/etc/systemd/user/default.target.wants/sync.service", "/etc/systemd/user/sync.service"},
          {Kind::emptyFile, "~/.config/systemd/user/sync.service"}},
         {{"sync.service", sharedAgent, off}}},
        {"a globally enabled unit this user masked with a link to /dev/null",
         {{Kind::unit, "/etc/systemd/user/sync.service"},
          {Kind::link, "/etc/systemd/user/default.target.wants/sync.service", "/etc/systemd/user/sync.service"},
          {Kind::link, "~/.config/systemd/user/sync.service", "/dev/null"}},
         {{"sync.service", sharedAgent, off}}},
        {"a vendor unit enabled by the vendor and masked by the administrator",
         {{Kind::unit, "/usr/lib/systemd/system/vendor.service"},
          {Kind::link, "/usr/lib/systemd/system/multi-user.target.wants/vendor.service",
           "/usr/lib/systemd/system/vendor.service"},
          {Kind::emptyFile, "/etc/systemd/system/vendor.service"}},
         {}},
        {"a mask read after the unit file masks nothing",
         {{Kind::unit, "~/.config/systemd/user/own.service"},
          {Kind::link, "~/.config/systemd/user/default.target.wants/own.service", "../own.service"},
          {Kind::emptyFile, "/etc/systemd/user/own.service"}},
         {{"own.service", userAgent, on}}},
        {"the user's file of a shared unit's name overrides it, enabled by the shared link",
         {{Kind::unit, "~/.config/systemd/user/both.service"},
          {Kind::unit, "/etc/systemd/user/both.service"},
          {Kind::link, "/etc/systemd/user/default.target.wants/both.service", "/etc/systemd/user/both.service"}},
         {{"both.service", userAgent, on}}},
        {"an administrator's unit enabled from the vendor's and the runtime folders",
         {{Kind::unit, "/etc/systemd/system/backup.service"},
          {Kind::link, "/usr/lib/systemd/system/timers.target.wants/backup.service",
           "/etc/systemd/system/backup.service"},
          {Kind::unit, "/etc/systemd/system/mirror.service"},
          {Kind::link, "/run/systemd/system/multi-user.target.wants/mirror.service",
           "/etc/systemd/system/mirror.service"}},
         {{"backup.service", systemDaemon, on}, {"mirror.service", systemDaemon, on}}},
        {"a required unit starts as a wanted one does",
         {{Kind::unit, "/etc/systemd/system/disk.service"},
          {Kind::link, "/etc/systemd/system/local-fs.target.requires/disk.service", "/etc/systemd/system/disk.service"},
          {Kind::unit, "~/.config/systemd/user/tray.service"},
          {Kind::link, "/usr/lib/systemd/user/graphical-session.target.requires/tray.service",
           "/usr/lib/systemd/user/tray.service"}},
         {{"disk.service", systemDaemon, on}, {"tray.service", userAgent, on}}},
        {"a user's link starts no unit of the computer's",
         {{Kind::unit, "/etc/systemd/system/web.service"},
          {Kind::link, "~/.config/systemd/user/default.target.wants/web.service", "/etc/systemd/system/web.service"}},
         {{"web.service", systemDaemon, off}}},
        {"a unit in the user's data folder enabled by the user's link",
         {{Kind::unit, "~/.local/share/systemd/user/share.service"},
          {Kind::link, "~/.config/systemd/user/default.target.wants/share.service",
           "~/.local/share/systemd/user/share.service"},
          {Kind::unit, "~/.local/share/systemd/user/idle.service"}},
         {{"share.service", userAgent, on}, {"idle.service", userAgent, off}}},
        {"the user's configuration masks the unit of the user's data folder",
         {{Kind::unit, "~/.local/share/systemd/user/sync.service"},
          {Kind::link, "~/.local/share/systemd/user/default.target.wants/sync.service", "../sync.service"},
          {Kind::link, "~/.config/systemd/user/sync.service", "/dev/null"}},
         {{"sync.service", userAgent, off}}},
        {"the user's configuration overrides the unit of the user's data folder",
         {{Kind::unit, "~/.config/systemd/user/both.service"},
          {Kind::unit, "~/.local/share/systemd/user/both.service"}},
         {{"both.service", userAgent, off}}},
        {"a distribution's unit this user enabled is the system's own",
         {{Kind::unit, "/usr/lib/systemd/user/notify.service"},
          {Kind::link, "~/.config/systemd/user/default.target.wants/notify.service",
           "/usr/lib/systemd/user/notify.service"}},
         {}},
        {"units the generators enabled, in the runtime's and the computer's folders",
         {{Kind::unit, "~/.config/systemd/user/early.service"},
          {Kind::link, "%/systemd/generator.early/default.target.wants/early.service",
           "~/.config/systemd/user/early.service"},
          {Kind::unit, "/etc/systemd/user/late.service"},
          {Kind::link, "%/systemd/generator.late/default.target.wants/late.service", "/etc/systemd/user/late.service"},
          {Kind::unit, "/etc/systemd/system/mount.service"},
          {Kind::link, "/run/systemd/generator/local-fs.target.requires/mount.service",
           "/etc/systemd/system/mount.service"},
          {Kind::unit, "/etc/systemd/system/image.service"},
          {Kind::link, "/etc/systemd/system.attached/multi-user.target.wants/image.service",
           "/etc/systemd/system/image.service"}},
         {{"early.service", userAgent, on},
          {"late.service", sharedAgent, on},
          {"mount.service", systemDaemon, on},
          {"image.service", systemDaemon, on}}},
        {"a generator's mask in the runtime folder turns off the user's unit",
         {{Kind::unit, "~/.config/systemd/user/masked.service"},
          {Kind::link, "~/.config/systemd/user/default.target.wants/masked.service", "../masked.service"},
          {Kind::link, "%/systemd/generator.early/masked.service", "/dev/null"}},
         {{"masked.service", userAgent, off}}},
        // "é" stands for its Latin-1 byte, which is no UTF-8.
        // The managers skip a file whose name is no unit name, so no link starts it.
        {"a user's unit whose name is not UTF-8, named by the user's link",
         {{Kind::unit, "~/.config/systemd/user/caf\u00E9-agent.service"},
          {Kind::link, "~/.config/systemd/user/default.target.wants/caf\u00E9-agent.service",
           "~/.config/systemd/user/caf\u00E9-agent.service"}},
         {{"caf\u00E9-agent.service", userAgent, off}}},
        {"units whose names have a space or a plus, named by links",
         {{Kind::unit, "~/.config/systemd/user/my agent.service"},
          {Kind::link, "~/.config/systemd/user/default.target.wants/my agent.service",
           "~/.config/systemd/user/my agent.service"},
          {Kind::unit, "/etc/systemd/system/c++sync.service"},
          {Kind::link, "/etc/systemd/system/multi-user.target.wants/c++sync.service",
           "/etc/systemd/system/c++sync.service"}},
         {{"my agent.service", userAgent, off}, {"c++sync.service", systemDaemon, off}}},
        {"a shared unit whose name is not UTF-8, masked by the user with a link to /dev/null",
         {{Kind::unit, "/etc/systemd/user/caf\u00E9-sync.service"},
          {Kind::link, "/etc/systemd/user/default.target.wants/caf\u00E9-sync.service",
           "/etc/systemd/user/caf\u00E9-sync.service"},
          {Kind::link, "~/.config/systemd/user/caf\u00E9-sync.service", "/dev/null"}},
         {{"caf\u00E9-sync.service", sharedAgent, off}}},
    };
    for (const UnitTreeCase& treeCase : cases) {
        SCOPED_TRACE(treeCase.name);
        // A new root for each case, so a mask or link of one can't affect the next.
        HomeFixture tree;
        const SystemLocations treeSystem = SystemLocations::underRoot(tree.rootPath());
        // Lies inside the tree as well, and the same path is given to SystemdUnitStates below,
        // which would otherwise not see the generators' links.
        const QString runtime = tree.rootPath() + QStringLiteral("/run/user/1000");
        // Turns a table path into a real one. "~/.config/x" loses two characters and is placed
        // below home; "%/systemd/x" loses only the "%", so its slash joins it to the runtime
        // folder. Other paths are placed below the system root.
        const auto place = [&](const char* path) {
            const QString text = QString::fromUtf8(path);
            QString placed = treeSystem.path(text);
            if (text.startsWith(QLatin1String("~/")))
                placed = tree.path(text.mid(2));
            else if (text.startsWith(QLatin1String("%/")))
                placed = runtime + text.mid(1);
            // Paths with "é" are converted to the name with the single byte; the rest stay as they
            // are.
            return placed.contains(u'\u00E9') ? latin1Name(placed) : placed;
        };
        for (const PlantedEntry& entry : treeCase.entries) {
            switch (entry.kind) {
            case Kind::unit:
                // The install section is there on purpose: it states a wish and enables nothing. A
                // status read from it would turn idle.service on, which is expected to be off.
                tree.addFile(place(entry.path),
                             "[Service]\nExecStart=/usr/bin/true\n\n[Install]\nWantedBy=default.target\n");
                break;
            case Kind::emptyFile:
                // Without content the file is empty, which systemd treats as a mask of that name.
                tree.addFile(place(entry.path));
                break;
            case Kind::link: {
                const QString target = QString::fromUtf8(entry.target);
                // "/dev/null" and "../own.service" have to remain the link's exact text: placed
                // below the root, the first would no longer be a mask. Other targets are placed
                // like paths, so that the link points into this tree.
                const bool literal = target == QLatin1String("/dev/null") || target.startsWith(QLatin1Char('.'));
                tree.addSymlink(place(entry.path), literal ? target : place(entry.target));
                break;
            }
            }
        }
        // Built once the tree is complete. No app is ever found, as these cases concern labels,
        // kinds and statuses.
        const LegacyBackgroundItemScanService scan(
            LegacyBackgroundItemScanService::defaultLocations(tree.homePath(), treeSystem),
            [](const QString&) { return std::optional<QUrl>(); },
            LegacyBackgroundItemScanService::hostStatus(
                SystemdUnitStates::forUser(tree.homePath(), treeSystem, runtime)));
        QStringList found;
        for (const BackgroundItemRecord& record : scan.scan({}))
            found.append(record.label + QLatin1Char(' ') + toString(record.kind) + QLatin1Char(' ')
                         + toString(record.status));
        QStringList expected;
        for (const ListedUnit& unit : treeCase.listed) {
            // Built in the same form as the lines of found, with the label converted to match the
            // file name on disk.
            expected.append(latin1Name(QString::fromUtf8(unit.label)) + QLatin1Char(' ') + toString(unit.kind)
                            + QLatin1Char(' ') + toString(unit.status));
        }
        // The scan sorts by display name, which is not the subject here, so both sides are put
        // into one common order.
        found.sort();
        expected.sort();
        // Joined into one text, a difference is reported with the whole list, so missing and
        // surplus units show up together.
        EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    }
}

TEST_F(BackgroundItemScanTest, AUnitWhoseNameIsNotUtf8IsShownAsTextAndSaysItCannotBeRemoved)
{
    // The name is used for the file, the link and the lookup, so the label has to keep the odd
    // byte unchanged.
    const QString name = latin1Name(u"caf\u00E9-agent.service");
    addUnit(userUnits(), name, "/usr/bin/true");
    fixture.addSymlink(userUnits() + "/default.target.wants/" + name, userUnits() + QLatin1Char('/') + name);

    const std::map<QString, BackgroundItemRecord> records = scanByLabel(service());
    ASSERT_EQ(records.count(name), 1u);
    const BackgroundItemRecord& record = records.at(name);
    // The byte that is no text shows as the replacement character, the dash becomes a blank and
    // the suffix is dropped.
    EXPECT_EQ(record.displayName, QStringLiteral("caf\uFFFD agent"));
    // Named by a link, but the managers never load it.
    EXPECT_EQ(record.status, BackgroundItemStatus::disabled);
    // The service manager takes only names of ASCII letters, digits and a few marks.
    EXPECT_FALSE(record.isRemovable());
    // The refusal is worked out from the label alone, without a record or the file.
    EXPECT_EQ(BackgroundItemRecord::labelRefusal(record.label),
              QStringLiteral("The service manager skips a unit whose name has bytes that aren’t text, so it never "
                             "starts, and it can’t be removed here."));
}

TEST_F(BackgroundItemScanTest, AUnitInALinkedFolderIsListedButNotRemovableWithItsReason)
{
    // "~/.config/systemd/user" kept in a dotfiles folder: the helper reaches its files only through the link.
    addUnit(fixture.rootPath() + "/dotfiles/systemd-user", "sync.service", "/usr/bin/sync-agent");
    // Here the folder is the link and the unit in it is an ordinary file, so the unit is listed. A
    // unit file that is itself a link is left out, as linked.service is in the first test.
    fixture.addSymlink(userUnits(), fixture.rootPath() + "/dotfiles/systemd-user");
    // A unit in an ordinary folder serves as the counterpart: removable, with an empty reason.
    addUnit(systemUnits(), "backup.service", "/usr/sbin/backupd");

    const std::map<QString, BackgroundItemRecord> records = scanByLabel(service());
    ASSERT_EQ(records.count("sync.service"), 1u);
    EXPECT_FALSE(records.at("sync.service").isRemovable());
    EXPECT_EQ(records.at("sync.service").notRemovableReason,
              QStringLiteral("Its folder is reached through a symbolic link, so Corvane leaves it in place."));
    EXPECT_TRUE(records.at("backup.service").isRemovable());
    EXPECT_TRUE(records.at("backup.service").notRemovableReason.isEmpty());
}

TEST_F(BackgroundItemScanTest, PropertyListsGiveTheirProgramAppAndNameAndApplesAndOursAreLeftOut)
{
    // No path in the property lists leads to this app; it is found by its bundle identifier alone.
    fixture.addApplication({.name = "Registered", .bundleIdentifier = "com.example.registered"});
    const QString outer = fixture.addApplication({.name = "Outer", .bundleIdentifier = "com.example.outer"});
    // Lies inside Outer.app, so a program in it belongs to two bundles; the outer one is expected
    // as the app.
    const QString inner = fixture.addApplication({.name = "Inner",
                                                  .bundleIdentifier = "com.example.inner",
                                                  .parentFolder = outer + "/Contents/Library/LoginItems"});
    // CFBundleDisplayName differs from the bundle's file name, to show which of the two is
    // displayed.
    const QString shown = fixture.addApplication({.name = "Shown",
                                                  .bundleIdentifier = "com.example.shown",
                                                  .extraInfo = {{"CFBundleDisplayName", "Shown Name"}}});
    // An empty Program counts as missing, so the first of the ProgramArguments is the executable.
    addPlist(
        userAgents(), "env.plist",
        {{"Label", "com.example.env"}, {"Program", ""}, {"ProgramArguments", QStringList{"/usr/bin/env", "tool"}}});
    // The app comes from the associated identifier; the .app path among the arguments doesn't
    // exist.
    addPlist(userAgents(), "registered.plist",
             {{"Label", "com.example.registered-agent"},
              {"ProgramArguments", QStringList{"sh", "-c", "/nowhere/Gone.app/run"}},
              {"AssociatedBundleIdentifiers", "com.example.registered"}});
    // The blanks stay in the label, while a label made of nothing but blanks leaves the item out.
    addPlist(userAgents(), "blanks.plist", {{"Label", " com.example.x "}});
    addPlist(userAgents(), "only-blanks.plist", {{"Label", "   "}});
    // Labels of this program and of Apple are left out, whatever their case: "COM.APPLE.Example"
    // goes too.
    addPlist(userAgents(), "ours.plist", {{"Label", "app.corvane.other"}});
    addPlist(userAgents(), "apple.plist", {{"Label", "COM.APPLE.Example"}});
    addPlist(userAgents(), "helper.plist", {{"Label", "app.corvane.Corvane.maintenance-helper"}});
    // "com.applesauce" begins with "com.apple" but without the dot after it, so it is kept. The
    // upper-case extension is accepted as well.
    addPlist(userAgents(), "Loud.PLIST", {{"Label", "com.applesauce.sync"}});
    // Left out from here on: a hidden file, a label that is a number, a list whose root is an
    // array, and a file that is a link.
    addPlist(userAgents(), ".hidden.plist", {{"Label", "com.example.hidden"}});
    addPlist(userAgents(), "number.plist", {{"Label", 7}});
    fixture.addFile(userAgents() + "/array.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
    addPlist(fixture.rootPath() + "/elsewhere", "linked.plist", {{"Label", "com.example.linked"}});
    fixture.addSymlink(userAgents() + "/linked.plist", fixture.rootPath() + "/elsewhere/linked.plist");
    addPlist(sharedAgents(), "nested.plist",
             {{"Label", "com.example.nested"}, {"Program", inner + "/Contents/MacOS/Inner"}});
    addPlist(
        sharedAgents(), "shown.plist",
        {{"Label", "com.example.shown-agent"}, {"ProgramArguments", QStringList{shown + "/Contents/MacOS/Shown"}}});
    // The bundle named here is not found, so the item has no app and takes its name from the
    // label.
    addPlist(sharedAgents(), "missing.plist",
             {{"Label", "com.example.my-updater"}, {"Program", "/Applications/Missing.app/Contents/MacOS/Missing"}});
    // The part after the last dot is empty, so the name falls back to "example". An empty argument
    // list gives no executable.
    addPlist(sharedAgents(), "dot.plist", {{"Label", "com.example."}, {"ProgramArguments", QStringList{}}});
    // No part of this label has any text, so the label itself is shown. A plain text in place of
    // the argument list is not taken as a program.
    addPlist(sharedAgents(), "dots.plist", {{"Label", "..."}, {"ProgramArguments", "/usr/bin/not-a-list"}});
    // Neither identifier belongs to an installed app; the first is still kept as the record's
    // bundle identifier.
    addPlist(daemons(), "com.example.daemon.plist",
             {{"Label", "com.example.daemon"},
              {"AssociatedBundleIdentifiers", QStringList{"com.example.unknown", "com.example.second"}}});

    const std::map<QString, BackgroundItemRecord> records = scanByLabel(service());
    QStringList labels;
    for (const auto& [label, record] : records)
        labels.append(label);
    // The map sorts by character code: the blank comes first, then the dot, then the letters.
    EXPECT_EQ(labels,
              (QStringList{" com.example.x ", "...", "com.applesauce.sync", "com.example.", "com.example.daemon",
                           "com.example.env", "com.example.my-updater", "com.example.nested",
                           "com.example.registered-agent", "com.example.shown-agent"}));

    EXPECT_EQ(records.at("com.example.env").executablePath, QStringLiteral("/usr/bin/env"));
    EXPECT_EQ(records.at("com.example.env").displayName, QStringLiteral("env"));
    const BackgroundItemRecord& registered = records.at("com.example.registered-agent");
    EXPECT_EQ(registered.applicationURL, QUrl::fromLocalFile(fixture.applicationsPath() + "/Registered.app"));
    EXPECT_EQ(registered.displayName, QStringLiteral("Registered"));
    EXPECT_EQ(registered.bundleIdentifier, QStringLiteral("com.example.registered"));
    // The text after the last dot is shown as it is, with its blank at the end.
    EXPECT_EQ(records.at(" com.example.x ").displayName, QStringLiteral("x "));
    // Listed, but the helper would refuse its token, so it is never offered for removal.
    EXPECT_FALSE(records.at(" com.example.x ").isRemovable());
    EXPECT_EQ(records.at(" com.example.x ").notRemovableReason,
              QStringLiteral("The maintenance helper doesn’t take a label with blanks around it."));
    EXPECT_TRUE(records.at("com.example.env").isRemovable());
    EXPECT_TRUE(records.at("com.example.env").notRemovableReason.isEmpty());
    // The program lies in Inner.app, yet the record names the app around it.
    EXPECT_EQ(records.at("com.example.nested").applicationURL, QUrl::fromLocalFile(outer));
    EXPECT_EQ(records.at("com.example.nested").kind, BackgroundItemKind::sharedAgent);
    EXPECT_EQ(records.at("com.example.shown-agent").displayName, QStringLiteral("Shown Name"));
    const BackgroundItemRecord& missing = records.at("com.example.my-updater");
    EXPECT_EQ(missing.applicationURL, std::nullopt);
    EXPECT_EQ(missing.displayName, QStringLiteral("my updater"));
    EXPECT_EQ(records.at("com.example.").displayName, QStringLiteral("example"));
    EXPECT_EQ(records.at("com.example.").executablePath, std::nullopt);
    EXPECT_EQ(records.at("...").displayName, QStringLiteral("..."));
    EXPECT_EQ(records.at("...").executablePath, std::nullopt);
    const BackgroundItemRecord& daemon = records.at("com.example.daemon");
    // Like a system unit, a daemon's property list is shown by its file name.
    EXPECT_EQ(daemon.displayName, QStringLiteral("com.example.daemon.plist"));
    EXPECT_EQ(daemon.bundleIdentifier, QStringLiteral("com.example.unknown"));
    // The default resolver reads systemd's folders, so it can't tell whether a property list is
    // on.
    EXPECT_EQ(daemon.status, BackgroundItemStatus::unavailable);
}

// Every item that still starts is listed, even when the helper would refuse its label: it is
// marked with the reason instead of being left out.
TEST_F(BackgroundItemScanTest, LabelsTheHelperRefusesAreListedAsNotRemovableWithTheirReason)
{
    // The program's path doesn't have to exist: the item is refused for the "@" in its label.
    addPlist(userAgents(), "homebrew.mxcl.postgresql@14.plist",
             {{"Label", "homebrew.mxcl.postgresql@14"},
              {"ProgramArguments", QStringList{fixture.rootPath() + "/opt/homebrew/opt/postgresql@14/bin/postgres"}},
              {"RunAtLoad", true}});
    addPlist(userAgents(), "two.plist", {{"Label", "com.example.two words"}});
    // 12 characters of prefix and 250 of "x" make 262 bytes, over the limit of 255.
    addPlist(userAgents(), "long.plist", {{"Label", "com.example." + QString(250, QLatin1Char('x'))}});
    // This one and the next are left out altogether, although their "@" would be refused as well:
    // whose item it is counts before the refusal. The blank before "app.corvane" doesn't hide it.
    addPlist(userAgents(), "apple-at.plist", {{"Label", "com.apple.odd@1"}});
    addPlist(daemons(), "ours-at.plist", {{"Label", " app.corvane.x@y"}});

    const std::map<QString, BackgroundItemRecord> records = scanByLabel(service());
    const struct {
        QString label;
        QString reason;
    } expected[] = {
        {"com.example." + QString(250, QLatin1Char('x')),
         QStringLiteral("The maintenance helper doesn’t take a label longer than 255 bytes.")},
        {QStringLiteral("com.example.two words"),
         QStringLiteral("The maintenance helper doesn’t take a label with spaces in it.")},
        {QStringLiteral("homebrew.mxcl.postgresql@14"),
         QStringLiteral("The maintenance helper doesn’t take a label with “@” in it.")},
    };
    // Three records from five files, which also shows that Apple's and the program's own items are
    // absent.
    ASSERT_EQ(records.size(), std::size(expected));
    for (const auto& want : expected) {
        // Shortens the long label in the failure message.
        SCOPED_TRACE(want.label.left(40).toStdString());
        ASSERT_EQ(records.count(want.label), 1u);
        const BackgroundItemRecord& record = records.at(want.label);
        EXPECT_FALSE(record.isRemovable());
        EXPECT_EQ(record.notRemovableReason, want.reason);
    }
    // Only dots divide a label, so the "@14" stays part of the name.
    EXPECT_EQ(records.at("homebrew.mxcl.postgresql@14").displayName, QStringLiteral("postgresql@14"));
}

// "Disabled" set to a Boolean true turns the item off for good; anything else leaves its status
// to the host.
TEST_F(BackgroundItemScanTest, APropertyListThatSaysDisabledIsTurnedOff)
{
    addPlist(userAgents(), "off.plist", {{"Label", "com.example.off"}, {"Disabled", true}});
    addPlist(userAgents(), "on.plist", {{"Label", "com.example.on"}, {"Disabled", false}});
    // A text that reads "true" is not a Boolean, so this item is not turned off.
    addPlist(userAgents(), "text.plist", {{"Label", "com.example.text"}, {"Disabled", "true"}});
    addPlist(userAgents(), "plain.plist", {{"Label", "com.example.plain"}});

    const std::map<QString, BackgroundItemRecord> records = scanByLabel(service());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records.at("com.example.off").isDisabledByItsFile);
    EXPECT_EQ(records.at("com.example.off").status, BackgroundItemStatus::disabled);
    // Being turned off doesn't stand in the way of removal.
    EXPECT_TRUE(records.at("com.example.off").isRemovable());
    for (const char* label : {"com.example.on", "com.example.text", "com.example.plain"}) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(records.at(QString::fromLatin1(label)).isDisabledByItsFile);
        // With nothing decided by the file, the host's resolver answers, and it knows no status
        // for property lists.
        EXPECT_EQ(records.at(QString::fromLatin1(label)).status, BackgroundItemStatus::unavailable);
    }
}

TEST_F(BackgroundItemScanTest, PropertyListsHoldingNulAreLeftOutAsUnreadable)
{
    addPlist(userAgents(), "plain.plist", {{"Label", "com.example.plain"}});
    // XML can't hold a NUL character, so these lists are written in the binary format. One has it
    // in a key, the others in the label, below both the user's and the daemons' folder.
    fixture.addFile(userAgents() + "/nul-key.plist", binaryPlistEntry(textWithNul(), "com.example.key"));
    fixture.addFile(userAgents() + "/nul-label.plist", binaryPlistEntry("Label", textWithNul()));
    fixture.addFile(daemons() + "/nul-label.plist", binaryPlistEntry("Label", textWithNul()));

    const std::map<QString, BackgroundItemRecord> records = scanByLabel(service());
    // A list that can't be read costs its own item and does not end the scan.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.begin()->first, QStringLiteral("com.example.plain"));
}

TEST_F(BackgroundItemScanTest, RecordsSortByNameKeepingTheFoundOrderOfEqualNamesAndTakeTheirStatusFromTheResolver)
{
    // Two items with the same display name. The user's folder is read before the shared one, so
    // b.plist has to stay ahead of a.plist, against the order of the file names.
    addPlist(userAgents(), "b.plist", {{"Label", "com.first.Same"}});
    addPlist(sharedAgents(), "a.plist", {{"Label", "com.second.Same"}});
    // Compared as plain text, "alpha10" would come before "alpha2.plist", since 1 is less than 2.
    // The expected order compares the digits as numbers, 2 before 10.
    addPlist(sharedAgents(), "c.plist", {{"Label", "com.example.alpha10"}});
    addPlist(daemons(), "alpha2.plist", {{"Label", "com.example.daemon"}});
    // Filled through a reference by the resolver below, so it has to outlive the service.
    QList<QUrl> asked;
    const LegacyBackgroundItemScanService scan = service([&asked](const QUrl& url) {
        asked.append(url);
        // The same answer for each item, so a status from any other source would stand out.
        return backgroundItemStatusFromServiceManagement(2);
    });

    QStringList order;
    for (const BackgroundItemRecord& record : scan.scan({})) {
        order.append(record.displayName + QLatin1Char(' ') + record.label);
        EXPECT_EQ(record.status, BackgroundItemStatus::approvalRequired);
    }
    EXPECT_EQ(order,
              (QStringList{"alpha2.plist com.example.daemon", "alpha10 com.example.alpha10", "Same com.first.Same",
                           "Same com.second.Same"}));
    // One question for each record, so equal names are asked about separately.
    EXPECT_EQ(asked.size(), 4);
    // The resolver is given the URL of the item's file, not its label.
    EXPECT_TRUE(asked.contains(QUrl::fromLocalFile(userAgents() + "/b.plist")));
}

TEST_F(BackgroundItemScanTest, FailsOnlyWhenNoFolderCanBeListed)
{
    // Checks the message as well as the type, which EXPECT_THROW can't do. If the scan returns,
    // ADD_FAILURE reports it; an exception of another type leaves the lambda and fails the test.
    const auto expectNoReadableLocations = [](const LegacyBackgroundItemScanService& scan) {
        try {
            scan.scan({});
            ADD_FAILURE() << "the scan succeeded";
        } catch (const BackgroundItemScanError& error) {
            EXPECT_EQ(error.description(),
                      QStringLiteral("Corvane could not read any supported launch-agent or launch-daemon locations."));
        }
    };
    // With no locations there is no item to resolve, so empty functions are enough.
    expectNoReadableLocations(LegacyBackgroundItemScanService({}, {}, {}));
    // Once this folder is gone, none of the standard ones is left to list.
    ASSERT_TRUE(QDir(userAgents()).removeRecursively());
    expectNoReadableLocations(service());
    // A file in a folder's place cannot be listed.
    fixture.addFile(daemons(), "not a folder");
    // The path exists now, yet listing it fails, so it doesn't count as a readable location.
    expectNoReadableLocations(service());

    // The user's folders missing, an empty shared folder is enough.
    fixture.addDirectory(sharedAgents());
    // This has to come last, because from here on the scan succeeds. The file in the daemons'
    // place is still there: one folder that can be listed outweighs those that can't.
    EXPECT_TRUE(service().scan({}).isEmpty());
}

TEST_F(BackgroundItemScanTest, AStopRequestedEndsTheScanWithNothing)
{
    // An item is there to be found, so an empty home can't be why the scan gives nothing.
    addPlist(userAgents(), "a.plist", {{"Label", "com.example.a"}});
    std::stop_source stop;
    // Requested before the scan starts, so the outcome doesn't depend on timing.
    stop.request_stop();
    // Stopping is reported as an exception, so a caller can't mistake it for a finished scan
    // without items.
    EXPECT_THROW(service().scan(stop.get_token()), CancellationError);
}

} // namespace
