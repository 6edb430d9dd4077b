/*
 * Checks how scanned file records are removed: records that can't be tied to a listed root and a
 * file are refused with a line of text, the rest go to a remover, and both results merge into one
 * outcome of ids, bytes and failure lines. Records come from recordOf, which writes a real file
 * and reads its identity back, so a test need only spoil the field it is about. Tests with
 * scriptedService record the remover's calls and leave the disk alone, while the one built on
 * fakeTrash alone performs real renames inside the fixture. The closing test covers the message
 * shown afterwards.
 */
#include "tools/largefiles/LocalLargeOldFileTrashService.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/RemovalTarget.h"
#include "platform/foundation/AppError.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/largefiles/LargeOldRemovalMessage.h"
#include "tools/largefiles/PersonalScanRecord.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <stdexcept>

#include <sys/stat.h>

namespace corvane {
namespace {

// Stands for a root other than the fixture's own: one case leaves it out of the listed roots,
// another ties it to a folder that has been deleted.
const QUuid otherRootID{0x11111111, 0x2222, 0x3333, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55};

// What the fake remover was handed, call by call.
struct RemoverCall {
    // Both lists are held by value, since the remover gets them by reference and the tests read
    // them after removeRecords has returned.
    QList<UserSelectedFileItem> items;
    QList<AuthorizedScanRoot> roots;
    RemovalMode mode = RemovalMode::moveToTrash;
};

// GoogleTest builds a new fixture object for each test, so the counters start at zero and the
// folders are made afresh.
class LargeOldFileRemovalTest : public testing::Test {
protected:
    // The Trash is made beside the root and not below it, so a file that was moved there has
    // really left the scanned folder.
    LargeOldFileRemovalTest()
        : folder(fixture.makeDirectory(QStringLiteral("root")))
        , root(makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(), folder, test::fixedNow))
        , trash(fixture.makeDirectory(QStringLiteral("Trash")))
    {
    }

    // A record of a file below the root as the scan writes it, its identity read from the disk.
    FileInventoryRecord recordOf(const QString& relativePath, const QByteArray& contents = "content")
    {
        // The "root/" prefix puts the file below `folder`, which the constructor made under that
        // name, while the record keeps the path without the prefix.
        const QString path = fixture.writeFile(QStringLiteral("root/") + relativePath, contents);
        struct stat info {};
        // lstat describes the entry itself and doesn't follow a symbolic link. EXPECT is used
        // because ASSERT needs a function that returns void.
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        FileInventoryRecord record;
        // The id follows from the path, so scripted answers can name a record by a literal:
        // first.bin becomes "id-first.bin".
        record.id = QStringLiteral("id-") + relativePath;
        record.volumeIdentifier = QString::number(info.st_dev);
        record.fileResourceIdentifier = QString::number(info.st_ino);
        record.displayName = QFileInfo(path).fileName();
        record.authorizedRootIdentifier = root.id;
        record.relativePath = relativePath;
        record.logicalSize = info.st_size;
        // st_blocks counts units of 512 bytes whatever the block size of the file system, so 8
        // blocks make 4096 bytes.
        record.allocatedSize = qint64(info.st_blocks) * 512;
        record.modificationDate = QFileInfo(path).lastModified().toUTC();
        record.category = largeOldCuratedCategory();
        record.cloudState = QStringLiteral("local");
        return record;
    }

    // A service whose remover the test plays: it records each call and answers with `answer`.
    LocalLargeOldFileTrashService scriptedService(
        std::function<UserSelectedFileTrashResult(const RemoverCall&)> answer = [](const RemoverCall& call) {
            UserSelectedFileTrashResult result;
            for (const UserSelectedFileItem& item : call.items)
                result.movedItemIdentifiers.insert(item.id);
            return result;
        })
    {
        // The factory ignores the move function it receives, so fakeTrash never runs here and
        // `moves` stays 0. The lambdas hold `this`, so the service must not outlive the fixture.
        return LocalLargeOldFileTrashService(
            fakeTrash(), {}, [this, answer](const UserSelectedFileTrashService::MoveToTrash&) {
                // Counted when a remover is made, apart from its calls, so a test can tell that
                // none was even built.
                ++removersMade;
                return [this, answer](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                                      RemovalMode mode) {
                    // Stored before the answer runs, so the call stays on record when the answer
                    // throws.
                    calls.append(RemoverCall{items, roots, mode});
                    return answer(calls.last());
                };
            });
    }

