/*
 * Exercises planning and walking of junk scan targets against a temporary home folder.
 * planWalkUnits lists a target's root once and cuts it into units, and walk turns one unit into
 * items, counters and per-category totals, optionally adding to a WalkTally passed in. The
 * fixture's reader and configuration stand in for what a real disk does not easily offer, such as
 * mount points, cloned files and undeletable entries, and they are set up before the service plans
 * or walks. Where age matters, modification times are set relative to one fixed scan date.
 */
#include "JunkServiceFixture.h"

#include "platform/foundation/AppError.h"
#include "tools/junk/JunkEligibility.h"
#include "tools/junk/JunkWalk.h"
#include "tools/junk/ScanTarget.h"
#include "tools/junk/WalkTally.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

using junk::ScanTarget;
using junk::ScanTargetKind;
using junk::WalkContext;
using junk::WalkOutput;
using junk::WalkUnit;
using test::JunkServiceFixture;

// Midnight UTC, given explicitly so that the local time zone of the machine cannot shift the ages
// computed from it.
const QDateTime scanDate(QDate(2024, 6, 1), QTime(0, 0), Qt::UTC);
const QString middleDot = QStringLiteral(" \u00B7 ");

// The target's root is the folder right above the first-level folders that folderUnit names, so a
// file added under Library/Caches/com.example.app is reached through the unit com.example.app.
ScanTarget walkUserCaches(const JunkServiceFixture& fixture)
{
    return ScanTarget::plain(fixture.home.libraryPath(QStringLiteral("Caches")),
                             QStringLiteral("Application and browser caches"), ScanTargetKind::sharedCaches);
}

// With no arguments nobody is running, no owner is singled out and the limit is the largest
// qint64, so it cannot cut a walk short. A test then overrides just the condition it is about.
WalkContext contextOf(QSet<QString> running = {}, std::optional<QString> onlyOwner = std::nullopt,
                      qint64 limit = std::numeric_limits<qint64>::max())
{
    return {RunningBundleIdentifierSnapshot(std::move(running)), scanDate, std::move(onlyOwner), limit};
}

// The unit of one first-level folder, as planning makes it.
WalkUnit folderUnit(const ScanTarget& target, const QString& name)
{
    // The null entries mean that nothing has been listed yet, so walk reads this folder itself and
    // counts the read. The unit that planning makes for the root's own files carries its entries
    // instead and costs no read.
    return {target, target.root + QLatin1Char('/') + name, {name}, nullptr, target.displayName + middleDot + name};
}

// "location | components | the root's own entries", one line per unit.
QStringList describe(const QList<WalkUnit>& units)
{
    QStringList lines;
    for (const WalkUnit& unit : units) {
        QStringList entries;
        // A folder unit has no entries and so ends in an empty last field: folder A gives "Caches
        // · A | A | ", while a root with the files x and y gives "Caches |  | x,y".
        if (unit.entries) {
            for (const VevirOduzDirectoryEntry& entry : *unit.entries)
                entries.append(entry.name.toString());
        }
        lines.append(unit.location + QStringLiteral(" | ") + unit.components.join(QLatin1Char('/'))
                     + QStringLiteral(" | ") + entries.join(QLatin1Char(',')));
    }
    return lines;
}

// Keeps the order of the findings, so comparing the result also checks the order in which the walk
// reached the files.
QStringList displayNames(const WalkOutput& output)
{
    QStringList names;
    for (const junk::WalkFinding& finding : output.items)
        names.append(finding.item.displayName);
    return names;
}

