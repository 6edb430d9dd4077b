#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "support/HomeFixture.h"
#include "tools/aiclutter/AIClutterCleaner.h"
#include "tools/aiclutter/AIClutterScanner.h"
#include "tools/duplicates/view/DuplicateGroupRecord.h"
#include "tools/duplicates/view/DuplicateThumbnailLoading.h"
#include "tools/junk/JunkCleanFixture.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"
#include "tools/veviroduz/view/SpaceMapTrashRequests.h"
#include "tools/veviroduz/view/VevirOduzFolderContents.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>

#include <exception>
#include <functional>

#include <unistd.h>

namespace corvane {
namespace {

using test::HomeFixture;
using test::latin1Name;

const QString cafe = QStringLiteral("caf\u00E9"); // the twin names: UTF-8 here, Latin-1 bytes through latin1Name

bool somethingAt(const QString& path)
{
    PathStatus status;
    return lookUpPath(pathBytes(path).constData(), &status) == 0;
}

QByteArray pngBytes()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What one tool made of the planted names: the paths its scan found, the texts its page shows for
// them, and the sentence of every item its removal left alone.
struct ToolRun {
    QStringList found;
    QStringList shown;
    QStringList leftAlone;
};

// A Mac-shaped home in which every tool's places hold a name that is UTF-8 and its twin whose bytes
// are Latin-1, which no text decoding gives back.
struct ByteNamedHome {
    test::JunkCleanFixture junk; // its home, with the system folders System Junk looks at
    const HomeFixture& home = junk.home;
    test::ScopedHome scopedHome{home.homePath()};
    QStringList planted;
};

// One tool: the names it plants (relative to home, each in both forms), and its scan and removal
// through its own engine.
struct ToolCase {
    const char* tool;
    std::function<QStringList(ByteNamedHome&, const QString& name)> plant; // what the removal takes
    std::function<ToolRun(ByteNamedHome&)> run;
};

const ToolCase toolCases[] = {
    {"System Junk",
     [](ByteNamedHome& fixture, const QString& name) {
         return QStringList{
             fixture.junk.oldFile(QStringLiteral("Library/Caches/com.example.app/") + name + QStringLiteral(".cache")),
             fixture.junk.oldFile(QStringLiteral("Library/Logs/") + name + QStringLiteral(".log"))};
     },
     [](ByteNamedHome& fixture) {
         const JunkCleanupScanResult result = fixture.junk.service().scan(std::nullopt, {}, {});
         ToolRun run;
         for (const JunkCleanupItem& item : result.items) {
             // A folder group stands for the files below it, which its clean opens again.
             for (const QString& planted : fixture.planted) {
                 if (planted == item.url || planted.startsWith(item.url + QLatin1Char('/')))
                     run.found.append(planted);
             }
             run.shown += {item.displayName, item.displayPath};
         }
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
         return QStringList{
             home.addFile(QStringLiteral("Downloads/") + name + QStringLiteral(".dmg"), QByteArray(5000, 'd'))};
     },
     [](ByteNamedHome& fixture) {
         TrashFindsScanner scanner;
         scanner.home = fixture.home.homePath();
         scanner.now = QDateTime::currentDateTimeUtc();
         scanner.system = SystemLocations::underRoot(fixture.home.rootPath());
         const TrashFindsScanner::Output output = scanner.installerFinds();
         ToolRun run;
         for (const TrashFind& find : output.finds)
             run.found.append(find.url);
         for (const ScanFinding& finding : output.findings)
             run.shown.append(finding.name);
         if (const std::optional<UserSelectedFileTrashResult> result =
                 TrashFindsScanner::removeFinds(output.finds, LFRemovalMethod::moveToTrash))
             run.leftAlone = result->failures;
         return run;
     }},
    {"AI Clutter",
     [](ByteNamedHome& fixture, const QString& name) {
         const HomeFixture& home = fixture.home;
         const QString model = home.addDirectory(QStringLiteral(".lmstudio/models/lmstudio-community/") + name);
         home.addFile(model + QStringLiteral("/weights.gguf"), QByteArray(2000, 'w'));
         return QStringList{model};
     },
     [](ByteNamedHome& fixture) {
         AIClutterScanner scanner;
         scanner.home = fixture.home.homePath();
         scanner.now = QDateTime::currentDateTimeUtc();
         scanner.minimumBytes = 1;
         const QList<AIClutterItem> items = scanner.itemsFor(AITool::lmStudio);
         ToolRun run;
         for (const AIClutterItem& item : items) {
             run.found += item.urls;
             run.shown += {item.title, item.detail};
         }
         AIClutterCleaner cleaner;
         cleaner.home = fixture.home.homePath();
         cleaner.remove = AIClutterCleaner::fileManagerRemove();
         const AIClutterReceipt receipt = cleaner.clean(items, LFRemovalMethod::deletePermanently);
         if (receipt.failedCount > 0)
             run.leftAlone.append(QStringLiteral("%1 items failed").arg(receipt.failedCount));
         return run;
     }},
    {"Space Map",
     [](ByteNamedHome& fixture, const QString& name) {
         const HomeFixture& home = fixture.home;
         const QString folder = home.addDirectory(QStringLiteral("Documents/") + name);
         home.addFile(folder + QStringLiteral("/inside.txt"), "kept below a byte-named folder");
         return QStringList{folder};
     },
     [](ByteNamedHome& fixture) {
         const QUrl root = QUrl::fromLocalFile(fixture.home.homePath() + QLatin1Char('/'));
         const std::shared_ptr<const VevirOduzDirectoryReading> reader = makeStandardDirectoryReader();
         ToolRun run;
         QList<UserSelectedFileItem> requests;
         for (const VevirOduzItem& folder :
              liveItems(root, QStringLiteral("Documents"), {}, *reader, fixture.home.homePath())) {
             run.found.append(folder.url.toLocalFile().chopped(1));
             run.shown.append(folder.displayName);
             // Opening the folder shows what it holds.
             const QList<VevirOduzItem> inside =
                 liveItems(root, folder.relativePath, {}, *reader, fixture.home.homePath());
             if (inside.size() != 1)
                 run.leftAlone.append(folder.relativePath + QStringLiteral(" opens with %1 items").arg(inside.size()));
             requests.append(spaceMapRemovalRequest(folder, false, nullptr, std::nullopt));
         }
         UserSelectedFileTrashService service(UserSelectedFileTrashService::hostMoveToTrash(),
                                              UserSelectedFileTrashService::hostRemovePermanently(), true);
         const UserSelectedFileTrashResult result = service.remove(
             requests,
             {makeVevirOduzRoot(QStringLiteral("Home"), fixture.home.homePath(), QDateTime::currentDateTimeUtc())},
             RemovalMode::moveToTrash);
         run.leftAlone += result.failures;
         return run;
     }},
    {"Duplicates thumbnail",
     [](ByteNamedHome& fixture, const QString& name) {
         const HomeFixture& home = fixture.home;
         return QStringList{home.addFile(QStringLiteral("Pictures/") + name + QStringLiteral(".png"), pngBytes())};
     },
     [](ByteNamedHome& fixture) {
         ToolRun run;
         for (const QString& name : {cafe, latin1Name(cafe)}) {
             DuplicateFileItem item;
             item.url = pathBytes(fixture.home.path(QStringLiteral("Pictures/") + name + QStringLiteral(".png")));
             const DuplicateCopyRecord copy(item);
             const QImage thumbnail = loadDuplicateThumbnail(copy.url().toLocalFile(), 64, fixture.home.homePath());
             if (thumbnail.isNull())
                 run.leftAlone.append(copy.path() + QStringLiteral(": no thumbnail"));
             else
                 run.found.append(copy.path());
             run.shown.append(copy.url().fileName());
             // The card only draws; the copy itself goes with the Duplicates removal.
             ::unlink(item.url.constData());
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
        for (const QString& name : {cafe, latin1Name(cafe)})
            planted += tool.plant(fixture, name);
        ASSERT_NE(pathBytes(planted.constFirst()), pathBytes(planted.constLast())) << "the twins are two names";

        ToolRun run;
        try {
            run = tool.run(fixture);
        } catch (const std::exception& error) {
            run.leftAlone.append(QString::fromUtf8(error.what()));
        }

        for (const QString& path : planted) {
            EXPECT_TRUE(run.found.contains(path)) << "not found: " << path.toStdString();
            EXPECT_FALSE(somethingAt(path)) << "still in place: " << path.toStdString();
        }
        EXPECT_TRUE(run.leftAlone.isEmpty()) << run.leftAlone.join(u'\n').toStdString();
        for (const QString& shown : run.shown)
            EXPECT_FALSE(shown.isEmpty());
    }
}

} // namespace
} // namespace corvane