    // Moves into the fixture's own Trash folder, never the user's.
    UserSelectedFileTrashService::MoveToTrash fakeTrash()
    {
        return [this](const RemovalTarget& target) -> std::optional<QString> {
            // Counted before the rename, so a failed attempt counts as well.
            ++moves;
            // Only the file name survives the move: Movies/trip.mov ends up as trip.mov.
            // QFile::rename doesn't overwrite, so a second file of that name would end in the
            // throw below.
            const QString destination = trash + u'/' + QFileInfo(target.path).fileName();
            if (!QFile::rename(target.path, destination))
                throw std::runtime_error("could not move");
            return destination;
        };
    }

    // Must stay the first member: folder, root and trash are initialised from it, and members are
    // initialised in the order of their declaration.
    test::TemporaryDirectory fixture;
    QString folder;
    AuthorizedScanRoot root;
    QString trash;
    int removersMade = 0;
    int moves = 0;
    QList<RemoverCall> calls;
};

TEST_F(LargeOldFileRemovalTest, NoRecordsMakeNoRemoverAndNoLines)
{
    LocalLargeOldFileTrashService service = scriptedService();
    // The listed root is a good one, so it is the empty list of records alone that keeps the
    // factory from being asked.
    EXPECT_EQ(service.removeRecords({}, {root}, false), LargeOldFileRemovalOutcome{});
    EXPECT_EQ(removersMade, 0);
}

TEST_F(LargeOldFileRemovalTest, RecordsThatCannotBeTiedToARootAndAFileAreRefusedEachWithItsLine)
{
    const QString goneFolder = fixture.makeDirectory(QStringLiteral("gone"));
    // The root is made while its folder exists and the folder is deleted afterwards, which gives a
    // listed root that can't be opened.
    const AuthorizedScanRoot goneRoot =
        makeBuiltInScanRoot(otherRootID, QStringLiteral("Gone"), goneFolder, test::fixedNow);
    ASSERT_TRUE(QDir(goneFolder).removeRecursively());
    // A real file at the place "../outside.bin" leads to, so that case can't be refused merely
    // because nothing is there.
    fixture.writeFile(QStringLiteral("outside.bin"), "next to the root");

    struct Case {
        // `change` spoils a good record, or leaves it alone where the list of roots is what is
        // wrong. The display name is never changed, so each line starts with movie.mov.
        const char* name;
        std::function<void(FileInventoryRecord&)> change;
        QList<AuthorizedScanRoot> roots;
        QString line;
    };
    // "root gone" lists the good root first: the record must be looked up by its own root id and
    // not fall back to whichever root can be opened.
    const QList<Case> cases = {
        {"cloud-only",
         [](FileInventoryRecord& r) { r.cloudState = QStringLiteral("cloud"); },
         {root},
         QStringLiteral("movie.mov: scan location is no longer authorized")},
        {"no roots",
         [](FileInventoryRecord&) {},
         {},
         QStringLiteral("movie.mov: scan location is no longer authorized")},
        {"root not listed",
         [](FileInventoryRecord& r) { r.authorizedRootIdentifier = otherRootID; },
         {root},
         QStringLiteral("movie.mov: scan location is no longer authorized")},
        {"root gone",
         [](FileInventoryRecord& r) { r.authorizedRootIdentifier = otherRootID; },
         {root, goneRoot},
         QStringLiteral("movie.mov: scan location can’t be opened")},
        {"no file identifier",
         [](FileInventoryRecord& r) { r.fileResourceIdentifier.reset(); },
         {root},
         QStringLiteral("movie.mov: file identity changed after the scan; rescan first")},
        {"no volume identifier",
         [](FileInventoryRecord& r) { r.volumeIdentifier.reset(); },
         {root},
         QStringLiteral("movie.mov: file identity changed after the scan; rescan first")},
        {"path out of the root",
         [](FileInventoryRecord& r) { r.relativePath = QStringLiteral("../outside.bin"); },
         {root},
         QStringLiteral("movie.mov: A selected file no longer matches its authorized scan location.")},
        {"absolute path",
         [](FileInventoryRecord& r) { r.relativePath = QStringLiteral("/etc/hostname"); },
         {root},
         QStringLiteral("movie.mov: A selected file no longer matches its authorized scan location.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so the record's identity is that of the file now on the disk
        // and no change carries over.
        FileInventoryRecord record = recordOf(QStringLiteral("movie.mov"));
        c.change(record);
        // The counter belongs to the fixture and not to the service, so it has to be cleared for
        // each case.
        removersMade = 0;
        LocalLargeOldFileTrashService service = scriptedService();
        const LargeOldFileRemovalOutcome outcome = service.removeRecords({record}, c.roots, false);
        EXPECT_EQ(outcome.failures, QStringList{c.line});
        EXPECT_TRUE(outcome.removedIDs.isEmpty());
        EXPECT_EQ(outcome.removedBytes, 0);
        // The refusal comes before a remover is made, not from the remover.
        EXPECT_EQ(removersMade, 0);
    }
    EXPECT_TRUE(QFileInfo::exists(fixture.filePath(QStringLiteral("outside.bin"))));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/movie.mov")));
}

TEST_F(LargeOldFileRemovalTest, HandsEachRecordOverWithWhatTheScanSawUnderTheFirstRootOfItsId)
{
    const QString secondFolder = fixture.makeDirectory(QStringLiteral("second"));
    // Shares the id of `root` but points at another folder, so the URL below shows which of the
    // two was taken.
    AuthorizedScanRoot sameID = makeBuiltInScanRoot(root.id, QStringLiteral("Second"), secondFolder, test::fixedNow);
    const FileInventoryRecord record = recordOf(QStringLiteral("Movies/trip.mov"));
    LocalLargeOldFileTrashService service = scriptedService();

    const LargeOldFileRemovalOutcome outcome = service.removeRecords({record}, {root, sameID}, true);

    ASSERT_EQ(calls.size(), 1);
    // Just the root that was used is passed on, not the whole list the caller gave.
    EXPECT_EQ(calls[0].roots, QList<AuthorizedScanRoot>{root});
    // The `true` given to removeRecords arrives as this mode.
    EXPECT_EQ(calls[0].mode, RemovalMode::deletePermanently);
    ASSERT_EQ(calls[0].items.size(), 1);
    const UserSelectedFileItem& item = calls[0].items[0];
    EXPECT_EQ(item.id, record.id);
    EXPECT_EQ(item.url, QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath() + QStringLiteral("/Movies/trip.mov")));
    EXPECT_EQ(item.relativePath, QStringLiteral("Movies/trip.mov"));
    EXPECT_EQ(item.authorizedRootIdentifier, root.id);
    // The size travels in `expected` instead, together with the date and the identifiers the scan
    // saw.
    EXPECT_FALSE(item.expectedBytes.has_value());
    EXPECT_EQ(item.displayName, QStringLiteral("trip.mov"));
    EXPECT_FALSE(item.permanentDeleteCheck);
    ASSERT_TRUE(item.expected.has_value());
    EXPECT_EQ(item.expected->logicalSize, record.logicalSize);
    EXPECT_EQ(item.expected->modificationDate, FileTimestamp::fromDateTime(*record.modificationDate));
    EXPECT_EQ(item.expected->volumeIdentifier, *record.volumeIdentifier);
    EXPECT_EQ(item.expected->fileIdentifier, *record.fileResourceIdentifier);
    EXPECT_EQ(outcome.removedIDs, QSet<QString>{record.id});
    // The allocated size is what counts, not the 7 bytes of "content".
    EXPECT_EQ(outcome.removedBytes, record.allocatedSize);
}

TEST_F(LargeOldFileRemovalTest, CountsTheAllocatedSizesOfWhatWentAndKeepsTheRefusalsFirst)
{
    FileInventoryRecord negative = recordOf(QStringLiteral("negative.bin"));
    // A negative size must add nothing: were it summed, the total would be -4096 + 700 = -3396
    // instead of 700.
    negative.allocatedSize = -4096;
    FileInventoryRecord counted = recordOf(QStringLiteral("counted.bin"));
    counted.allocatedSize = 700;
    FileInventoryRecord leftAlone = recordOf(QStringLiteral("kept.bin"));
    FileInventoryRecord cloud = recordOf(QStringLiteral("cloud.bin"));
    cloud.cloudState = QStringLiteral("cloud");
    // Of the three items handed over, two are reported as moved and one as failed; the cloud
    // record never gets here.
    LocalLargeOldFileTrashService service = scriptedService([](const RemoverCall&) {
        UserSelectedFileTrashResult result;
        result.movedItemIdentifiers = {QStringLiteral("id-negative.bin"), QStringLiteral("id-counted.bin")};
        result.failures = {QStringLiteral("kept.bin: file changed after the scan; rescan first")};
        return result;
    });

    const LargeOldFileRemovalOutcome outcome =
        service.removeRecords({negative, cloud, counted, leftAlone}, {root}, false);

    EXPECT_EQ(outcome.removedIDs, (QSet<QString>{negative.id, counted.id}));
    EXPECT_EQ(outcome.removedBytes, 700);
    // The cloud record was second in the input and kept.bin last, but the order comes from the
    // stage: the service's own refusals first, then the remover's failures.
    EXPECT_EQ(outcome.failures,
              (QStringList{QStringLiteral("cloud.bin: scan location is no longer authorized"),
                           QStringLiteral("kept.bin: file changed after the scan; rescan first")}));
}

TEST_F(LargeOldFileRemovalTest, ARemoverThatCannotRunGivesEveryHandedItemTheErrorAfterTheRefusals)
{
    const FileInventoryRecord first = recordOf(QStringLiteral("first.bin"));
    FileInventoryRecord refused = recordOf(QStringLiteral("refused.bin"));
    refused.fileResourceIdentifier.reset();
    const FileInventoryRecord second = recordOf(QStringLiteral("second.bin"));
    // The return type has to be spelled out, since a body that only throws would be deduced as
    // void and not fit the std::function.
    LocalLargeOldFileTrashService service = scriptedService(
        [](const RemoverCall&) -> UserSelectedFileTrashResult { throw std::runtime_error("The Trash is full."); });

    const LargeOldFileRemovalOutcome outcome = service.removeRecords({first, refused, second}, {root}, false);

    EXPECT_TRUE(outcome.removedIDs.isEmpty());
    EXPECT_EQ(outcome.removedBytes, 0);
    // The exception's text follows the display name of each item handed over, in input order,
    // while refused.bin keeps its own reason and moves ahead of first.bin.
    EXPECT_EQ(outcome.failures,
              (QStringList{QStringLiteral("refused.bin: file identity changed after the scan; rescan first"),
                           QStringLiteral("first.bin: The Trash is full."),
                           QStringLiteral("second.bin: The Trash is full.")}));
}

// Through the shared remover, with the Trash a folder of the fixture.
TEST_F(LargeOldFileRemovalTest, ARecordLeavingItsRootIsRefusedWhileTheOthersOfTheCallGo)
{
    const QString outside = fixture.writeFile(QStringLiteral("outside.bin"), "next to the root");
    // The decoy is a real file with a valid identity, so only the path that climbs out of the root
    // can cause the refusal.
    FileInventoryRecord escaping = recordOf(QStringLiteral("decoy.bin"));
    escaping.relativePath = QStringLiteral("../outside.bin");
    const FileInventoryRecord movie = recordOf(QStringLiteral("Movies/trip.mov"), QByteArray(10'000, 'x'));
    // No factory is given here, so fakeTrash does run and `moves` counts its renames.
    LocalLargeOldFileTrashService service(fakeTrash());

    const LargeOldFileRemovalOutcome outcome = service.removeRecords({escaping, movie}, {root}, false);

    EXPECT_EQ(
        outcome.failures,
        QStringList{QStringLiteral("decoy.bin: A selected file no longer matches its authorized scan location.")});
    EXPECT_EQ(outcome.removedIDs, QSet<QString>{movie.id});
    EXPECT_EQ(outcome.removedBytes, movie.allocatedSize);
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Movies/trip.mov")));
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("/trip.mov")));
}

TEST(LargeOldRemovalMessageTest, SaysWhatWentAndListsWhatStayed)
{
    struct Case {
        qint64 removed;
        QStringList failures;
        bool permanently;
        QString message;
    };
    // One file takes the singular and any other count, 0 included, the plural. With failures and
    // nothing removed, the opening sentence is dropped and only the lines remain; with neither,
    // "Moved 0 files" is still said.
    const QList<Case> cases = {
        {3, {}, false, QStringLiteral("Moved 3 files to the Trash.")},
        {1, {}, true, QStringLiteral("Deleted 1 file.")},
        {0, {}, false, QStringLiteral("Moved 0 files to the Trash.")},
        {2,
         {QStringLiteral("a.bin: gone")},
         false,
         QStringLiteral("Moved 2 files to the Trash. 1 couldn’t be removed:\na.bin: gone")},
        {1,
         {QStringLiteral("a.bin: gone"), QStringLiteral("b.bin: moved")},
         true,
         QStringLiteral("Deleted 1 file. 2 couldn’t be removed:\na.bin: gone\nb.bin: moved")},
        {0,
         {QStringLiteral("a.bin: gone"), QStringLiteral("b.bin: moved")},
         false,
         QStringLiteral("a.bin: gone\nb.bin: moved")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(largeOldRemovalMessage(c.removed, c.failures, c.permanently), c.message) << c.message.toStdString();
}

} // namespace
} // namespace corvane
