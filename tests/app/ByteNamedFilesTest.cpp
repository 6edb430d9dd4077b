/*
 * Plants one word as a file, folder or app name twice, once in UTF-8 and once in Latin-1 bytes,
 * and runs the tools' scanning, showing and removing code on a temporary home. Two tables drive
 * the first two tests: a row plants its files and reports what its engine made of them, and the
 * test bodies do the comparing. The third test takes one application from running to listed to
 * uninstalled. Paths travel as QString in a form that keeps the bytes, and pathBytes turns them
 * back for comparing names and for direct system calls.
 */
#include "access/AuthorizedScanRoot.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/Bookmark.h"
#include "cleanup/execution/CleanupExecutionCoordinator.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/LocalCleanupTransactionPreparationService.h"
#include "cleanup/execution/PreparedCleanupExecution.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/preflight/PreflightWorkers.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/apps/ApplicationLauncher.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/LiveFileInventoryStore.h"
#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/HomeFixture.h"
#include "support/ScanEventReading.h"
#include "support/ScriptedDirectoryReader.h"
#include "tools/aiclutter/AIClutterCleaner.h"
#include "tools/aiclutter/AIClutterScanner.h"
#include "tools/applications/ApplicationFootprint.h"
#include "tools/applications/ApplicationInspectionService.h"
#include "tools/applications/ApplicationResidueVerifier.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/applications/ApplicationUninstallAdvisoryCollector.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/InstalledApplicationInventoryService.h"
#include "tools/applications/SafeApplicationUninstallExecutor.h"
#include "tools/applications/UninstallFileOperations.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/developercleanup/TargetedDeveloperInventoryScanService.h"
#include "tools/duplicates/DuplicateFolderPairs.h"
#include "tools/duplicates/view/DuplicateGroupRecord.h"
#include "tools/duplicates/view/DuplicateScreenTexts.h"
#include "tools/duplicates/view/DuplicateThumbnailLoading.h"
#include "tools/junk/JunkCleanFixture.h"
#include "tools/junk/JunkCleanupCategory.h"
#include "tools/junk/JunkCleanupCategoryResult.h"
#include "tools/junk/JunkCleanupGroup.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/PersonalLargeFileScanService.h"
#include "tools/largefiles/PersonalScanPathRules.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/leftovers/InstalledApplicationIdentities.h"
#include "tools/leftovers/LeftoverRemoval.h"
#include "tools/smartscan/chatmedia/ChatMediaAge.h"
#include "tools/smartscan/chatmedia/ChatMediaCleaner.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"
#include "tools/veviroduz/VevirOduzBreadcrumb.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapSlice.h"
#include "tools/veviroduz/view/SpaceMapTrashRequests.h"
#include "tools/veviroduz/view/VevirOduzFolderContents.h"
#include "tools/veviroduz/view/VevirOduzItemListModel.h"
#include "ui/ApplicationIcon.h"
#include "ui/FilePreviewContent.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <span>

#include <unistd.h>