TEST(JunkWalkPlanningTest, TargetRootIsListedOnceAndCutIntoUnits)
{
    // One root layout and the plan it must give. expectedUnits is written in the format of
    // describe, and inspected counts the root's direct entries, pruned ones included.
    struct Case {
        const char* description;
        ScanTargetKind kind;
        QStringList folders;
        QStringList files;
        QStringList mountPoints;
        QStringList expectedUnits;
        qint64 inspected;
        qint64 pruned;
    };
    const QString caches = QStringLiteral("Caches");
    // The prune rules depend on the kind. Among shared caches com.apple.Safari stays and
    // com.apple.bird goes, giving 2 inspected and 1 pruned; among system caches SiriTTS is the one
    // folder of the two that stays. The loose file in the system caches is not pruned and still
    // gets a root unit.
    const Case cases[] = {
        {"folders first in listing order, then the root's own files",
         ScanTargetKind::sharedCaches,
         {QStringLiteral("A"), QStringLiteral("B")},
         {QStringLiteral("x"), QStringLiteral("y")},
         {},
         {caches + middleDot + QStringLiteral("A | A | "), caches + middleDot + QStringLiteral("B | B | "),
          caches + QStringLiteral(" |  | x,y")},
         4,
         0},
        {"only folders: no root unit",
         ScanTargetKind::sharedCaches,
         {QStringLiteral("A")},
         {},
         {},
         {caches + middleDot + QStringLiteral("A | A | ")},
         1,
         0},
        {"empty root", ScanTargetKind::sharedCaches, {}, {}, {}, {}, 0, 0},
        {"a protected owner is pruned unless it is a browser",
         ScanTargetKind::sharedCaches,
         {QStringLiteral("com.apple.Safari"), QStringLiteral("com.apple.bird")},
         {},
         {},
         {caches + middleDot + QStringLiteral("com.apple.Safari | com.apple.Safari | ")},
         2,
         1},
        {"the machine-wide caches give only siritts",
         ScanTargetKind::systemCaches,
         {QStringLiteral("SiriTTS"), QStringLiteral("com.apple.other")},
         {QStringLiteral("loose")},
         {},
         {caches + middleDot + QStringLiteral("SiriTTS | SiriTTS | "), caches + QStringLiteral(" |  | loose")},
         3,
         1},
        {"a mount point is pruned",
         ScanTargetKind::logs,
         {QStringLiteral("mounted"), QStringLiteral("plain")},
         {},
         {QStringLiteral("mounted")},
         {caches + middleDot + QStringLiteral("plain | plain | ")},
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        JunkServiceFixture fixture;
        const QString root = fixture.home.addDirectory(QStringLiteral("Planned/Caches"));
        for (const QString& folder : c.folders)
            fixture.home.addDirectory(root + QLatin1Char('/') + folder);
        for (const QString& file : c.files)
            fixture.home.addFile(root + QLatin1Char('/') + file, "data");
        // The reader is told which paths to report as mount points, keyed by their encoded names,
        // so no real volume has to be mounted.
        for (const QString& mounted : c.mountPoints)
            fixture.reader->mountPoints.insert(QFile::encodeName(root + QLatin1Char('/') + mounted));
        // The trailing slash must not reach the results: the unit directories checked below are
        // built from root without it, so a slash that was kept would show as a difference.
        const ScanTarget target = ScanTarget::plain(root + QLatin1Char('/'), caches, c.kind);

        const junk::WalkUnitPlan plan = fixture.service().planWalkUnits(target);
        EXPECT_EQ(describe(plan.units), c.expectedUnits);
        EXPECT_EQ(plan.inspected, c.inspected);
        EXPECT_EQ(plan.pruned, c.pruned);
        // One listing serves the whole plan, whatever the number of units; the contents of the
        // subfolders are left for walk to read.
        EXPECT_EQ(plan.directoryReads, 1);
        EXPECT_EQ(plan.fallbacks, 0);
        for (const WalkUnit& unit : plan.units)
            EXPECT_EQ(unit.directory,
                      unit.components.isEmpty() ? root : root + QLatin1Char('/') + unit.components.constFirst());

        // The root's own files are walked from what planning listed: no second listing, and
        // they are not inspected twice.
        if (!plan.units.isEmpty() && plan.units.constLast().components.isEmpty()) {
            const WalkOutput output = fixture.service().walk(plan.units.constLast(), contextOf(), nullptr);
            EXPECT_EQ(output.inspected, 0);
            EXPECT_EQ(output.directoryReads, 0);
            // Loose files of the root belong to no first-level folder, so there is no folder to
            // group them under.
            EXPECT_EQ(output.aggregationFolder, std::nullopt);
        }
        // Counted after both the planning and the walk of the root unit, so a second listing by
        // either would show here.
        EXPECT_EQ(fixture.reader->listingCount(root), 1);
    }

    JunkServiceFixture fixture;
    // A root that does not exist gives an empty plan and no exception, but the attempt to list it
    // still counts as a read.
    const junk::WalkUnitPlan missing = fixture.service().planWalkUnits(
        ScanTarget::plain(fixture.root(QStringLiteral("missing")), caches, ScanTargetKind::sharedCaches));
    EXPECT_TRUE(missing.units.isEmpty());
    EXPECT_EQ(missing.directoryReads, 1);
    EXPECT_EQ(missing.inspected, 0);
}

TEST(JunkWalkTest, WalksDepthFirstWithoutFollowingLinksOrEnteringMounts)
{
    JunkServiceFixture fixture;
    const QString folder = fixture.home.libraryPath(QStringLiteral("Caches/com.example.app"));
    fixture.home.addFile(folder + QStringLiteral("/a.bin"), "aaaa");
    fixture.home.addFile(folder + QStringLiteral("/sub/b.bin"), "bb");
    fixture.home.addFile(folder + QStringLiteral("/sub/deeper/c.bin"), "c");
    fixture.home.addFile(folder + QStringLiteral("/sub/mounted/d.bin"), "d");
    // Outside lies beyond the walked folder. The link to it is an inspected entry, but its target
    // must not be listed, which the listing count of Outside further down confirms.
    fixture.home.addFile(QStringLiteral("Outside/e.bin"), "e");
    fixture.home.addSymlink(folder + QStringLiteral("/linked-folder"), fixture.home.path(QStringLiteral("Outside")));
    fixture.home.addSymlink(folder + QStringLiteral("/linked-file"), folder + QStringLiteral("/a.bin"));
    // A second name for a.bin in another folder of the same unit, so the walk meets one file
    // twice.
    fixture.home.addHardLink(folder + QStringLiteral("/sub/a-again.bin"), folder + QStringLiteral("/a.bin"));
    fixture.reader->mountPoints.insert(QFile::encodeName(folder + QStringLiteral("/sub/mounted")));

    const ScanTarget target = walkUserCaches(fixture);
    junk::WalkTally tally;
    const WalkOutput output =
        fixture.service().walk(folderUnit(target, QStringLiteral("com.example.app")), contextOf(), &tally);

    // Of one folder's subfolders the last listed is walked first.
    EXPECT_EQ(displayNames(output),
              (QStringList{QStringLiteral("a.bin"), QStringLiteral("a-again.bin"), QStringLiteral("b.bin"),
                           QStringLiteral("c.bin")}));
    // com.example.app holds a.bin, sub and the two links; sub holds b.bin, a-again.bin, deeper and
    // mounted; deeper holds c.bin. That makes 9 entries, and the links and the mount point are
    // among them although they give no items.
    EXPECT_EQ(output.inspected, 4 + 4 + 1); // com.example.app, sub, deeper
    // mounted is inspected as an entry of sub but pruned before it is read, so three folders are
    // listed and not four.
    EXPECT_EQ(output.directoryReads, 3);
    EXPECT_EQ(output.pruned, 1);
    // Files from sub and deeper are grouped under the first-level folder too, not under the folder
    // that directly holds them.
    EXPECT_EQ(output.aggregationFolder, folder);
    ASSERT_EQ(output.items.size(), 4);
    // Two names of one file carry one identity, and neither frees anything alone.
    EXPECT_EQ(output.items[0].identity, output.items[1].identity);
    EXPECT_EQ(output.items[0].item.privateBytes, 0);
    EXPECT_EQ(output.items[1].item.privateBytes, 0);
    // No value means that nothing lowers what the file frees. That differs from 0, where deleting
    // this one name frees nothing.
    EXPECT_EQ(output.items[2].item.privateBytes, std::nullopt);
    EXPECT_EQ(fixture.reader->listingCount(fixture.home.path(QStringLiteral("Outside"))), 0);

    // The tally is filled separately from the items, so the two sums must agree for the running
    // total to match what is handed back.
    qint64 reclaimable = 0;
    for (const junk::WalkFinding& finding : output.items)
        reclaimable += finding.item.reclaimableBytes();
    EXPECT_EQ(tally.snapshot().bytes, reclaimable);

    // Logs, login items and the Trash are not folded into folder groups.
    const ScanTarget logs =
        ScanTarget::logs(fixture.home.libraryPath(QStringLiteral("Logs")), QStringLiteral("Logs"), false);
    fixture.home.addFile(QStringLiteral("Library/Logs/Tool/run.log"), "log");
    EXPECT_EQ(fixture.service().walk(folderUnit(logs, QStringLiteral("Tool")), contextOf(), nullptr).aggregationFolder,
              std::nullopt);
}

TEST(JunkWalkTest, FileItemCarriesItsIdentitySizesAndGroup)
{
    JunkServiceFixture fixture;
    // The space is really allocated, so the allocated size expected below is a known 4096.
    const QString path = fixture.home.addFile(QStringLiteral("Library/Caches/com.example.app/blob"), 4096,
                                              test::HomeFixture::Allocation::Real);
    const QString cloned = fixture.home.addFile(QStringLiteral("Library/Caches/com.example.app/cloned"), 8192,
                                                test::HomeFixture::Allocation::Real);
    const QString slow = fixture.home.addFile(QStringLiteral("Library/Caches/com.example.app/slow"), "12");
    fixture.home.setModificationTime(path, QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    // Marks cloned as sharing blocks, which is what makes the walk ask cloneUniqueSize. blob is
    // not marked and ends without private bytes, although the function below would answer 1000 for
    // it as well.
    fixture.reader->sharedBlockFiles.insert(QFile::encodeName(cloned));
    // The reader leaves out the identity for this path, so the walk has to take its slower way for
    // slow and counts one fallback.
    fixture.reader->withoutNativeIdentity.insert(QFile::encodeName(slow));
    fixture.configuration.cloneUniqueSize = [](const char*, std::int64_t* size, std::int32_t* error) {
        *size = 1000;
        *error = 0;
        return 0;
    };

    const WalkOutput output = fixture.service().walk(
        folderUnit(walkUserCaches(fixture), QStringLiteral("com.example.app")), contextOf(), nullptr);
    ASSERT_EQ(output.items.size(), 3);
    EXPECT_EQ(output.fallbacks, 1);

    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    // Device and inode numbers differ from run to run, so the expected identity is built from what
    // lstat reports: the device first, then the inode, each with its own prefix.
    const QString identity = QStringLiteral("native:%1:native:%2").arg(info.st_dev).arg(info.st_ino);
    const JunkCleanupItem& item = output.items[0].item;
    EXPECT_EQ(output.items[0].identity, identity);
    // The size is part of the id, so the same file with another size gets another id, while its
    // identity stays the same.
    EXPECT_EQ(item.id, identity + QStringLiteral("|4096|4739371324508471296"));
    EXPECT_EQ(item.url, path);
    EXPECT_EQ(item.category, JunkCleanupCategory::applicationCaches);
    EXPECT_EQ(item.displayName, QStringLiteral("blob"));
    EXPECT_EQ(item.displayPath, QStringLiteral("~/Library/Caches/com.example.app/blob"));
    EXPECT_EQ(item.logicalSize, 4096);
    EXPECT_EQ(item.allocatedSize, 4096);
    EXPECT_EQ(item.volumeIdentifier, QStringLiteral("native:%1").arg(info.st_dev));
    EXPECT_EQ(item.fileIdentifier, QStringLiteral("native:%1").arg(info.st_ino));
    EXPECT_EQ(item.ownerBundleIdentifier, QStringLiteral("com.example.app"));
    EXPECT_FALSE(item.isDirectory);
    EXPECT_EQ(item.cleanupBlockReason, std::nullopt);
    EXPECT_EQ(item.privateBytes, std::nullopt);
    EXPECT_EQ(item.groupIdentifier, QStringLiteral("com.example.app"));
    EXPECT_EQ(item.itemKind, JunkCleanupItemKind::regularFile());
    EXPECT_FALSE(item.isFolderGroup);
    EXPECT_EQ(item.fileCount, 1);
    // blob counts its full 4096 bytes, cloned just the 1000 that are its own and not its 8192, and
    // slow whatever the disk allocated for its two bytes, which is why that part is taken from the
    // item.
    EXPECT_EQ(output.cleanableByCategory.value(JunkCleanupCategory::applicationCaches),
              4096 + 1000 + output.items[2].item.reclaimableBytes());

    // A clone frees only its own blocks.
    EXPECT_EQ(output.items[1].item.privateBytes, 1000);
    // An entry from the slower reader is identified by the file system all the same.
    ASSERT_EQ(::lstat(QFile::encodeName(slow).constData(), &info), 0);
    EXPECT_EQ(output.items[2].item.fileIdentifier, QStringLiteral("native:%1").arg(info.st_ino));
}

TEST(JunkWalkTest, EligibilityHoldsBackRunningOwnersYoungFilesAndUndeletableOnes)
{
    // folderPermits answers for the containing folder and fileDeletable for the file itself.
    // deletabilityChecks counts the folder tests, so it stays at 0 where an earlier rule has
    // already decided.
    struct Case {
        const char* description;
        QString relativePath; // below the home's Library
        qint64 secondsBeforeScan; // negative: after the scan date
        QSet<QString> running;
        bool folderPermits;
        bool fileDeletable;
        std::optional<QString> blockReason;
        qint64 excludedRunning;
        qint64 deletabilityChecks;
    };
    const qint64 hour = 3600;
    const qint64 day = 86'400;
    // The rules apply in a fixed order: running owner, then age, then deletability. The first case
    // would fail the deletability test too, yet must report the running owner. The 30-day limit
    // for logs is inclusive: with a scan on 1 June, a log from 3 May (29 days) is held back and
    // one from 2 May (30 days) may go.
    const Case cases[] = {
        {"a running owner holds the file back before any other test",
         QStringLiteral("Caches/com.example.app/f"),
         hour,
         {QStringLiteral("com.example.app")},
         false,
         false,
         junk::runningOwnerBlockReason(),
         1,
         0},
        {"an owned cache of a closed app needs no age",
         QStringLiteral("Caches/com.example.app/f"),
         hour,
         {},
         true,
         true,
         std::nullopt,
         0,
         1},
        {"an ownerless cache must be a week old",
         QStringLiteral("Caches/nodots/f"),
         hour,
         {},
         true,
         true,
         junk::tooYoungBlockReason(),
         0,
         0},
        {"a file dated after the scan is too young even without a minimum age",
         QStringLiteral("Caches/npm/f"),
         -hour,
         {},
         true,
         true,
         junk::tooYoungBlockReason(),
         0,
         0},
        {"an old log of 29 days is too young",
         QStringLiteral("Logs/Tool/run.log"),
         29 * day,
         {},
         true,
         true,
         junk::tooYoungBlockReason(),
         0,
         0},
        {"an old log of exactly 30 days may go",
         QStringLiteral("Logs/Tool/run.log"),
         30 * day,
         {},
         true,
         true,
         std::nullopt,
         0,
         1},
        {"in a folder that fails the test the file itself is asked",
         QStringLiteral("Caches/com.example.app/f"),
         day,
         {},
         false,
         false,
         junk::folderNotDeletableBlockReason(),
         0,
         1},
        {"a deletable file in such a folder may go",
         QStringLiteral("Caches/com.example.app/f"),
         day,
         {},
         false,
         true,
         std::nullopt,
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        JunkServiceFixture fixture;
        const QString path = fixture.home.addFile(QStringLiteral("Library/") + c.relativePath, "content");
        // A positive number dates the file before the scan: 3600 gives 31 May, 23:00. The negative
        // one puts it at 01:00 on 1 June, an hour after the scan.
        fixture.home.setModificationTime(path, scanDate.addSecs(-c.secondsBeforeScan));
        // A count kept by the test itself, to hold against the counter that the walk reports.
        int folderTests = 0;
        fixture.configuration.folderPermitsRemovingEntries = [&](const QByteArray&) {
            ++folderTests;
            return c.folderPermits;
        };
        // Decides the cases in which the folder test says no: false gives the block reason, and
        // true lets the file go.
        fixture.configuration.userMayRemoveEntry = [&](const QByteArray&) { return c.fileDeletable; };

        // Caches/com.example.app/f splits into the target, the first-level folder that becomes the
        // unit, and the file. Logs need a target of their own because the age rule depends on the
        // target.
        const QStringList parts = c.relativePath.split(QLatin1Char('/'));
        const ScanTarget target = parts.constFirst() == QLatin1String("Logs")
            ? ScanTarget::logs(fixture.home.libraryPath(QStringLiteral("Logs")), QStringLiteral("Logs"), false)
            : walkUserCaches(fixture);
        junk::WalkTally tally;
        const WalkOutput output = fixture.service().walk(folderUnit(target, parts.at(1)), contextOf(c.running), &tally);

        ASSERT_EQ(output.items.size(), 1);
        const JunkCleanupItem& item = output.items.constFirst().item;
        EXPECT_EQ(item.cleanupBlockReason, c.blockReason);
        EXPECT_EQ(item.isBlockedByRunningApplication, c.excludedRunning == 1);
        EXPECT_EQ(output.excludedRunning, c.excludedRunning);
        EXPECT_EQ(output.deletabilityChecks, c.deletabilityChecks);
        EXPECT_EQ(folderTests, c.deletabilityChecks);
        // Held-back bytes count in the tally, only cleanable ones per category.
        EXPECT_EQ(tally.snapshot().bytes, item.reclaimableBytes());
        EXPECT_EQ(output.cleanableByCategory.value(item.category), c.blockReason ? 0 : item.reclaimableBytes());
    }
}

TEST(JunkWalkTest, StickyFolderIsTestedOnceAndEachFileAskedOfItsOwn)
{
    JunkServiceFixture fixture;
    const QString folder = fixture.home.addDirectory(QStringLiteral("Library/Caches/com.example.shared"));
    for (const char* name : {"mine", "theirs"}) {
        const QString path = fixture.home.addFile(folder + QLatin1Char('/') + QLatin1String(name), "content");
        // Two days before the scan. The owned cache of a closed app needs no minimum age, so
        // deletability alone can hold either file back.
        fixture.home.setModificationTime(path, scanDate.addDays(-2));
    }
    // Mode 01777 lets everyone write to the folder, but the sticky bit limits removal to the owner
    // of the file or of the folder and to the superuser. Write permission on the folder therefore
    // does not settle the matter for each file.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
    // The real folder test sees the sticky bit; the file test is staged, as the tests run as the superuser.
    QStringList asked;
    fixture.configuration.userMayRemoveEntry = [&](const QByteArray& path) {
        asked.append(QFile::decodeName(path));
        return path.endsWith("/mine");
    };

    const WalkOutput output = fixture.service().walk(
        folderUnit(walkUserCaches(fixture), QStringLiteral("com.example.shared")), contextOf(), nullptr);
    ASSERT_EQ(output.items.size(), 2);
    // The result of the folder test is reused for the second file, while the question about the
    // file itself is put once for each, in listing order.
    EXPECT_EQ(output.deletabilityChecks, 1);
    EXPECT_EQ(asked, (QStringList{folder + QStringLiteral("/mine"), folder + QStringLiteral("/theirs")}));
    EXPECT_EQ(output.items[0].item.cleanupBlockReason, std::nullopt);
    EXPECT_EQ(output.items[1].item.cleanupBlockReason, junk::folderNotDeletableBlockReason());
}

TEST(JunkWalkTest, EmptyFileGivesNoItemYetARunningOwnerCountsIt)
{
    JunkServiceFixture fixture;
    fixture.home.addFile(QStringLiteral("Library/Caches/com.example.app/empty"));
    const WalkOutput output =
        fixture.service().walk(folderUnit(walkUserCaches(fixture), QStringLiteral("com.example.app")),
                               contextOf({QStringLiteral("com.example.app")}), nullptr);
    // The running owner is counted before the empty file is dropped, so excludedRunning can be
    // larger than the number of items held back.
    EXPECT_TRUE(output.items.isEmpty());
    EXPECT_EQ(output.excludedRunning, 1);
    EXPECT_EQ(output.inspected, 1);
}

TEST(JunkWalkTest, LimitOwnerFilterAndCancellation)
{
    JunkServiceFixture fixture;
    for (int index = 0; index < 10; ++index)
        fixture.home.addFile(QStringLiteral("Library/Caches/com.example.app/file-%1").arg(index), "x");
    fixture.home.addFile(QStringLiteral("Library/Caches/com.google.Chrome.helper/data"), "x");
    fixture.home.addFile(QStringLiteral("Library/Caches/nodots/data"), "x");
    const ScanTarget target = walkUserCaches(fixture);
    JunkCleanupService& service = fixture.service();

    // Ten files are waiting, and the walk returns normally with the 3 items that the limit allows.
    EXPECT_EQ(
        service.walk(folderUnit(target, QStringLiteral("com.example.app")), contextOf({}, std::nullopt, 3), nullptr)
            .items.size(),
        3);

    // The folder com.google.Chrome.helper counts as owned by com.google.Chrome, so its file passes
    // the filter. nodots yields no owner and so cannot match.
    const WalkContext onlyChrome = contextOf({}, QStringLiteral("com.google.Chrome"));
    EXPECT_EQ(
        service.walk(folderUnit(target, QStringLiteral("com.google.Chrome.helper")), onlyChrome, nullptr).items.size(),
        1);
    const WalkOutput ownerless = service.walk(folderUnit(target, QStringLiteral("nodots")), onlyChrome, nullptr);
    EXPECT_TRUE(ownerless.items.isEmpty());
    // The filter drops the file after it was counted, so inspected covers entries that give no
    // item.
    EXPECT_EQ(ownerless.inspected, 1);

    std::stop_source stop;
    // The stop is requested before the walk begins. A cancelled walk ends with an exception,
    // unlike one that reaches its limit, so no partial output can be taken for a complete one.
    stop.request_stop();
    EXPECT_THROW(
        service.walk(folderUnit(target, QStringLiteral("com.example.app")), contextOf(), nullptr, stop.get_token()),
        CancellationError);
}

} // namespace
} // namespace corvane
