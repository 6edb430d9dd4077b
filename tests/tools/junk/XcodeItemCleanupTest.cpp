/*
 * Checks that cleaning an Xcode item looks at its current state again before deleting anything.
 * Most tests follow one path: the fixture creates a folder or a simulator runtime, a scan turns it
 * into an item, a table row changes the item, the disk or the provider, and cleanItem's outcome is
 * compared whole. Refusals found beforehand are skipped, while deletions that were tried and did
 * not succeed are failed; both report 0 bytes. The tests also look at the disk or at the
 * provider's deletion list, so a correct message can't hide a wrong deletion. The last test runs
 * the real command service against a small shell script.
 */
#include "XcodeJunkFixture.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalsUnrecordableError.h"
#include "cleanup/removal/UnavailableRemovalJournal.h"
#include "platform/process/ProcessExecutionError.h"
#include "support/FakeTool.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/XcodeSimulatorRuntimeCommandService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using C = JunkCleanupCategory;
using D = JunkCleanupOutcomeDisposition;
using test::XcodeJunkFixture;

// Texts shared by several rows. They are compared exactly, so a change of wording in the cleaner
// has to be repeated here.
const QString changed = QStringLiteral("The Xcode item changed after the scan.");
const QString runtimeChanged = QStringLiteral("The simulator runtime changed after the scan.");
const QString xcodeDeletedSentence = QStringLiteral("Deleted after a fresh Xcode-item safety check.");
const QString removedRuntime = QStringLiteral("Removed through Xcode’s simulator runtime manager.");