namespace corvane {
namespace {

using test::HomeFixture;
using test::latin1Name;

// The last letter is the two bytes C3 A9 in UTF-8 and the single byte E9 in Latin-1. In UTF-8, E9
// announces a three-byte sequence, so E9 followed by a dot, a slash or a hyphen cannot be decoded.
const QString cafe = QStringLiteral("caf\u00E9"); // the twin names: UTF-8 here, Latin-1 bytes through latin1Name

// A private-use character, or a lone surrogate of the kind that carries an undecodable byte: what
// a name read to keep its bytes holds, never what a page may show.
bool holdsCarriedByte(const QString& text)
{
    // Tests UTF-16 units one by one without pairing surrogates, which suits names such as the
    // planted ones that hold no character beyond the basic plane. A byte E9 carried as 0xDC00 +
    // 0xE9 is 0xDCE9 and falls in the second range.
    return std::any_of(text.cbegin(), text.cend(), [](QChar unit) {
        const char16_t code = unit.unicode();
        return (code >= 0xE000 && code <= 0xF8FF) || (code >= 0xDC80 && code <= 0xDCFF);
    });
}

bool somethingAt(const QString& path)
{
    // The status is required by the call but not read; the return code alone decides. Going
    // through pathBytes asks for the exact entry, so one twin cannot stand in for the other. A
    // lookup that fails for whatever reason counts as nothing there.
    PathStatus status;
    return lookUpPath(pathBytes(path).constData(), &status) == 0;
}

QByteArray pngBytes()
{
    // A real image, since the thumbnail and icon checks have to decode it; arbitrary bytes would
    // give a null image even when the file was opened correctly.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The Info.plist its maker writes for an app named `name`: the bundle's own name, in the same
// bytes, names the app and its executable.
QByteArray infoPlistNaming(const QString& name, const QString& identifier)
{
    // The bytes go into the XML as they are although its header declares UTF-8, so for the Latin-1
    // twin the document is not valid UTF-8. That is the condition being tested, and converting the
    // name to text first would remove it. Nothing is escaped, so the name must not contain markup
    // characters.
    const QByteArray bytes = pathBytes(name);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>"
        + identifier.toUtf8() + "</string><key>CFBundleName</key><string>" + bytes
        + "</string><key>CFBundleExecutable</key><string>" + bytes
        + "</string><key>CFBundleIconFile</key><string>Cafe.png</string></dict></plist>\n";
}

// What one tool made of the planted names: the paths its scan found, the texts its page shows for
// them, and the sentence of every item its removal left alone.
struct ToolRun {
    // Compared with the planted paths by string equality, so a row has to report absolute paths
    // without a trailing slash.
    QStringList found;
    // May stay empty for a tool that reports no texts here; the test then skips its check for the
    // replacement character.
    QStringList shown;
    // Has to be empty at the end. Rows also use it for a step that gave an unexpected result, and
    // the test adds the text of an exception that escapes from a row.
    QStringList leftAlone;
};

// A Mac-shaped home in which every tool's places hold a name that is UTF-8 and its twin whose bytes
// are Latin-1, which no text decoding gives back.
struct ByteNamedHome {
    test::JunkCleanFixture junk; // its home, with the system folders System Junk looks at
    // Bound to the home inside junk, so junk must be declared first. scopedHome in turn reads its
    // path through this reference and must come after both.
    const HomeFixture& home = junk.home;
    test::ScopedHome scopedHome{home.homePath()};
    // Filled by the tests, not by the rows. The System Junk code reads it to tell which planted
    // files a folder group stands for, so it has to be complete before the scan is judged.
    QStringList planted;
};

// One tool: what it plants of one name in its places (called for each twin), returning the paths
// its scan must find and its removal take, and its scan and removal through its own engine.
struct ToolCase {
    const char* tool;
    // Runs twice on the same fixture, so the paths it creates must differ wherever the name does.
    // Files it plants but does not return are props that the test does not check for removal.
    std::function<QStringList(ByteNamedHome&, const QString& name)> plant;
    // Runs once, after both twins are in place, so scan and removal see them side by side.
    std::function<ToolRun(ByteNamedHome&)> run;
};

// A row must leave none of its returned paths on disk, because the test looks for them afterwards.
// The two rows whose code only reads, thumbnails and preview, unlink their files themselves.
const ToolCase toolCases[] = {
    {"System Junk",
     [](ByteNamedHome& fixture, const QString& name) {
         // Set while planting so that the later scan takes in the build folder planted at the end
         // of this list. Setting it again for the second twin changes nothing.
         fixture.junk.roots.includesXcodeJunk = true;
         return QStringList{
             fixture.junk.oldFile(QStringLiteral("Library/Caches/com.example.app/") + name + QStringLiteral(".cache")),
             fixture.junk.oldFile(QStringLiteral("Library/Logs/") + name + QStringLiteral(".log")),
             // A file whose own folder carries the name: every road opens that folder by its bytes.
             fixture.junk.oldFile(QStringLiteral("Library/Caches/com.acme.") + name + QStringLiteral("/cache-") + name
                                      + QStringLiteral(".db"),
                                  300000),
             // Two files of such a folder, which the page shows as one group and its clean opens again.
             fixture.junk.oldFile(QStringLiteral("Library/Caches/com.acme.") + name + QStringLiteral(".shared/a.db")),
             fixture.junk.oldFile(QStringLiteral("Library/Caches/com.acme.") + name + QStringLiteral(".shared/b.db")),
             // A folder in the Trash, which the fallback road measures and removes whole.
             fixture.home.addFile(QStringLiteral(".Trash/") + name + QStringLiteral(" folder/inside.txt"),
                                  QByteArray(2000, 'f')),
             fixture.home.addFile(QStringLiteral(".Trash/") + name + QStringLiteral(".dmg"), QByteArray(3000, 't')),
             // A project's build folder, named after the project.
             fixture.home.addFile(QStringLiteral("Library/Developer/Xcode/DerivedData/") + name
                                      + QStringLiteral("-abcdefghij/Build/main.o"),
                                  QByteArray(4000, 'o'))};
     },
     [](ByteNamedHome& fixture) {
         const JunkCleanupScanResult result = fixture.junk.service().scan(std::nullopt, {}, {});
         ToolRun run;
         for (const JunkCleanupItem& item : result.items) {
             // A folder group stands for the files below it, which its clean opens again.
             for (const QString& planted : fixture.planted) {
                 // An item matches a planted path exactly or as a folder above it. The added slash
                 // matters: without it, a folder item com.acme.café would also claim
                 // com.acme.café.shared/a.db, whose path begins with the same characters, and a
                 // missing shared group would go unnoticed.
                 if (planted == item.url || planted.startsWith(item.url + QLatin1Char('/')))
                     run.found.append(planted);
             }
             run.shown += {item.displayName, item.displayPath};
             if (item.groupDisplayName)
                 run.shown.append(*item.groupDisplayName);
         }
         // Group names are read as well as item names, since the result builds them separately and
         // either could let a carried byte through.
         for (const JunkCleanupCategoryResult& category : result.categories) {
             for (const JunkCleanupGroup& group : category.groups)
                 run.shown.append(group.displayName);
         }
         // Takes the items exactly as the scan returned them, so the paths inside them must still
         // lead to the files. An outcome other than deleted adds its message to leftAlone and
         // fails the row with the tool's own words.
         const JunkCleanupReceipt receipt = fixture.junk.service().cleanExpandingFolderGroups(result.items, {});
         for (const JunkCleanupOutcome& outcome : receipt.outcomes) {
             if (outcome.disposition != JunkCleanupOutcomeDisposition::deleted)
                 run.leftAlone.append(outcome.message);
         }
         return run;
     }},
    {"Installers",
     [](ByteNamedHome& fixture, const QString& name) {
         const HomeFixture& home = fixture.home;
         // The app it installed, which its row names as installed.
         home.addApplication({.name = name,
                              .bundleIdentifier = QStringLiteral("com.acme.")
                                  + (name == cafe ? QStringLiteral("utf8") : QStringLiteral("latin1"))});
         return QStringList{
             home.addFile(QStringLiteral("Downloads/") + name + QStringLiteral("-2.1.dmg"), QByteArray(5000, 'd'))};
     },
     [](ByteNamedHome& fixture) {
         TrashFindsScanner scanner;
         scanner.home = fixture.home.homePath();
         scanner.now = QDateTime::currentDateTimeUtc();
         // Points the system folders into the fixture, which keeps the result independent of what
         // is installed on the host.
         scanner.system = SystemLocations::underRoot(fixture.home.rootPath());
         const TrashFindsScanner::Output output = scanner.installerFinds();
         ToolRun run;
         for (const TrashFind& find : output.finds)
             run.found.append(find.url);
         for (const ScanFinding& finding : output.findings) {
             run.shown += {finding.name, finding.explanation};
             if (!finding.explanation.endsWith(QLatin1String(" is installed")))
                 run.leftAlone.append(finding.name + QStringLiteral(": not matched to its app"));
         }
         if (const std::optional<UserSelectedFileTrashResult> result =
                 TrashFindsScanner::removeFinds(output.finds, LFRemovalMethod::moveToTrash))
             run.leftAlone = result->failures;
         return run;
     }},
    {"Smart Scan project builds",
     [](ByteNamedHome& fixture, const QString& name) {
         const QString project = QStringLiteral("Code/") + name;
         fixture.home.addFile(project + QStringLiteral("/package.json"), "{}");
         // One byte above projectOutputFloor with real allocation, so size cannot be the reason
         // for a missing find. The package.json beside node_modules makes the parent look like a
         // project.
         fixture.home.addFile(project + QStringLiteral("/node_modules/lib/index.js"),
                              TrashFindsScanner::projectOutputFloor + 1, HomeFixture::Allocation::Real);
         // Expects the whole node_modules folder, not the file inside it. Its own name is plain,
         // and the twin name sits in the project folder above, so this covers a byte-named parent.
         return QStringList{fixture.home.path(project + QStringLiteral("/node_modules"))};
     },
     [](ByteNamedHome& fixture) {
         TrashFindsScanner scanner;
         scanner.home = fixture.home.homePath();
         scanner.now = QDateTime::currentDateTimeUtc();
         scanner.system = SystemLocations::underRoot(fixture.home.rootPath());
         const TrashFindsScanner::Output output = scanner.projectBuildFinds();
         ToolRun run;
         for (const TrashFind& find : output.finds)
             run.found.append(find.url);
         for (const ScanFinding& finding : output.findings)
             run.shown += {finding.name, finding.explanation};
         // Deletes outright, where the installers row uses the Trash, so the two rows cover both
         // removal methods of removeFinds.
         if (const std::optional<UserSelectedFileTrashResult> result =
                 TrashFindsScanner::removeFinds(output.finds, LFRemovalMethod::deletePermanently))
             run.leftAlone = result->failures;
         return run;
     }},
    {"Smart Scan chat media",
     [](ByteNamedHome& fixture, const QString& name) {
         const QString media = QStringLiteral(
             "Library/Group "
             "Containers/6N38VWS5BX.ru.keepcoder.Telegram/stable/account-1/postbox/media/telegram-cloud-");
         const QString path = fixture.home.addFile(media + name, QByteArray(5000, 'm'));
         // Opened and changed 40 days ago, because the clean below asks for ChatMediaAge::old
         // alone. A file with today's dates could be found by the scan and still be left on disk.
         const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-40);
         fixture.home.setTimes(path, old, old);
         return QStringList{path};
     },
     [](ByteNamedHome& fixture) {
         const ChatMediaScanner scanner{fixture.home.homePath(), QDateTime::currentDateTimeUtc()};
         ToolRun run;
         for (const ChatMediaScanner::File& file : scanner.mediaFiles())
             run.found.append(file.url);
         const ChatMediaCleaner::Receipt receipt =
             ChatMediaCleaner::clean({ChatMediaAge::old}, scanner, ChatMediaCleaner::Blocking::none);
         // The receipt gives a count and no paths, so the message cannot say which twin was
         // skipped; the check for planted paths still on disk does that.
         if (receipt.skippedCount > 0)
             run.leftAlone.append(QStringLiteral("%1 media files could not be deleted").arg(receipt.skippedCount));
         return run;
     }},
    {"AI Clutter",
     [](ByteNamedHome& fixture, const QString& name) {
         const HomeFixture& home = fixture.home;
         // The model is a folder and the folder carries the name. It is the folder that must be
         // found and removed, with the weights file giving it a size.
         const QString model = home.addDirectory(QStringLiteral(".lmstudio/models/lmstudio-community/") + name);
         home.addFile(model + QStringLiteral("/weights.gguf"), QByteArray(2000, 'w'));
         return QStringList{model};
     },
     [](ByteNamedHome& fixture) {
         AIClutterScanner scanner;
         scanner.home = fixture.home.homePath();
         scanner.now = QDateTime::currentDateTimeUtc();
         // Lowered to one byte so that the 2000-byte model is not left out for being small.
         scanner.minimumBytes = 1;
         const QList<AIClutterItem> items = scanner.itemsFor(AITool::lmStudio);
         ToolRun run;
         for (const AIClutterItem& item : items) {
             // An item can stand for several paths, so all its urls are added and not just a first
             // one.
             run.found += item.urls;
             run.shown += {item.title, item.detail};
         }
         AIClutterCleaner cleaner;
         cleaner.home = fixture.home.homePath();
         // The removal is a replaceable function; the one set here works on the real files, which
         // the test needs because it looks at the disk afterwards.
         cleaner.remove = AIClutterCleaner::fileManagerRemove();
         const AIClutterReceipt receipt = cleaner.clean(items, LFRemovalMethod::deletePermanently);
         if (receipt.failedCount > 0)
             run.leftAlone.append(QStringLiteral("%1 items failed").arg(receipt.failedCount));
         return run;
     }},
    {"Space Map",
     [](ByteNamedHome& fixture, const QString& name) {
         const HomeFixture& home = fixture.home;
         // The folder and the file beside it differ by .txt alone. The file inside the folder is
         // not returned, since it goes when the folder is removed whole.
         const QString folder = home.addDirectory(QStringLiteral("Documents/") + name);
         home.addFile(folder + QStringLiteral("/inside.txt"), "kept below a byte-named folder");
         // A file beside it, which the map draws as a slice of its own.
         return QStringList{folder, home.addFile(folder + QStringLiteral(".txt"), QByteArray(6000, 't'))};
     },
     [](ByteNamedHome& fixture) {
         // The trailing slash makes the URL name a directory, so relative paths resolve below the
         // home and not beside it.
         const QUrl root = QUrl::fromLocalFile(fixture.home.homePath() + QLatin1Char('/'));
         const std::shared_ptr<const VevirOduzDirectoryReading> reader = makeStandardDirectoryReader();
         ToolRun run;
         QList<UserSelectedFileItem> requests;
         const QList<VevirOduzItem> listed =
             liveItems(root, QStringLiteral("Documents"), {}, *reader, fixture.home.homePath());
         for (const VevirOduzItem& item : listed) {
             const bool isFolder = item.kind == VevirOduzItemKind::directory;
             // A folder's URL ends in a slash, which toLocalFile keeps. Dropping one character
             // turns Documents/café/ back into the planted Documents/café; a file's path is used
             // as it is.
             run.found.append(isFolder ? item.url.toLocalFile().chopped(1) : item.url.toLocalFile());
             // Opening a folder shows what it holds.
             if (isFolder) {
                 // Lists again by the item's relative path, which shows that this path still leads
                 // to the byte-named folder. One entry, inside.txt, is expected; an empty listing
                 // would mean the folder was not reached.
                 const qsizetype inside =
                     liveItems(root, item.relativePath, {}, *reader, fixture.home.homePath()).size();
                 if (inside != 1)
                     run.leftAlone.append(item.relativePath + QStringLiteral(" opens with %1 items").arg(inside));
             }
             requests.append(spaceMapRemovalRequest(item, false, nullptr, std::nullopt));
             run.shown.append(SpaceMapItemValue(item).displayName());
             if (isFolder)
                 run.shown.append(breadcrumbTrail(QStringLiteral("Disk"), item.relativePath).constLast().title);
         }
         // The same items pass through the list model and then the slices, since each produces its
         // own text for a name and either could show what the other hides.
         VevirOduzItemListModel rows;
         rows.setRows(listed);
         for (int row = 0; row < rows.rowCount(); ++row)
             run.shown.append(rows.data(rows.index(row), int(VevirOduzItemListModel::Role::displayName)).toString());
         for (const SpaceMapSlice& slice : SpaceMapSlice::slices(std::span(listed.constData(), listed.size()), 8))
             run.shown.append(slice.title);
         UserSelectedFileTrashService service(UserSelectedFileTrashService::hostMoveToTrash(),
                                              UserSelectedFileTrashService::hostRemovePermanently(), true);
         // The home is passed as the root the removal may work in, and the requests come from the
         // listing above, so a path that lost its bytes on the way fails here.
         const UserSelectedFileTrashResult result = service.remove(
             requests,
             {makeVevirOduzRoot(QStringLiteral("Home"), fixture.home.homePath(), QDateTime::currentDateTimeUtc())},
             RemovalMode::moveToTrash);
         run.leftAlone += result.failures;
         return run;
     }},
    {"Duplicates thumbnail and folder labels",
     [](ByteNamedHome& fixture, const QString& name) {
         const HomeFixture& home = fixture.home;
         return QStringList{home.addFile(QStringLiteral("Pictures/") + name + QStringLiteral(".png"), pngBytes())};
     },
     [](ByteNamedHome& fixture) {
         ToolRun run;
         // Repeats the two planted names instead of scanning, because this row covers the labels
         // and the thumbnail of a copy that is already known.
         for (const QString& name : {cafe, latin1Name(cafe)}) {
             DuplicateFileItem item;
             // This url takes the bytes themselves, unlike the QString urls in the other rows, so
             // the path is converted before it is assigned.
             item.url = pathBytes(fixture.home.path(QStringLiteral("Pictures/") + name + QStringLiteral(".png")));
             const DuplicateCopyRecord copy(item);
             // Three labels are taken for each name. The last is built for Pictures/café without
             // the .png, a path that does not exist on disk, so that label has to come from the
             // path text alone.
             run.shown +=
                 {copy.shownPath(), duplicateDisplayPath(copy.path(), fixture.home.homePath()),
                  DuplicateFolderPairs::displayPath(pathBytes(fixture.home.path(QStringLiteral("Pictures/") + name)),
                                                    fixture.home.homePath())};
             // The path makes a round trip through a URL before the file is opened, so a byte lost
             // in that conversion shows up as a null image.
             const QImage thumbnail = loadDuplicateThumbnail(copy.url().toLocalFile(), 64, fixture.home.homePath());
             if (thumbnail.isNull())
                 run.leftAlone.append(copy.path() + QStringLiteral(": no thumbnail"));
             else
                 run.found.append(copy.path());
             // The card only draws; the copy itself goes with the Duplicates removal.
             ::unlink(item.url.constData());
         }
         return run;
     }},
    {"Developer Files",
     [](ByteNamedHome& fixture, const QString& name) {
         // The project folder is the name, a hyphen and a 16-letter suffix. The folder is what
         // must be found here, while the System Junk row expects a file below a similar one.
         const QString project =
             QStringLiteral("Library/Developer/Xcode/DerivedData/") + name + QStringLiteral("-abcdefghijklmnop");
         fixture.home.addFile(project + QStringLiteral("/Build/a.o"), QByteArray(3000, 'o'));
         return QStringList{fixture.home.path(project)};
     },
     [](ByteNamedHome& fixture) {
         const QString home = fixture.home.homePath();
         ManualClock clock{QDateTime::currentDateTimeUtc()};
         TargetedDeveloperInventoryScanService scan(
             AuthorizedScanRoot{QUuid::createUuid(), QStringLiteral("Home"), createBookmarkData(home, false), false,
                                QDateTime::currentDateTimeUtc()},
             LiveFileInventoryStore::openIsolated(), std::make_shared<test::ScriptedDirectoryReader>(),
             TargetedDeveloperInventoryScanService::Scope::developerCleanup,
             TargetedDeveloperInventoryScanService::Environment{&clock});
         ToolRun run;
         QList<DeveloperCleanupBreakdown> breakdowns;
         for (const ScanEvent& event : test::readAll(scan.scan())) {
             // Events that carry no completed result give null and are passed over, so the
             // breakdowns come from finished results alone.
             if (const auto* result = event.completedResult()) {
                 for (const ScanFinding& finding : result->findings)
                     breakdowns += finding.breakdowns;
             }
         }
         for (const DeveloperCleanupBreakdown& breakdown : breakdowns) {
             // The breakdown holds a path relative to the home, so the home is put in front again
             // to compare it with what was planted.
             run.found.append(home + QLatin1Char('/') + breakdown.relativePathPrefix);
             run.shown.append(breakdown.displayName);
         }
         // The folder named here lies outside the home, under the fixture's root. The callback
         // returns a present but empty set, which is an answer with no entries and not the lack of
         // an answer.
         StagingDeveloperFolderCleanupService clean({home, fixture.home.rootPath() + QStringLiteral("/cache/Removing"),
                                                     2, [] { return std::optional<QSet<QString>>(QSet<QString>{}); }});
         const DeveloperFolderCleanupService::Result result =
             clean.cleanNow({DeveloperCleanupCategory::xcodeDerivedData}, {}, breakdowns, {});
         for (const DeveloperFolderCleanupService::PlaceFailure& failure : result.failures)
             run.leftAlone.append(failure.placeName + QStringLiteral(": ") + failure.reason);
         return run;
     }},
    {"Verified cleanup",
     [](ByteNamedHome& fixture, const QString& name) {
         return QStringList{
             fixture.home.addFile(QStringLiteral(".cargo/registry/cache/") + name + QStringLiteral(".crate"),
                                  QByteArray(5000, 'c')),
             // And one in a folder that carries the name, which every stage opens by its bytes.
             fixture.home.addFile(QStringLiteral(".cargo/registry/cache/index-") + name + QStringLiteral("/lib.crate"),
                                  QByteArray(4000, 'l'))};
     },
     [](ByteNamedHome& fixture) {
         // The records a Developer Files scan keeps, through preflight, preparation, the recovery
         // records and the verified deletion.
         const QString home = fixture.home.homePath();
         // One root object serves the scan, the preparation and the final check. Creating another
         // for a later stage would give it a new random id.
         const AuthorizedScanRoot root{QUuid::createUuid(), QStringLiteral("Home"), createBookmarkData(home, false),
                                       false, QDateTime::currentDateTimeUtc()};
         const std::shared_ptr<LiveFileInventoryStore> inventory = LiveFileInventoryStore::openIsolated();
         ManualClock clock{QDateTime::currentDateTimeUtc()};
         TargetedDeveloperInventoryScanService scan(root, inventory, std::make_shared<test::ScriptedDirectoryReader>(),
                                                    TargetedDeveloperInventoryScanService::Scope::developerCleanup,
                                                    TargetedDeveloperInventoryScanService::Environment{&clock});
         // The events are dropped on purpose: the later stages work from the records the scan
         // stored, so reading the stream to its end matters here for finishing the scan.
         test::readAll(scan.scan());
         ToolRun run;
         const QList<InventoryScanSession> sessions = inventory->sessions();
         // Returns before sessions.constFirst(), which must not be called on an empty list. More
         // than one session would also make the choice of records ambiguous.
         if (sessions.size() != 1)
             return ToolRun{{}, {}, {QStringLiteral("no scan session")}};
         std::vector<FileInventoryRecord> records;
         for (const FileInventoryRecord& record : inventory->records(sessions.constFirst().id)) {
             run.found.append(home + QLatin1Char('/') + record.relativePath);
             run.shown.append(record.displayName);
             records.push_back(record);
         }
         // Preparation takes the stored records together with their session and root. A report
         // with a failed check adds that check's message to leftAlone, so a name lost at this
         // stage is reported before anything is staged.
         const PreparedCleanupTransaction draft =
             LocalCleanupTransactionPreparationService(makeApplicationPreflightService())
                 .prepare(records, sessions.constFirst(), {root}, QStringLiteral("Development"),
                          DistributionEdition::direct);
         for (const CleanupPreflightReport& report : draft.preflightReports) {
             if (const std::optional<PreflightCheck> failed = report.firstFailedCheck())
                 run.leftAlone.append(failed->message);
         }
         // Builds the executable form from the draft and the same records and root. It has to
         // follow the preparation, because the draft is its input.
         const PreparedCleanupExecution execution = PreparedCleanupExecution::checked(draft, records, {root});
         const std::shared_ptr<RecoveryVaultStore> vault =
             SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
         // The machinery and the coordinator are given the same vault, so both work on one set of
         // recovery records; two in-memory databases would not see each other's rows.
         CleanupStageMachinery machinery = makeProductionCleanupStageMachinery(vault);
         CleanupExecutionCoordinator coordinator(vault, machinery.cleanupService, machinery.stopController,
                                                 &QDateTime::currentDateTimeUtc, {}, machinery.rootValidator);
         // Has to come before confirm(), which takes no arguments and acts on what was staged.
         coordinator.stage(execution.draft, execution.items);
         for (const RecoveryVaultItemRecord& item : coordinator.confirm().items) {
             // Any state other than deleted counts as left alone, including one in which the item
             // was merely staged. The status message may be absent and then reads as empty text.
             if (item.restorationState != RecoveryVaultItemState::deleted)
                 run.leftAlone.append(item.originalRelativePath + QStringLiteral(": ")
                                      + item.statusMessage.value_or(QString()));
         }
         return run;
     }},
    {"App Leftovers",
     [](ByteNamedHome& fixture, const QString& name) {
         // Data in two places, as an app that is gone leaves it.
         QStringList places;
         for (const char* folder : {"Library/Application Support/", "Library/Caches/"})
             places.append(fixture.home.addDirectory(QLatin1String(folder) + QStringLiteral("com.acme.") + name));
         // places[0] is the Application Support folder and places[1] the Caches folder, in the
         // order of the loop above. Both folders are returned, and the files give them content.
         fixture.home.addFile(places[0] + QStringLiteral("/state.json"), QByteArray(3000, 's'));
         fixture.home.addFile(places[1] + QStringLiteral("/cache.db"), QByteArray(5000, 'c'));
         return places;
     },
     [](ByteNamedHome& fixture) {
         ApplicationLeftoverScanService service = ApplicationLeftoverScanService::standard(fixture.home.homePath());
         // Replaces the lookup of installed applications with an empty snapshot, and the
         // registered-application lookup below with no match. No application then owns the planted
         // folders, and what the host has installed cannot change the outcome.
         service.installedApplicationSnapshot = [](bool, const ApplicationDiscoveryProgress&, std::stop_token) {
             return InstalledApplicationIdentitySnapshot{};
         };
         service.registeredApplicationURL = [](const QString&) { return std::optional<QString>(); };
         service.readApplicationGroups = {};
         const AppLeftoverScanResult result = service.scanLeftovers();
         ToolRun run;
         QList<OwnedApplicationItem> items;
         for (const AppLeftoverFinding& finding : result.findings) {
             run.shown.append(finding.displayName);
             for (const OwnedApplicationItem& item : finding.items) {
                 run.found.append(item.candidate.url);
                 items.append(item);
             }
         }
         DiskWorkCoordinator diskWork;
         LeftoverRemovalEnvironment environment;
         // The environment holds a pointer to the local coordinator, so the coordinator has to
         // outlive the removal call.
         environment.diskWork = &diskWork;
         const AppLeftoverRemoval removal = removeAppLeftovers(items, result.findings, RemovalMode::moveToTrash,
                                                               service, service.libraryRoot, {}, environment);
         QCoreApplication::processEvents(); // the disk-work turn goes back through this thread's queue
         // Compares the number of removed identifiers with the number of items offered, so a
         // single item left behind fails the row.
         if (removal.removedItemIdentifiers.size() != items.size())
             run.leftAlone.append(
                 QStringLiteral("%1 of %2 items removed").arg(removal.removedItemIdentifiers.size()).arg(items.size()));
         return run;
     }},
    {"App Uninstaller",
     [](ByteNamedHome& fixture, const QString& name) {
         // The identifier stays plain ASCII and differs between the twins, so the two apps can be
         // told apart without relying on their names.
         const QString identifier =
             QStringLiteral("com.example.") + (name == cafe ? QStringLiteral("utf8") : QStringLiteral("latin1"));
         // A log that carries only the application's name, which the done page names and leaves.
         fixture.home.addFile(QStringLiteral("Library/Logs/") + name + QStringLiteral("install.log"), "log");
         return QStringList{fixture.home.addApplication({.name = name, .bundleIdentifier = identifier})};
     },
     [](ByteNamedHome& fixture) {
         const QString home = fixture.home.homePath();
         const SystemLocations system = SystemLocations::underRoot(fixture.home.rootPath());
         // Listing covers the bundles alone; the Library data is asked for later, per application,
         // when it is inspected.
         const InstalledApplicationInventoryService inventory = InstalledApplicationInventoryService::make(
             {fixture.home.applicationsPath()}, fixture.home.libraryPath(), RelatedDataScope::bundleOnly);
         const ApplicationInspectionService inspection(home, ApplicationUninstallAdvisoryCollector::make(home, system));
         // The stop and acceptance hooks are the permissive ones, while the Trash move and the
         // file operations are real, so a failure here comes from handling the files.
         const SafeApplicationUninstallExecutor executor(
             [] { return QDateTime::currentDateTimeUtc(); }, &SafeApplicationUninstallExecutor::stopWhenTaskCancelled,
             &SafeApplicationUninstallExecutor::acceptAnything, &SafeApplicationUninstallExecutor::acceptAnyItem,
             ApplicationTrashMover::homeTrashMove(), std::make_shared<HostUninstallFileOperations>());
         ToolRun run;
         for (const InstalledApplicationSummary& summary : inventory.installedApplications({})) {
             run.found.append(summary.application.bundleURL);
             run.shown.append(summary.application.displayName);
             // Inside the loop so that an error with one twin is recorded and the other is still
             // tried.
             try {
                 const ApplicationFootprint footprint =
                     inspection.inspect(summary.application, RelatedDataScope::withLibraryData, std::nullopt,
                                        [](const ApplicationInspectionProgress&) {});
                 // Selects all items of the footprint, so nothing can stay behind merely because
                 // it was not chosen.
                 QSet<QString> everything;
                 for (const OwnedApplicationItem& item : footprint.items)
                     everything.insert(item.id());
                 const ApplicationUninstallPlan plan =
                     ApplicationUninstallPlan::make(footprint, everything, QDateTime::currentDateTimeUtc(), system);
                 executor.execute(
                     plan,
                     [&run](const OwnedApplicationItem& item, std::exception_ptr) {
                         run.leftAlone.append(item.candidate.url + QStringLiteral(" was left in place"));
                     },
                     [](int, int) {});
                 // Runs after the uninstall and checks the items of the footprint again on disk,
                 // independently of what the executor reported through its callback.
                 const ApplicationResidueReport residue = ApplicationResidueVerifier{fixture.home.libraryPath()}.verify(
                     summary.application, footprint.items);
                 run.leftAlone += residue.remainingVerifiedURLs;
                 // Rebuilds the log's path from the bundle: the last part of the path is café.app,
                 // chopping four characters leaves café, and the result is Logs/caféinstall.log.
                 // Taking the name from the bundle path keeps its bytes, which the display name
                 // does not.
                 const QString log = fixture.home.libraryPath(QStringLiteral("Logs/"))
                     + summary.application.bundleURL.section(QLatin1Char('/'), -1).chopped(4)
                     + QStringLiteral("install.log");
                 // Compares the whole list, so a missing log and an extra place are both reported.
                 if (residue.nameOnlyPlaces != QStringList{log})
                     run.leftAlone.append(QStringLiteral("places named: ") + residue.nameOnlyPlaces.join(u' '));
             } catch (const std::exception& error) {
                 run.leftAlone.append(summary.application.bundleURL + QStringLiteral(": ")
                                      + QString::fromUtf8(error.what()));
             }
         }
         return run;
     }},
    {"Preview",
     [](ByteNamedHome& fixture, const QString& name) {
         return QStringList{fixture.home.addFile(QStringLiteral("Desktop/") + name + QStringLiteral(".txt"), "a note")};
     },
     [](ByteNamedHome& fixture) {
         ToolRun run;
         for (const QString& name : {cafe, latin1Name(cafe)}) {
             const QString path = fixture.home.path(QStringLiteral("Desktop/") + name + QStringLiteral(".txt"));
             const FilePreviewContent preview = readFilePreviewContent(path);
             // Checks the content as well as the kind, since a preview that failed to open the
             // file could still carry a name.
             if (preview.kind == FilePreviewContent::Kind::text && preview.text == QLatin1String("a note"))
                 run.found.append(path);
             else
                 run.leftAlone.append(path + QStringLiteral(": no text ") + preview.problem);
             run.shown.append(preview.name);
             // The preview only reads; its file goes with the tool that showed it.
             ::unlink(pathBytes(path).constData());
         }
         return run;
     }},
};

TEST(ByteNamedFiles, EveryToolFindsShowsAndRemovesANameThatIsNotUtf8)
{
    for (const ToolCase& tool : toolCases) {
        SCOPED_TRACE(tool.tool);
        ByteNamedHome fixture;
        QStringList& planted = fixture.planted;
        // Both twins go into one home before the tool runs, so code that mixes them up has the
        // other name at hand to go wrong with.
        for (const QString& name : {cafe, latin1Name(cafe)})
            planted += tool.plant(fixture, name);
        // The first path was made from the UTF-8 name and the last from the Latin-1 one. If the
        // helpers turned both into the same bytes, a row with one path per name would pass without
        // testing anything.
        ASSERT_NE(pathBytes(planted.constFirst()), pathBytes(planted.constLast())) << "the twins are two names";

        ToolRun run;
        // An exception leaves run as it was, empty, because the assignment never happens. The
        // tool's error text then appears next to the paths reported as not found, and the loop
        // goes on to the next tool.
        try {
            run = tool.run(fixture);
        } catch (const std::exception& error) {
            run.leftAlone.append(QString::fromUtf8(error.what()));
        }

        for (const QString& path : planted) {
            EXPECT_TRUE(run.found.contains(path)) << "not found: " << shownPathText(path).toStdString();
            // Looks at the disk and not at the tool's receipt, so a removal that claims success
            // without touching the file is caught.
            EXPECT_FALSE(somethingAt(path)) << "still in place: " << shownPathText(path).toStdString();
        }
        EXPECT_TRUE(run.leftAlone.isEmpty()) << shownPathText(run.leftAlone.join(u'\n')).toStdString();
        // What a page shows reads as text: a byte that is not UTF-8 shows as U+FFFD, never as the
        // private character that carries it.
        for (const QString& shown : run.shown) {
            EXPECT_FALSE(shown.isEmpty());
            EXPECT_FALSE(holdsCarriedByte(shown)) << "shown as " << shownPathText(shown).toStdString();
        }
        // At least one text must hold the replacement character. Otherwise a page that dropped the
        // Latin-1 twin and showed the UTF-8 one alone would pass the checks above.
        if (!run.shown.isEmpty()) {
            EXPECT_TRUE(std::any_of(run.shown.cbegin(), run.shown.cend(),
                                    [](const QString& shown) { return shown.contains(QChar(0xFFFD)); }))
                << "the Latin-1 twin is not shown: " << run.shown.join(u'|').toStdString();
        }
    }
}

// What an age-ruled scan made of each planted path: the list it shows it in and the sentence that
// holds it back or lets it go. A path the scan passed over has none.
using AgeVerdicts = QHash<QString, QString>;

// One rule that judges files by their dates: the file it plants of one name, which the test dates,
// and the verdicts of its scan at `now`.
struct AgeRuleCase {
    const char* rule;
    bool ageDecides; // false for a rule that lets a file of any age through
    // Returns the one path whose dates the test then sets, so it must be the entry the rule reads
    // its dates from, not a folder above it.
    std::function<QString(ByteNamedHome&, const QString& name)> plant;
    std::function<AgeVerdicts(ByteNamedHome&, const QDateTime& now)> judge;
    // Days the files were last changed before they were last opened, for a rule that reads when
    // a file was opened and falls back to when it changed: the two then give other verdicts.
    int changedDaysBeforeOpened = 0;
};

AgeVerdicts junkVerdicts(ByteNamedHome& fixture, const QDateTime& now)
{
    // Moves the fixture's clock to the test's moment before the service scans, so that ages are
    // counted from the same instant the file dates were computed from.
    fixture.junk.clock.setNow(now);
    AgeVerdicts verdicts;
    for (const JunkCleanupItem& item : fixture.junk.service().scan(std::nullopt, {}, {}).items) {
        // A folder group stands for the files below it.
        for (const QString& planted : fixture.planted) {
            // Matches with the same slash rule as the removal row, and writes the group's verdict
            // for each planted file below it. The text joins the category with the reason that
            // blocks the clean, or the word cleanable, so a change in either shows.
            if (planted == item.url || planted.startsWith(item.url + QLatin1Char('/')))
                verdicts.insert(planted,
                                title(item.category) + QStringLiteral(": ")
                                    + item.cleanupBlockReason.value_or(QStringLiteral("cleanable")));
        }
    }
    return verdicts;
}

// Makes a planting function from the text before and after the name. With Library/Logs/Claude/mcp-
// and .log, the name café-old becomes Library/Logs/Claude/mcp-café-old.log. The strings are moved
// into the closure, which therefore outlives this call and can sit in the table.
std::function<QString(ByteNamedHome&, const QString&)> junkFile(QString before, QString after, qint64 size = 4096)
{
    return [before = std::move(before), after = std::move(after), size](ByteNamedHome& fixture, const QString& name) {
        return fixture.home.addFile(before + name + after, size, HomeFixture::Allocation::Real);
    };
}

// A verdict is whichever text the rule's own result offers: a reason, an explanation, an age, a
// title, a category or a group. The test compares these texts with each other and knows none of
// them, so wording may change without touching the table.
const AgeRuleCase ageRuleCases[] = {
    {"System Junk: a cache folder no app owns", true,
     junkFile(QStringLiteral("Library/Caches/"), QStringLiteral("-vendor/blob.bin"), 111'000), junkVerdicts},
    {"System Junk: a cache its folder names the owner of, kept whatever its age", false,
     junkFile(QStringLiteral("Library/Caches/com.example.browser/"), QStringLiteral("-only.bin")), junkVerdicts},
    {"System Junk: a log", true, junkFile(QStringLiteral("Library/Logs/Claude/mcp-"), QStringLiteral(".log")),
     junkVerdicts},
    {"System Junk: a crash report", true,
     junkFile(QStringLiteral("Library/Logs/DiagnosticReports/app-"), QStringLiteral(".crash")), junkVerdicts},
    {"System Junk: a system log", true,
     [](ByteNamedHome& fixture, const QString& name) {
         // The prefix comes from the fixture's root, which is known only once a fixture exists.
         // The planting function is therefore made inside the lambda and run at once.
         return junkFile(fixture.junk.root(QStringLiteral("Library/Logs/")), QStringLiteral(".log"))(fixture, name);
     },
     junkVerdicts},
    {"Installers", true,
     [](ByteNamedHome& fixture, const QString& name) {
         return fixture.home.addFile(QStringLiteral("Downloads/") + name + QStringLiteral("-2.1.dmg"),
                                     QByteArray(5000, 'd'));
     },
     [](ByteNamedHome& fixture, const QDateTime& now) {
         TrashFindsScanner scanner;
         scanner.home = fixture.home.homePath();
         scanner.now = now;
         scanner.system = SystemLocations::underRoot(fixture.home.rootPath());
         const TrashFindsScanner::Output output = scanner.installerFinds();
         AgeVerdicts verdicts;
         for (const TrashFind& find : output.finds) {
             for (const ScanFinding& finding : output.findings) {
                 // A finding carries the shown name, so the file's name is turned into shown text
                 // before comparing. For the Latin-1 twin both sides then hold the replacement
                 // character. A find that matches no finding gets no verdict and later reads as
                 // not listed.
                 if (finding.name == shownPathText(find.url.section(QLatin1Char('/'), -1)))
                     verdicts.insert(find.url, finding.explanation);
             }
         }
         return verdicts;
     }},
    {"Smart Scan chat media", true,
     [](ByteNamedHome& fixture, const QString& name) {
         return fixture.home.addFile(
             QStringLiteral("Library/Group Containers/6N38VWS5BX.ru.keepcoder.Telegram/stable/account-1/postbox/"
                            "media/telegram-cloud-")
                 + name,
             QByteArray(5000, 'm'));
     },
     [](ByteNamedHome& fixture, const QDateTime& now) {
         AgeVerdicts verdicts;
         for (const ChatMediaScanner::File& file : ChatMediaScanner{fixture.home.homePath(), now}.mediaFiles())
             verdicts.insert(file.url, toString(file.age));
         return verdicts;
     }},
    {"AI Clutter", true,
     [](ByteNamedHome& fixture, const QString& name) {
         return fixture.home.addFile(QStringLiteral(".claude/file-history/") + name, QByteArray(2000, 'h'));
     },
     [](ByteNamedHome& fixture, const QDateTime& now) {
         AIClutterScanner scanner;
         scanner.home = fixture.home.homePath();
         scanner.now = now;
         scanner.minimumBytes = 1;
         AgeVerdicts verdicts;
         for (const AIClutterItem& item : scanner.itemsFor(AITool::claudeCode)) {
             // Files that share an item get the same title, which is fine here because old and new
             // files are expected to fall under different ones.
             for (const QString& url : item.urls)
                 verdicts.insert(url, item.title);
         }
         return verdicts;
     }},
    {"Developer Files", true,
     [](ByteNamedHome& fixture, const QString& name) {
         // The name appears in the archive folder and again in the file inside it, so both levels
         // have to be opened by their bytes. The test dates the file alone.
         return fixture.home.addFile(QStringLiteral("Library/Developer/Xcode/Archives/2024-05-01/") + name
                                         + QStringLiteral(".xcarchive/") + name + QStringLiteral(".plist"),
                                     QByteArray(3000, 'a'));
     },
     [](ByteNamedHome& fixture, const QDateTime& now) {
         const QString home = fixture.home.homePath();
         const std::shared_ptr<LiveFileInventoryStore> inventory = LiveFileInventoryStore::openIsolated();
         ManualClock clock{now};
         TargetedDeveloperInventoryScanService scan(AuthorizedScanRoot{QUuid::createUuid(), QStringLiteral("Home"),
                                                                       createBookmarkData(home, false), false, now},
                                                    inventory, std::make_shared<test::ScriptedDirectoryReader>(),
                                                    TargetedDeveloperInventoryScanService::Scope::developerCleanup,
                                                    TargetedDeveloperInventoryScanService::Environment{&clock});
         test::readAll(scan.scan());
         AgeVerdicts verdicts;
         for (const InventoryScanSession& session : inventory->sessions()) {
             // The verdict is the category stored with the record, read back from the store after
             // the scan has been drained.
             for (const FileInventoryRecord& record : inventory->records(session.id))
                 verdicts.insert(home + QLatin1Char('/') + record.relativePath, record.category);
         }
         return verdicts;
     }},
    {"Large & Old Files", true,
     [](ByteNamedHome& fixture, const QString& name) {
         // Sparse, so the file has the minimum size the scan accepts without filling the disk;
         // four such files are planted in one home.
         return fixture.home.addFile(QStringLiteral("Downloads/") + name + QStringLiteral(".zip"),
                                     personalScanMinimumFileSize, HomeFixture::Allocation::Sparse);
     },
     [](ByteNamedHome& fixture, const QDateTime& now) {
         const QString home = fixture.home.homePath();
         const std::shared_ptr<LiveFileInventoryStore> inventory = LiveFileInventoryStore::openIsolated();
         ManualClock clock{now};
         {
             // The extra braces destroy the scan before its records are read from the inventory
             // below.
             PersonalLargeFileScanService scan(
                 makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(), home, now), {},
                 std::chrono::milliseconds(0), inventory, QStringList{}, personalScanMinimumFileSize,
                 makeStandardDirectoryReader(), nullptr,
                 PersonalLargeFileScanService::Environment{&clock, {}, home, {}});
             test::readAll(scan.scan());
         }
         AgeVerdicts verdicts;
         for (const InventoryScanSession& session : inventory->sessions()) {
             // The group is computed here from the stored record and the test's now, so the dates
             // have to have been read and stored correctly for both twins.
             for (const FileInventoryRecord& record : inventory->records(session.id))
                 verdicts.insert(home + QLatin1Char('/') + record.relativePath,
                                 toString(largeOldAgeGroup(record, now)));
         }
         return verdicts;
     },
     1000},
};

// A rule that judges files by their dates reads them by the file's bytes: a name that is not UTF-8
// gets the verdict of its UTF-8 twin of the same age, old or new, in the same words.
TEST(ByteNamedFiles, EveryAgeRuleJudgesANameThatIsNotUtf8AsItsTwin)
{
    // Read once and used for the file dates as well as the rules, so the time the test takes
    // cannot move a file across a limit.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime old = now.addDays(-400); // past every rule's window
    const QDateTime fresh = now.addSecs(-60); // inside every rule's window
    for (const AgeRuleCase& rule : ageRuleCases) {
        SCOPED_TRACE(rule.rule);
        ByteNamedHome fixture;
        struct Twins {
            QDateTime date;
            QString utf8;
            QString latin1;
        };
        const auto plantDated = [&](const QString& name, const QDateTime& date) {
            const QString path = rule.plant(fixture, name);
            // The first date is when the file was opened, the second when it was changed. For the
            // large-files rule the new file was opened a minute ago but changed a further 1000
            // days earlier, so a scan that cannot read the opening date and falls back to the
            // change date judges it old. For the other rules both dates are equal.
            fixture.home.setTimes(path, date, date.addDays(-rule.changedDaysBeforeOpened));
            // Recorded before the rule runs, because junkVerdicts maps its items back to this
            // list.
            fixture.planted.append(path);
            return path;
        };
        std::vector<Twins> ages;
        // Gives ages[0] the old pair and ages[1] the new one, an order the checks at the end
        // depend on. The suffix keeps the four names apart within one home, for example café-old
        // and café-new.
        for (const auto& [date, word] :
             {std::pair{old, QStringLiteral("-old")}, std::pair{fresh, QStringLiteral("-new")}})
            ages.push_back({date, plantDated(cafe + word, date), plantDated(latin1Name(cafe + word), date)});

        const AgeVerdicts verdicts = rule.judge(fixture, now);
        // A path without a verdict becomes the text not listed, so a twin the scan passed over
        // differs from one it judged. Two missing twins would compare equal, which is why the old
        // file is also required to be listed.
        const auto verdictOf = [&verdicts](const QString& path) {
            return verdicts.value(path, QStringLiteral("not listed")).toStdString();
        };
        for (const Twins& twins : ages) {
            SCOPED_TRACE(twins.date == old ? "old" : "new");
            EXPECT_EQ(verdictOf(twins.utf8), verdictOf(twins.latin1));
        }
        // The rule is met here: what old files get, new ones do not, or no rule holds them.
        EXPECT_TRUE(verdicts.contains(ages[0].utf8)) << "an old file is listed";
        // With ageDecides true, the old and new verdicts must differ, and not listed is a valid
        // one for the new file. With false they must be the same. The UTF-8 pair is enough, since
        // each was just compared with its twin.
        EXPECT_EQ(verdictOf(ages[0].utf8) != verdictOf(ages[1].utf8), rule.ageDecides)
            << verdictOf(ages[0].utf8) << " / " << verdictOf(ages[1].utf8);
    }
}

// An installed application whose bundle's name is not UTF-8 is as installed as any other: the
// inventory lists it, its data is never offered as what an application left behind, and
// uninstalling it takes the bundle and its data by their bytes.
TEST(ByteNamedFiles, AnInstalledApplicationOfAnyBundleNameIsListedKeptAndUninstalled)
{
    // Each name gets a home of its own, because both apps use the same identifier and would
    // otherwise share their data folders.
    for (const QString& name : {cafe, latin1Name(cafe)}) {
        SCOPED_TRACE(shownPathText(name).toStdString());
        ByteNamedHome fixture;
        const HomeFixture& home = fixture.home;
        const QString identifier = QStringLiteral("com.acme.cafe");
        // Passed to the app's script, and used below to learn that the process has started.
        test::FakeToolSignal started(home.path(QStringLiteral("started.pipe")));
        const QString bundle =
            home.addApplication({.name = name,
                                 .bundleIdentifier = identifier,
                                 .script = test::fixtureAppScript(started.path(), test::OnTerminate::quit),
                                 .parentFolder = home.path(QStringLiteral("Applications"))});
        // Written after the bundle is made, so that the Info.plist on disk holds the bundle's own
        // bytes as app and executable name. Launching and listing below both depend on it.
        home.addFile(bundle + QStringLiteral("/Contents/Info.plist"), infoPlistNaming(name, identifier));
        // Has to match the icon file named in that Info.plist.
        home.addFile(bundle + QStringLiteral("/Contents/Resources/Cafe.png"), pngBytes());
        // These places are named after the identifier, which is ASCII, so they can be tied to the
        // app even where its bundle name cannot be decoded.
        const QStringList data{
            home.addFile(QStringLiteral("Library/Application Support/com.acme.cafe/state.json"), QByteArray(3000, 's')),
            home.addFile(QStringLiteral("Library/Containers/com.acme.cafe/Data/cache.db"), QByteArray(5000, 'c')),
            home.addFile(QStringLiteral("Library/Preferences/com.acme.cafe.plist"), QByteArray(200, 'p'))};
        const SystemLocations system = SystemLocations::underRoot(home.rootPath());

        // While it runs, it is seen running from the process table: what holds its caches back
        // from a clean and asks it to quit before it is uninstalled.
        {
            // An empty optional means the launch succeeded. Fatal, since the lines after it wait
            // for or examine the running process.
            ASSERT_EQ(launchApplicationBundle(bundle), std::nullopt);
            const test::FixtureAppProcess app(started);
            // When the process table gives no answer the empty set takes its place, and the check
            // fails instead of reading an empty optional.
            EXPECT_TRUE(readRunningBundleIdentifiers().value_or(QSet<QString>()).contains(identifier));
            const RunningApplicationInstances instances = runningInstancesOfBundle(bundle);
            ASSERT_EQ(instances.size(), 1);
            // Compares bytes, not strings, so the path seen in the process table has to be the
            // real bundle and not a decoded likeness of it.
            EXPECT_EQ(pathBytes(*instances.constFirst()->bundlePath()), pathBytes(bundle));
            EXPECT_EQ(instances.constFirst()->processIdentifier(), app.processIdentifier());
            EXPECT_FALSE(holdsCarriedByte(instances.constFirst()->localizedName()));
        }

        // The identities App Leftovers and Smart Scan read, from the same roots as in use.
        const std::shared_ptr<const VevirOduzDirectoryReading> reader = makeStandardDirectoryReader();
        // Collects the identities from the fixture's application roots with the real directory
        // reader, so the byte-named bundle has to be opened and its Info.plist read.
        const InstalledApplicationIdentitySnapshot installed = collectInstalledApplicationIdentities(
            defaultApplicationRoots(system, home.homePath()), {}, {}, {}, *reader);
        EXPECT_TRUE(installed.identifiers.contains(identifier));
        ApplicationLeftoverScanService leftovers = ApplicationLeftoverScanService::standard(home.homePath());
        // Feeds in the snapshot just collected, where the App Leftovers row uses an empty one.
        // With the registered lookup giving no match, this snapshot is what must keep the app's
        // data from being offered. It is captured by reference and so must outlive the service.
        leftovers.installedApplicationSnapshot = [&installed](bool, const ApplicationDiscoveryProgress&,
                                                              std::stop_token) { return installed; };
        leftovers.registeredApplicationURL = [](const QString&) { return std::optional<QString>(); };
        leftovers.readApplicationGroups = {};
        for (const AppLeftoverFinding& finding : leftovers.scanLeftovers().findings) {
            for (const OwnedApplicationItem& item : finding.items)
                EXPECT_FALSE(item.candidate.url.contains(QLatin1String("com.acme.cafe")))
                    << "offered as a leftover: " << shownPathText(item.candidate.url).toStdString();
        }
        // The scan must leave the data alone, and the uninstall below needs it still present to
        // prove that it removes it.
        for (const QString& path : data)
            EXPECT_TRUE(somethingAt(path)) << "gone: " << path.toStdString();

        // The Applications page's inventory, and its uninstall.
        const InstalledApplicationInventoryService inventory = InstalledApplicationInventoryService::make(
            {system.applications(), home.path(QStringLiteral("Applications"))}, home.libraryPath(),
            RelatedDataScope::withLibraryData);
        const QList<InstalledApplicationSummary> listed = inventory.installedApplications({});
        // Finds the entry by the bytes of its bundle path, since the display name is shown text
        // and no longer identifies the file.
        const auto found = std::find_if(listed.cbegin(), listed.cend(), [&bundle](const auto& summary) {
            return pathBytes(summary.application.bundleURL) == pathBytes(bundle);
        });
        // Fatal, because found is dereferenced from here on.
        ASSERT_NE(found, listed.cend()) << "not listed: " << shownPathText(bundle).toStdString();
        EXPECT_FALSE(holdsCarriedByte(found->application.displayName));
        // Measuring has to open the bundle again by its path, so a listed app that cannot be
        // reached fails here.
        EXPECT_TRUE(inventory.measuredSummary(found->application, {}).has_value());
        EXPECT_FALSE(loadApplicationIcon(bundle).isNull()) << "its icon";

        const ApplicationInspectionService inspection(
            home.homePath(), ApplicationUninstallAdvisoryCollector::make(home.homePath(), system));
        const ApplicationFootprint footprint =
            inspection.inspect(found->application, RelatedDataScope::withLibraryData, std::nullopt,
                               [](const ApplicationInspectionProgress&) {});
        // Chooses the whole footprint, bundle and data alike, so the final check can require all
        // of them to be gone.
        QSet<QString> everything;
        for (const OwnedApplicationItem& item : footprint.items)
            everything.insert(item.id());
        const SafeApplicationUninstallExecutor executor(
            [] { return QDateTime::currentDateTimeUtc(); }, &SafeApplicationUninstallExecutor::stopWhenTaskCancelled,
            &SafeApplicationUninstallExecutor::acceptAnything, &SafeApplicationUninstallExecutor::acceptAnyItem,
            ApplicationTrashMover::homeTrashMove(), std::make_shared<HostUninstallFileOperations>());
        QStringList leftInPlace;
        executor.execute(
            ApplicationUninstallPlan::make(footprint, everything, QDateTime::currentDateTimeUtc(), system),
            [&leftInPlace](const OwnedApplicationItem& item, std::exception_ptr) {
                leftInPlace.append(item.candidate.url);
            },
            [](int, int) {});
        EXPECT_TRUE(leftInPlace.isEmpty()) << shownPathText(leftInPlace.join(u' ')).toStdString();
        // Checks the disk for the bundle and the three data files one by one, which also catches
        // data that never made it into the footprint and so was never reported as left in place.
        for (const QString& path : QStringList{bundle} + data)
            EXPECT_FALSE(somethingAt(path)) << "still in place: " << shownPathText(path).toStdString();
    }
}

} // namespace
} // namespace corvane