// QFileInfo::exists follows links and is false for a link whose target is gone. The second test
// makes such a link count as present too.
bool existsOnDisk(const QString& path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// Moves a timestamp either way and keeps the nanoseconds between 0 and 999,999,999. Integer
// division rounds toward zero, so a negative total is rounded down by hand: 200 ns shifted by
// -1,000,000 gives a total of -999,800, a carry of -1 second and 999,000,200 ns.
FileTimestamp shifted(FileTimestamp date, qint64 nanoseconds)
{
    const qint64 total = date.nanoseconds + nanoseconds;
    const qint64 carry = total >= 0 ? total / 1'000'000'000 : -((-total + 999'999'999) / 1'000'000'000);
    return {date.seconds + carry, static_cast<qint32>(total - carry * 1'000'000'000)};
}

// Cleans one item through the fixture's scanner. The default is an empty set of running
// applications, so rows that don't deal with Xcode running aren't stopped by it.
JunkCleanupOutcome cleanItem(XcodeJunkFixture& fixture, const JunkCleanupItem& item,
                             const RunningBundleIdentifierSnapshot& running = QSet<QString>{})
{
    return fixture.scanner().clean(item, running);
}

// These refusals depend on the item and the running applications alone. They must come before the
// runtimes are listed or the folder is touched.
TEST(XcodeItemCleanupTest, ChecksBeforeAnyRoad)
{
    struct Case {
        const char* name;
        std::function<void(JunkCleanupItem&)> change;
        RunningBundleIdentifierSnapshot running;
        QString message;
    };
    // The set holds the identifier in lower case, and the two rows that use it expect a match in
    // that form.
    const QSet<QString> xcodeRunning{QStringLiteral("com.apple.dt.xcode")};
    const Case cases[] = {
        {"another category", [](JunkCleanupItem& item) { item.category = C::developerCaches; }, QSet<QString>{},
         QStringLiteral("This is not an approved Xcode cleanup candidate.")},
        {"Xcode running", [](JunkCleanupItem&) {}, xcodeRunning,
         QStringLiteral("Quit Xcode and scan again before cleaning this item.")},
        {"Xcode running, runtime",
         [](JunkCleanupItem& item) {
             // Category and kind change together, so the item is a consistent runtime and the
             // running Xcode is what stops it. Changing the kind alone, as the last row does,
             // gives the identity message instead.
             item.category = C::xcodeSimulatorRuntimes;
             item.itemKind = JunkCleanupItemKind::simulatorRuntime(QStringLiteral("R"));
         },
         xcodeRunning, QStringLiteral("Quit Xcode and scan again before cleaning this item.")},
        {"a plain file", [](JunkCleanupItem& item) { item.itemKind = JunkCleanupItemKind::regularFile(); },
         QSet<QString>{}, QStringLiteral("The Xcode item does not use an approved cleanup strategy.")},
        {"a runtime outside its category",
         [](JunkCleanupItem& item) { item.itemKind = JunkCleanupItemKind::simulatorRuntime(QStringLiteral("R")); },
         QSet<QString>{}, QStringLiteral("The simulator runtime identity no longer matches.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XcodeJunkFixture fixture;
        const QString folder =
            fixture.addFolder(fixture.home.libraryPath(QStringLiteral("Developer/Xcode/DerivedData/Shop")));
        JunkCleanupItem item = fixture.scannedItem(folder);
        // Taken after the scan, which may list runtimes itself, so the check at the end sees just
        // the listings made by cleaning.
        const int listingsOfScan = fixture.provider->listCount;
        c.change(item);

        // The identifier is read after the change and must come back unaltered, with 0 bytes
        // freed.
        EXPECT_EQ(cleanItem(fixture, item, c.running), (JunkCleanupOutcome{item.id, D::skipped, 0, c.message}));
        EXPECT_TRUE(existsOnDisk(folder));
        EXPECT_EQ(fixture.provider->listCount, listingsOfScan);
    }
}

// Cleans folders whose item or surroundings changed after the scan. The item carries the size,
// date and identity seen by the scan; a mismatch with the present state means skipped, and the
// folder stays.
TEST(XcodeItemCleanupTest, FolderRoad)
{
    struct Case {
        const char* name;
        QString folder; // below the Library, scanned before `change`
        // Changes the disk or the item after the scan; returns what must still exist afterwards
        // besides the folder (empty: nothing more).
        std::function<QStringList(XcodeJunkFixture&, JunkCleanupItem&)> change;
        D disposition;
        QString message;
        // True also when a link now stands at the folder's path, because existsOnDisk counts
        // links. The rows that swap in a link therefore list the moved contents as well.
        bool folderRemains;
    };
    const auto unchanged = [](XcodeJunkFixture&, JunkCleanupItem&) { return QStringList{}; };
    const QString derived = QStringLiteral("Developer/Xcode/DerivedData/Shop-abc");
    // Archives sit one level deeper than derived data, inside a dated folder. That gives the rows
    // below a parent folder to replace and a sibling to add.
    const QString archive = QStringLiteral("Developer/Xcode/Archives/2025-01-15/Shop.xcarchive");
    // Three unchanged rows show that each kind of place can be deleted at all. The others differ
    // from them in one respect, so a refusal points to that one check.
    const Case cases[] = {
        {"unchanged", derived, unchanged, D::deleted, xcodeDeletedSentence, false},
        {"archive in its dated folder", archive, unchanged, D::deleted, xcodeDeletedSentence, false},
        {"cache found in derived data", QStringLiteral("Developer/Xcode/DerivedData/ModuleCache.noindex"), unchanged,
         D::deleted, xcodeDeletedSentence, false},
        {"date moved by less than a millisecond", derived,
         [](XcodeJunkFixture&, JunkCleanupItem& item) {
             // The remembered date moves, not the folder's. A difference of 999,999 ns is still
             // taken as the same date.
             item.modificationDate = shifted(item.modificationDate, 999'999);
             return QStringList{};
         },
         D::deleted, xcodeDeletedSentence, false},
        {"date moved by a millisecond", derived,
         [](XcodeJunkFixture&, JunkCleanupItem& item) {
             // Exactly one millisecond is already too much, and the shift is negative here, so the
             // comparison has to work in both directions.
             item.modificationDate = shifted(item.modificationDate, -1'000'000);
             return QStringList{};
         },
         D::skipped, changed, true},
        {"file added inside", derived,
         [](XcodeJunkFixture& fixture, JunkCleanupItem& item) {
             // The folder is still the same one with the same identity, but its contents no longer
             // match what the scan measured and the user saw.
             fixture.home.addFile(item.url + QStringLiteral("/new.bin"), "more");
             return QStringList{};
         },
         D::skipped, changed, true},
        {"replaced by a link to the same folder", derived,
         [](XcodeJunkFixture& fixture, JunkCleanupItem& item) {
             // The real folder moves away and a link to it takes its place, so a check that
             // follows links would find the very same folder. Neither the link nor the contents
             // behind it may be deleted.
             const QString moved = fixture.home.path(QStringLiteral("Elsewhere/Shop-abc"));
             // QDir::rename does not create missing parents, so the target's parent must exist
             // first.
             QDir().mkpath(QFileInfo(moved).path());
             EXPECT_TRUE(QDir().rename(item.url, moved));
             fixture.home.addSymlink(item.url, moved);
             return QStringList{moved + QStringLiteral("/contents.bin")};
         },
         D::skipped, changed, true},
        {"dated folder replaced by a link", archive,
         [](XcodeJunkFixture& fixture, JunkCleanupItem& item) {
             // Here the item's own path is no link, but its parent is. Looking at the last path
             // component alone would miss this.
             const QString dated = QFileInfo(item.url).path();
             const QString moved = fixture.home.path(QStringLiteral("Elsewhere/2025-01-15"));
             QDir().mkpath(QFileInfo(moved).path());
             EXPECT_TRUE(QDir().rename(dated, moved));
             fixture.home.addSymlink(dated, moved);
             return QStringList{moved + QStringLiteral("/Shop.xcarchive/contents.bin")};
         },
         D::skipped, changed, true},
        {"dated folder entry without the archive extension", archive,
         [](XcodeJunkFixture& fixture, JunkCleanupItem& item) {
             // The same item in every respect but its place.
             const QString archiveFolder = item.url;
             // A plain folder beside the archive, without the .xcarchive extension that entries of
             // a dated folder need.
             const QString notes = fixture.addFolder(QFileInfo(item.url).path() + QStringLiteral("/Notes"));
             const std::optional<XcodeJunkScanner::DirectorySnapshot> snapshot = fixture.scanner().snapshot(notes);
             EXPECT_TRUE(snapshot.has_value());
             item.url = notes;
             // Takes over the measured values of the Notes folder, so size, date and identity all
             // agree with the disk. The refusal can then come from the location alone.
             item.logicalSize = snapshot->logicalBytes;
             item.allocatedSize = snapshot->allocatedBytes;
             item.modificationDate = snapshot->modificationDate;
             item.volumeIdentifier = snapshot->volumeIdentifier;
             item.fileIdentifier = snapshot->fileIdentifier;
             return QStringList{archiveFolder, notes};
         },
         D::skipped, changed, true},
        {"simulator cache as derived data", QStringLiteral("Developer/CoreSimulator/Caches/dyld"),
         [](XcodeJunkFixture&, JunkCleanupItem& item) {
             // The folder itself is unchanged, but its path doesn't belong to the category it now
             // claims. Category and location must agree.
             item.category = C::xcodeDerivedData;
             return QStringList{};
         },
         D::skipped, changed, true},
        {"identity unknown", derived,
         [](XcodeJunkFixture&, JunkCleanupItem& item) {
             // Without a file identifier nothing shows that the folder is still the scanned one,
             // so it is skipped even though size and date match.
             item.fileIdentifier.reset();
             return QStringList{};
         },
         D::skipped, changed, true},
        {"gone", derived,
         [](XcodeJunkFixture&, JunkCleanupItem& item) {
             // The one skipped row whose folder is absent afterwards: something already gone is
             // not reported as deleted, and no bytes are credited.
             QDir(item.url).removeRecursively();
             return QStringList{};
         },
         D::skipped, changed, false},
        {"no longer deletable", derived,
         [](XcodeJunkFixture& fixture, JunkCleanupItem& item) {
             // Lack of permission found before the removal is skipped with its own message, unlike
             // the next row, where the removal itself is refused and the item has failed.
             fixture.notDeletable = {item.url};
             return QStringList{};
         },
         D::skipped, QStringLiteral("The item is no longer deletable with current permissions."), true},
        {"removal refused", derived,
         [](XcodeJunkFixture& fixture, JunkCleanupItem&) {
             // Stands in for the removal and returns an error, so the test needs no folder that is
             // really protected. The error has to arrive as a readable message in a failed
             // outcome.
             fixture.configuration.removeItem = [](const ResolvedItemHandle&, qint64) {
                 return std::optional<SafeRemovalError>(
                     SafeRemovalError{SafeRemovalError::Failure::permissionDenied, EACCES});
             };
             return QStringList{};
         },
         D::failed, QStringLiteral("Corvane doesn’t have permission to delete it."), true},
        {"no recovery database to record the deletion in", derived,
         [](XcodeJunkFixture&, JunkCleanupItem&) {
             // A deletion that can't be recorded must not take place: the folder remains, and the
             // journal's reason appears in the message.
             installRemovalJournal(std::make_shared<UnavailableRemovalJournal>(QStringLiteral("The disk is full.")));
             return QStringList{};
         },
         D::failed, RemovalsUnrecordableError(QStringLiteral("The disk is full.")).description(), true},
        {"removal reported done while the folder remains", derived,
         [](XcodeJunkFixture& fixture, JunkCleanupItem&) {
             // An empty optional means the removal reported success, yet nothing was removed.
             // Cleaning must look at the disk afterwards instead of relying on that report.
             fixture.configuration.removeItem = [](const ResolvedItemHandle&, qint64) {
                 return std::optional<SafeRemovalError>();
             };
             return QStringList{};
         },
         D::failed, QStringLiteral("macOS reported success, but the item still exists."), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XcodeJunkFixture fixture;
        // The journal is installed globally, not in the fixture. The destructor takes it out at
        // the end of each pass, even after an exception, so the next row doesn't inherit the
        // unavailable one.
        struct Uninstall {
            ~Uninstall() { installRemovalJournal(nullptr); }
        } uninstall;
        const QString folder = fixture.addFolder(fixture.home.libraryPath(c.folder), 6000);
        JunkCleanupItem item = fixture.scannedItem(folder);
        // Read before the change, since a row may overwrite the item's sizes. A deletion reports
        // the allocated size, not the logical one.
        const qint64 bytes = item.allocatedSize;
        // The change runs before the scanner is remade, so settings it makes in the fixture are in
        // place for the scanner that cleans.
        const QStringList kept = c.change(fixture, item);
        fixture.remakeScanner();

        const JunkCleanupOutcome outcome = cleanItem(fixture, item);
        EXPECT_EQ(outcome,
                  (JunkCleanupOutcome{item.id, c.disposition, c.disposition == D::deleted ? bytes : 0, c.message}));
        EXPECT_EQ(existsOnDisk(folder), c.folderRemains);
        for (const QString& path : kept)
            EXPECT_TRUE(existsOnDisk(path)) << path.toStdString();
    }
}

// Runtimes are compared with a fresh listing instead of the disk. Any difference in the record, or
// a listing that fails, means skipped with no deletion requested.
TEST(XcodeItemCleanupTest, RuntimeRoad)
{
    struct Case {
        const char* name;
        std::function<void(XcodeJunkFixture&, JunkCleanupItem&)> change;
        D disposition;
        QString message;
        // Identifiers the provider was asked to delete, including a request that then failed: the
        // row that times out expects ABC-123 here too.
        QStringList deleted;
    };
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // the rows would change nothing in the provider.
    const auto record = [](XcodeJunkFixture& fixture) -> XcodeSimulatorRuntimeRecord& {
        return fixture.provider->records.first();
    };
    const Case cases[] = {
        {"unchanged",
         [](XcodeJunkFixture&, JunkCleanupItem&) {},
         D::deleted,
         removedRuntime,
         {QStringLiteral("ABC-123")}},
        {"listing fails",
         [](XcodeJunkFixture& fixture, JunkCleanupItem&) { fixture.provider->listingFails = true; },
         D::skipped,
         runtimeChanged,
         {}},
        {"runtime gone",
         [](XcodeJunkFixture& fixture, JunkCleanupItem&) { fixture.provider->records.clear(); },
         D::skipped,
         runtimeChanged,
         {}},
        {"size changed",
         [&](XcodeJunkFixture& fixture, JunkCleanupItem&) { record(fixture).reclaimableBytes += 1; },
         D::skipped,
         runtimeChanged,
         {}},
        {"no longer deletable",
         [&](XcodeJunkFixture& fixture, JunkCleanupItem&) { record(fixture).isDeletable = false; },
         D::skipped,
         runtimeChanged,
         {}},
        {"another runtime",
         [&](XcodeJunkFixture& fixture, JunkCleanupItem&) { record(fixture).runtimeIdentifier = QStringLiteral("x"); },
         D::skipped,
         runtimeChanged,
         {}},
        {"image moved",
         [&](XcodeJunkFixture& fixture, JunkCleanupItem&) { record(fixture).backingImageURL += QStringLiteral("2"); },
         D::skipped,
         runtimeChanged,
         {}},
        {"identifier read as an option",
         [&](XcodeJunkFixture& fixture, JunkCleanupItem& item) {
             // The record and the item both get the new identifier, so they still match each
             // other. What must stop it is the leading hyphen, which a command-line tool would
             // take for an option.
             record(fixture).identifier = QStringLiteral("-rf");
             item.itemKind = JunkCleanupItemKind::simulatorRuntime(QStringLiteral("-rf"));
         },
         D::skipped,
         runtimeChanged,
         {}},
        {"deletion times out",
         [](XcodeJunkFixture& fixture, JunkCleanupItem&) {
             // The provider throws during the deletion. Cleaning must catch this and turn it into
             // a failed outcome carrying the error's text.
             fixture.provider->onDelete = [](const QString&) { throw ProcessExecutionError::timedOut(); };
         },
         D::failed,
         QStringLiteral("The command exceeded its time limit."),
         {QStringLiteral("ABC-123")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XcodeJunkFixture fixture;
        fixture.provider->records = {fixture.runtime(QStringLiteral("ABC-123"), 5000)};
        // The item comes from a scan made while the record was intact, so the row's change happens
        // between scan and cleaning.
        JunkCleanupItem item = fixture.scan().first();
        c.change(fixture, item);

        EXPECT_EQ(cleanItem(fixture, item),
                  (JunkCleanupOutcome{item.id, c.disposition, c.disposition == D::deleted ? 5000 : 0, c.message}));
        // Checks the requests as well as the outcome: a skipped runtime must leave this list
        // empty, because a deletion sent to the provider could not be taken back.
        EXPECT_EQ(fixture.provider->deleted, c.deleted);
    }
}

// Goes through the real command service, covering what the fake provider leaves out: parsing the
// tool's JSON and turning its error output into a message.
TEST(XcodeItemCleanupTest, RuntimeThroughTheSimulatorTool)
{
    XcodeJunkFixture fixture;
    const QString image =
        fixture.home.rootPath() + QStringLiteral("/Library/Developer/CoreSimulator/Images/ABC-123.dmg");
    // The tool's answer with one deletable runtime of 5000 bytes. The image path is inserted
    // between the raw strings because it depends on the fixture's root.
    fixture.home.addFile(
        fixture.home.path(QStringLiteral("answer.json")),
        R"({"ABC":{"identifier":"ABC-123","runtimeIdentifier":"com.apple.CoreSimulator.SimRuntime.iOS-18-2",)"
        R"("platformIdentifier":"com.apple.platform.iphonesimulator","version":"18.2","build":"22C150",)"
        R"("path":")"
            + QFile::encodeName(image) + R"(","mountPath":null,"sizeBytes":5000,"deletable":true}})");
    const QString answer = fixture.home.path(QStringLiteral("answer.json"));
    // The script answers a call whose third argument is list with the prepared JSON. Any other
    // call, such as the deletion, writes to standard error and exits with 1.
    const QString tool = test::makeFakeTool(fixture.home.rootPath(), QStringLiteral("usr/bin/xcrun"),
                                            "if [ \"$3\" = list ]; then cat '" + QFile::encodeName(answer)
                                                + "'; exit 0; fi\nprintf '  runtime busy\\n' >&2; exit 1");
    // Replaces the fixture's provider before the first scan, so listing and deletion both go
    // through the script.
    fixture.configuration.runtimeProvider = std::make_shared<XcodeSimulatorRuntimeCommandService>(tool);

    const QList<JunkCleanupItem> items = fixture.scan();
    // first() needs a non-empty list, so the test stops here if the JSON did not produce an item.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().url, image);
    // The listing still matches, so the deletion is tried and fails. The script's error text
    // becomes the message, without its leading spaces and line break.
    EXPECT_EQ(cleanItem(fixture, items.first()),
              (JunkCleanupOutcome{items.first().id, D::failed, 0, QStringLiteral("runtime busy")}));

    // Once the tool is gone the runtime cannot be checked: skipped, not failed.
    ASSERT_TRUE(QFile::remove(tool));
    // The same item is cleaned again, but now the listing fails, so no deletion is attempted.
    EXPECT_EQ(cleanItem(fixture, items.first()), (JunkCleanupOutcome{items.first().id, D::skipped, 0, runtimeChanged}));
}

} // namespace
} // namespace corvane
